// Tasks on worker threads, engine tasks seen through the wrapper, sample blocks.
#include <gtest/gtest.h>

#include <atomic>

#include "tasks/BaseTask.h"
#include "tasks/CoreTaskWrapper.h"
#include "tasks/SafeArrayHolder.h"

namespace {

// Runs until it is released or aborted, then lingers for a while.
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

protected:
    void Run() override
    {
        while (!m_release && !m_bAbort)
            Sleep(5);
        m_sawAbort = m_bAbort;
        Sleep(m_lingerMs);
        m_progress = 1.0f;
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
    task.m_lingerMs = 200;
    ASSERT_TRUE(task.Start());
    task.Abort();
    Sleep(50);
    EXPECT_TRUE(task.IsRunning());
    task.WaitUntilEnded();
    EXPECT_TRUE(task.m_sawAbort);
}

TEST(BaseTaskTest, DestroyingARunningTaskWaitsForItsWorker)
{
    auto* task = new GatedTask;
    task->m_lingerMs = 100;
    ASSERT_TRUE(task->Start());
    delete task;                                // must not free the task under its worker
    SUCCEED();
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

TEST(SafeArrayHolderTest, CreateResizeAndDestroy)
{
    CSafeArrayHolder holder;
    ASSERT_TRUE(holder.Create(VT_R4, 4));
    SAFEARRAY* first = holder.m_psa;
    EXPECT_FALSE(holder.Create(VT_R4, 8));      // keeps the old array
    EXPECT_EQ(holder.m_psa, first);
    EXPECT_EQ(holder.GetCount(), 4);

    ASSERT_TRUE(holder.Lock());
    static_cast<float*>(holder.m_pData)[3] = 0.5f;
    EXPECT_FALSE(holder.Resize(8));             // never under locked data
    EXPECT_TRUE(holder.Resize(4));              // same size keeps the data
    EXPECT_EQ(static_cast<float*>(holder.m_pData)[3], 0.5f);
    holder.Unlock();

    ASSERT_TRUE(holder.Resize(6));
    EXPECT_EQ(holder.GetCount(), 6);
    VARTYPE vt = VT_EMPTY;
    SafeArrayGetVartype(holder.m_psa, &vt);
    EXPECT_EQ(vt, VT_R4);
    ASSERT_TRUE(holder.Lock());
    EXPECT_EQ(static_cast<float*>(holder.m_pData)[3], 0.0f);
    holder.Destroy();                           // unlocks and forgets; the destructor does nothing more
    EXPECT_EQ(holder.m_psa, nullptr);
    EXPECT_EQ(holder.GetCount(), 0);
}

} // namespace
