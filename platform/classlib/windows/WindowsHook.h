// A hook procedure set for a thread, removed when its owner goes.
#pragma once

#include <windows.h>

#include <utility>

class WindowsHook
{
public:
    WindowsHook() = default;
    // Sets the hook on the calling thread; null on failure (see Get).
    WindowsHook(int kind, HOOKPROC procedure) noexcept
        : m_hook(::SetWindowsHookExA(kind, procedure, nullptr, ::GetCurrentThreadId()))
    {
    }
    WindowsHook(WindowsHook&& other) noexcept : m_hook(std::exchange(other.m_hook, nullptr)) {}
    WindowsHook& operator=(WindowsHook&& other) noexcept
    {
        Reset(std::exchange(other.m_hook, nullptr));
        return *this;
    }
    WindowsHook(const WindowsHook&) = delete;
    WindowsHook& operator=(const WindowsHook&) = delete;
    ~WindowsHook() { Reset(); }

    HHOOK Get() const { return m_hook; }
    explicit operator bool() const { return m_hook != nullptr; }
    void Reset(HHOOK hook = nullptr) noexcept
    {
        if (m_hook)
            ::UnhookWindowsHookEx(m_hook);
        m_hook = hook;
    }

private:
    HHOOK m_hook = nullptr;
};
