#include "frames/TabWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVaroBaseTabWnd, CWnd)
IMPLEMENT_DYNAMIC(CVaroTabWnd, CVaroBaseTabWnd)

BOOL CVaroBaseTabWnd::HasTabColors() const
{
    return autoColors ||
           std::any_of(tabs.begin(), tabs.end(), [](const CVaroTabInfo& tab) { return tab.backColor != (COLORREF)-1; });
}

COLORREF CVaroBaseTabWnd::GetTabBkColor(int tab)
{
    if (!IsValid(tab))
        return (COLORREF)-1;
    COLORREF& color = tabs[tab].backColor;
    if (color == (COLORREF)-1 && autoColors && !autoColorList.empty())
        color = autoColorList[tab % autoColorList.size()];
    return color;
}

void CVaroBaseTabWnd::SetTabBkColor(int tab, COLORREF color)
{
    if (IsValid(tab))
        tabs[tab].backColor = color;
}
