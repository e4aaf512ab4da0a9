#include "customize/ButtonsTextList.h"

#include "commandbars/ToolbarButton.h"
#include "theme/VisualManager.h"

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
