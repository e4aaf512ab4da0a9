// The waveform view inside this test program: it polls the document's
// running task and has the document finish it once the task has stopped.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WaveView.h"
#include "document/AudioDoc.h"
#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"

namespace {

class CViewTestApp : public CWinApp
{
public:
    CViewTestApp() : CWinApp("V-EKO Tarnwick 5")
    {
        AfxWinInitState(GetModuleHandleA(nullptr), const_cast<LPSTR>(""), SW_SHOWNORMAL);
        SetRegistryKey("Tarnwick Tests");
    }
    int DoMessageBox(LPCSTR, UINT, UINT) override { return IDOK; }
};

CViewTestApp& TheApp()
{
    static CViewTestApp app;
    return app;
}

// Runs until the test stops it; its result is a range replaced by output it
// wrote into the document's storage when it started.
class CStoppableTask : public IAudioTask
{
public:
    CStoppableTask(IAudioStorage* storage, bool& destroyed) : m_storage(storage), m_destroyed(destroyed) {}
    ~CStoppableTask() override { m_destroyed = true; }

    bool Start() override
    {
        CComQIPtr<IAudioWriter> writer(m_storage);
        SAFEARRAY* block = SafeArrayCreateVector(VT_R4, 0, 300);
        if (!writer || !block || FAILED(writer->SetFormat(8000, 1)) || FAILED(writer->BeginWrite()) ||
            FAILED(writer->WriteBlock(block)) || FAILED(writer->EndWrite()))
            ADD_FAILURE() << "the output could not be written";
        SafeArrayDestroy(block);
        return true;
    }
    void Abort() override {}
    bool IsRunning() override { return m_running; }
    float GetProgress() override { return 0.5f; }
    CString GetName() override { return "Stoppable"; }
    bool GetResultSection(CSection& section) override
    {
        section = CSection(0, 100);
        return true;
    }

    volatile bool m_running = true;

private:
    IAudioStorage* m_storage;
    bool& m_destroyed;
};

LONGLONG LengthOf(IAudioObject* audio)
{
    CComQIPtr<IAudioReader> reader(audio);
    LONGLONG length = -1;
    if (reader)
        reader->GetLength(&length);
    return length;
}

// Dispatches this thread's messages until done() holds or the time is up.
template <class Done>
bool PumpUntil(Done done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
    return true;
}

TEST(WaveView, TwoViewsPollTheRunningTaskAndOneHasItFinished)
{
    TheApp();
    testing_support::ComApartment apartment;
    auto* doc = new CAudioDoc;
    doc->m_bAutoDelete = FALSE;
    CComPtr<IAudioStorage> source;
    ASSERT_EQ(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &source.p), S_OK);
    {
        CComQIPtr<IAudioWriter> writer(source);
        SAFEARRAY* block = SafeArrayCreateVector(VT_R4, 0, 1000);
        writer->SetFormat(8000, 1);
        writer->BeginWrite();
        writer->WriteBlock(block);
        writer->EndWrite();
        SafeArrayDestroy(block);
        CComPtr<IUnknown> audio;
        ASSERT_EQ(source->GetData(&audio), S_OK);
        ASSERT_EQ(doc->m_pAudio->ReplaceAll(audio, 0, 1000), S_OK);
    }

    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CWaveView);
    context.m_pCurrentDoc = doc;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Wave view test", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                              nullptr, 0, &context));
    auto* second = new CWaveView;
    ASSERT_TRUE(second->Create(nullptr, "", AFX_WS_DEFAULT_VIEW, CRect(0, 0, 200, 100), frame, 2, &context));
    int views = 0;
    for (POSITION pos = doc->GetFirstViewPosition(); pos; doc->GetNextView(pos))
        ++views;
    ASSERT_EQ(views, 2);

    bool destroyed = false;
    auto* task = new CStoppableTask(doc->m_pStorage, destroyed);
    ASSERT_TRUE(doc->StartTask(task));
    // Still running: ticks pass without finishing it.
    PumpUntil([] { return false; }, 350);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(LengthOf(doc->m_pAudio), 1000);

    task->m_running = false;
    EXPECT_TRUE(PumpUntil([&] { return destroyed; }, 2000));
    EXPECT_EQ(doc->m_pRunningTask, nullptr);
    EXPECT_EQ(LengthOf(doc->m_pAudio), 1200);
    // Later ticks find no task and change nothing more.
    PumpUntil([] { return false; }, 250);
    EXPECT_EQ(LengthOf(doc->m_pAudio), 1200);

    frame->DestroyWindow();
    delete doc;
}

} // namespace
