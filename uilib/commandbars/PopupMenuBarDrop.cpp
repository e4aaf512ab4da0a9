// Buttons dropped on a popup menu while the menus are customised, and the
// context menu of its items.
#include <climits>
#include <cstdlib>

#include "commandbars/CommandManager.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolbarMenuButton.h"
#include "theme/UiLibResources.h"

namespace {

constexpr int markerHeight = 6;

} // namespace

std::unique_ptr<CVaroToolbarButton> CVaroPopupMenuBar::CreateDroppedButton(COleDataObject* data)
{
    std::unique_ptr<CVaroToolbarButton> dropped = CVaroToolBar::CreateDroppedButton(data);
    if (!dropped)
        return nullptr;
    if (!dynamic_cast<CVaroToolbarMenuButton*>(dropped.get())) {
        auto item = std::make_unique<CVaroToolbarMenuButton>();
        item->id = dropped->id;
        item->userImage = dropped->userImage;
        item->SetImage(dropped->GetImage());
        item->text = dropped->text;
        if (!dropped->ExportToMenuButton(*item))
            return nullptr;
        dropped = std::move(item);
    }
    if (dropped->text.empty())
        return nullptr;
    return dropped;
}

BOOL CVaroPopupMenuBar::IsOpenedFromDraggedItem() const
{
    for (CVaroPopupMenu* popup = GetPopupMenu(); popup; popup = popup->GetParentPopupMenu()) {
        CVaroToolbarMenuButton* item = popup->parentButton;
        auto* bar = item ? dynamic_cast<CVaroToolBar*>(item->parentBar) : nullptr;
        if (bar && bar->GetDraggedButton() == item)
            return TRUE;
    }
    return FALSE;
}

DROPEFFECT CVaroPopupMenuBar::OnDragOver(COleDataObject* data, DWORD keyState, POINT point)
{
    // Moved into its own menu, the item would hold itself and go with its old place.
    if (!(keyState & MK_CONTROL) && IsOpenedFromDraggedItem()) {
        OnDragLeave();
        return DROPEFFECT_NONE;
    }
    return CVaroToolBar::OnDragOver(data, keyState, point);
}

int CVaroPopupMenuBar::FindDropIndex(POINT point, RECT& marker) const
{
    marker = {};
    if (paletteMode)
        return -1;
    RECT client;
    GetClientRect(&client);
    // The boundary above each shown row, and the one below the last.
    int index = -1;
    int boundary = client.top + markerHeight / 2;
    int nearest = INT_MAX;
    auto consider = [&](int candidate, int y) {
        if (std::abs(point.y - y) < nearest) {
            nearest = std::abs(point.y - y);
            index = candidate;
            boundary = y;
        }
    };
    int last = -1;
    for (int i = 0; i < GetCount(); ++i) {
        const RECT& rect = buttons[i]->rect;
        if (IsRectEmpty(&rect))
            continue;
        consider(i, rect.top);
        last = i;
    }
    if (last >= 0)
        consider(last + 1, buttons[last]->rect.bottom);
    else
        index = 0;
    marker = {client.left, boundary - markerHeight / 2, client.right, boundary + markerHeight / 2};
    return index;
}

void CVaroPopupMenuBar::DrawDragMarker(HDC dc) const
{
    DrawDropMarkerBeam(dc, FALSE);
}

BOOL CVaroPopupMenuBar::EnableContextMenuItems(CVaroToolbarButton* button, HMENU menu)
{
    CVaroToolBar::EnableContextMenuItems(button, menu);
    if (!IsCustomizeMode())
        return TRUE;
    EnableMenuItem(menu, VARO_ID_IMAGE_ONLY, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(menu, VARO_ID_TEXT_ONLY, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(menu, VARO_ID_IMAGE_AND_TEXT, MF_BYCOMMAND | MF_ENABLED);
    if (GetCommandManager()->IsMenuItemWithoutImage(button->id)) {
        CheckMenuItem(menu, VARO_ID_IMAGE_ONLY, MF_BYCOMMAND | MF_UNCHECKED);
        CheckMenuItem(menu, VARO_ID_TEXT_ONLY, MF_BYCOMMAND | MF_CHECKED);
        CheckMenuItem(menu, VARO_ID_IMAGE_AND_TEXT, MF_BYCOMMAND | MF_UNCHECKED);
    }
    return TRUE;
}

void CVaroPopupMenuBar::OnCustomizeCommand(UINT command)
{
    CVaroToolbarButton* item = GetButton(selectedIndex);
    if (!item || (command != VARO_ID_TEXT_ONLY && command != VARO_ID_IMAGE_AND_TEXT)) {
        CVaroToolBar::OnCustomizeCommand(command);
        return;
    }
    // Whether a command shows its image holds for every menu it is in.
    if (command == VARO_ID_TEXT_ONLY) {
        GetCommandManager()->EnableMenuItemImage(item->id, FALSE);
    } else if (item->GetImage() < 0) {
        // Without an image, the user first chooses one.
        CVaroToolBar::OnCustomizeCommand(VARO_ID_BUTTON_APPEARANCE);
        return;
    } else {
        GetCommandManager()->EnableMenuItemImage(item->id, TRUE, item->userImage ? item->userImageIndex : -1);
    }
    AdjustLayout();
}
