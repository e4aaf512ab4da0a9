// Worker threads start with the asked priority and stack, report their exit
// code through m_hThread, and survive exceptions of their body.
#include <gtest/gtest.h>

#include "../windows/RecordingApp.h"

#include <stdexcept>

namespace {

struct WorkerState
{
    int priority = 0;
    CWinThread* pCurrent = nullptr;
};

UINT RecordPriority(LPVOID pParam)
{
    auto* pState = static_cast<WorkerState*>(pParam);
    pState->priority = GetThreadPriority(GetCurrentThread());
    pState->pCurrent = AfxGetThread();
    return 7;
}

UINT UseDeepStack(LPVOID)
{
    // About the 400 KB that the noise analysis keeps on its stack.
    volatile char table[400 * 1024];
    table[0] = 1;
    table[sizeof table - 1] = 2;
    return table[0] + table[sizeof table - 1];
}

UINT Throw(LPVOID)
{
    throw std::runtime_error("worker failure");
}

DWORD WaitForExitCode(CWinThread* pThread)
{
    EXPECT_EQ(WaitForSingleObject(pThread->m_hThread, 10000), WAIT_OBJECT_0);
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeThread(pThread->m_hThread, &exitCode);
    return exitCode;
}

TEST(WorkerThread, RunsWithPriorityAndReportsItsExitCode)
{
    CRecordingApp app;
    WorkerState state;
    CWinThread* pThread =
        AfxBeginThread(RecordPriority, &state, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    EXPECT_EQ(WaitForExitCode(pThread), 7u);
    EXPECT_EQ(state.priority, THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(state.pCurrent, pThread);
    delete pThread;
}

TEST(WorkerThread, LargeStackSizeIsHonoured)
{
    CRecordingApp app;
    CWinThread* pThread = AfxBeginThread(UseDeepStack, nullptr, THREAD_PRIORITY_NORMAL, 475536, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    EXPECT_EQ(WaitForExitCode(pThread), 3u);
    delete pThread;
}

TEST(WorkerThread, EscapingExceptionEndsOnlyTheThread)
{
    CRecordingApp app;
    CWinThread* pThread = AfxBeginThread(Throw, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    EXPECT_EQ(WaitForExitCode(pThread), 1u);
    delete pThread;
}

TEST(WorkerThread, NoFunctionIsRefused)
{
    CRecordingApp app;
    try {
        AfxBeginThread(static_cast<AFX_THREADPROC>(nullptr), nullptr);
        FAIL() << "expected an exception";
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
        e->Delete();
    }
}

} // namespace

namespace {

// Counts how often idle work starts over, and ends the loop once it has
// started a second time.
class CIdleCounter : public CWinThread
{
public:
    int m_nStarts = 0;
    BOOL OnIdle(LONG lCount) override
    {
        if (lCount == 0 && ++m_nStarts == 2)
            PostQuitMessage(0);
        return FALSE;
    }
};

int g_nWatchTicks = 0;

// A window's background watch: five quiet ticks, then a change announced.
void CALLBACK WatchTick(HWND, UINT, UINT_PTR nID, DWORD)
{
    if (++g_nWatchTicks == 5) {
        KillTimer(nullptr, nID);
        PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    }
}

} // namespace

// Ticks of a timer served by a function of its own start no idle work (a
// whole update of every command, several times a second, would keep an idle
// program busy); the message that announces a change does.
TEST(MessageLoop, BackgroundTimerTicksStartNoIdleWork)
{
    CIdleCounter thread;
    g_nWatchTicks = 0;
    ASSERT_NE(SetTimer(nullptr, 0, 10, &WatchTick), 0u);
    thread.Run();
    EXPECT_EQ(g_nWatchTicks, 5);
    EXPECT_EQ(thread.m_nStarts, 2);
}
