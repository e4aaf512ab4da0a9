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

void CWaveView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    switch (lHint) {
    case HINT_TASK_STARTED:
        SetTimer(kTaskTimer, kTaskPollMs);
        ShowProgress();
        break;
    case HINT_HISTORY_MOVED:
    case HINT_PROPERTIES:
    case HINT_NEW_RECORDING:
    case HINT_RANGE_REPLACED:
        ShowAudio();
        break;
    default:
        break;
    }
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
