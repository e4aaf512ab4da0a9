// Hooks and thread timers held by an object: in force while it holds them,
// gone with it, and handed over whole when it is moved.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <utility>

#include "classlib/windows/ThreadTimer.h"
#include "classlib/windows/WindowsHook.h"

namespace {

// A guard against a hang on a loaded machine, not a speed.
constexpr DWORD kDeadlineMs = 10000;

int windowsCreatedSeen = 0;

LRESULT CALLBACK CountCreatedWindows(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
        ++windowsCreatedSeen;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// How many times the hook heard of a window being made while one was made
// (Wine may make a window of its own beside it, the input method's).
int CreatedWindowsSeenForOne()
{
    windowsCreatedSeen = 0;
    const HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          ::GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(window, nullptr);
    ::DestroyWindow(window);
    return windowsCreatedSeen;
}

TEST(WindowsHookTest, TheHookIsCalledWhileHeldAndRemovedWithItsLastHolder)
{
    std::optional<WindowsHook> moved;
    {
        WindowsHook hook(WH_CBT, CountCreatedWindows);
        ASSERT_TRUE(hook);
        EXPECT_GE(CreatedWindowsSeenForOne(), 1);
        moved.emplace(std::move(hook));
        EXPECT_FALSE(hook);
    }
    EXPECT_GE(CreatedWindowsSeenForOne(), 1) << "the moved-from holder removed the hook";
    const HHOOK handle = moved->Get();
    moved.reset();
    EXPECT_EQ(CreatedWindowsSeenForOne(), 0);
    EXPECT_FALSE(::UnhookWindowsHookEx(handle)) << "the hook outlived its holder";
}

int ticks = 0;

void CALLBACK CountTicks(HWND, UINT, UINT_PTR, DWORD)
{
    ++ticks;
}

// Runs the thread's messages until the timer has ticked; false once the time is out.
bool PumpUntilTicked()
{
    const DWORD start = ::GetTickCount();
    while (ticks == 0) {
        if (::GetTickCount() - start > kDeadlineMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&message);
    }
    return true;
}

TEST(ThreadTimerTest, TheTimerTicksWhileHeldAndIsKilledWithItsLastHolder)
{
    std::optional<ThreadTimer> moved;
    {
        ThreadTimer timer(10, CountTicks);
        ASSERT_TRUE(timer);
        moved.emplace(std::move(timer));
        EXPECT_FALSE(timer);
    }
    ticks = 0;
    EXPECT_TRUE(PumpUntilTicked())
        << "the moved-from holder killed the timer";
    const UINT_PTR id = moved->Get();
    moved.reset();
    EXPECT_FALSE(::KillTimer(nullptr, id)) << "the timer outlived its holder";
}

} // namespace
