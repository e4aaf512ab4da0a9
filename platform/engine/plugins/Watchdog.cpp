#include "plugins/Watchdog.h"

CWatchdog::CWatchdog(HANDLE process, DWORD limitMs) noexcept : m_process(process)
{
    if (!CreateTimerQueueTimer(&m_timer, nullptr, &CWatchdog::Expire, this, limitMs, 0, WT_EXECUTEONLYONCE))
        m_timer = nullptr;
}

CWatchdog::~CWatchdog()
{
    Disarm();
}

bool CWatchdog::Disarm()
{
    if (m_timer) {
        // INVALID_HANDLE_VALUE: returns only once a running expiry is over.
        DeleteTimerQueueTimer(nullptr, m_timer, INVALID_HANDLE_VALUE);
        m_timer = nullptr;
    }
    return m_fired;
}

void CALLBACK CWatchdog::Expire(void* context, BOOLEAN)
{
    auto* watchdog = static_cast<CWatchdog*>(context);
    watchdog->m_fired = true;
    TerminateProcess(watchdog->m_process, kExitCode);
}
