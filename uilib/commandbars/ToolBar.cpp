#include "commandbars/ToolBar.h"

#include <algorithm>

#include "theme/GlobalData.h"
#include "theme/ToolBarImages.h"

IMPLEMENT_DYNAMIC(CVaroToolbarButton, CObject)
IMPLEMENT_DYNAMIC(CVaroToolbarMenuButton, CVaroToolbarButton)
IMPLEMENT_DYNAMIC(CVaroShowAllButton, CVaroToolbarMenuButton)
IMPLEMENT_DYNAMIC(CVaroOutlookButton, CVaroToolbarButton)
IMPLEMENT_DYNAMIC(CCustomizeButton, CVaroToolbarButton)
IMPLEMENT_DYNAMIC(CVaroToolbarComboBoxButton, CVaroToolbarButton)
IMPLEMENT_DYNAMIC(CVaroToolBar, CVaroBaseToolBar)
IMPLEMENT_DYNAMIC(CVaroMenuBar, CVaroToolBar)
IMPLEMENT_DYNAMIC(CVaroDropDownToolBar, CVaroToolBar)
IMPLEMENT_DYNAMIC(CVaroPopupMenuBar, CVaroToolBar)
IMPLEMENT_DYNAMIC(CVaroPopupMenu, CWnd)

namespace {

std::vector<CVaroToolBar*>& ToolBars()
{
    static std::vector<CVaroToolBar*> toolBars;
    return toolBars;
}

} // namespace

CVaroToolBar::CVaroToolBar()
{
    ToolBars().push_back(this);
}

CVaroToolBar::~CVaroToolBar()
{
    auto& toolBars = ToolBars();
    toolBars.erase(std::remove(toolBars.begin(), toolBars.end(), this), toolBars.end());
}

const std::vector<CVaroToolBar*>& CVaroToolBar::GetAllToolbars()
{
    return ToolBars();
}

COLORREF CVaroToolBar::GetTextColor()
{
    return customTextColor == static_cast<COLORREF>(-1) ? uiGlobals.colorButtonText : customTextColor;
}

SIZE CVaroToolBar::GetMenuImageSize()
{
    return menuImageSize.cx > 0 && menuImageSize.cy > 0 ? menuImageSize : SIZE{16, 15};
}

void CVaroToolBar::ReleaseSharedImages()
{
    CVaroToolBarImages::ReleaseShared();
}

CMenuHash& GetMenuHash()
{
    static CMenuHash hash;
    return hash;
}

CVaroCommandManager* GetCommandManager()
{
    static CVaroCommandManager manager;
    return &manager;
}
