#include "panes/PropSheetList.h"

#include "classlib/windows/WindowMessageMap.h"
#include "panes/PropertySheet.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroPropSheetList, CListBox)

BEGIN_MESSAGE_MAP(CVaroPropSheetList, CListBox)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

void CVaroPropSheetList::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    measure->itemHeight = static_cast<UINT>(uiGlobals.textHeight + 12);
}

void CVaroPropSheetList::DrawItem(LPDRAWITEMSTRUCT draw)
{
    const int row = static_cast<int>(draw->itemID);
    if (row < 0)
        return;
    HDC dc = draw->hDC;
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ oldFont = SelectObject(dc, uiGlobals.fontRegular);
    RECT rect = draw->rcItem;
    const BOOL active = sheet && GetItemDataPtr(row) == sheet->GetActivePage();
    COLORREF text = uiGlobals.colorBarText;
    FillRect(dc, &rect, uiGlobals.brushWindow);
    if (row == hotItem || active) {
        const COLORREF look = GetVisualManager()->OnDrawPropSheetListItem(dc, sheet, rect, row == hotItem, active);
        if (look != static_cast<COLORREF>(-1))
            text = look;
    }
    SetTextColor(dc, text);
    CString caption;
    GetText(row, caption);
    InflateRect(&rect, -10, 0);
    DrawTextA(dc, caption, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
}

void CVaroPropSheetList::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    BOOL outside = TRUE;
    const UINT found = ItemFromPoint(point, outside);
    const int hot = outside ? -1 : static_cast<int>(found);
    if (!tracking) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
        tracking = TrackMouseEvent(&track);
    }
    if (hot == hotItem)
        return;
    RECT rect;
    for (int row : {hotItem, hot})
        if (row >= 0 && GetItemRect(row, &rect) != LB_ERR)
            InvalidateRect(&rect);
    hotItem = hot;
    UpdateWindow();
}

LRESULT CVaroPropSheetList::OnMouseLeave(WPARAM, LPARAM)
{
    tracking = FALSE;
    if (hotItem >= 0) {
        RECT rect;
        const int old = hotItem;
        hotItem = -1;
        if (GetItemRect(old, &rect) != LB_ERR)
            RedrawWindow(&rect);
    }
    return 0;
}
