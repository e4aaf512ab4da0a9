#include "wizard/WizardPage.h"

#include <algorithm>

#include "HelpService.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"
#include "wizard/WizardDoc.h"

namespace {

const COLORREF kPageColor = RGB(52, 110, 167);
const COLORREF kLabelColor = RGB(255, 255, 255);

// Keeps a coordinate from the near edge, or as an offset from the far edge.
void AnchorSpan(bool bFar, bool bNear, LONG nearEdge, LONG farEdge, LONG pageEnd, int& first, int& second)
{
    if (bFar) {
        second = farEdge - pageEnd;
        first = bNear ? nearEdge : nearEdge - pageEnd;
    } else {
        first = nearEdge;
        second = farEdge;
    }
}

// F1 pressed now, not held down, without Shift or Ctrl.
bool IsPlainF1(const MSG& msg)
{
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && !(msg.lParam & (1L << 30)) &&
           ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CWizardPage, CBaseDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CWizardPage::CWizardPage(UINT nIDTemplate, CWizardDoc* pDocument, CWizardMgr* pController)
    : CBaseDialog(nIDTemplate, nullptr), m_pController(pController), m_pDocument(pDocument)
{
    m_brPage.CreateSolidBrush(kPageColor);
}

CString CWizardPage::GetTitle()
{
    CString title;
    GetWindowText(title);
    return title;
}

CString CWizardPage::GetHelpTopic()
{
    return m_pDocument ? m_pDocument->GetHelpTopic() : CString();
}

BOOL CWizardPage::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    RECT client;
    GetClientRect(&client);
    m_nDesignWidth = client.right;
    m_nDesignHeight = client.bottom;
    return TRUE;
}

BOOL CWizardPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEWHEEL && WheelScrollsPage(*pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
        if (pMsg->wParam == VK_RETURN &&
            !(::SendMessageA(pMsg->hwnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS))
            return TRUE;
    }
    // The dialog's own keyboard handling would take F1 as any other key:
    // the page's topic opens, or the frames above hear of the key.
    if (IsPlainF1(*pMsg)) {
        const CString topic = GetHelpTopic();
        if (topic.IsEmpty())
            return FALSE;
        ShowHelpTopic(topic);
        return TRUE;
    }
    if (!CBaseDialog::PreTranslateMessage(pMsg))
        return FALSE;
    if (pMsg->message == WM_KEYDOWN)
        ScrollIntoView(::GetFocus());
    return TRUE;
}

void CWizardPage::AddAnchor(int nID, int nEdges)
{
    HWND hControl = ::GetDlgItem(m_hWnd, nID);
    if (!hControl)
        return;
    RECT control;
    ::GetWindowRect(hControl, &control);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&control), 2);
    RECT page;
    GetClientRect(&page);

    CAnchorInfo anchor = {nID, nEdges};
    AnchorSpan(nEdges & AnchorRight, nEdges & AnchorLeft, control.left, control.right, page.right, anchor.left,
        anchor.right);
    AnchorSpan(nEdges & AnchorBottom, nEdges & AnchorTop, control.top, control.bottom, page.bottom, anchor.top,
        anchor.bottom);
    m_anchors.AddTail(anchor);
}

void CWizardPage::LayoutAnchors()
{
    // Below the design size the controls keep their designed places, shifted
    // by the scroll position.
    RECT page;
    GetClientRect(&page);
    page.right = std::max(page.right, static_cast<LONG>(m_nDesignWidth));
    page.bottom = std::max(page.bottom, static_cast<LONG>(m_nDesignHeight));
    ::OffsetRect(&page, -m_scroll.x, -m_scroll.y);
    const auto place = [](int value, LONG nearEdge, LONG farEdge) {
        return value < 0 ? farEdge + value : nearEdge + value;
    };
    for (POSITION pos = m_anchors.GetHeadPosition(); pos;) {
        const CAnchorInfo& anchor = m_anchors.GetNext(pos);
        const int left = place(anchor.left, page.left, page.right);
        const int top = place(anchor.top, page.top, page.bottom);
        if (HWND hControl = ::GetDlgItem(m_hWnd, anchor.nID))
            ::MoveWindow(hControl, left, top, place(anchor.right, page.left, page.right) - left,
                place(anchor.bottom, page.top, page.bottom) - top, TRUE);
    }
}

void CWizardPage::FitScrollBars()
{
    // Decided from the room without bars, both together: a bar that one
    // direction needs takes room from the other, which may then need its
    // own. The bars' own resizing of the page comes back here and is left
    // to this call.
    RECT client;
    GetClientRect(&client);
    const DWORD style = GetStyle();
    const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    int width = client.right + (style & WS_VSCROLL ? barWidth : 0);
    int height = client.bottom + (style & WS_HSCROLL ? barHeight : 0);
    bool vertical = m_nDesignHeight > height;
    const bool horizontal = m_nDesignWidth > width - (vertical ? barWidth : 0);
    vertical = vertical || (horizontal && m_nDesignHeight > height - barHeight);
    width -= vertical ? barWidth : 0;
    height -= horizontal ? barHeight : 0;

    m_bFitting = true;
    const auto fit = [this](int nBar, int content, int shown, bool needed) {
        SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
        info.nMax = std::max(content - 1, 0);
        // A page as large as the range hides the bar.
        info.nPage = static_cast<UINT>(needed ? std::max(shown, 0) : info.nMax + 1);
        ::SetScrollInfo(m_hWnd, nBar, &info, TRUE);
    };
    fit(SB_HORZ, m_nDesignWidth, width, horizontal);
    fit(SB_VERT, m_nDesignHeight, height, vertical);
    m_bFitting = false;
    // The system kept each position within its new range.
    ScrollTo({::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT)});
}

void CWizardPage::ScrollTo(POINT position)
{
    const int dx = m_scroll.x - position.x;
    const int dy = m_scroll.y - position.y;
    if (dx == 0 && dy == 0)
        return;
    m_scroll = position;
    ::ScrollWindowEx(m_hWnd, dx, dy, nullptr, nullptr, nullptr, nullptr,
        SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    ::SetScrollPos(m_hWnd, SB_HORZ, position.x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, position.y, TRUE);
}

void CWizardPage::ScrollBy(int nBar, int nDistance)
{
    // A bar never shown still has the system's default range.
    if (!(GetStyle() & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)))
        return;
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    if (!::GetScrollInfo(m_hWnd, nBar, &info))
        return;
    const int nLast = std::max(info.nMax - static_cast<int>(info.nPage) + 1, 0);
    POINT position = m_scroll;
    (nBar == SB_HORZ ? position.x : position.y) =
        std::clamp(static_cast<int>(nBar == SB_HORZ ? m_scroll.x : m_scroll.y) + nDistance, 0, nLast);
    ScrollTo(position);
}

void CWizardPage::ScrollIntoView(HWND hControl)
{
    if (!hControl || !::IsChild(m_hWnd, hControl))
        return;
    RECT client;
    GetClientRect(&client);
    RECT control;
    ::GetWindowRect(hControl, &control);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&control), 2);
    // Its far edge comes into view, then its near edge, which wins for a
    // control larger than the client area.
    const auto distance = [](LONG nearEdge, LONG farEdge, LONG shown) {
        const LONG toFar = std::max(farEdge - shown, 0L);
        return std::min(toFar, nearEdge);
    };
    ScrollBy(SB_HORZ, distance(control.left, control.right, client.right));
    ScrollBy(SB_VERT, distance(control.top, control.bottom, client.bottom));
}

SIZE CWizardPage::LineSize()
{
    RECT line = {0, 0, 4, 8};
    ::MapDialogRect(m_hWnd, &line);
    return {std::max(line.right, 1L), std::max(line.bottom, 1L)};
}

void CWizardPage::OnScrollBar(int nBar, UINT nSBCode)
{
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    if (!::GetScrollInfo(m_hWnd, nBar, &info))
        return;
    const SIZE line = LineSize();
    const int nLine = nBar == SB_HORZ ? line.cx : line.cy;
    const int nPage = std::max(static_cast<int>(info.nPage) - nLine, nLine);
    const int nNow = nBar == SB_HORZ ? m_scroll.x : m_scroll.y;
    int nTarget = nNow;
    switch (nSBCode) {
    case SB_TOP:
        nTarget = 0;
        break;
    case SB_BOTTOM:
        nTarget = info.nMax;
        break;
    case SB_LINEUP:
        nTarget -= nLine;
        break;
    case SB_LINEDOWN:
        nTarget += nLine;
        break;
    case SB_PAGEUP:
        nTarget -= nPage;
        break;
    case SB_PAGEDOWN:
        nTarget += nPage;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        nTarget = info.nTrackPos;
        break;
    default:
        return;
    }
    ScrollBy(nBar, nTarget - nNow);
}

void CWizardPage::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // A slider or spin control of the page reports here too.
    if (pScrollBar)
        Default();
    else
        OnScrollBar(SB_HORZ, nSBCode);
}

void CWizardPage::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar)
        Default();
    else
        OnScrollBar(SB_VERT, nSBCode);
}

BOOL CWizardPage::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (!(GetStyle() & WS_VSCROLL))
        return static_cast<BOOL>(Default());
    UINT nLines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    ScrollBy(SB_VERT, -zDelta * static_cast<int>(nLines) * LineSize().cy / WHEEL_DELTA);
    return TRUE;
}

bool CWizardPage::WheelScrollsPage(const MSG& msg)
{
    if (!(GetStyle() & WS_VSCROLL))
        return false;
    const POINT at = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    const HWND hUnder = ::WindowFromPoint(at);
    // The control the user works in and points at scrolls itself.
    if (hUnder == msg.hwnd || !(hUnder == m_hWnd || ::IsChild(m_hWnd, hUnder)))
        return false;
    OnMouseWheel(GET_KEYSTATE_WPARAM(msg.wParam), GET_WHEEL_DELTA_WPARAM(msg.wParam), CPoint(at.x, at.y));
    return true;
}

BOOL CWizardPage::OnEraseBkgnd(CDC* pDC)
{
    RECT client;
    GetClientRect(&client);
    ::FillRect(pDC->m_hDC, &client, m_brPage);
    return TRUE;
}

HBRUSH CWizardPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return CVaroDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kLabelColor);
    return m_brPage;
}

void CWizardPage::OnSize(UINT, int, int)
{
    Default();
    if (m_bFitting)
        return;
    FitScrollBars();
    LayoutAnchors();
}
