#include "panes/OutlookCustomizeButton.h"

#include <algorithm>

#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "panes/OutlookWnd.h"
#include "panes/PanesResource.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(COutlookCustomizeButton, CCustomizeButton)

void COutlookCustomizeButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages*, BOOL, BOOL, BOOL highlighted, BOOL,
                                     BOOL)
{
    const BOOL dropped = popupMenu != nullptr;
    GetVisualManager()->OnFillButtonInterior(dc, this, area,
                                              highlighted || dropped ? ButtonsIsHighlighted : ButtonsIsRegular);
    // The chevron and the arrow below it are centred together as one block.
    const SIZE glyph = CVaroMenuImages::Size();
    const int x = std::max<int>(area.left, (area.left + area.right - glyph.cx) / 2);
    const int y = (area.top + area.bottom - 2 * glyph.cy) / 2;
    CVaroMenuImages::Draw(dc, CVaroMenuImages::MoreRight, {x, y});
    CVaroMenuImages::Draw(dc, CVaroMenuImages::ArrowDown, {x, y + glyph.cy});
}

CVaroPopupMenu* COutlookCustomizeButton::CreatePopupMenuObject()
{
    CVaroPopupMenu* popup = CCustomizeButton::CreatePopupMenuObject();
    if (!popup)
        return nullptr;
    CVaroPopupMenuBar* bar = popup->GetMenuBar();
    if (bar->GetCount() > 0)
        bar->InsertSeparator();
    const struct
    {
        UINT command, text;
    } items[] = {{VARO_ID_OUTLOOK_MORE_BUTTONS, IDS_VARO_SHOW_MORE_BUTTONS},
                 {VARO_ID_OUTLOOK_FEWER_BUTTONS, IDS_VARO_SHOW_FEWER_BUTTONS},
                 {VARO_ID_OUTLOOK_OPTIONS, IDS_VARO_NAVIGATION_OPTIONS}};
    for (const auto& item : items) {
        std::unique_ptr<CVaroToolbarButton> button =
            std::make_unique<CVaroToolbarMenuButton>(item.command, nullptr, -1, LibraryString(item.text).c_str());
        if ((item.command == VARO_ID_OUTLOOK_MORE_BUTTONS && owner && !owner->CanShowMoreButtons()) ||
            (item.command == VARO_ID_OUTLOOK_FEWER_BUTTONS && owner && !owner->CanShowFewerButtons()))
            button->style |= VARO_TBBS_DISABLED;
        bar->InsertButton(button);
    }
    if (owner)
        popup->messageWindow = owner;
    return popup;
}
