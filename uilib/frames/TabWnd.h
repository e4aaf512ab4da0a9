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
    HWND window = nullptr;
    BOOL visible = TRUE;
    BOOL detachable = TRUE;
    // The tab on the strip (client coordinates); empty while hidden.
    RECT rect = {};
    std::string label;
    int iconIndex = -1;
    HICON icon = nullptr;
    COLORREF backColor = (COLORREF)-1;
    COLORREF textColor = (COLORREF)-1;
};

// Registered messages of tab windows: the active tab changed (sent to the
// parent, wParam the new index); a pane's close button was pressed (sent to
// its frame, lParam the window; non-zero when the frame handled it).
UINT VaroChangeActiveTabMessage();
UINT VaroPressCloseButtonMessage();

// The window that holds a tab window and takes a detached tab out of it.
class CVaroTabOwner
{
public:
    virtual ~CVaroTabOwner() = default;
    virtual BOOL FloatTab(CWnd* pane, int index, int method, BOOL hide) = 0;
};

class CVaroBaseTabWnd : public CWnd
{
    DECLARE_DYNAMIC(CVaroBaseTabWnd)
public:
    // Tabs: each shows one window; removing a tab leaves its window alive
    // unless the tab window destroys its tab windows.
    int AddTab(CWnd* window, const std::string& label, int image = -1, BOOL detachable = TRUE);
    BOOL RemoveTab(int index, BOOL relayout = TRUE);
    void RemoveAllTabs();
    int GetTabCount() const { return GetTabsNum(); }
    int CountVisibleTabs() const;
    int FindTabByWindow(const CWnd* window) const;
    CWnd* GetTabWnd(int index) const;
    CWnd* GetActiveWnd() const { return GetTabWnd(activeTab); }
    BOOL SetActiveTab(int index);
    CWnd* GetFirstVisibleTab(int& index) const;
    BOOL IsTabShown(int index) const { return IsValid(index) && tabs[index].visible; }
    BOOL ShowTab(int index, BOOL show = TRUE, BOOL relayout = TRUE, BOOL activate = FALSE);
    BOOL SetTabIcon(int index, HICON icon);
    BOOL IsTabDetachable(int index) const { return IsValid(index) && tabs[index].detachable; }
    BOOL EnableTabDetach(int index, BOOL detachable);
    BOOL GetTabLabel(int index, std::string& label) const;
    BOOL SetTabLabel(int index, const std::string& label);
    // Tears the pane of a detachable tab off through the owner.
    BOOL DetachTab(int method, int index, BOOL hide = FALSE);
    void EnableAutoColor(BOOL enable);
    void SetAutoColors(const std::vector<COLORREF>& colors) { autoColorList = colors; }
    virtual void RecalcLayout();
    // The tab under a client point, -1 when none.
    int TabFromPoint(POINT client) const;
    RECT GetTabRect(int index) const { return IsValid(index) ? tabs[index].rect : RECT{}; }
    // Where the active tab's window lies (client coordinates).
    RECT GetContentRect() const { return contentArea; }

    // Set by a docking pane that holds the tab window.
    BOOL dockingPaneTabs = FALSE;
    BOOL destroyTabWindows = TRUE;
    BOOL wrapPlainWindows = FALSE;
    BOOL hideSingleTab = FALSE;
    BOOL drawFrame = TRUE;
    int tabBorderSize = 2;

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
    BOOL IsHideSingleTab() const { return hideSingleTab; }
    void HideSingleTab(BOOL hide = TRUE);
    int GetTabIcon(int tab) const { return IsValid(tab) ? tabs[tab].iconIndex : -1; }
    HICON GetTabHicon(int tab) const { return IsValid(tab) ? tabs[tab].icon : nullptr; }
    COLORREF GetTabBkColor(int tab);
    void SetTabBkColor(int tab, COLORREF color);
    COLORREF GetTabTextColor(int tab) const { return IsValid(tab) ? tabs[tab].textColor : (COLORREF)-1; }

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

protected:
    // The tab strip is shown: some tab is visible, and more than one unless single tabs hide it.
    BOOL ShowsTabStrip() const;

    RECT contentArea = {};
    // The tab pressed for a drag off the strip, -1 when none.
    int pressedTab = -1;
    POINT pressPoint = {};

    DECLARE_MESSAGE_MAP()
};

class CVaroTabWnd : public CVaroBaseTabWnd
{
    DECLARE_DYNAMIC(CVaroTabWnd)
public:
    // Style values 1-7 choose the look of the tab strip; location 0 puts the tabs at the bottom.
    BOOL Create(int style, const RECT& rect, CWnd* parent, UINT id, int tabLocation = LocationBottom,
                BOOL closeButton = FALSE);
    void ModifyTabStyle(int style);
    // -1 stands for 2 pixels.
    void SetTabBorderSize(int size, BOOL repaint = TRUE);
    void SetDrawFrame(BOOL draw = TRUE) { drawFrame = draw; }
    SIZE GetMaxWindowSize() const;
};
