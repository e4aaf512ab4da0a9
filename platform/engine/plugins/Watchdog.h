#pragma once
// CWatchdog: ends a process that does not finish a piece of work in time.
// Armed from construction; Disarm (or the destructor) stops it and tells
// whether it fired, waiting for a firing that has begun to finish, so that
// afterwards the process is either untouched or being ended.
#include <windows.h>

#include <atomic>

class CWatchdog
{
public:
    CWatchdog(HANDLE process, DWORD limitMs) noexcept;
    ~CWatchdog();
    CWatchdog(const CWatchdog&) = delete;
    CWatchdog& operator=(const CWatchdog&) = delete;

    // False when no timer could be set: the work must then not start.
    bool Armed() const { return m_timer != nullptr; }
    bool Disarm();

    // The exit code of a process the watchdog ended.
    static constexpr UINT kExitCode = 0x57D06;

private:
    static void CALLBACK Expire(void* context, BOOLEAN);

    HANDLE m_process;
    HANDLE m_timer = nullptr;
    std::atomic<bool> m_fired{false};
};
