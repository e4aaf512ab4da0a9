#include "classlib/dialogs/PropertySheet.h"

#include "classlib/controls/TabCtrl.h"
#include "classlib/dialogs/PropertyPage.h"
#include "classlib/windows/WindowPlacement.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// The window style asked for by Create, applied to the sheet's template
// just before the control creates the window.
struct PendingStyle
{
    bool apply = false;
    DWORD style = 0;
    DWORD exStyle = 0;
};
thread_local PendingStyle t_pendingStyle;

// The extended template starts with version 1 and signature 0xFFFF.
struct DialogTemplateExHead
{
    WORD dlgVer;
    WORD signature;
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
};

} // namespace

CPropertySheet::CPropertySheet()
{
    Construct(static_cast<LPCSTR>(nullptr));
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(static_cast<LPCSTR>(nullptr), pParentWnd, iSelectPage);
    m_strCaption.LoadString(nIDCaption);
}

void CPropertySheet::Construct(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_psh = {};
    m_psh.dwSize = sizeof(m_psh);
    m_psh.nStartPage = iSelectPage;
    m_strCaption = pszCaption != nullptr ? pszCaption : "";
    m_pParentWnd = pParentWnd;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == nullptr)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    if (m_hWnd == nullptr)
        return;
    PROPSHEETPAGEA record = pPage->BuildRecord();
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPageA(&record);
    if (hPage == nullptr || !::SendMessageA(m_hWnd, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage))) {
        if (hPage != nullptr)
            ::DestroyPropertySheetPage(hPage);
        m_pages.pop_back();
        pPage->m_pSheet = nullptr;
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    if (m_hWnd != nullptr)
        ::SendMessageA(m_hWnd, PSM_REMOVEPAGE, nPage, 0);
    m_pages[nPage]->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto found = std::find(m_pages.begin(), m_pages.end(), pPage);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    HWND hWndPage = reinterpret_cast<HWND>(::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    return static_cast<int>(::SendMessageA(m_hWnd, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(hWndPage), 0));
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return static_cast<BOOL>(::SendMessageA(m_hWnd, PSM_SETCURSEL, nPage, 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    HWND hWndTab = reinterpret_cast<HWND>(::SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0));
    return static_cast<CTabCtrl*>(CWnd::FromHandle(hWndTab));
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText != nullptr ? lpszText : "";
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != nullptr)
        ::SendMessageA(m_hWnd, PSM_SETTITLEA, nStyle, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_strCaption)));
}

int CALLBACK CPropertySheet::SheetCallback(HWND, UINT message, LPARAM lParam)
{
    if (message != PSCB_PRECREATE || !t_pendingStyle.apply || lParam == 0)
        return 0;
    // The font bits say how the rest of the template reads: they stay.
    const DWORD kKept = DS_SETFONT | DS_FIXEDSYS;
    auto* pHead = reinterpret_cast<DialogTemplateExHead*>(lParam);
    if (pHead->signature == 0xFFFF) {
        pHead->style = t_pendingStyle.style | (pHead->style & kKept);
        pHead->exStyle = t_pendingStyle.exStyle;
    } else {
        auto* pTemplate = reinterpret_cast<DLGTEMPLATE*>(lParam);
        pTemplate->style = t_pendingStyle.style | (pTemplate->style & kKept);
        pTemplate->dwExtendedStyle = t_pendingStyle.exStyle;
    }
    return 0;
}

BOOL CPropertySheet::CreateSheet(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_hWnd != nullptr || m_pages.empty())
        return FALSE;
    m_records.clear();
    for (CPropertyPage* pPage : m_pages)
        m_records.push_back(pPage->BuildRecord());

    PROPSHEETHEADERA header = m_psh;
    header.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK;
    header.hwndParent = hWndParent;
    header.pszCaption = m_strCaption;
    header.nPages = static_cast<UINT>(m_records.size());
    header.ppsp = m_records.data();
    header.pfnCallback = SheetCallback;
    if (header.nStartPage >= header.nPages)
        header.nStartPage = 0;

    t_pendingStyle = PendingStyle{dwStyle != static_cast<DWORD>(-1), dwStyle, dwExStyle};
    HWND hWnd = reinterpret_cast<HWND>(::PropertySheetA(&header));
    t_pendingStyle = PendingStyle{};
    if (hWnd == nullptr || hWnd == reinterpret_cast<HWND>(-1))
        return FALSE;
    if (!SubclassWindow(hWnd)) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    m_nClosingButton = IDCANCEL;
    OnInitDialog();
    return TRUE;
}

BOOL CPropertySheet::SheetStillOpen(CWnd* pWnd)
{
    // A modeless sheet that the user closed has no current page any more.
    return ::SendMessageA(pWnd->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
}

INT_PTR CPropertySheet::DoModal()
{
    CWnd* pParent = CWnd::GetSafeOwner(m_pParentWnd);
    HWND hWndParent = pParent != nullptr ? pParent->m_hWnd : nullptr;
    INT_PTR result = -1;
    {
        CDisabledParent disabledParent(hWndParent);
        m_pModalLoop = std::make_unique<CModalLoop>(this, SheetStillOpen);
        if (!CreateSheet(hWndParent, static_cast<DWORD>(-1), 0)) {
            m_pModalLoop.reset();
            return -1;
        }
        // The control places the sheet at its owner's corner.
        PlaceOverOwner(m_hWnd);
        result = m_pModalLoop->Run();
        m_pModalLoop.reset();
        if (result == -1 && m_hWnd != nullptr) {
            // Closed by the user: the control knows how, we know the button.
            LRESULT sheetResult = ::SendMessageA(m_hWnd, PSM_GETRESULT, 0, 0);
            result = sheetResult > 0 ? IDOK : m_nClosingButton;
        }
        if (m_hWnd != nullptr)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    return result;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    return CreateSheet(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr, dwStyle, dwExStyle);
}

void CPropertySheet::EndDialog(int nEndID)
{
    if (m_pModalLoop != nullptr)
        m_pModalLoop->End(nEndID);
    else
        DestroyWindow();
}

BOOL CPropertySheet::PressButton(int nButton)
{
    return static_cast<BOOL>(::SendMessageA(m_hWnd, PSM_PRESSBUTTON, nButton, 0));
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    ::PostMessageA(m_hWnd, PSM_SETWIZBUTTONS, 0, dwFlags);
}

void CPropertySheet::SetFinishText(LPCSTR lpszText)
{
    ::SendMessageA(m_hWnd, PSM_SETFINISHTEXTA, 0, reinterpret_cast<LPARAM>(lpszText));
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Remember how the user is closing the sheet; the control does the rest.
    UINT nID = LOWORD(wParam);
    if (nID == IDOK || nID == IDCANCEL)
        m_nClosingButton = static_cast<int>(nID);
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || m_hWnd == nullptr)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return static_cast<BOOL>(::SendMessageA(m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)));
}
