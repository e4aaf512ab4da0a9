#include "panes/TasksPaneGroup.h"

#include "panes/ToolBoxEx.h"

IMPLEMENT_DYNAMIC(CVaroTasksPaneGroup, CObject)

CVaroTasksPaneGroup::CVaroTasksPaneGroup(const std::string& caption, CVaroTasksPanePage* page, CObject* pane,
                                         BOOL bottom, BOOL special, HICON groupIcon)
    : page(page), name(caption), bottom(bottom), special(special), parentPane(pane)
{
    if (!groupIcon)
        return;
    icon = CopyIcon(groupIcon);
    ICONINFO info = {};
    if (icon && GetIconInfo(icon, &info)) {
        BITMAP image = {};
        GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof image, &image);
        iconSize = {image.bmWidth, info.hbmColor ? image.bmHeight : image.bmHeight / 2};
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
    }
}

CVaroTasksPaneGroup::~CVaroTasksPaneGroup()
{
    if (icon)
        DestroyIcon(icon);
}

BOOL CVaroTasksPaneGroup::IsInToolBox() const
{
    return parentPane && parentPane->IsKindOf(RUNTIME_CLASS(CVaroToolBoxEx));
}
