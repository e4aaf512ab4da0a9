#include "classlib/docview/StatusBar.h"

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/windows/CmdUI.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace {

// A status pane that its command's update handler fills.
class CStatusCmdUI : public CCmdUI
{
public:
    explicit CStatusCmdUI(CStatusBar* pBar) : m_pBar(pBar) {}

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const UINT nStyle = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? nStyle & ~SBPS_DISABLED : nStyle | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        const UINT nStyle = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? nStyle | SBPS_POPOUT : nStyle & ~SBPS_POPOUT);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }

private:
    CStatusBar* m_pBar;
};

int TextWidth(HWND hWnd, LPCSTR lpszText)
{
    HDC hDC = ::GetDC(hWnd);
    SIZE size = {};
    {
        const SelectedObject font(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageA(hWnd, WM_GETFONT, 0, 0)));
        ::GetTextExtentPoint32A(hDC, lpszText, lstrlenA(lpszText), &size);
    }
    ::ReleaseDC(hWnd, hDC);
    return size.cx;
}

} // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The bar style lives in the object; the control keeps its own styles.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NOMOVEY;
    if (!CreateEx(0, STATUSCLASSNAMEA, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane = {lpIDArray ? lpIDArray[i] : 0, SBPS_NORMAL, 0, CString()};
        if (pane.nID != ID_SEPARATOR) {
            pane.strText.LoadString(pane.nID);
            pane.cxText = TextWidth(m_hWnd, pane.strText);
        }
        m_panes.push_back(pane);
    }
    // The first pane is the message pane: it takes the free width.
    if (!m_panes.empty())
        m_panes[0].nStyle |= SBPS_NOBORDERS | SBPS_STRETCH;
    m_nCount = nIDCount;
    UpdatePartWidths();
    for (int i = 0; i < nIDCount; ++i)
        ShowPaneText(i);
    return TRUE;
}

void CStatusBar::UpdatePartWidths()
{
    if (m_panes.empty())
        return;
    CRect client;
    GetClientRect(&client);
    const int nGap = ::GetSystemMetrics(SM_CXEDGE) * 4;
    int nFixed = 0;
    for (const Pane& pane : m_panes) {
        if (!(pane.nStyle & SBPS_STRETCH))
            nFixed += pane.cxText + nGap;
    }
    const int nGrip = ::GetSystemMetrics(SM_CXVSCROLL);
    int nStretch = client.Width() - nFixed - nGrip;
    if (nStretch < 0)
        nStretch = 0;
    std::vector<int> edges;
    int nRight = 0;
    for (const Pane& pane : m_panes) {
        nRight += (pane.nStyle & SBPS_STRETCH) ? nStretch : pane.cxText + nGap;
        edges.push_back(nRight);
    }
    edges.back() = -1; // the last pane reaches the edge
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void CStatusBar::ShowPaneText(int nIndex)
{
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    UINT nType = 0;
    if (pane.nStyle & SBPS_NOBORDERS)
        nType |= SBT_NOBORDERS;
    if (pane.nStyle & SBPS_POPOUT)
        nType |= SBT_POPOUT;
    // A disabled indicator shows nothing.
    LPCSTR lpszText = (pane.nStyle & SBPS_DISABLED) ? "" : pane.strText.GetString();
    DefWindowProc(SB_SETTEXTA, static_cast<WPARAM>(nIndex) | nType, reinterpret_cast<LPARAM>(lpszText));
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].nID == nIDFind)
            return static_cast<int>(i);
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_panes.size()) ? m_panes[static_cast<size_t>(nIndex)].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    SendMessage(SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_panes.size()))
        return CString();
    return m_panes[static_cast<size_t>(nIndex)].strText;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_panes.size()))
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    const CString text = lpszNewText ? lpszNewText : "";
    if (pane.strText == text)
        return TRUE;
    pane.strText = text;
    if (bUpdate)
        ShowPaneText(nIndex);
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const Pane& pane = m_panes.at(static_cast<size_t>(nIndex));
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    Pane& pane = m_panes.at(static_cast<size_t>(nIndex));
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = cxWidth;
    UpdatePartWidths();
    ShowPaneText(nIndex);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return m_panes.at(static_cast<size_t>(nIndex)).nStyle;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    Pane& pane = m_panes.at(static_cast<size_t>(nIndex));
    if (pane.nStyle == nStyle)
        return;
    const bool bWidthChanged = (pane.nStyle ^ nStyle) & SBPS_STRETCH;
    pane.nStyle = nStyle;
    if (bWidthChanged)
        UpdatePartWidths();
    ShowPaneText(nIndex);
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    // The control's own height for its font.
    HDC hDC = ::GetDC(m_hWnd);
    TEXTMETRICA metrics = {};
    {
        const SelectedObject font(hDC, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
        ::GetTextMetricsA(hDC, &metrics);
    }
    ::ReleaseDC(m_hWnd, hDC);
    return CSize(32767, metrics.tmHeight + ::GetSystemMetrics(SM_CYEDGE) * 4);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state(this);
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        // Indicators are enabled only while a handler says so.
        state.DoUpdate(pTarget, bDisableIfNoHndler && state.m_nID != ID_SEPARATOR);
    }
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    UpdatePartWidths();
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The window text is the message pane.
    return SetPaneText(0, reinterpret_cast<LPCSTR>(lParam)) ? TRUE : FALSE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0 || !lParam)
        return 0;
    const CString text = GetPaneText(0);
    lstrcpynA(reinterpret_cast<LPSTR>(lParam), text, static_cast<int>(wParam));
    return lstrlenA(reinterpret_cast<LPSTR>(lParam));
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    return GetPaneText(0).GetLength();
}
