#pragma once
// Tab windows as the looks see them: style, location, layout rectangles and
// the content and colours of each tab.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "classlib/windows/Wnd.h"

// The tab window's text margin.
constexpr int tabTextMargin = 4;

struct CVaroTabInfo
{
    std::string label;
    int iconIndex = -1;
    HICON icon = nullptr;
    COLORREF backColor = (COLORREF)-1;
    COLORREF textColor = (COLORREF)-1;
};

class CVaroBaseTabWnd : public CWnd
{
    DECLARE_DYNAMIC(CVaroBaseTabWnd)
public:
    enum Location
    {
        LocationBottom = 0,
        LocationTop = 1
    };

    // 1 or 2 flat, 4 slanted, 5 slanted with a straight foot, 6 or 7 stepped, 0 or 3 plain 3D.
    int styleValue = 0;
    int location = LocationBottom;
    int tabsHeight = 0;
    RECT tabsArea = {};
    int highlightedTab = -1;
    int firstVisibleTab = 0;
    int activeTab = -1;
    std::vector<CVaroTabInfo> tabs;
    HIMAGELIST imageList = nullptr;
    SIZE imageSize = {16, 16};
    BOOL noPrefix = FALSE;
    BOOL buttonColors = FALSE;
    BOOL dialogColors = FALSE;
    BOOL plainBackground = FALSE;
    BOOL colors2003 = FALSE;
    // While on, a tab without a colour takes the colour of its position.
    BOOL autoColors = FALSE;
    std::vector<COLORREF> autoColorList;

    BOOL IsFlatTab() const { return styleValue == 1 || styleValue == 2; }
    BOOL IsSlantedTab() const { return styleValue == 4 || styleValue == 5; }
    BOOL IsSlantedFootTab() const { return styleValue == 5; }
    BOOL IsSteppedTab() const { return styleValue == 6 || styleValue == 7; }
    Location GetLocation() const { return static_cast<Location>(location); }
    int GetTabsHeight() const { return tabsHeight; }
    RECT GetTabsRect() const { return tabsArea; }
    int GetTabsNum() const { return static_cast<int>(tabs.size()); }
    int GetActiveTab() const { return activeTab; }
    int GetFirstVisibleTabNum() const { return firstVisibleTab; }
    int GetHighlightedTab() const { return highlightedTab; }
    BOOL IsValid(int tab) const { return tab >= 0 && tab < GetTabsNum(); }
    BOOL HasTabColors() const;
    std::string GetTabLabel(int tab) const { return IsValid(tab) ? tabs[tab].label : std::string(); }
    int GetTabIcon(int tab) const { return IsValid(tab) ? tabs[tab].iconIndex : -1; }
    HICON GetTabHicon(int tab) const { return IsValid(tab) ? tabs[tab].icon : nullptr; }
    COLORREF GetTabBkColor(int tab);
    void SetTabBkColor(int tab, COLORREF color);
    COLORREF GetTabTextColor(int tab) const { return IsValid(tab) ? tabs[tab].textColor : (COLORREF)-1; }
};

class CVaroTabWnd : public CVaroBaseTabWnd
{
    DECLARE_DYNAMIC(CVaroTabWnd)
};
