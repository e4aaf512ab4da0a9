#include "frames/TabWnd.h"

#include <algorithm>

#include "classlib/gdi/DC.h"
#include "docking/BaseControlBar.h"

#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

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

BEGIN_MESSAGE_MAP(CVaroBaseTabWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

UINT VaroChangeActiveTabMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_ONCHANGE_ACTIVE_TAB");
    return message;
}

UINT VaroPressCloseButtonMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_ON_PRESS_CLOSE_BUTTON");
    return message;
}

int CVaroBaseTabWnd::AddTab(CWnd* window, const std::string& label, int image, BOOL detachable)
{
    if (!window || !window->m_hWnd || window->GetDlgCtrlID() == -1)
        return -1;
    CVaroTabInfo tab;
    tab.window = window->m_hWnd;
    tab.label = label;
    tab.iconIndex = image;
    tab.detachable = detachable;
    tabs.push_back(tab);
    if (::GetParent(tab.window) != m_hWnd)
        ::SetParent(tab.window, m_hWnd);
    const int index = GetTabsNum() - 1;
    if (activeTab < 0)
        SetActiveTab(index);
    else
        ::ShowWindow(tab.window, SW_HIDE);
    RecalcLayout();
    return index;
}

BOOL CVaroBaseTabWnd::RemoveTab(int index, BOOL relayout)
{
    if (!IsValid(index))
        return FALSE;
    if (GetTabsNum() == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    const HWND window = tabs[index].window;
    tabs.erase(tabs.begin() + index);
    if (destroyTabWindows && ::IsWindow(window))
        ::DestroyWindow(window);
    if (activeTab == index) {
        activeTab = -1;
        if (relayout) {
            int next = std::min(index, GetTabsNum() - 1);
            for (int step = 0; step < GetTabsNum() && !tabs[next].visible; ++step)
                next = (next + 1) % GetTabsNum();
            SetActiveTab(next);
        }
    } else if (activeTab > index) {
        --activeTab;
    }
    if (relayout)
        RecalcLayout();
    return TRUE;
}

void CVaroBaseTabWnd::RemoveAllTabs()
{
    std::vector<CVaroTabInfo> removed;
    removed.swap(tabs);
    if (destroyTabWindows)
        for (const CVaroTabInfo& tab : removed)
            if (::IsWindow(tab.window))
                ::DestroyWindow(tab.window);
    activeTab = -1;
    highlightedTab = -1;
    RecalcLayout();
}

int CVaroBaseTabWnd::CountVisibleTabs() const
{
    return static_cast<int>(std::count_if(tabs.begin(), tabs.end(), [](const CVaroTabInfo& tab) { return tab.visible; }));
}

int CVaroBaseTabWnd::FindTabByWindow(const CWnd* window) const
{
    if (!window)
        return -1;
    for (int index = 0; index < GetTabsNum(); ++index) {
        const HWND tabWindow = tabs[index].window;
        // A wrapped window counts as the tab of its wrapper.
        if (tabWindow == window->m_hWnd || ::GetParent(window->m_hWnd) == tabWindow)
            return index;
    }
    return -1;
}

CWnd* CVaroBaseTabWnd::GetTabWnd(int index) const
{
    return IsValid(index) ? CWnd::FromHandle(tabs[index].window) : nullptr;
}

BOOL CVaroBaseTabWnd::SetActiveTab(int index)
{
    if (!IsValid(index))
        return FALSE;
    const BOOL changed = index != activeTab;
    if (changed && IsValid(activeTab))
        ::ShowWindow(tabs[activeTab].window, SW_HIDE);
    activeTab = index;
    const RECT content = contentArea;
    ::SetWindowPos(tabs[index].window, nullptr, content.left, content.top, content.right - content.left,
                   content.bottom - content.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (m_hWnd)
        Invalidate();
    if (changed && m_hWnd && ::GetParent(m_hWnd))
        ::SendMessageA(::GetParent(m_hWnd), VaroChangeActiveTabMessage(), index, 0);
    return TRUE;
}

CWnd* CVaroBaseTabWnd::GetFirstVisibleTab(int& index) const
{
    for (index = 0; index < GetTabsNum(); ++index)
        if (tabs[index].visible)
            return CWnd::FromHandle(tabs[index].window);
    index = -1;
    return nullptr;
}

BOOL CVaroBaseTabWnd::ShowTab(int index, BOOL show, BOOL relayout, BOOL activate)
{
    if (!IsValid(index))
        return FALSE;
    tabs[index].visible = show;
    if (!show) {
        ::ShowWindow(tabs[index].window, SW_HIDE);
        if (activeTab == index) {
            activeTab = -1;
            int next = -1;
            GetFirstVisibleTab(next);
            if (next >= 0)
                SetActiveTab(next);
        }
    } else if (activate || activeTab < 0) {
        SetActiveTab(index);
    }
    if (relayout)
        RecalcLayout();
    return TRUE;
}

BOOL CVaroBaseTabWnd::SetTabIcon(int index, HICON icon)
{
    if (!IsValid(index))
        return FALSE;
    tabs[index].icon = icon;
    return TRUE;
}

BOOL CVaroBaseTabWnd::EnableTabDetach(int index, BOOL detachable)
{
    if (!IsValid(index))
        return FALSE;
    tabs[index].detachable = detachable;
    return TRUE;
}

BOOL CVaroBaseTabWnd::GetTabLabel(int index, std::string& label) const
{
    if (!IsValid(index))
        return FALSE;
    label = tabs[index].label;
    return TRUE;
}

BOOL CVaroBaseTabWnd::SetTabLabel(int index, const std::string& label)
{
    if (!IsValid(index))
        return FALSE;
    tabs[index].label = label;
    RecalcLayout();
    return TRUE;
}

BOOL CVaroBaseTabWnd::DetachTab(int method, int index, BOOL hide)
{
    if (!IsTabDetachable(index))
        return FALSE;
    auto* owner = dynamic_cast<CVaroTabOwner*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    return owner && owner->FloatTab(GetTabWnd(index), index, method, hide);
}

void CVaroBaseTabWnd::EnableAutoColor(BOOL enable)
{
    autoColors = enable;
    for (CVaroTabInfo& tab : tabs)
        tab.backColor = (COLORREF)-1;
    if (m_hWnd)
        Invalidate();
}

void CVaroBaseTabWnd::HideSingleTab(BOOL hide)
{
    hideSingleTab = hide;
    RecalcLayout();
}

BOOL CVaroBaseTabWnd::ShowsTabStrip() const
{
    const int visible = CountVisibleTabs();
    return visible > (hideSingleTab ? 1 : 0);
}

void CVaroBaseTabWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    tabsHeight = ShowsTabStrip() ? uiGlobals.textHeight + 2 * tabBorderSize + 2 : 0;
    contentArea = client;
    tabsArea = client;
    if (location == LocationTop) {
        tabsArea.bottom = tabsArea.top + tabsHeight;
        contentArea.top = tabsArea.bottom;
    } else {
        tabsArea.top = tabsArea.bottom - tabsHeight;
        contentArea.bottom = tabsArea.top;
    }
    if (contentArea.bottom < contentArea.top)
        contentArea.bottom = contentArea.top;
    // Each visible tab is as long as its icon and label with margins.
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = SelectObject(dc, uiGlobals.fontRegular.Get());
    int x = tabsArea.left;
    for (CVaroTabInfo& tab : tabs) {
        if (!tab.visible || tabsHeight == 0) {
            tab.rect = {};
            continue;
        }
        SIZE text = {};
        GetTextExtentPoint32A(dc, tab.label.c_str(), static_cast<int>(tab.label.size()), &text);
        // The look draws the label after a 6-pixel lead and ends it a margin or two before the edge.
        int length = text.cx + 6 + 3 * tabTextMargin;
        if (tab.icon)
            length += imageSize.cx;
        tab.rect = {x, tabsArea.top, x + length, tabsArea.bottom};
        x += length;
    }
    SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    if (IsValid(activeTab))
        ::SetWindowPos(tabs[activeTab].window, nullptr, contentArea.left, contentArea.top,
                       contentArea.right - contentArea.left, contentArea.bottom - contentArea.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
}

int CVaroBaseTabWnd::TabFromPoint(POINT client) const
{
    for (int index = 0; index < GetTabsNum(); ++index)
        if (tabs[index].visible && PtInRect(&tabs[index].rect, client))
            return index;
    return -1;
}

void CVaroBaseTabWnd::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    HGDIOBJ oldFont = SelectObject(dc, uiGlobals.fontRegular.Get());
    if (tabsHeight > 0) {
        CVaroVisualManager* look = GetVisualManager();
        look->OnEraseTabsArea(dc, tabsArea, this);
        for (int index = 0; index < GetTabsNum(); ++index)
            if (tabs[index].visible)
                look->OnDrawTab(dc, tabs[index].rect, index, index == activeTab, this);
    }
    if (!IsValid(activeTab))
        FillRect(dc, &contentArea, uiGlobals.brushBarFace.Get());
    SelectObject(dc, oldFont);
    ::EndPaint(m_hWnd, &paint);
}

void CVaroBaseTabWnd::OnSize(UINT, int, int)
{
    Default();
    RecalcLayout();
}

void CVaroBaseTabWnd::OnLButtonDown(UINT, CPoint point)
{
    const int index = TabFromPoint(point);
    if (index < 0) {
        Default();
        return;
    }
    SetActiveTab(index);
    pressedTab = index;
    pressPoint = point;
    SetCapture();
}

void CVaroBaseTabWnd::OnMouseMove(UINT, CPoint point)
{
    if (pressedTab < 0 || ::GetCapture() != m_hWnd) {
        Default();
        return;
    }
    // Dragged off the strip by more than the drag distance, the tab's pane tears off.
    RECT strip = tabsArea;
    InflateRect(&strip, GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG));
    if (PtInRect(&strip, point))
        return;
    const int index = pressedTab;
    pressedTab = -1;
    ReleaseCapture();
    DetachTab(1, index);
}

void CVaroBaseTabWnd::OnLButtonUp(UINT, CPoint)
{
    pressedTab = -1;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    Default();
}

BOOL CVaroTabWnd::Create(int style, const RECT& rect, CWnd* parent, UINT id, int tabLocation, BOOL)
{
    styleValue = style;
    location = tabLocation;
    const std::string className = uiGlobals.RegisterWindowClass("VaroTabWnd");
    if (!CWnd::CreateEx(0, className.c_str(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect,
                        parent, id))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

void CVaroTabWnd::ModifyTabStyle(int style)
{
    styleValue = style;
    RecalcLayout();
}

void CVaroTabWnd::SetTabBorderSize(int size, BOOL repaint)
{
    const int border = size == -1 ? 2 : size;
    if (border == tabBorderSize)
        return;
    tabBorderSize = border;
    RecalcLayout();
    if (repaint && m_hWnd)
        UpdateWindow();
}

SIZE CVaroTabWnd::GetMaxWindowSize() const
{
    // A bar counts with the size its layout wants, another window with its own.
    SIZE largest = {};
    for (const CVaroTabInfo& tab : tabs) {
        SIZE size;
        if (auto* bar = dynamic_cast<CVaroBaseControlBar*>(CWnd::FromHandlePermanent(tab.window))) {
            size = bar->CalcFixedLayout(FALSE, TRUE);
        } else {
            RECT rect;
            ::GetWindowRect(tab.window, &rect);
            size = {rect.right - rect.left, rect.bottom - rect.top};
        }
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
    }
    return largest;
}
