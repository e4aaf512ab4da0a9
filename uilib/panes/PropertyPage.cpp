#include "panes/PropertyPage.h"

#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"
#include "panes/PropertySheet.h"

IMPLEMENT_DYNCREATE(CVaroPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVaroPropertyPage, CPropertyPage)
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

CVaroPropertyPage::CVaroPropertyPage() = default;

CVaroPropertyPage::CVaroPropertyPage(UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId)
{
}

CVaroPropertySheet* CVaroPropertyPage::GetVaroSheet() const
{
    return dynamic_cast<CVaroPropertySheet*>(GetParentSheet());
}

BOOL CVaroPropertyPage::OnInitDialog()
{
    const BOOL result = CPropertyPage::OnInitDialog();
    const CVaroPropertySheet* sheet = GetVaroSheet();
    const int header = sheet ? sheet->GetHeaderHeight() : 0;
    if (header == 0)
        return result;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        ::GetWindowRect(child, &rect);
        ScreenToClient(&rect);
        ::SetWindowPos(child, nullptr, rect.left, rect.top + header, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return result;
}

BOOL CVaroPropertyPage::OnSetActive()
{
    if (CVaroPropertySheet* sheet = GetVaroSheet())
        sheet->SyncNavigatorToPage(this);
    return CPropertyPage::OnSetActive();
}

BOOL CVaroPropertyPage::OnEraseBkgnd(CDC* dc)
{
    const BOOL erased = static_cast<BOOL>(Default());
    CVaroPropertySheet* sheet = GetVaroSheet();
    if (!sheet || sheet->GetHeaderHeight() < 1 || !dc)
        return erased;
    RECT client;
    GetClientRect(&client);
    RECT header = {client.left, client.top, client.right, client.top + sheet->GetHeaderHeight()};
    const int look = sheet->GetLook();
    if (sheet->m_hWnd && (look == SheetNavigation_OutlookBar || look == SheetNavigation_Tree ||
                          look == SheetNavigation_List)) {
        RECT sheetRect;
        sheet->GetWindowRect(&sheetRect);
        ScreenToClient(&sheetRect);
        header.right = sheetRect.right - GetSystemMetrics(SM_CXDLGFRAME);
    }
    sheet->PaintPageHeader(dc->GetSafeHdc(), sheet->GetPageIndex(this), header);
    return erased;
}

void CVaroPropertyPage::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    dialogHelper.OnActivate(state != WA_INACTIVE, other);
    CPropertyPage::OnActivate(state, other, minimized);
}

BOOL CVaroPropertyPage::OnNcActivate(BOOL active)
{
    dialogHelper.OnNcActivate(active);
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, active, 0));
}

BOOL CVaroPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return dialogHelper.OnCommand(wParam) || CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CVaroPropertyPage::PreTranslateMessage(MSG* msg)
{
    return dialogHelper.PreTranslateMessage(msg) || CPropertyPage::PreTranslateMessage(msg);
}
