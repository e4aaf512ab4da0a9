// The waveform view inside this test program: it polls the document's
// running task and has the document finish it once the task has stopped.
#include <gtest/gtest.h>

#include <utility>

#include "TestSupport.h"
#include "WaveView.h"
#include "document/AudioDoc.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/SafeArray.h"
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
        CComSafeArray block(VT_R4, 300);
        if (!writer || FAILED(writer->SetFormat(8000, 1)) || FAILED(writer->BeginWrite()) ||
            FAILED(writer->WriteBlock(block.Get())) || FAILED(writer->EndWrite()))
            ADD_FAILURE() << "the output could not be written";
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

using Range = std::pair<int64_t, int64_t>;

Range SelectionOf(const CWaveView* view)
{
    const CSection selection = view->GetSelection();
    return {selection.m_nStart, selection.m_nEnd};
}

// A document of 1000 silent frames at 8000 Hz, mono.
CAudioDoc* NewSilentDocument()
{
    auto* doc = new CAudioDoc;
    doc->m_bAutoDelete = FALSE;
    CComPtr<IAudioStorage> source;
    EXPECT_EQ(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &source.p), S_OK);
    CComQIPtr<IAudioWriter> writer(source);
    CComSafeArray block(VT_R4, 1000);
    writer->SetFormat(8000, 1);
    writer->BeginWrite();
    writer->WriteBlock(block.Get());
    writer->EndWrite();
    CComPtr<IUnknown> audio;
    EXPECT_EQ(source->GetData(&audio), S_OK);
    EXPECT_EQ(doc->m_pAudio->ReplaceAll(audio, 0, 1000), S_OK);
    return doc;
}

// A frame window with one waveform view of the document.
CFrameWnd* NewFrameFor(CAudioDoc* doc, CCreateContext& context)
{
    context.m_pNewViewClass = RUNTIME_CLASS(CWaveView);
    context.m_pCurrentDoc = doc;
    auto* frame = new CFrameWnd;
    EXPECT_TRUE(frame->Create(nullptr, "Wave view test", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                              nullptr, 0, &context));
    return frame;
}

TEST(WaveView, TwoViewsPollTheRunningTaskAndOneHasItFinished)
{
    TheApp();
    testing_support::ComApartment apartment;
    CAudioDoc* doc = NewSilentDocument();
    CCreateContext context;
    CFrameWnd* frame = NewFrameFor(doc, context);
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

// Undo, redo and a finished task edit the recording the display already
// shows: the selection stays, or becomes the task's result; only a recording
// replaced as a whole starts the display afresh.
TEST(WaveView, EditsKeepTheSelectionAndAFinishedTaskSelectsItsResult)
{
    TheApp();
    testing_support::ComApartment apartment;
    CAudioDoc* doc = NewSilentDocument();
    CCreateContext context;
    CFrameWnd* frame = NewFrameFor(doc, context);
    POSITION pos = doc->GetFirstViewPosition();
    auto* view = static_cast<CWaveView*>(doc->GetNextView(pos));
    ASSERT_NE(view, nullptr);
    doc->UpdateAllViews(nullptr, HINT_NEW_RECORDING);

    CSectionHint chosen(CSection(200, 700));
    doc->UpdateAllViews(nullptr, HINT_RANGE_REPLACED, &chosen);
    EXPECT_EQ(SelectionOf(view), Range(200, 700));
    doc->UpdateAllViews(nullptr, HINT_HISTORY_MOVED);
    doc->UpdateAllViews(nullptr, HINT_PROPERTIES);
    EXPECT_EQ(SelectionOf(view), Range(200, 700));

    // The task replaces [0, 100) with 300 frames.
    bool destroyed = false;
    auto* task = new CStoppableTask(doc->m_pStorage, destroyed);
    ASSERT_TRUE(doc->StartTask(task));
    task->m_running = false;
    ASSERT_TRUE(PumpUntil([&] { return destroyed; }, 2000));
    EXPECT_EQ(SelectionOf(view), Range(0, 300));

    ASSERT_TRUE(doc->UndoRedo(-1));
    EXPECT_EQ(LengthOf(doc->m_pAudio), 1000);
    EXPECT_EQ(SelectionOf(view), Range(0, 300));

    doc->UpdateAllViews(nullptr, HINT_NEW_RECORDING);
    EXPECT_EQ(SelectionOf(view), Range(0, 0));

    frame->DestroyWindow();
    delete doc;
}

} // namespace
