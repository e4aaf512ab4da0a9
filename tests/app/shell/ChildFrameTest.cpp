// The document windows' frame: its status bar shows the panes of the view it
// holds, their texts for the recording on show, and a running task's name,
// progress and remaining time in place of the recording's panes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildFrame.h"
#include "ColorMapView.h"
#include "TestSupport.h"
#include "ViewFixture.h"
#include "resource.h"

#include "BatchWizDoc.h"
#include "CDProjectDoc.h"
#include "CDProjectView.h"
#include "wizard/WizardView.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/MDIFrameWnd.h"

namespace {

// A task that runs until the test ends it, at the progress the test sets.
class CHeldTask : public IAudioTask
{
public:
    explicit CHeldTask(bool& destroyed) : m_destroyed(destroyed) {}
    ~CHeldTask() override { m_destroyed = true; }
    bool Start() override { return true; }
    void Abort() override {}
    bool IsRunning() override { return m_running; }
    float GetProgress() override { return m_progress; }
    CString GetName() override { return "Normalize"; }

    volatile bool m_running = true;
    volatile float m_progress = 0.0f;

private:
    bool& m_destroyed;
};

class ChildFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CShellTestApp& app = TheShellApp();
        m_pMainFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMainFrame->LoadFrame(IDR_MAINFRAME));
        m_pMainFrame->ShowWindow(SW_SHOW);
        m_pOldMainWnd = app.m_pMainWnd;
        app.m_pMainWnd = m_pMainFrame;
    }

    void TearDown() override
    {
        for (CFrameWnd* pFrame : m_frames)
            if (::IsWindow(pFrame->GetSafeHwnd()))
                pFrame->DestroyWindow();
        for (CDocument* pDoc : m_documents)
            delete pDoc;
        m_pMainFrame->DestroyWindow();
        TheShellApp().m_pMainWnd = m_pOldMainWnd;
        DispatchUntil([] { return false; }, 50);
    }

    // A shown window of the template's frame and view on the document,
    // which the test deletes at its end.
    CChildFrame* Open(CDocTemplate& docTemplate, CDocument* pDoc)
    {
        pDoc->m_bAutoDelete = FALSE;
        m_documents.push_back(pDoc);
        auto* pFrame = static_cast<CChildFrame*>(docTemplate.CreateNewFrame(pDoc, nullptr));
        if (!pFrame)
            return nullptr;
        m_frames.push_back(pFrame);
        docTemplate.InitialUpdateFrame(pFrame, pDoc, TRUE);
        pDoc->UpdateAllViews(nullptr, HINT_NEW_RECORDING);
        DispatchUntil([] { return false; }, 50);
        return pFrame;
    }

    // What the status bar shows once the program has been idle.
    static std::vector<std::string> PaneTexts(CChildFrame* pFrame)
    {
        CChildStatusBar* pBar = pFrame->GetStatusBar();
        pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        std::vector<std::string> texts;
        for (int i = 0; i < pBar->GetCount(); ++i)
            texts.push_back(pBar->GetPaneText(i));
        return texts;
    }

    static std::vector<UINT> PaneIds(CChildFrame* pFrame)
    {
        std::vector<UINT> ids;
        for (const CVaroStatusBarPaneInfo& pane : pFrame->GetStatusBar()->panes)
            ids.push_back(pane.id);
        return ids;
    }

    static std::vector<int> StretchingPanes(CChildFrame* pFrame)
    {
        std::vector<int> stretching;
        CChildStatusBar* pBar = pFrame->GetStatusBar();
        for (int i = 0; i < pBar->GetCount(); ++i)
            if (pBar->GetPaneStyle(i) & VARO_SBPS_STRETCH)
                stretching.push_back(i);
        return stretching;
    }

    static SIZE MinimumTrackSize(CFrameWnd* pFrame)
    {
        MINMAXINFO info = {};
        pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return {info.ptMinTrackSize.x, info.ptMinTrackSize.y};
    }

    testing_support::ComApartment m_apartment;
    CMultiDocTemplate m_recording{IDR_RECORDING, RUNTIME_CLASS(CAudioDoc), RUNTIME_CLASS(CChildFrame),
                                  RUNTIME_CLASS(CWaveView)};
    CMultiDocTemplate m_cdProject{IDR_CDPROJECT, RUNTIME_CLASS(CCDProjectDoc), RUNTIME_CLASS(CChildFrame),
                                  RUNTIME_CLASS(CCDProjectView)};
    CMultiDocTemplate m_spectrogram{IDR_SPECTROGRAM, RUNTIME_CLASS(CAudioDoc), RUNTIME_CLASS(CChildFrame),
                                    RUNTIME_CLASS(CColorMapView)};
    CMultiDocTemplate m_batchWizard{IDR_BATCH_WIZARD, RUNTIME_CLASS(CBatchWizDoc), RUNTIME_CLASS(CChildFrame),
                                    RUNTIME_CLASS(CWizardView)};
    CMDIFrameWnd* m_pMainFrame = nullptr;
    CWnd* m_pOldMainWnd = nullptr;
    std::vector<CFrameWnd*> m_frames;
    std::vector<CDocument*> m_documents;
};

TEST_F(ChildFrameTest, StatusBarShowsThePanesOfItsViewKindBelowTheView)
{
    const struct
    {
        const char* kind;
        CDocTemplate& docTemplate;
        CDocument* pDoc;
        std::vector<UINT> ids;
        int stretching;
    } cases[] = {
        {"recording", m_recording, NewRampDocument(8000, 8000, 2),
         {IDS_PANE_SELECTION, IDS_PANE_VIEW, IDS_PANE_CURSOR, IDS_PANE_PROPERTIES}, 3},
        {"CD project", m_cdProject, new CCDProjectDoc, {IDS_PANE_TRACK_SELECTION, IDS_PANE_PROPERTIES}, 1},
        {"spectrogram", m_spectrogram, NewRampDocument(8000, 8000, 1), {IDS_PANE_PROPERTIES}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CChildFrame* pFrame = Open(c.docTemplate, c.pDoc);
        ASSERT_NE(pFrame, nullptr);
        CChildStatusBar* pBar = pFrame->GetStatusBar();
        ASSERT_NE(pBar, nullptr);
        EXPECT_TRUE(pBar->IsWindowVisible());
        EXPECT_EQ(PaneIds(pFrame), c.ids);
        EXPECT_EQ(StretchingPanes(pFrame), std::vector<int>{c.stretching});

        // The bar spans the bottom of the frame; the view fills the rest.
        CRect client, bar, view;
        pFrame->GetClientRect(&client);
        pBar->GetWindowRect(&bar);
        pFrame->ScreenToClient(&bar);
        pFrame->GetActiveView()->GetWindowRect(&view);
        pFrame->ScreenToClient(&view);
        EXPECT_GT(bar.Height(), 0);
        EXPECT_EQ(bar.bottom, client.bottom);
        EXPECT_EQ(bar.left, client.left);
        EXPECT_EQ(bar.right, client.right);
        EXPECT_EQ(view.bottom, bar.top);
        EXPECT_EQ(view.top, client.top);
        EXPECT_EQ(MinimumTrackSize(pFrame).cx, 200);
        EXPECT_EQ(MinimumTrackSize(pFrame).cy, 150);
        EXPECT_TRUE(pFrame->GetStyle() & WS_THICKFRAME);
    }
}

TEST_F(ChildFrameTest, CDProjectPanesShowItsTracksAndTotalDuration)
{
    CChildFrame* pFrame = Open(m_cdProject, new CCDProjectDoc);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(PaneTexts(pFrame),
              (std::vector<std::string>{"0 out of 0 tracks are selected", "Total duration of CD is 00:00:00:000"}));
}

// The Batch Processing Wizard opens through its template as the program
// opens it; wizard windows have no status bar and keep their size.
TEST_F(ChildFrameTest, WizardWindowOpensWithoutStatusBarAndKeepsItsMinimumSize)
{
    CDocument* pDoc = m_batchWizard.OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_STREQ(pDoc->GetTitle(), "Batch Processing Wizard");
    POSITION pos = pDoc->GetFirstViewPosition();
    auto* pFrame = static_cast<CChildFrame*>(pDoc->GetNextView(pos)->GetParentFrame());
    EXPECT_EQ(pFrame->GetStatusBar(), nullptr);
    EXPECT_EQ(MinimumTrackSize(pFrame).cx, 640);
    EXPECT_EQ(MinimumTrackSize(pFrame).cy, 460);
    pDoc->OnCloseDocument();
}

// A wizard without pages has no window to show: the open is reported and
// leaves nothing behind.
TEST_F(ChildFrameTest, WizardWithoutPagesOpensNoWindow)
{
    CMultiDocTemplate empty(IDR_BATCH_WIZARD, RUNTIME_CLASS(CWizardDoc), RUNTIME_CLASS(CChildFrame),
                            RUNTIME_CLASS(CWizardView));
    TheShellApp().m_messages.clear();
    EXPECT_EQ(empty.OpenDocumentFile(nullptr), nullptr);
    DispatchUntil([] { return false; }, 50);
    EXPECT_EQ(TheShellApp().m_messages.size(), 1u);
    EXPECT_EQ(empty.GetFirstDocPosition(), nullptr);
    EXPECT_EQ(m_pMainFrame->MDIGetActive(), nullptr);
}

TEST_F(ChildFrameTest, RecordingPanesShowSelectionViewCursorAndFormat)
{
    // Ten seconds of stereo at 8000 frames per second.
    CAudioDoc* pDoc = NewRampDocument(80000, 8000, 2);
    pDoc->m_pAudio->SetFormat(8000, 2, 16);
    CChildFrame* pFrame = Open(m_recording, pDoc);
    ASSERT_NE(pFrame, nullptr);
    auto* pView = static_cast<CWaveView*>(pFrame->GetActiveView());
    IWaveDisplay* pDisplay = pView->GetDisplay();
    pDisplay->put_SelectionStart(12000);
    pDisplay->put_SelectionEnd(20000);
    pDisplay->put_Cursor(4004);
    const CSection view = pView->GetView();
    ASSERT_EQ(view.m_nStart, 0);
    ASSERT_EQ(view.m_nEnd, 80000);

    EXPECT_EQ(PaneTexts(pFrame), (std::vector<std::string>{
                                     "Selection, 00:00:01:500 - 00:00:02:500 (00:00:01:000)",
                                     "View, 00:00:00:000 - 00:00:10:000",
                                     "Cursor, 00:00:00:500",
                                     "8000 Hz, 16 bits, stereo",
                                 }));

    CChildFrame* pEmpty = Open(m_recording, NewDocument({}, 8000, 1));
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(PaneTexts(pEmpty)[3], "Empty recording");
}

// Every window of a recording carries the recording's title alone, without
// the class library's numbering of a document's windows.
TEST_F(ChildFrameTest, EveryWindowOfARecordingIsTitledByTheRecording)
{
    CAudioDoc* pDoc = NewRampDocument(800, 8000, 1);
    pDoc->SetTitle("Take 3");
    CChildFrame* pFirst = Open(m_recording, pDoc);
    ASSERT_NE(pFirst, nullptr);
    CFrameWnd* pSecond = m_recording.CreateNewFrame(pDoc, nullptr);
    ASSERT_NE(pSecond, nullptr);
    m_frames.push_back(pSecond);
    m_recording.InitialUpdateFrame(pSecond, pDoc, TRUE);
    for (CFrameWnd* pFrame : {static_cast<CFrameWnd*>(pFirst), pSecond}) {
        pFrame->OnUpdateFrameTitle(TRUE);
        CString title;
        pFrame->GetWindowText(title);
        EXPECT_STREQ(title, "Take 3");
    }
}

// The system writes a maximised window's title in brackets after the main
// title as that was last set. Maximising a window whose name the main title
// carries shows the name once, at once, not only after the program has
// been idle; restoring it brings the name back beside the program's.
TEST_F(ChildFrameTest, TheMainTitleNamesAMaximisedDocumentOnce)
{
    CAudioDoc* pDoc = NewRampDocument(800, 8000, 1);
    pDoc->SetTitle("Take 3");
    CChildFrame* pFrame = Open(m_recording, pDoc);
    ASSERT_NE(pFrame, nullptr);
    const CString program = m_pMainFrame->GetTitle();
    const auto mainTitle = [&] {
        CString title;
        m_pMainFrame->GetWindowText(title);
        return title;
    };
    pFrame->ShowWindow(SW_RESTORE);
    m_pMainFrame->OnUpdateFrameTitle(TRUE);
    EXPECT_STREQ(mainTitle(), program + " - Take 3");

    pFrame->ShowWindow(SW_MAXIMIZE);
    EXPECT_STREQ(mainTitle(), program + " - [Take 3]");
    pFrame->ShowWindow(SW_RESTORE);
    EXPECT_STREQ(mainTitle(), program + " - Take 3");
}

// While a task runs, both windows of its recording show its name, progress
// and remaining time; when it ends, both show the recording again, also the
// window whose view did not finish the task.
TEST_F(ChildFrameTest, TaskPanesShowWhileATaskRunsInEveryWindowOfTheRecording)
{
    CAudioDoc* pDoc = NewRampDocument(8000, 8000, 1);
    CChildFrame* pFirst = Open(m_recording, pDoc);
    ASSERT_NE(pFirst, nullptr);
    auto* pSecond = static_cast<CChildFrame*>(m_recording.CreateNewFrame(pDoc, nullptr));
    ASSERT_NE(pSecond, nullptr);
    m_frames.push_back(pSecond);
    m_recording.InitialUpdateFrame(pSecond, pDoc, TRUE);
    pDoc->UpdateAllViews(nullptr, HINT_NEW_RECORDING);

    bool destroyed = false;
    auto* pTask = new CHeldTask(destroyed);
    ASSERT_TRUE(pDoc->StartTask(pTask));
    const std::vector<UINT> taskPanes = {IDS_PANE_TASK_NAME, IDS_PANE_TIME_REMAINING, IDS_PANE_TASK_PROGRESS};
    for (CChildFrame* pFrame : {pFirst, pSecond}) {
        EXPECT_EQ(PaneIds(pFrame), taskPanes);
        EXPECT_EQ(StretchingPanes(pFrame), std::vector<int>{0});
        // Without progress there is nothing to estimate from.
        EXPECT_EQ(PaneTexts(pFrame),
                  (std::vector<std::string>{"Normalize (press Esc to cancel)", "N/A", "0.0% done"}));
    }
    pTask->m_progress = 0.25f;
    EXPECT_EQ(PaneTexts(pFirst)[2], "25.0% done");
    // The remaining time is estimated again at most once a second.
    EXPECT_EQ(PaneTexts(pFirst)[1], "N/A");
    Sleep(1100);
    const std::string estimate = PaneTexts(pFirst)[1];
    EXPECT_NE(estimate, "N/A");
    EXPECT_TRUE(estimate.ends_with(" remaining")) << estimate;

    pTask->m_running = false;
    ASSERT_TRUE(DispatchUntil([&] { return destroyed; }, 2000));
    DispatchUntil([] { return false; }, 300);
    const std::vector<UINT> recordingPanes = {IDS_PANE_SELECTION, IDS_PANE_VIEW, IDS_PANE_CURSOR,
                                              IDS_PANE_PROPERTIES};
    for (CChildFrame* pFrame : {pFirst, pSecond}) {
        EXPECT_EQ(PaneIds(pFrame), recordingPanes);
        EXPECT_EQ(StretchingPanes(pFrame), std::vector<int>{3});
        EXPECT_EQ(PaneTexts(pFrame)[1], "View, 00:00:00:000 - 00:00:01:000");
    }
}

} // namespace
