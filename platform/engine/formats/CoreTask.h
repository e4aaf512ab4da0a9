#pragma once
// ICoreTask over a worker thread, for the engine's filters, converters and
// copies. Start runs RunTask() on a new thread with COM initialised for the
// multithreaded apartment; the owner polls IsRunning and GetProgress from
// its own thread and may Abort, which returns once the thread has ended.
//
// A running task holds a reference to its object. A class using it must
// call StopTask() first thing in its destructor, so the thread never
// outlives the members it works on, and should let go at the end of a run
// of the objects it worked with (a converter that holds this task in turn
// would otherwise keep both alive for good).

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/DispatchImpl.h"

#include <atomic>
#include <string>
#include <thread>

class CCoreTask : public IDispatchImpl<ICoreTask, &IID_ICoreTask, &LIBID_AudioCore>
{
public:
    STDMETHODIMP Start() override;
    STDMETHODIMP Abort() override;
    STDMETHODIMP IsRunning(VARIANT_BOOL* running) override;
    STDMETHODIMP GetProgress(float* progress) override;
    STDMETHODIMP GetName(BSTR* name) override;

    // What the last run ended with (S_OK, E_ABORT or its failure).
    HRESULT TaskResult() const { return m_result; }

protected:
    CCoreTask() = default;
    ~CCoreTask() = default;

    // S_OK when the task has what it needs to run.
    virtual HRESULT CanStart() = 0;
    // The work, on the worker thread; exceptions are turned into results.
    virtual HRESULT RunTask() = 0;
    // The task's name in the ANSI code page.
    virtual std::string TaskName() = 0;

    bool Aborted() const { return m_abort.load(); }
    void SetProgress(double fraction) { m_progress.store(static_cast<float>(fraction)); }
    void StopTask();

private:
    void Work();

    std::thread m_thread;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_running{false};
    std::atomic<float> m_progress{0.0f};
    std::atomic<HRESULT> m_result{S_OK};
};
