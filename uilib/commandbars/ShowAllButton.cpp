#include "commandbars/ShowAllButton.h"

#include <cstring>

#include "commandbars/KeyboardManager.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroShowAllButton, CVaroToolbarMenuButton)

SIZE CVaroShowAllButton::CalculateSize(HDC dc, SIZE defaultSize, BOOL)
{
    return {50, GetVisualManager()->GetShowAllMenuItemsHeight(dc, defaultSize)};
}

void CVaroShowAllButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages*, BOOL, BOOL, BOOL highlighted, BOOL, BOOL)
{
    FillInterior(dc, area, highlighted);
    RECT inner = area;
    InflateRect(&inner, -1, -1);
    const BOOL pressed = (style & (VARO_TBBS_PRESSED | VARO_TBBS_CHECKED)) != 0;
    CVaroVisualManager* look = GetVisualManager();
    look->OnDrawShowAllMenuItems(dc, inner,
                                 highlighted ? ButtonsIsHighlighted : pressed ? ButtonsIsPressed : ButtonsIsRegular);
    if (pressed)
        look->OnDrawButtonBorder(dc, this, inner, ButtonsIsPressed);
    else if (highlighted)
        look->OnDrawButtonBorder(dc, this, inner, ButtonsIsHighlighted);
}

void CVaroShowAllButton::OnParentChanged(CWnd* parent)
{
    CVaroToolbarMenuButton::OnParentChanged(parent);
    text = TooltipText();
}

BOOL CVaroShowAllButton::OnClick(CWnd* parent, BOOL delayed)
{
    auto* bar = dynamic_cast<CVaroPopupMenuBar*>(parent);
    if (!bar)
        return FALSE;
    if (!delayed) {
        if (CVaroPopupMenu* popup = bar->GetPopupMenu())
            popup->PostShowAllCommands();
    } else if (CVaroMenuBar::showAllMenusAfterDelay) {
        bar->StartPopupMenuTimer(this, 2);
    }
    return TRUE;
}

BOOL CVaroShowAllButton::OpenPopupMenu(CWnd*)
{
    auto* bar = dynamic_cast<CVaroPopupMenuBar*>(parentBar);
    CVaroPopupMenu* popup = bar ? bar->GetPopupMenu() : nullptr;
    if (!popup)
        return FALSE;
    popup->PostShowAllCommands();
    return TRUE;
}

std::string CVaroShowAllButton::TooltipText()
{
    char format[128] = {};
    if (!LoadStringA(AfxGetResourceHandle(), IDS_VARO_EXPAND_MENU, format, sizeof format))
        strcpy(format, "Expand (%s)");
    std::string keys;
    CVaroKeyHelper::FormatKeyName(keys, VK_CONTROL);
    CVaroKeyHelper::FormatKeyName(keys, VK_DOWN, TRUE);
    char text[256] = {};
    snprintf(text, sizeof text, format, keys.c_str());
    return text;
}
