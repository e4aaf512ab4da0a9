#pragma once
// Calls into code we do not trust (VST libraries, foreign DirectShow
// filters) so that it cannot take the program down.
//
// GuardedCall runs a function on this thread inside a structured exception
// frame of its own: a fault that the foreign code does not handle itself
// (an access violation, a division by zero, an illegal instruction, an
// uncaught exception of its own runtime) ends the call at once and is
// reported by its exception code. The foreign code's own handlers still come
// first. Nothing of the foreign frames is unwound: after a fault the plug-in
// must not be called again. The function itself must not throw.
//
// TimedCall also runs the function on a worker thread of its own and waits
// at most a given time. A call that does not come back leaves its thread
// behind; the plug-in must then be abandoned (never called or unloaded).
#include <windows.h>
#include <objbase.h>

#include <functional>

// 0 when body returned, else the code of the exception that ended it.
DWORD GuardedCall(void (*body)(void*), void* context) noexcept;

template <class Body>
DWORD CallGuarded(Body&& body) noexcept
{
    return GuardedCall([](void* context) { (*static_cast<std::remove_reference_t<Body>*>(context))(); }, &body);
}

enum class CallOutcome
{
    Returned,
    Faulted,
    TimedOut,
};

// body runs guarded on a new thread (COM initialised for it, multithreaded).
// It must only use what it owns or what outlives a timeout (shared state).
CallOutcome TimedCall(std::function<void()> body, DWORD timeoutMs, DWORD* code = nullptr) noexcept;
