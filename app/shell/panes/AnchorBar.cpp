#include "AnchorBar.h"

#include <commctrl.h>

#include <span>
#include <string>

#include "TimeString.h"
#include "WaveView.h"
#include "document/AudioDoc.h"

IMPLEMENT_DYNAMIC(CAnchorBar, CVaroDockingControlBar)

namespace {

// Posted to the pane so that the display rereads the markers once the list
// has finished the edit that changed them.
constexpr UINT WM_ANCHOR_REFRESH_DISPLAY = WM_APP + 0x126;

struct Column
{
    LPCSTR lpszName;
    int nWidth;
};

constexpr Column kLabelColumns[] = {{"Name", 150}, {"Position", 80}};
constexpr Column kRegionColumns[] = {{"Name", 150}, {"Duration", 80}, {"Begin", 80}, {"End", 80}};

bool IsKeyboardMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

} // namespace

BEGIN_MESSAGE_MAP(CAnchorBar, CVaroDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_NOTIFY(LVN_BEGINLABELEDITA, IDC_LIST, OnBeginLabelEdit)
    ON_NOTIFY(LVN_ENDLABELEDITA, IDC_LIST, OnEndLabelEdit)
    ON_NOTIFY(LVN_KEYDOWN, IDC_LIST, OnListKeyDown)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnListDoubleClick)
    ON_MESSAGE(WM_ANCHOR_REFRESH_DISPLAY, OnRefreshDisplay)
END_MESSAGE_MAP()

int CAnchorBar::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CVaroDockingControlBar::OnCreate(lpcs) == -1)
        return -1;
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, RECT{}, this, IDC_LIST))
        return -1;
    m_list.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    const std::span<const Column> columns =
        IsLabelMode() ? std::span<const Column>(kLabelColumns) : std::span<const Column>(kRegionColumns);
    for (size_t i = 0; i < columns.size(); ++i)
        m_list.InsertColumn(static_cast<int>(i), columns[i].lpszName, LVCFMT_LEFT, columns[i].nWidth);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    return 0;
}

void CAnchorBar::OnSize(UINT, int cx, int cy)
{
    if (m_list.m_hWnd)
        m_list.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAnchorBar::LinkView(CView* pView)
{
    m_pLinkedView = pView && pView->IsKindOf(RUNTIME_CLASS(CWaveView)) ? static_cast<CWaveView*>(pView) : nullptr;
    Fill();
}

void CAnchorBar::RefreshLink()
{
    if (m_pLinkedView)
        Fill();
}

IAudioObject* CAnchorBar::GetAudio() const
{
    if (!m_pLinkedView)
        return nullptr;
    CAudioDoc* pDoc = m_pLinkedView->GetDocument();
    return pDoc ? pDoc->m_pAudio.p : nullptr;
}

void CAnchorBar::Fill()
{
    if (!m_list.m_hWnd)
        return;
    m_list.DeleteAllItems();
    IAudioObject* pAudio = GetAudio();
    if (!pAudio)
        return;
    CTimeString time;
    m_pLinkedView->GetDocument()->InitTimeString(time);
    if (IsLabelMode())
        FillLabels(pAudio, time);
    else
        FillRegions(pAudio, time);
}

void CAnchorBar::FillLabels(IAudioObject* pAudio, CTimeString& time)
{
    CComQIPtr<ILabelList> labels(pAudio);
    long nCount = 0;
    if (!labels || FAILED(labels->GetCount(&nCount)))
        return;
    for (long i = 0; i < nCount; ++i) {
        LONGLONG nPosition = 0;
        CComBSTR name;
        if (FAILED(labels->Get(i, &nPosition, &name)))
            break;
        const int nRow = m_list.InsertItem(static_cast<int>(i), name.ToAnsi().c_str());
        time.Format(nPosition);
        m_list.SetItemText(nRow, 1, time);
    }
}

void CAnchorBar::FillRegions(IAudioObject* pAudio, CTimeString& time)
{
    CComQIPtr<ILoopList> loops(pAudio);
    long nCount = 0;
    if (!loops || FAILED(loops->GetCount(&nCount)))
        return;
    for (long i = 0; i < nCount; ++i) {
        short nKind = 0;
        LONGLONG nStart = 0;
        LONGLONG nEnd = 0;
        CComBSTR name;
        if (FAILED(loops->GetKind(i, &nKind)) || FAILED(loops->Get(i, &nStart, &nEnd, &name)))
            break;
        const std::string text = nKind == LOOPKIND_REGION ? name.ToAnsi() : std::string("Sampler Loop");
        const int nRow = m_list.InsertItem(static_cast<int>(i), text.c_str());
        const LONGLONG columns[] = {nEnd - nStart, nStart, nEnd};
        for (int nColumn = 1; nColumn <= 3; ++nColumn) {
            time.Format(columns[nColumn - 1]);
            m_list.SetItemText(nRow, nColumn, time);
        }
    }
}

// Region mode works on the loop list, whose rows are the list's rows; the
// region list leaves out the sampler loops, so its indexes would name
// another entry once a loop comes before a region.
bool CAnchorBar::GetEntry(int nIndex, LONGLONG& nStart, LONGLONG& nEnd, CComBSTR& name)
{
    IAudioObject* pAudio = GetAudio();
    if (!pAudio || nIndex < 0)
        return false;
    if (IsLabelMode()) {
        CComQIPtr<ILabelList> labels(pAudio);
        if (!labels || FAILED(labels->Get(nIndex, &nStart, &name)))
            return false;
        nEnd = nStart;
        return true;
    }
    CComQIPtr<ILoopList> loops(pAudio);
    return loops && SUCCEEDED(loops->Get(nIndex, &nStart, &nEnd, &name));
}

bool CAnchorBar::IsSamplerLoop(int nIndex)
{
    if (IsLabelMode())
        return false;
    CComQIPtr<ILoopList> loops(GetAudio());
    short nKind = 0;
    return loops && SUCCEEDED(loops->GetKind(nIndex, &nKind)) && nKind != LOOPKIND_REGION;
}

void CAnchorBar::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    // A sampler loop has no name of its own to edit.
    const auto* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR);
    m_bEditCancelled = false;
    *pResult = !m_pLinkedView || IsSamplerLoop(pInfo->item.iItem);
}

void CAnchorBar::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR);
    *pResult = FALSE;
    if (!m_pLinkedView || m_bEditCancelled)
        return;
    *pResult = Rename(pInfo->item.iItem, pInfo->item.pszText ? pInfo->item.pszText : "");
}

bool CAnchorBar::Rename(int nIndex, LPCSTR lpszName)
{
    LONGLONG nStart = 0;
    LONGLONG nEnd = 0;
    CComBSTR oldName;
    if (!GetEntry(nIndex, nStart, nEnd, oldName) || IsSamplerLoop(nIndex))
        return false;
    const bool bRenamed = m_pLinkedView->GetDocument()->EditInOneStep(
        IsLabelMode() ? "Rename label" : "Rename region", [&](IAudioObject* pAudio) -> HRESULT {
            if (IsLabelMode()) {
                CComQIPtr<ILabelList> labels(pAudio);
                return labels ? labels->Set(nIndex, nStart, CComBSTR(lpszName)) : E_NOINTERFACE;
            }
            CComQIPtr<ILoopList> loops(pAudio);
            return loops ? loops->Set(nIndex, nStart, nEnd, CComBSTR(lpszName)) : E_NOINTERFACE;
        });
    if (bRenamed)
        PostMessage(WM_ANCHOR_REFRESH_DISPLAY);
    return bRenamed;
}

void CAnchorBar::OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pKey = reinterpret_cast<NMLVKEYDOWN*>(pNMHDR);
    *pResult = 0;
    if (pKey->wVKey == VK_DELETE)
        DeleteSelected();
    else if (pKey->wVKey == VK_F2 && m_list.GetSelectionMark() >= 0)
        m_list.EditLabel(m_list.GetSelectionMark());
}

void CAnchorBar::DeleteSelected()
{
    if (!m_pLinkedView || m_list.GetSelectedCount() == 0)
        return;
    const bool bDeleted = m_pLinkedView->GetDocument()->EditInOneStep(
        IsLabelMode() ? "Delete label" : "Delete region", [&](IAudioObject* pAudio) {
            CComQIPtr<ILabelList> labels(pAudio);
            CComQIPtr<ILoopList> loops(pAudio);
            // Each removal moves the later entries up by one.
            int nRemoved = 0;
            for (int nRow = m_list.GetNextItem(-1, LVNI_SELECTED); nRow >= 0;
                 nRow = m_list.GetNextItem(nRow, LVNI_SELECTED)) {
                const long nIndex = nRow - nRemoved;
                const HRESULT hr = IsLabelMode() ? (labels ? labels->Remove(nIndex) : E_NOINTERFACE)
                                                 : (loops ? loops->Remove(nIndex) : E_NOINTERFACE);
                if (SUCCEEDED(hr))
                    ++nRemoved;
            }
            return S_OK;
        });
    if (bDeleted)
        RefreshDisplay();
}

void CAnchorBar::OnListDoubleClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_pLinkedView)
        JumpTo(m_list.GetSelectionMark());
}

void CAnchorBar::JumpTo(int nIndex)
{
    LONGLONG nStart = 0;
    LONGLONG nEnd = 0;
    CComBSTR name;
    IWaveDisplay* pDisplay = m_pLinkedView ? m_pLinkedView->GetDisplay() : nullptr;
    if (!pDisplay || !GetEntry(nIndex, nStart, nEnd, name))
        return;
    pDisplay->put_SelectionStart(nStart);
    pDisplay->put_SelectionEnd(nEnd);
    pDisplay->put_Cursor(nStart);
}

LRESULT CAnchorBar::OnRefreshDisplay(WPARAM, LPARAM)
{
    RefreshDisplay();
    return 0;
}

void CAnchorBar::RefreshDisplay()
{
    if (IWaveDisplay* pDisplay = m_pLinkedView ? m_pLinkedView->GetDisplay() : nullptr)
        pDisplay->RefreshMarkers();
}

BOOL CAnchorBar::PreTranslateMessage(MSG* pMsg)
{
    HWND hView = m_pLinkedView ? m_pLinkedView->GetSafeHwnd() : nullptr;
    if (!hView)
        return CVaroDockingControlBar::PreTranslateMessage(pMsg);
    if (pMsg->message == WM_MOUSEWHEEL) {
        ::SendMessageA(hView, pMsg->message, pMsg->wParam, pMsg->lParam);
        return CVaroDockingControlBar::PreTranslateMessage(pMsg);
    }
    // While a name is edited its keys belong to the edit box alone: Escape
    // must cancel the rename without also clearing the recording's selection.
    if (m_list.GetEditControl() && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        m_bEditCancelled = true;
    if (!IsKeyboardMessage(pMsg->message) || m_list.GetEditControl())
        return CVaroDockingControlBar::PreTranslateMessage(pMsg);
    // The space bar stays in the list; the recording window sees every
    // other key first (its transport and cursor keys).
    const bool bSpace = pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE;
    if (!bSpace)
        ::SendMessageA(hView, pMsg->message, pMsg->wParam, pMsg->lParam);
    ::TranslateMessage(pMsg);
    ::DispatchMessageA(pMsg);
    return TRUE;
}
