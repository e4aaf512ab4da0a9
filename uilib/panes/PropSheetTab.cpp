#include "panes/PropSheetTab.h"

#include "panes/PropertySheet.h"

IMPLEMENT_DYNAMIC(CVaroPropSheetTab, CVaroTabWnd)

CVaroPropSheetTab::CVaroPropSheetTab()
{
    // The pages are the sheet's children: the sheet's tab window places them itself.
    AutoSizeWindow(FALSE);
}

BOOL CVaroPropSheetTab::SetActiveTab(int index)
{
    HCURSOR old = ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
    BOOL activated = TRUE;
    if (sheet && index != sheet->GetActiveIndex() && !sheet->SetActivePage(index))
        activated = FALSE;
    if (activated) {
        CVaroTabWnd::SetActiveTab(index);
        CWnd* page = sheet ? sheet->GetPage(index) : nullptr;
        if (page && page->m_hWnd && sheet->m_hWnd) {
            RECT area = GetWndArea();
            MapWindowPoints(sheet, reinterpret_cast<POINT*>(&area), 2);
            page->SetWindowPos(nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                               SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ::SetCursor(old);
    return activated;
}
