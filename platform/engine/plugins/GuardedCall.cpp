#include "plugins/GuardedCall.h"

#include "classlib/core/KernelHandle.h"

#include <malloc.h>

#include <memory>

namespace {

// The guarded call in progress on this thread: the machine state to go back
// to when a fault ends it.
struct GuardFrame
{
    CONTEXT resume;
    volatile DWORD code;
    GuardFrame* outer;
};

thread_local GuardFrame* t_frame = nullptr;

// Exceptions of our own C++ runtime pass on to our own handlers.
constexpr DWORD kGccException = 0x20474343;

} // namespace

// The language handler of tw_guard_trampoline's frame. It sees only what the
// frames inside (the foreign code's) left unhandled.
extern "C" EXCEPTION_DISPOSITION tw_guard_handler(EXCEPTION_RECORD* record, void*, CONTEXT* context, void*)
{
    GuardFrame* frame = t_frame;
    if (!frame || (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) ||
        record->ExceptionCode == kGccException)
        return ExceptionContinueSearch;
    frame->code = record->ExceptionCode ? record->ExceptionCode : DWORD(E_FAIL);
    *context = frame->resume;
    return ExceptionContinueExecution;
}

// tw_guard_trampoline(body, context): calls body(context) in a frame whose
// unwind information names tw_guard_handler as its exception handler.
extern "C" void tw_guard_trampoline(void (*body)(void*), void* context);
asm(".text\n"
    ".globl tw_guard_trampoline\n"
    ".def tw_guard_trampoline; .scl 2; .type 32; .endef\n"
    ".seh_proc tw_guard_trampoline\n"
    "tw_guard_trampoline:\n"
    "    subq $40, %rsp\n"
    "    .seh_stackalloc 40\n"
    "    .seh_endprologue\n"
    "    .seh_handler tw_guard_handler, @except\n"
    "    movq %rcx, %rax\n"
    "    movq %rdx, %rcx\n"
    "    call *%rax\n"
    "    nop\n"
    "    addq $40, %rsp\n"
    "    ret\n"
    ".seh_endproc\n");

__attribute__((noinline)) DWORD GuardedCall(void (*body)(void*), void* context) noexcept
{
    GuardFrame frame{};
    frame.outer = t_frame;
    volatile bool started = false;
    // After a fault the handler resumes here a second time, with every
    // register as it was; only memory tells the two returns apart.
    RtlCaptureContext(&frame.resume);
    if (!started) {
        started = true;
        t_frame = &frame;
        tw_guard_trampoline(body, context);
    }
    t_frame = frame.outer;
    // The guard page below the stack is used up by an overflow; without it
    // the next overflow would end the process.
    if (frame.code == EXCEPTION_STACK_OVERFLOW)
        _resetstkoflw();
    return frame.code;
}

CallOutcome TimedCall(std::function<void()> body, DWORD timeoutMs, DWORD* code) noexcept
{
    struct Shared
    {
        std::function<void()> body;
        volatile DWORD code = 0;
    };
    std::shared_ptr<Shared> shared;
    try {
        shared = std::make_shared<Shared>();
        shared->body = std::move(body);
    } catch (...) {
        if (code)
            *code = DWORD(E_OUTOFMEMORY);
        return CallOutcome::Faulted;
    }
    // The thread owns one reference, so a call that never returns keeps what
    // it uses alive.
    auto* threadShare = new (std::nothrow) std::shared_ptr<Shared>(shared);
    if (!threadShare)
        return CallOutcome::Faulted;
    const KernelHandle thread(CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD {
            std::unique_ptr<std::shared_ptr<Shared>> share(static_cast<std::shared_ptr<Shared>*>(parameter));
            const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
            Shared& state = **share;
            state.code = CallGuarded([&] { state.body(); });
            if (com)
                CoUninitialize();
            return 0;
        },
        threadShare, 0, nullptr));
    if (!thread) {
        delete threadShare;
        if (code)
            *code = GetLastError();
        return CallOutcome::Faulted;
    }
    const DWORD waited = WaitForSingleObject(thread.Get(), timeoutMs);
    if (waited != WAIT_OBJECT_0)
        return CallOutcome::TimedOut;
    if (code)
        *code = shared->code;
    return shared->code ? CallOutcome::Faulted : CallOutcome::Returned;
}
