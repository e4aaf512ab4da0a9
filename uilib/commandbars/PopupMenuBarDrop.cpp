// Buttons dropped on a popup menu while the menus are customised.
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolbarMenuButton.h"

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
