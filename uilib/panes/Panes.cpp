#include "panes/Panes.h"

#include <algorithm>
#include <vector>

#include "classlib/gdi/GdiHandle.h"

IMPLEMENT_DYNAMIC(CVaroTasksPane, CObject)
IMPLEMENT_DYNAMIC(CVaroTasksPaneGroup, CObject)
IMPLEMENT_DYNAMIC(CVaroTasksPaneTask, CObject)
IMPLEMENT_DYNAMIC(CVaroToolBox, CVaroTasksPane)
IMPLEMENT_DYNAMIC(CVaroToolBoxEx, CVaroTasksPane)
IMPLEMENT_DYNAMIC(CVaroOutlookBarPane, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroCaptionBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroPropertySheet, CObject)
IMPLEMENT_DYNAMIC(CVaroCalendarBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroSpinButtonCtrl, CObject)
IMPLEMENT_DYNAMIC(CVaroEditBrowseCtrl, CObject)
IMPLEMENT_DYNAMIC(CVaroColorBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroCalculator, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroToolBoxPage, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroTasksPaneMiniFrameWnd, CVaroMiniFrameWnd)

void CVaroOutlookBarPane::FillBackground(HDC dc, RECT rect)
{
    BrushHandle brush(CreateSolidBrush(background == (COLORREF)-1 ? GetSysColor(COLOR_BTNSHADOW) : background));
    FillRect(dc, &rect, brush);
}

namespace {

std::vector<HWND>& TooltipOwners()
{
    static std::vector<HWND> owners;
    return owners;
}

} // namespace

UINT CVaroTooltipManager::UpdateMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_UPDATETOOLTIPS");
    return message;
}

void CVaroTooltipManager::AddOwner(HWND owner)
{
    if (std::find(TooltipOwners().begin(), TooltipOwners().end(), owner) == TooltipOwners().end())
        TooltipOwners().push_back(owner);
}

void CVaroTooltipManager::RemoveOwner(HWND owner)
{
    auto& owners = TooltipOwners();
    owners.erase(std::remove(owners.begin(), owners.end(), owner), owners.end());
}

void CVaroTooltipManager::UpdateTooltips()
{
    for (HWND owner : TooltipOwners())
        if (IsWindow(owner))
            SendMessageA(owner, UpdateMessage(), 0, 0);
}

BOOL CVaroTasksPaneGroup::IsInToolBox() const
{
    return parentPane && parentPane->IsKindOf(RUNTIME_CLASS(CVaroToolBoxEx));
}
