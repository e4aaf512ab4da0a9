// The recording window's transport, working mode, cursor, selection, view
// and time format commands: they change no audio.
#include "WaveView.h"

#include <algorithm>

#include "MainFrame.h"
#include "RecordingServices.h"
#include "panes/ZoomBar.h"
#include "RecordingWindowResource.h"
#include "SelectionDlg.h"
#include "TimeString.h"
#include "document/AudioDoc.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/windows/CmdUI.h"

namespace {

// The time format command's mode of the time strings.
int TimeFormatMode(UINT nID)
{
    switch (nID) {
    case ID_TIME_FORMAT_SAMPLES:
        return CTimeString::SampleIndex;
    case ID_TIME_FORMAT_SMPTE:
        return CTimeString::Smpte25;
    case ID_TIME_FORMAT_BARS:
        return CTimeString::BarsAndBeats;
    default:
        return CTimeString::Clock;
    }
}

// The range moved into [0, nLength): a shorter one keeps its length.
CSection FitInto(CSection section, int64_t nLength)
{
    section.Clamp(CSection(0, nLength));
    return section;
}

} // namespace

void CWaveView::OnPlayFromCursor()
{
    if (m_display)
        m_display->Play(1, 0);
}

void CWaveView::OnPlayAll()
{
    if (m_display)
        m_display->Play(0, 0);
}

void CWaveView::OnPlayLooped()
{
    if (m_display)
        m_display->Play(1, 1);
}

void CWaveView::OnPlayStop()
{
    EndWinding();
    if (m_display)
        m_display->Stop();
}

void CWaveView::OnPlayPause()
{
    EndWinding();
    if (m_display)
        m_display->Pause();
}

void CWaveView::OnPlayRewind()
{
    if (m_display)
        m_display->Pause();
    SetTimer(kWindTimer, 20);
    m_nWinding = WindRewind;
}

void CWaveView::OnPlayFastForward()
{
    if (m_display)
        m_display->Pause();
    SetTimer(kWindTimer, 20);
    m_nWinding = WindForward;
}

void CWaveView::OnUpdatePlay(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsPlaybackDeviceBusy());
}

void CWaveView::OnUpdatePlayLooped(CCmdUI* pCmdUI)
{
    const CSection selection = GetSelection();
    pCmdUI->Enable(!IsPlaybackDeviceBusy() && selection.m_nEnd != selection.m_nStart);
}

void CWaveView::OnUpdateStop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsPlaying() || m_nWinding != WindNone);
}

void CWaveView::OnUpdateRewind(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nWinding != WindForward);
    pCmdUI->SetCheck(m_nWinding == WindRewind);
}

void CWaveView::OnUpdateFastForward(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nWinding != WindRewind);
    pCmdUI->SetCheck(m_nWinding == WindForward);
}

void CWaveView::OnModeSelection()
{
    if (!m_display)
        return;
    m_display->put_ZoomMode(0);
    m_display->put_ScrubMode(0);
}

void CWaveView::OnModeZoom()
{
    if (!m_display)
        return;
    m_display->put_ZoomMode(1);
    m_display->put_ScrubMode(0);
}

void CWaveView::OnModeScrub()
{
    if (!m_display)
        return;
    m_display->put_ScrubMode(1);
    m_display->put_ZoomMode(0);
}

void CWaveView::OnUpdateMode(CCmdUI* pCmdUI)
{
    const bool bZoom = IsZoomMode();
    const bool bScrub = IsScrubMode();
    switch (pCmdUI->m_nID) {
    case ID_MODE_ZOOM:
        pCmdUI->SetRadio(bZoom);
        break;
    case ID_MODE_SCRUB:
        pCmdUI->SetRadio(bScrub);
        break;
    default:
        pCmdUI->SetRadio(!bZoom && !bScrub);
        break;
    }
}

void CWaveView::OnCursorBegin()
{
    MoveCursor(0);
}

void CWaveView::OnCursorEnd()
{
    MoveCursor(GetLength());
}

void CWaveView::OnCursorSelectionBegin()
{
    MoveCursor(GetSelection().m_nStart);
}

void CWaveView::OnCursorSelectionEnd()
{
    MoveCursor(GetSelection().m_nEnd);
}

void CWaveView::OnCursorNextLabel()
{
    MoveCursor(FindNearestLabel(1));
}

void CWaveView::OnCursorPreviousLabel()
{
    MoveCursor(FindNearestLabel(-1));
}

int64_t CWaveView::FindNearestLabel(int direction)
{
    const int64_t nCursor = GetCursorPosition();
    int64_t nBest = nCursor;
    int64_t nBestDistance = -1;
    CComQIPtr<ILabelList> labels(GetDocument()->m_pAudio);
    long nCount = 0;
    if (!labels || FAILED(labels->GetCount(&nCount)))
        return nCursor;
    for (long i = 0; i < nCount; ++i) {
        LONGLONG nPosition = 0;
        CComBSTR name;
        if (FAILED(labels->Get(i, &nPosition, &name)))
            continue;
        const int64_t nDistance = (nPosition - nCursor) * direction;
        // The first of equal distances wins.
        if (nDistance > 0 && (nBestDistance < 0 || nDistance < nBestDistance)) {
            nBest = nPosition;
            nBestDistance = nDistance;
        }
    }
    return nBest;
}

void CWaveView::OnUpdateCursorBegin(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCursorPosition() != 0);
}

void CWaveView::OnUpdateCursorEnd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCursorPosition() != GetLength());
}

void CWaveView::OnUpdateCursorSelectionBegin(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCursorPosition() != GetSelection().m_nStart);
}

void CWaveView::OnUpdateCursorSelectionEnd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCursorPosition() != GetSelection().m_nEnd);
}

void CWaveView::OnSelectAll()
{
    Select(CSection(0, GetLength()));
    if (m_display)
        m_display->put_ChannelMask(AllChannels());
}

void CWaveView::OnSelectPrevious()
{
    RestorePreviousSelection();
}

void CWaveView::RestorePreviousSelection()
{
    if (m_selectionHistory.IsEmpty())
        return;
    const CSection previous = FitInto(m_selectionHistory.RemoveTail(), GetLength());
    Select(previous);
    MoveCursor(previous.m_nStart);
}

void CWaveView::RestorePreviousView()
{
    if (m_viewHistory.IsEmpty())
        return;
    SetView(FitInto(m_viewHistory.RemoveTail(), GetLength()));
}

void CWaveView::OnSelectView()
{
    Select(GetView());
}

void CWaveView::OnSelectZeroCrossings()
{
    CAudioDoc* pDoc = GetDocument();
    const int64_t nWindow = pDoc->GetSampleRate() / 10;
    const CSection selection = GetSelection();
    const CSection crossings(pDoc->FindZeroCrossing(selection.m_nStart, -nWindow),
                             pDoc->FindZeroCrossing(selection.m_nEnd, nWindow));
    Select(crossings);
    MoveCursor(crossings.m_nStart);
}

void CWaveView::OnSelectNumerically()
{
    CSelectionDlg dialog(GetDocument()->GetSampleRate());
    dialog.m_range = GetSelection();
    dialog.m_nLength = GetLength();
    dialog.DoModal();
    Select(dialog.m_range);
}

void CWaveView::OnChannel(UINT nID)
{
    const int nChannel = static_cast<int>(nID - ID_CHANNEL_FIRST);
    if (m_display)
        m_display->put_ChannelMask(GetChannelMask() ^ static_cast<int32_t>(1u << nChannel));
}

void CWaveView::OnUpdateChannel(CCmdUI* pCmdUI)
{
    const int nChannel = static_cast<int>(pCmdUI->m_nID - ID_CHANNEL_FIRST);
    const int32_t nMask = GetChannelMask();
    pCmdUI->Enable(nChannel == 0 ? nMask != 0 : GetDocument()->GetChannelCount() > nChannel);
    pCmdUI->SetCheck((nMask >> nChannel) & 1);
}

void CWaveView::OnSelectAllChannels()
{
    if (m_display)
        m_display->put_ChannelMask(AllChannels());
}

void CWaveView::OnUpdateSelectAllChannels(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetDocument()->GetChannelCount() > 1);
}

void CWaveView::OnSelectStartAtCursor()
{
    CSection selection = GetSelection();
    selection.m_nStart = GetCursorPosition();
    if (selection.m_nEnd < selection.m_nStart)
        selection.m_nEnd = selection.m_nStart;
    Select(selection);
}

void CWaveView::OnSelectEndAtCursor()
{
    CSection selection = GetSelection();
    selection.m_nEnd = GetCursorPosition();
    if (selection.m_nEnd < selection.m_nStart)
        selection.m_nStart = selection.m_nEnd;
    Select(selection);
}

void CWaveView::OnSelectToNextLabel()
{
    if (m_display)
        m_display->put_SelectionStart(GetCursorPosition());
    OnCursorNextLabel();
    if (m_display)
        m_display->put_SelectionEnd(GetCursorPosition());
}

void CWaveView::OnSelectFromPreviousLabel()
{
    if (m_display)
        m_display->put_SelectionEnd(GetCursorPosition());
    OnCursorPreviousLabel();
    if (m_display)
        m_display->put_SelectionStart(GetCursorPosition());
}

void CWaveView::OnToolbarAll()
{
    if (IsZoomMode())
        SetView(CSection(0, GetLength()));
    else
        Select(CSection(0, GetLength()));
}

void CWaveView::OnToolbarPrevious()
{
    if (IsZoomMode())
        RestorePreviousView();
    else
        RestorePreviousSelection();
}

void CWaveView::OnUpdateSelectPrevious(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_selectionHistory.IsEmpty());
}

void CWaveView::OnUpdateSelectView(CCmdUI* pCmdUI)
{
    const CSection selection = GetSelection();
    const CSection view = GetView();
    pCmdUI->Enable(selection.m_nStart != view.m_nStart || selection.m_nEnd != view.m_nEnd);
}

void CWaveView::OnUpdateToolbarAll(CCmdUI* pCmdUI)
{
    const CSection whole(0, GetLength());
    if (IsZoomMode()) {
        const CSection view = GetView();
        pCmdUI->Enable(view.m_nStart != whole.m_nStart || view.m_nEnd != whole.m_nEnd);
    } else if (IsScrubMode()) {
        pCmdUI->Enable(FALSE);
    } else {
        const CSection selection = GetSelection();
        pCmdUI->Enable(selection.m_nStart != whole.m_nStart || selection.m_nEnd != whole.m_nEnd);
    }
}

void CWaveView::OnUpdateToolbarPrevious(CCmdUI* pCmdUI)
{
    if (IsZoomMode())
        pCmdUI->Enable(!m_viewHistory.IsEmpty());
    else if (IsScrubMode())
        pCmdUI->Enable(FALSE);
    else
        pCmdUI->Enable(!m_selectionHistory.IsEmpty());
}

void CWaveView::OnViewAll()
{
    SetView(CSection(0, GetLength()));
}

void CWaveView::OnViewSelection()
{
    const CSection selection = GetSelection();
    if (selection.m_nEnd - selection.m_nStart >= 2)
        SetView(selection);
}

void CWaveView::OnViewPrevious()
{
    RestorePreviousView();
}

void CWaveView::OnZoomIn()
{
    if (m_display)
        m_display->ZoomIn();
}

void CWaveView::OnZoomOut()
{
    if (m_display)
        m_display->ZoomOut();
}

namespace {

// The main frame's vertical zoom box; none outside the program's main window.
CZoomBar* MainZoomBar()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame ? pFrame->GetZoomBar() : nullptr;
}

} // namespace

void CWaveView::ShowVerticalZoom()
{
    CZoomBar* pZoomBar = MainZoomBar();
    LONG nZoom = 100;
    if (pZoomBar && m_display && SUCCEEDED(m_display->get_VerticalZoom(&nZoom)))
        pZoomBar->SetZoom(nZoom);
}

void CWaveView::OnVerticalZoomChange()
{
    CZoomBar* pZoomBar = MainZoomBar();
    if (!pZoomBar || !m_display)
        return;
    m_display->put_VerticalZoom(pZoomBar->GetZoom());
    // A plain refresh: every view of the recording draws its axis again.
    GetDocument()->UpdateAllViews(nullptr, HINT_HISTORY_MOVED);
}

void CWaveView::OnUpdateViewAll(CCmdUI* pCmdUI)
{
    const CSection view = GetView();
    pCmdUI->Enable(view.m_nEnd - view.m_nStart < GetLength());
}

void CWaveView::OnUpdateViewSelection(CCmdUI* pCmdUI)
{
    const CSection selection = GetSelection();
    const CSection view = GetView();
    const bool bDiffers = selection.m_nStart != view.m_nStart || selection.m_nEnd != view.m_nEnd;
    pCmdUI->Enable(bDiffers && selection.m_nEnd - selection.m_nStart >= 2);
}

void CWaveView::OnUpdateViewPrevious(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_viewHistory.IsEmpty());
}

void CWaveView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    const CSection view = GetView();
    pCmdUI->Enable(view.m_nEnd - view.m_nStart > 100);
}

void CWaveView::OnTimeFormat(UINT nID)
{
    AfxGetApp()->WriteProfileInt("TimeString", "Mode", TimeFormatMode(nID));
    if (auto* pServices = CRecordingServices::Get())
        pServices->UpdateAllRecordings();
}

void CWaveView::OnUpdateTimeFormat(CCmdUI* pCmdUI)
{
    const int nMode = static_cast<int>(AfxGetApp()->GetProfileInt("TimeString", "Mode", CTimeString::Clock));
    pCmdUI->SetRadio(TimeFormatMode(pCmdUI->m_nID) == nMode);
}
