#include "tasks/BaseTask.h"

#include "classlib/app/WinThread.h"

CBaseTask::~CBaseTask()
{
    // A last guard: by now the derived parts that the worker used are gone.
    StopWorker();
}

void CBaseTask::StopWorker()
{
    if (IsRunning()) {
        m_bAbort = true;
        WaitUntilEnded();
    }
}

bool CBaseTask::Start()
{
    if (IsRunning())
        return false;
    m_pThread.reset();
    m_bAbort = false;
    CWinThread* pThread = AfxBeginThread(&CBaseTask::ThreadEntry, this, m_nPriority, m_nStackSize,
        CREATE_SUSPENDED, nullptr);
    if (!pThread)
        return false;
    // The thread object outlives the thread so that IsRunning can still ask it.
    pThread->m_bAutoDelete = FALSE;
    m_pThread.reset(pThread);
    pThread->ResumeThread();
    return true;
}

void CBaseTask::Abort()
{
    m_bAbort = true;
}

bool CBaseTask::IsRunning()
{
    DWORD exitCode = 0;
    return m_pThread && GetExitCodeThread(m_pThread->m_hThread, &exitCode) && exitCode == STILL_ACTIVE;
}

void CBaseTask::WaitUntilEnded()
{
    if (m_pThread)
        WaitForSingleObject(m_pThread->m_hThread, INFINITE);
}

unsigned int __cdecl CBaseTask::ThreadEntry(void* pTask)
{
    try {
        static_cast<CBaseTask*>(pTask)->Run();
    } catch (...) {
        // A worker's failure ends the task; it must not end the program.
    }
    return 0;
}
