#include "ChildFrame.h"

#include <algorithm>
#include <iterator>

#include "ColorMapView.h"
#include "TaskTimeText.h"
#include "WaveView.h"
#include "resource.h"

#include "CDProjectDoc.h"
#include "CDProjectView.h"
#include "TimeString.h"
#include "document/AudioDoc.h"
#include "tasks/AudioTask.h"
#include "wizard/WizardView.h"
#include "classlib/app/WinThread.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "classlib/windows/CmdUI.h"

IMPLEMENT_DYNCREATE(CChildFrame, CVaroMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CVaroMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_KILLFOCUS()
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_UPDATE_COMMAND_UI(IDS_PANE_SELECTION, OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(IDS_PANE_VIEW, OnUpdateView)
    ON_UPDATE_COMMAND_UI(IDS_PANE_CURSOR, OnUpdateCursor)
    ON_UPDATE_COMMAND_UI(IDS_PANE_PROPERTIES, OnUpdateProperties)
    ON_UPDATE_COMMAND_UI(IDS_PANE_TRACK_SELECTION, OnUpdateTrackSelection)
    ON_UPDATE_COMMAND_UI(IDS_PANE_TASK_NAME, OnUpdateTaskName)
    ON_UPDATE_COMMAND_UI(IDS_PANE_TASK_PROGRESS, OnUpdateTaskProgress)
    ON_UPDATE_COMMAND_UI(IDS_PANE_TIME_REMAINING, OnUpdateTimeRemaining)
END_MESSAGE_MAP()

namespace {

const UINT kRecordingPanes[] = {IDS_PANE_SELECTION, IDS_PANE_VIEW, IDS_PANE_CURSOR, IDS_PANE_PROPERTIES};
const UINT kTaskPanes[] = {IDS_PANE_TASK_NAME, IDS_PANE_TIME_REMAINING, IDS_PANE_TASK_PROGRESS};
const UINT kCDProjectPanes[] = {IDS_PANE_TRACK_SELECTION, IDS_PANE_PROPERTIES};
const UINT kColorMapPanes[] = {IDS_PANE_PROPERTIES};
const UINT kChildStatusBarId = 200;
const SIZE kWizardMinimum = {640, 460};
const SIZE kOtherMinimum = {200, 150};
const DWORD kEstimateInterval = 1000;
const int64_t kCDFramesPerSecond = 44100;

CString LoadPaneText(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

} // namespace

int CChildFrame::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CVaroMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    CWnd* pView = GetWindow(GW_CHILD);
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CWizardView)))
        return 0;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_BOTTOM | VARO_CBRS_BORDER_TOP, kChildStatusBarId))
        return -1;
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CWaveView)))
        SetPanes(kRecordingPanes, static_cast<int>(std::size(kRecordingPanes)), 3);
    else if (pView && pView->IsKindOf(RUNTIME_CLASS(CCDProjectView)))
        SetPanes(kCDProjectPanes, static_cast<int>(std::size(kCDProjectPanes)), 1);
    else if (pView && pView->IsKindOf(RUNTIME_CLASS(CColorMapView)))
        SetPanes(kColorMapPanes, static_cast<int>(std::size(kColorMapPanes)), 0);
    ModifyStyle(0, WS_OVERLAPPEDWINDOW);
    RecalcLayout();
    return 0;
}

void CChildFrame::SetPanes(const UINT* pIds, int nCount, int nStretching)
{
    m_wndStatusBar.SetIndicators(pIds, nCount);
    m_wndStatusBar.SetPaneStyle(nStretching, m_wndStatusBar.GetPaneStyle(nStretching) | VARO_SBPS_STRETCH);
    m_wndStatusBar.RecalcLayout();
}

void CChildFrame::BeginTaskStatus()
{
    if (!m_wndStatusBar.GetSafeHwnd())
        return;
    m_wndStatusBar.m_dwLastEstimate = 0;
    m_wndStatusBar.m_dwTaskStart = GetTickCount();
    SetPanes(kTaskPanes, static_cast<int>(std::size(kTaskPanes)), 0);
    RecalcLayout();
    m_wndStatusBar.Invalidate(TRUE);
    m_wndStatusBar.UpdateWindow();
}

void CChildFrame::EndTaskStatus()
{
    if (!m_wndStatusBar.GetSafeHwnd())
        return;
    SetPanes(kRecordingPanes, static_cast<int>(std::size(kRecordingPanes)), 3);
    RecalcLayout();
    m_wndStatusBar.Invalidate(TRUE);
    m_wndStatusBar.UpdateWindow();
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CVaroMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    CView* pView = GetActiveView();
    CDocument* pDoc = pView ? pView->GetDocument() : nullptr;
    if (!pDoc)
        return;
    // Every window of a recording carries its title alone, unnumbered.
    if (pView->IsKindOf(RUNTIME_CLASS(CWaveView)))
        SetWindowText(pDoc->GetTitle());
    else if (pView->IsKindOf(RUNTIME_CLASS(CColorMapView)))
        SetWindowText(pDoc->GetTitle() + static_cast<CColorMapView*>(pView)->GetTitleSuffix());
}

// The bars of a frame that was still hidden were left out of its layout:
// now that it shows, its status bar takes its place below the view.
void CChildFrame::ActivateFrame(int nCmdShow)
{
    CVaroMDIChildWnd::ActivateFrame(nCmdShow);
    RecalcLayout();
}

void CChildFrame::OnKillFocus(CWnd* pNewWnd)
{
    CVaroMDIChildWnd::OnKillFocus(pNewWnd);
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CChildFrame::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    CVaroMDIChildWnd::OnGetMinMaxInfo(pInfo);
    CView* pView = GetActiveView();
    if (!pView || !pView->GetSafeHwnd())
        return;
    const SIZE minimum = pView->IsKindOf(RUNTIME_CLASS(CWizardView)) ? kWizardMinimum : kOtherMinimum;
    pInfo->ptMinTrackSize.x = minimum.cx;
    pInfo->ptMinTrackSize.y = minimum.cy;
    // The minimum holds for a window the user sizes. A maximised one takes
    // the document area as it is: the area shows no scroll bars while a
    // window is maximised, so a wizard held taller than a short area would
    // leave its Next button below the edge, out of reach.
    if (GetStyle() & WS_MAXIMIZE) {
        pInfo->ptMinTrackSize.x = std::min(pInfo->ptMinTrackSize.x, pInfo->ptMaxSize.x);
        pInfo->ptMinTrackSize.y = std::min(pInfo->ptMinTrackSize.y, pInfo->ptMaxSize.y);
    }
}

void CChildFrame::OnSize(UINT nType, int cx, int cy)
{
    CVaroMDIChildWnd::OnSize(nType, cx, cy);
    const bool maximized = nType == SIZE_MAXIMIZED;
    if (maximized == m_bShownMaximized)
        return;
    m_bShownMaximized = maximized;
    // The system writes a maximised window's title in brackets after the
    // main window's title as that was last set: the main title drops the
    // document's name as the window is maximised, or the name shows twice,
    // and takes it back as the window is restored.
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

CWaveView* CChildFrame::GetWaveView() const
{
    CView* pView = const_cast<CChildFrame*>(this)->GetActiveView();
    return pView && pView->IsKindOf(RUNTIME_CLASS(CWaveView)) ? static_cast<CWaveView*>(pView) : nullptr;
}

IAudioTask* CChildFrame::GetRunningTask() const
{
    CWaveView* pView = GetWaveView();
    auto* pDoc = pView ? dynamic_cast<CAudioDoc*>(pView->GetDocument()) : nullptr;
    return pDoc ? pDoc->m_pRunningTask.get() : nullptr;
}

CString CChildFrame::FormatPosition(int64_t nPosition) const
{
    CTimeString time;
    CWaveView* pView = GetWaveView();
    if (auto* pDoc = pView ? dynamic_cast<CAudioDoc*>(pView->GetDocument()) : nullptr)
        pDoc->InitTimeString(time);
    time.Format(nPosition);
    return time;
}

void CChildFrame::OnUpdateSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable();
    CWaveView* pView = GetWaveView();
    if (!pView)
        return;
    const CSection selection = pView->GetSelection();
    const int64_t nLength = selection.m_nEnd > selection.m_nStart ? selection.m_nEnd - selection.m_nStart : 0;
    pCmdUI->SetText(LoadPaneText(IDS_WORD_SELECTION) + ", " + FormatPosition(selection.m_nStart) + " - " +
                    FormatPosition(selection.m_nEnd) + " (" + FormatPosition(nLength) + ")");
}

void CChildFrame::OnUpdateView(CCmdUI* pCmdUI)
{
    pCmdUI->Enable();
    CWaveView* pView = GetWaveView();
    if (!pView)
        return;
    const CSection view = pView->GetView();
    pCmdUI->SetText(LoadPaneText(IDS_WORD_VIEW) + ", " + FormatPosition(view.m_nStart) + " - " +
                    FormatPosition(view.m_nEnd));
}

void CChildFrame::OnUpdateCursor(CCmdUI* pCmdUI)
{
    pCmdUI->Enable();
    CWaveView* pView = GetWaveView();
    LONGLONG nCursor = 0;
    if (!pView || !pView->GetDisplay() || FAILED(pView->GetDisplay()->get_Cursor(&nCursor)))
        return;
    pCmdUI->SetText(LoadPaneText(IDS_WORD_CURSOR) + ", " + FormatPosition(nCursor));
}

void CChildFrame::OnUpdateProperties(CCmdUI* pCmdUI)
{
    pCmdUI->Enable();
    CView* pView = GetActiveView();
    if (CWaveView* pWave = GetWaveView()) {
        LONGLONG nLength = 0;
        const bool bEmpty = !pWave->GetDisplay() || FAILED(pWave->GetDisplay()->get_Length(&nLength)) || nLength == 0;
        pCmdUI->SetText(bEmpty ? LoadPaneText(IDS_EMPTY_RECORDING) : pWave->GetFormatText());
    } else if (auto* pProject = pView ? dynamic_cast<CCDProjectDoc*>(pView->GetDocument()) : nullptr) {
        CTimeString total;
        total.m_nSampleRate = kCDFramesPerSecond;
        total.Format(pProject->GetTotalLength());
        pCmdUI->SetText(LoadPaneText(IDS_CD_TOTAL_DURATION) + total);
    } else if (pView && pView->IsKindOf(RUNTIME_CLASS(CColorMapView))) {
        pCmdUI->SetText(static_cast<CColorMapView*>(pView)->GetReadoutText());
    }
}

void CChildFrame::OnUpdateTrackSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable();
    CView* pView = GetActiveView();
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CCDProjectView)))
        pCmdUI->SetText(static_cast<CCDProjectView*>(pView)->GetTrackSelectionText());
}

void CChildFrame::OnUpdateTaskName(CCmdUI* pCmdUI)
{
    pCmdUI->Enable();
    if (IAudioTask* pTask = GetRunningTask()) {
        CString text;
        text.Format(LoadPaneText(IDS_TASK_NAME_FORMAT), pTask->GetName().GetString());
        pCmdUI->SetText(text);
    }
}

void CChildFrame::OnUpdateTaskProgress(CCmdUI* pCmdUI)
{
    pCmdUI->Enable();
    if (IAudioTask* pTask = GetRunningTask()) {
        CString text;
        text.Format(LoadPaneText(IDS_TASK_PROGRESS_FORMAT), pTask->GetProgress() * 100.0);
        pCmdUI->SetText(text);
    }
}

void CChildFrame::OnUpdateTimeRemaining(CCmdUI* pCmdUI)
{
    pCmdUI->Enable();
    const DWORD dwNow = GetTickCount();
    if (m_wndStatusBar.m_dwLastEstimate != 0 && dwNow - m_wndStatusBar.m_dwLastEstimate < kEstimateInterval)
        return;
    IAudioTask* pTask = GetRunningTask();
    if (!pTask)
        return;
    m_wndStatusBar.m_dwLastEstimate = dwNow;
    pCmdUI->SetText(FormatTimeRemaining(dwNow - m_wndStatusBar.m_dwTaskStart, pTask->GetProgress(),
                                        CTimeWords::Load()));
}
