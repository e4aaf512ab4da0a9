// A task of the program's own: one worker thread runs Run, which polls the
// abort flag between blocks and reports its progress through GetProgress.
//
// The worker runs code of the most derived class, so that class stops and
// joins it in its own destructor (StopWorker), before any of its parts go
// away; the classes that implement Run are final for that reason.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "classlib/app/WinThread.h"
#include "tasks/AudioTask.h"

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
    // Aborts and waits for the worker; the most derived class calls this in
    // its destructor.
    void StopWorker();

    // The worker body; CoInitialize it on its own thread before using COM.
    virtual void Run() = 0;

    uint32_t m_nStackSize = 0;
    int32_t m_nPriority = 0;
    std::unique_ptr<CWinThread> m_pThread;
    std::atomic<bool> m_bAbort{false};

private:
    static unsigned int __cdecl ThreadEntry(void* pTask);
};
