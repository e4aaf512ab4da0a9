#include "wizard/WizardPage.h"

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
    return CBaseDialog::PreTranslateMessage(pMsg);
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
    RECT page;
    GetClientRect(&page);
    for (POSITION pos = m_anchors.GetHeadPosition(); pos;) {
        CAnchorInfo anchor = m_anchors.GetNext(pos);
        const auto fromFar = [](int& value, LONG size) {
            if (value < 0)
                value += size;
        };
        fromFar(anchor.left, page.right);
        fromFar(anchor.right, page.right);
        fromFar(anchor.top, page.bottom);
        fromFar(anchor.bottom, page.bottom);
        if (HWND hControl = ::GetDlgItem(m_hWnd, anchor.nID))
            ::MoveWindow(hControl, anchor.left, anchor.top, anchor.right - anchor.left, anchor.bottom - anchor.top,
                TRUE);
    }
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
    LayoutAnchors();
}
