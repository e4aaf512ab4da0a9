// Guarded calls end faults of the code they call and leave faults that code
// handles itself to it.
#include "plugins/GuardedCall.h"

#include <gtest/gtest.h>


namespace {

__attribute__((noinline)) int Recurse(volatile int depth)
{
    volatile char pad[4096];
    pad[0] = char(depth);
    return Recurse(depth + 1) + pad[0];
}

TEST(GuardedCall, EndsFaultsAndReportsTheirCodes)
{
    volatile int zero = 0;
    struct
    {
        const char* name;
        void (*body)(volatile int*);
        DWORD code;
    } const cases[] = {
        {"null write", [](volatile int*) { *static_cast<volatile int*>(nullptr) = 1; }, EXCEPTION_ACCESS_VIOLATION},
        {"division", [](volatile int* z) { *z = 10 / *z; }, EXCEPTION_INT_DIVIDE_BY_ZERO},
        {"illegal", [](volatile int*) { __builtin_trap(); }, EXCEPTION_ILLEGAL_INSTRUCTION},
        {"overflow", [](volatile int* z) { *z = Recurse(*z); }, EXCEPTION_STACK_OVERFLOW},
        {"overflow again", [](volatile int* z) { *z = Recurse(*z); }, EXCEPTION_STACK_OVERFLOW},
        {"returns", [](volatile int* z) { *z = 0; }, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallGuarded([&] { c.body(&zero); }), c.code) << c.name;
}

TEST(GuardedCall, InnerHandlersComeFirst)
{
    DWORD inner = 0;
    const DWORD outer = CallGuarded([&] {
        inner = CallGuarded([] { *static_cast<volatile int*>(nullptr) = 1; });
        // The system's own probing handles its fault itself.
        EXPECT_TRUE(IsBadReadPtr(reinterpret_cast<void*>(16), 4));
    });
    EXPECT_EQ(inner, DWORD(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_EQ(outer, 0u);
}

TEST(GuardedCall, TimedCallGivesUpOnAHang)
{
    EXPECT_EQ(TimedCall([] {}, 5000), CallOutcome::Returned);
    DWORD code = 0;
    EXPECT_EQ(TimedCall([] { *static_cast<volatile int*>(nullptr) = 1; }, 5000, &code), CallOutcome::Faulted);
    EXPECT_EQ(code, DWORD(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_EQ(TimedCall([] { Sleep(INFINITE); }, 200), CallOutcome::TimedOut);
}

} // namespace
