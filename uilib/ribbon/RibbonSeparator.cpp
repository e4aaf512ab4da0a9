#include "ribbon/RibbonSeparator.h"

#include "classlib/controls/ListBox.h"
#include "classlib/windows/Wnd.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPanelMenu.h"
#include "ribbon/RibbonResource.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonSeparator, CVaroBaseRibbonElement)

CVaroRibbonSeparator::CVaroRibbonSeparator(BOOL horizontalLine) : horizontal(horizontalLine)
{
    separatorLike = TRUE;
}

void CVaroRibbonSeparator::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroBaseRibbonElement::CopyFrom(from);
    if (const auto* separator = dynamic_cast<const CVaroRibbonSeparator*>(&from))
        horizontal = separator->horizontal;
}

int CVaroRibbonSeparator::AddToListBox(CListBox* list, BOOL)
{
    char text[128] = {};
    LoadStringA(AfxGetResourceHandle(), IDS_VARO_RIBBON_SEPARATOR, text, sizeof text);
    const std::string entry = std::string(" ") + text;
    const int index = list->AddString(entry.c_str());
    if (index >= 0)
        list->SetItemDataPtr(index, this);
    return index;
}

void CVaroRibbonSeparator::DrawInList(HDC dc, const std::string& text, int textOffset, RECT where, BOOL, BOOL)
{
    const BOOL wasDisabled = disabled;
    disabled = FALSE;
    RECT area = where;
    InflateRect(&area, -3, 0);
    area.left += textOffset;
    DrawTextA(dc, text.c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    disabled = wasDisabled;
}

void CVaroRibbonSeparator::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    CVaroVisualManager* look = GetVisualManager();
    if (quickAccess) {
        const int centre = (rect.left + rect.right) / 2;
        look->OnDrawRibbonQuickAccessToolbarSeparator(dc, this, {centre - 1, rect.top + 3, centre + 1, rect.bottom - 3});
        return;
    }
    RECT line = rect;
    if (horizontal) {
        line.top = (rect.top + rect.bottom) / 2;
        line.bottom = line.top + 1;
        if (windowListItem && parentMenuBar)
            line.left += 2 * look->GetMenuImageMargin() + 2;
    } else {
        line.left = (rect.left + rect.right) / 2;
        line.right = line.left + 1;
        InflateRect(&line, 0, -5);
    }
    CVaroBaseControlBar* bar = parentMenuBar ? static_cast<CVaroBaseControlBar*>(parentMenuBar)
                                             : static_cast<CVaroBaseControlBar*>(FindOwningRibbonBar());
    look->OnDrawSeparator(dc, bar, line, !horizontal);
}
