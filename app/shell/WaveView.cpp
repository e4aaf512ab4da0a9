#include "WaveView.h"

#include "document/AudioDoc.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/windows/WindowMessageMap.h"

IMPLEMENT_DYNCREATE(CWaveView, CView)

BEGIN_MESSAGE_MAP(CWaveView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

const UINT kDisplayId = 1;
// Every view of a document polls its running task with this timer.
const UINT_PTR kTaskTimer = 100;
const UINT kTaskPollMs = 100;

} // namespace

CAudioDoc* CWaveView::GetDocument() const
{
    return static_cast<CAudioDoc*>(m_pDocument);
}

int CWaveView::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // Without the display control the recording can still be edited.
    if (m_wndDisplay.CreateControl(CLSID_WaveDisplay, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                                   kDisplayId)) {
        if (LPUNKNOWN pControl = m_wndDisplay.GetControlUnknown())
            pControl->QueryInterface(IID_IWaveDisplay, reinterpret_cast<void**>(&m_display.p));
    }
    return 0;
}

void CWaveView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_wndDisplay.GetSafeHwnd())
        m_wndDisplay.MoveWindow(0, 0, cx, cy);
}

void CWaveView::OnDraw(CDC*) {}

void CWaveView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    switch (lHint) {
    case HINT_TASK_STARTED:
        SetTimer(kTaskTimer, kTaskPollMs);
        ShowProgress();
        break;
    case HINT_NEW_RECORDING:
        ShowAudio();
        break;
    case HINT_RANGE_REPLACED:
        ShowChanges();   // first: the selection may lie beyond the old end
        if (auto* pSection = dynamic_cast<CSectionHint*>(pHint))
            Select(pSection->m_section);
        break;
    default:
        // The same recording, edited: the selection, cursor and zoom stay.
        ShowChanges();
        break;
    }
}

CSection CWaveView::GetSelection() const
{
    LONGLONG nStart = 0, nEnd = 0;
    if (m_display) {
        m_display->get_SelectionStart(&nStart);
        m_display->get_SelectionEnd(&nEnd);
    }
    return CSection(nStart, nEnd);
}

void CWaveView::Select(const CSection& section)
{
    if (!m_display)
        return;
    m_display->put_SelectionStart(section.m_nStart);
    m_display->put_SelectionEnd(section.m_nEnd);
}

void CWaveView::ShowChanges()
{
    if (!m_display)
        return;
    // Asking the length makes the display take in the recording's new
    // length and format at once.
    LONGLONG nLength = 0;
    m_display->get_Length(&nLength);
    m_wndDisplay.Invalidate();
}

void CWaveView::ShowAudio()
{
    IAudioObject* audio = GetDocument()->m_pAudio;
    if (!m_display || !audio)
        return;
    // The display owns the reference it is handed.
    audio->AddRef();
    m_display->put_AudioObject(audio);
}

void CWaveView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTaskTimer)
        PollRunningTask();
    else
        CView::OnTimer(nIDEvent);
}

// With several views of one document the first that sees the task stopped
// finishes it; the others then find no task.
void CWaveView::PollRunningTask()
{
    CAudioDoc* pDoc = GetDocument();
    if (!pDoc->m_pRunningTask) {
        KillTimer(kTaskTimer);
        return;
    }
    if (pDoc->m_pRunningTask->IsRunning()) {
        ShowProgress();
        return;
    }
    KillTimer(kTaskTimer);
    ResetProgress();
    pDoc->OnTaskFinished();
}

void CWaveView::ShowProgress()
{
    IAudioTask* pTask = GetDocument()->m_pRunningTask.get();
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (!pTask || !pFrame)
        return;
    CString text;
    text.Format("%s %d%%", static_cast<LPCSTR>(pTask->GetName()), static_cast<int>(pTask->GetProgress() * 100.0f));
    pFrame->SetMessageText(text);
}

void CWaveView::ResetProgress()
{
    if (CFrameWnd* pFrame = GetTopLevelFrame())
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}
