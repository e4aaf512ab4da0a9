// Tasks on worker threads and engine tasks seen through the wrapper.
#include <gtest/gtest.h>

#include <atomic>

#include "tasks/BaseTask.h"
#include "tasks/CoreTaskWrapper.h"

namespace {

// A manual-reset event the test and a worker share.
class Event
{
public:
    Event() : m_handle(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(m_handle); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    void Set() { SetEvent(m_handle); }
    bool Wait(DWORD ms = 10000) { return WaitForSingleObject(m_handle, ms) == WAIT_OBJECT_0; }

private:
    HANDLE m_handle;
};

// Runs until it is released or aborted, then lingers for a while, or until
// the test lets it go when it holds it.
class GatedTask : public CBaseTask
{
public:
    ~GatedTask() override { StopWorker(); }
    float GetProgress() override { return m_progress; }
    CString GetName() override { return "Gated"; }

    std::atomic<bool> m_release{false};
    std::atomic<bool> m_sawAbort{false};
    std::atomic<float> m_progress{0.0f};
    DWORD m_lingerMs = 0;
    bool m_holdUntilLetGo = false;
    Event m_started;                 // set once the worker is inside Run
    Event m_lingering;               // set once the worker has seen its flags
    Event m_letGo;
    // Raised by the worker as its very last step; outlives the task.
    std::atomic<bool>* m_ended = nullptr;

protected:
    void Run() override
    {
        m_started.Set();
        while (!m_release && !m_bAbort)
            Sleep(5);
        m_sawAbort = m_bAbort.load();
        m_lingering.Set();
        if (m_holdUntilLetGo)
            m_letGo.Wait(INFINITE);
        Sleep(m_lingerMs);
        m_progress = 1.0f;
        if (m_ended)
            *m_ended = true;
    }
};

TEST(BaseTaskTest, RunsOnAWorkerUntilItEnds)
{
    GatedTask task;
    EXPECT_FALSE(task.IsRunning());            // never started
    ASSERT_TRUE(task.Start());
    EXPECT_TRUE(task.IsRunning());
    task.m_release = true;
    task.WaitUntilEnded();
    EXPECT_FALSE(task.IsRunning());            // still answerable after the thread ended
    EXPECT_FALSE(task.m_sawAbort);
    EXPECT_EQ(task.GetProgress(), 1.0f);
}

TEST(BaseTaskTest, AbortOnlyRaisesTheFlagAndTheWorkerEndsLater)
{
    GatedTask task;
    task.m_holdUntilLetGo = true;
    ASSERT_TRUE(task.Start());
    task.Abort();
    ASSERT_TRUE(task.m_lingering.Wait());
    EXPECT_TRUE(task.IsRunning());
    task.m_letGo.Set();
    task.WaitUntilEnded();
    EXPECT_FALSE(task.IsRunning());
    EXPECT_TRUE(task.m_sawAbort);
}

TEST(BaseTaskTest, DestroyingARunningTaskWaitsForItsWorker)
{
    std::atomic<bool> ended{false};
    auto* task = new GatedTask;
    task->m_lingerMs = 100;
    task->m_ended = &ended;
    ASSERT_TRUE(task->Start());
    ASSERT_TRUE(task->m_started.Wait());
    delete task;                                // must not free the task under its worker
    EXPECT_TRUE(ended);
}

// An engine task whose answers the test sets.
class FakeCoreTask : public ICoreTask
{
public:
    ULONG m_refs = 1;
    HRESULT m_startResult = S_OK;
    VARIANT_BOOL m_running = VARIANT_FALSE;
    float m_progress = 0.0f;
    int m_aborts = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override { *ppv = nullptr; return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Start() override { return m_startResult; }
    HRESULT STDMETHODCALLTYPE Abort() override { ++m_aborts; return S_OK; }
    HRESULT STDMETHODCALLTYPE IsRunning(VARIANT_BOOL* running) override { *running = m_running; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetProgress(float* progress) override { *progress = m_progress; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override { *name = SysAllocString(L"Import Caf\u00e9"); return S_OK; }
};

TEST(CoreTaskWrapperTest, PassesEachOperationToTheEngineTask)
{
    FakeCoreTask engine;
    {
        CCoreTaskWrapper wrapper(&engine);
        EXPECT_EQ(engine.m_refs, 2u);
        EXPECT_TRUE(wrapper.Start());
        engine.m_startResult = S_FALSE;         // success, but not "started"
        EXPECT_FALSE(wrapper.Start());
        engine.m_startResult = E_FAIL;
        EXPECT_FALSE(wrapper.Start());
        engine.m_running = VARIANT_TRUE;
        EXPECT_TRUE(wrapper.IsRunning());
        engine.m_running = 1;                   // only VARIANT_TRUE means running
        EXPECT_FALSE(wrapper.IsRunning());
        engine.m_progress = 0.25f;
        EXPECT_EQ(wrapper.GetProgress(), 0.25f);
        wrapper.Abort();
        EXPECT_EQ(engine.m_aborts, 1);
        EXPECT_STREQ(wrapper.GetName(), "Import Caf\xE9");
        CSection section(1, 2);
        EXPECT_FALSE(wrapper.GetResultSection(section));
    }
    EXPECT_EQ(engine.m_refs, 1u);
}

TEST(CoreTaskWrapperTest, ANullEngineTaskIsHarmless)
{
    CCoreTaskWrapper wrapper(nullptr);
    EXPECT_FALSE(wrapper.Start());
    EXPECT_FALSE(wrapper.IsRunning());
    wrapper.Abort();
}

} // namespace
