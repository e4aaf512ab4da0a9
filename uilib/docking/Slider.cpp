#include "docking/Slider.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/PaintDC.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroSlider, CVaroBaseControlBar)

namespace {

RECT WindowRectOf(const CWnd* window)
{
    RECT rect = {};
    if (window && window->m_hWnd)
        window->GetWindowRect(&rect);
    return rect;
}

RECT ToClient(CWnd* parent, RECT rect)
{
    ::MapWindowPoints(nullptr, parent->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

void CVaroSlider::Init(BOOL isDefault, CWnd* parentFrame)
{
    defaultSlider = isDefault;
    frame = parentFrame;
    autoHide = FALSE;
}

SIZE CVaroSlider::CalcFixedLayout(BOOL, BOOL)
{
    const RECT own = WindowRectOf(this);
    SIZE size = {own.right - own.left, own.bottom - own.top};
    int across = 0;
    for (CVaroDockingControlBar* pane : panes)
        if (pane->IsWindowVisible()) {
            const RECT window = WindowRectOf(pane);
            across = std::max<int>(across, IsHorizontal() ? window.bottom - window.top : window.right - window.left);
        }
    (IsHorizontal() ? size.cy : size.cx) += across;
    return size;
}

BOOL CVaroSlider::Create(DWORD sliderStyle, const RECT& rect, CWnd* parent, UINT id)
{
    style = sliderStyle;
    thickness = IsHorizontal() ? rect.bottom - rect.top : rect.right - rect.left;
    dockSiteFrame = parent && parent->IsFrameWnd() ? static_cast<CFrameWnd*>(parent) : VaroGetParentFrame(parent);
    const std::string className = uiGlobals.RegisterWindowClass("VaroSlider");
    const DWORD windowStyle = (style & WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!CWnd::CreateEx(0, className.c_str(), "", windowStyle, rect, parent, id))
        return FALSE;
    autoDelete = TRUE;
    return TRUE;
}

void CVaroSlider::AddControlBar(CVaroDockingControlBar* pane)
{
    if (std::find(panes.begin(), panes.end(), pane) == panes.end())
        panes.push_back(pane);
    pane->SetDefaultSlider(m_hWnd);
    CheckVisibility();
}

CVaroDockingControlBar* CVaroSlider::AddRecentControlBar(CVaroDockingControlBar* pane)
{
    AddControlBar(pane);
    return pane;
}

BOOL CVaroSlider::InsertControlBar(CVaroDockingControlBar* pane, CVaroDockingControlBar* neighbour, DWORD side)
{
    auto found = std::find(panes.begin(), panes.end(), neighbour);
    if (found == panes.end())
        return FALSE;
    const BOOL before = (side & (VARO_CBRS_ALIGN_LEFT | VARO_CBRS_ALIGN_TOP)) != 0;
    panes.insert(before ? found : found + 1, pane);
    pane->SetDefaultSlider(m_hWnd);
    CheckVisibility();
    return TRUE;
}

BOOL CVaroSlider::ReplaceControlBar(CVaroDockingControlBar* oldPane, CVaroDockingControlBar* newPane)
{
    auto found = std::find(panes.begin(), panes.end(), oldPane);
    if (found == panes.end())
        return FALSE;
    newPane->SetDefaultSlider(m_hWnd);
    *found = newPane;
    CheckVisibility();
    return TRUE;
}

void CVaroSlider::RemoveControlBar(CVaroDockingControlBar* pane)
{
    panes.erase(std::remove(panes.begin(), panes.end(), pane), panes.end());
    if (CVaroDockManager* dockManager = GetDockManager())
        dockManager->RemoveControlBar(pane, FALSE, FALSE);
    if (!panes.empty()) {
        if (!CheckVisibility() && !autoHide)
            ShowWindow(SW_HIDE);
        return;
    }
    RemoveSelf();
}

void CVaroSlider::RemoveSelf()
{
    if (CVaroDockManager* dockManager = GetDockManager())
        dockManager->RemoveControlBar(this, FALSE, FALSE);
    DestroyWindow();
}

HDWP CVaroSlider::RepositionBars(RECT& rect, HDWP deferred)
{
    RECT sliderRect = rect, group = rect;
    switch (GetCurrentAlignment()) {
    case VARO_CBRS_ALIGN_LEFT:
        sliderRect.left = rect.right - thickness;
        group.right = sliderRect.left;
        break;
    case VARO_CBRS_ALIGN_TOP:
        sliderRect.top = rect.bottom - thickness;
        group.bottom = sliderRect.top;
        break;
    case VARO_CBRS_ALIGN_RIGHT:
        sliderRect.right = rect.left + thickness;
        group.left = sliderRect.right;
        break;
    default:
        sliderRect.bottom = rect.top + thickness;
        group.top = sliderRect.bottom;
        break;
    }
    CWnd* parent = GetParent();
    rect = ToClient(parent, rect);
    sliderRect = ToClient(parent, sliderRect);
    group = ToClient(parent, group);
    deferred = MoveBar(sliderRect, TRUE, deferred);
    // The visible panes share the group's length equally.
    std::vector<CVaroDockingControlBar*> visible;
    GetVisibleBars(visible);
    const BOOL alongX = IsHorizontal();
    const int length = alongX ? group.right - group.left : group.bottom - group.top;
    int start = alongX ? group.left : group.top;
    for (size_t i = 0; i < visible.size(); ++i) {
        const int end = (alongX ? group.left : group.top) + length * static_cast<int>(i + 1) / static_cast<int>(visible.size());
        RECT place = alongX ? RECT{start, group.top, end, group.bottom} : RECT{group.left, start, group.right, end};
        deferred = visible[i]->MoveBar(place, TRUE, deferred);
        start = end;
    }
    return deferred;
}

BOOL CVaroSlider::AddContainerNextTo(CVaroDockingControlBar*, CVaroBarContainerManager*, DWORD)
{
    return FALSE;
}

BOOL CVaroSlider::CheckVisibility()
{
    if (!defaultSlider || autoHide)
        return FALSE;
    std::vector<CVaroDockingControlBar*> visible;
    GetVisibleBars(visible);
    ShowWindow(visible.empty() ? SW_HIDE : SW_SHOW);
    return !visible.empty();
}

void CVaroSlider::ShowControlBar(CVaroDockingControlBar*, BOOL show)
{
    if (autoHide)
        return;
    if (show)
        ShowWindow(SW_SHOW);
    else
        CheckVisibility();
}

void CVaroSlider::CheckGroup()
{
    if (panes.empty())
        RemoveSelf();
}

CVaroDockingControlBar* CVaroSlider::GetFirstBar() const
{
    return panes.empty() ? nullptr : panes.front();
}

void CVaroSlider::StoreRecentDockInfo(CVaroDockingControlBar*) {}

void CVaroSlider::StoreRecentTabInfo(CVaroDockingControlBar*, CVaroDockingControlBar*) {}

void CVaroSlider::GetVisibleBars(std::vector<CVaroDockingControlBar*>& visible) const
{
    for (CVaroDockingControlBar* pane : panes)
        if (pane->IsWindowVisible())
            visible.push_back(pane);
}

RECT CVaroSlider::GetGroupRect() const
{
    RECT group = {};
    for (CVaroDockingControlBar* pane : panes) {
        const RECT window = WindowRectOf(pane);
        UnionRect(&group, &group, &window);
    }
    return group;
}

LRESULT CVaroSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        GetVisualManager()->OnDrawSlider(dc.GetSafeHdc(), this, client, autoHide);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return TRUE;
    return CVaroBaseControlBar::WindowProc(message, wParam, lParam);
}
