#include "panes/PropertySheetCtrl.h"

#include <commctrl.h>

#include "classlib/controls/TabCtrl.h"
#include "classlib/dialogs/PropertyPage.h"

IMPLEMENT_DYNAMIC(CPropertySheetCtrl, CPropertySheet)

BEGIN_MESSAGE_MAP(CPropertySheetCtrl, CPropertySheet)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CPropertySheetCtrl::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    // Dialog navigation enters the sheet and its pages.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    LayoutPages();
    return result;
}

void CPropertySheetCtrl::LayoutPages()
{
    CTabCtrl* tab = GetTabControl();
    if (!m_hWnd || !tab || !tab->m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    tab->MoveWindow(&client);
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        if (!page || !page->m_hWnd)
            continue;
        RECT placed;
        page->GetWindowRect(&placed);
        tab->ScreenToClient(&placed);
        page->SetWindowPos(nullptr, placed.left, placed.top,
                           client.right - client.left - 3 * GetSystemMetrics(SM_CXEDGE),
                           client.bottom - client.top - placed.top - GetSystemMetrics(SM_CYEDGE),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CPropertySheetCtrl::PreTranslateMessage(MSG* msg)
{
    if (accelerators && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        return ::TranslateAcceleratorA(m_hWnd, accelerators, msg);
    return CPropertySheet::PreTranslateMessage(msg);
}

BOOL CPropertySheetCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const BOOL handled = CPropertySheet::OnNotify(wParam, lParam, result);
    if (reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE)
        LayoutPages();
    return handled;
}

void CPropertySheetCtrl::OnSize(UINT, int, int)
{
    Default();
    LayoutPages();
}

void CPropertySheetCtrl::PostNcDestroy()
{
    CPropertySheet::PostNcDestroy();
    delete this;
}
