// A timer of the calling thread that calls its procedure from the message
// loop (SetTimer without a window), killed when its owner goes.
#pragma once

#include <windows.h>

#include <utility>

class ThreadTimer
{
public:
    ThreadTimer() = default;
    // Starts the timer; none on failure (see Get).
    ThreadTimer(UINT periodMs, TIMERPROC procedure) noexcept : m_id(::SetTimer(nullptr, 0, periodMs, procedure)) {}
    ThreadTimer(ThreadTimer&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}
    ThreadTimer& operator=(ThreadTimer&& other) noexcept
    {
        Reset(std::exchange(other.m_id, 0));
        return *this;
    }
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;
    ~ThreadTimer() { Reset(); }

    UINT_PTR Get() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    void Reset(UINT_PTR id = 0) noexcept
    {
        if (m_id)
            ::KillTimer(nullptr, m_id);
        m_id = id;
    }

private:
    UINT_PTR m_id = 0;
};
