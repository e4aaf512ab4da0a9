#include "customize/ButtonsTextList.h"

#include "classlib/gdi/DC.h"
#include "classlib/ole/OleDataSource.h"
#include "commandbars/ToolBar.h"
#include "commandbars/ToolbarButton.h"
#include "commandbars/ToolbarDropSource.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

BEGIN_MESSAGE_MAP(CButtonsTextList, CListBox)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CButtonsTextList::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    const SIZE image = CVaroToolBar::GetMenuImageSize();
    itemWidth = image.cx + 6;
    itemHeight = image.cy + 6;
}

void CButtonsTextList::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (static_cast<int>(item->itemHeight) < itemHeight)
        item->itemHeight = static_cast<UINT>(itemHeight);
}

BOOL CButtonsTextList::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    GetVisualManager()->OnFillCommandsListBackground(dc->GetSafeHdc(), client, FALSE);
    return TRUE;
}

void CButtonsTextList::DrawItem(LPDRAWITEMSTRUCT item)
{
    auto* button = reinterpret_cast<CVaroToolbarButton*>(item->itemData);
    if (static_cast<int>(item->itemID) < 0 || !button)
        return;
    CString text;
    GetText(static_cast<int>(item->itemID), text);
    const BOOL selected = (item->itemState & ODS_SELECTED) && (item->itemState & ODS_FOCUS);
    DrawButtonItem(item->hDC, item->rcItem, *button, static_cast<const char*>(text), selected);
}

void CButtonsTextList::DrawButtonItem(HDC dc, RECT rect, CVaroToolbarButton& button, const std::string& text,
                                      BOOL selected)
{
    GetVisualManager()->OnFillCommandsListBackground(dc, rect, FALSE);
    const std::string own = button.text;
    button.text = text;
    button.DrawInCustomizeList(dc, rect, selected);
    button.text = own;
}

void CButtonsTextList::OnLButtonDown(UINT flags, CPoint point)
{
    Default();
    const int selected = GetCurSel();
    RECT itemRect;
    if (selected < 0 || GetItemRect(selected, &itemRect) == LB_ERR || !PtInRect(&itemRect, point))
        return;
    // The list's handling saw the button go up again: a click chooses, it does not drag.
    if (GetKeyState(VK_LBUTTON) >= 0)
        return;
    auto* button = reinterpret_cast<CVaroToolbarButton*>(GetItemData(selected));
    if (!button)
        return;
    // The list's own tracking of the press ends here: the drag takes over.
    SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
    COleDataSource source;
    // The dropped copy carries the flag: the bar knows it comes from the catalogue.
    button->fromCommandList = TRUE;
    const BOOL prepared = button->PrepareDrag(source);
    button->fromCommandList = FALSE;
    if (!prepared)
        return;
    SetCursor(LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_VARO_DRAG_REMOVE)));
    ClientToScreen(&itemRect);
    CVaroToolbarDropSource& dropSource = GetToolbarDropSource();
    dropSource.dragStarted = FALSE;
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &itemRect, &dropSource);
}
