// A task of the program's own: one worker thread runs Run, which polls the
// abort flag between blocks and reports its progress through GetProgress.
#pragma once

#include <cstdint>

#include "tasks/AudioTask.h"

class CWinThread;

class CBaseTask : public IAudioTask
{
public:
    // Stops a worker that is still running and waits for it.
    ~CBaseTask() override;

    bool Start() override;
    void Abort() override;
    bool IsRunning() override;

    // Blocks until the worker has ended (at once when none was started).
    void WaitUntilEnded();

protected:
    // Aborts and waits for the worker. A task whose Run uses members of its
    // own calls this in its destructor, before those members go away.
    void StopWorker();

    // The worker body; CoInitialize it on its own thread before using COM.
    virtual void Run() = 0;

    uint32_t m_nStackSize = 0;
    int32_t m_nPriority = 0;
    CWinThread* m_pThread = nullptr;
    volatile bool m_bAbort = false;

private:
    static unsigned int __cdecl ThreadEntry(void* pTask);
};
