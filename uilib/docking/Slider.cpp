#include "docking/Slider.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/WindowDC.h"
#include "docking/BarContainer.h"
#include "docking/BarContainerManager.h"
#include "docking/DockingControlBar.h"
#include "docking/DockManager.h"
#include "docking/LayoutGeometry.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroSlider, CVaroBaseControlBar)

namespace {

// The splitter cursors of the program's resources, loaded once by the first
// slider window.
constexpr WORD splitterCursorHorizontalBar = 30980;
constexpr WORD splitterCursorVerticalBar = 30981;
HCURSOR splitterCursors[2] = {};

void LoadSplitterCursors()
{
    if (splitterCursors[0])
        return;
    HINSTANCE instance = AfxGetInstanceHandle();
    splitterCursors[0] = ::LoadCursorA(instance, MAKEINTRESOURCEA(splitterCursorHorizontalBar));
    splitterCursors[1] = ::LoadCursorA(instance, MAKEINTRESOURCEA(splitterCursorVerticalBar));
}

} // namespace

void CVaroSlider::Init(BOOL isDefault, CWnd* parentFrame)
{
    sliderId = -1;
    style = 0;
    thickness = 0;
    dragging = FALSE;
    manager = nullptr;
    defaultSlider = isDefault;
    frame = parentFrame;
    dragRect = {};
    dragBounds = {};
    lowerLimit = upperLimit = 0;
    autoHide = FALSE;
    hint = -1;
}

BOOL CVaroSlider::CanBeDragged() const
{
    return manager ? manager->CanBeDragged() : TRUE;
}

BOOL CVaroSlider::CanFloat() const
{
    return manager ? manager->CanFloat() : FALSE;
}

SIZE CVaroSlider::CalcFixedLayout(BOOL, BOOL)
{
    const RECT own = layout::WindowRectOf(this);
    SIZE size = {own.right - own.left, own.bottom - own.top};
    if (manager) {
        RECT group;
        manager->GetWindowRect(group);
        size.cx += group.right - group.left;
        size.cy += group.bottom - group.top;
    }
    return size;
}

BOOL CVaroSlider::Create(DWORD sliderStyle, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, sliderStyle, rect, parent, id);
}

BOOL CVaroSlider::CreateEx(DWORD exStyle, DWORD sliderStyle, const RECT& rect, CWnd* parent, UINT id)
{
    sliderId = static_cast<int>(id);
    style = sliderStyle;
    thickness = IsHorizontal() ? rect.bottom - rect.top : rect.right - rect.left;
    if (defaultSlider && !manager) {
        manager = static_cast<CVaroBarContainerManager*>(RUNTIME_CLASS(CVaroBarContainerManager)->CreateObject());
        manager->Create(parent, this);
    }
    dockSiteFrame = parent && parent->IsFrameWnd() ? static_cast<CFrameWnd*>(parent) : VaroGetParentFrame(parent);
    const std::string className = uiGlobals.RegisterWindowClass("VaroSlider");
    const DWORD windowStyle = (style & WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!CWnd::CreateEx(exStyle, className.c_str(), "", windowStyle, rect, parent, id))
        return FALSE;
    LoadSplitterCursors();
    autoDelete = TRUE;
    return TRUE;
}

RECT CVaroSlider::GetRectInParent() const
{
    return layout::ToClient(GetParent(), layout::WindowRectOf(this));
}

void CVaroSlider::DrawTracker(const RECT& rect)
{
    const SIZE edge = {thickness / 2, thickness / 2};
    CWindowDC desktop(nullptr);
    const BOOL drawn = !IsRectEmpty(&dragRect), drawing = !IsRectEmpty(&rect);
    desktop.DrawDragRect(drawing ? &rect : nullptr, edge, drawn ? &dragRect : nullptr, edge);
    dragRect = rect;
}

void CVaroSlider::StartTracking()
{
    if (dragging)
        return;
    dragging = TRUE;
    SetCapture();
    const RECT own = layout::WindowRectOf(this);
    dragBounds = own;
    DrawTracker(own);
    if (!manager)
        return;
    manager->GetSliderLimits(this, lowerLimit, upperLimit, hint);
    if (IsHorizontal()) {
        dragBounds.top = lowerLimit + own.top;
        dragBounds.bottom = upperLimit + own.bottom;
    } else {
        dragBounds.left = lowerLimit + own.left;
        dragBounds.right = upperLimit + own.right;
    }
    manager->SetBarsResizing(TRUE);
}

void CVaroSlider::Track(POINT cursor)
{
    if (!dragging)
        return;
    const int half = thickness / 2;
    RECT rect = dragRect;
    if (IsHorizontal()) {
        const int top = std::clamp<int>(cursor.y - half, dragBounds.top, std::max(dragBounds.top, dragBounds.bottom - thickness));
        rect.top = top;
        rect.bottom = top + thickness;
    } else {
        const int width = dragRect.right - dragRect.left;
        const int left = std::clamp<int>(cursor.x - half, dragBounds.left, std::max(dragBounds.left, dragBounds.right - width));
        rect.left = left;
        rect.right = left + width;
    }
    DrawTracker(rect);
}

void CVaroSlider::StopTracking(BOOL apply)
{
    if (!dragging)
        return;
    const RECT own = layout::WindowRectOf(this);
    const POINT offset = {dragRect.left - own.left, dragRect.top - own.top};
    DrawTracker({});
    if (apply)
        MoveSlider(offset);
    dragRect = {};
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    dragging = FALSE;
    if (manager)
        manager->SetBarsResizing(FALSE);
}

void CVaroSlider::MoveSlider(POINT offset)
{
    RECT rect = GetRectInParent();
    int delta = 0;
    if (style & VARO_SLIDER_VERTICAL)
        delta = layout::IsRightToLeft(GetParent()) ? -offset.x : offset.x;
    else if (style & VARO_SLIDER_HORIZONTAL)
        delta = offset.y;
    else
        return;
    if (manager) {
        HDWP batch = ::BeginDeferWindowPos(50);
        manager->OnSliderMove(this, 0, delta, batch);
        if (batch)
            ::EndDeferWindowPos(batch);
    }
    AdjustDockingLayout(nullptr);
    if (IsHorizontal())
        OffsetRect(&rect, 0, delta);
    else
        OffsetRect(&rect, delta, 0);
    SetWindowPosDeferred(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         SWP_NOZORDER | SWP_NOACTIVATE, nullptr);
}

void CVaroSlider::AddControlBar(CVaroDockingControlBar* pane)
{
    if (!manager)
        return;
    manager->AddControlBar(pane);
    CheckVisibility();
}

CVaroDockingControlBar* CVaroSlider::AddRecentControlBar(CVaroDockingControlBar* pane)
{
    if (!manager)
        return nullptr;
    CVaroBarContainer* node = pane->recentDockInfo.GetRecentContainer(TRUE);
    if (!node)
        node = pane->recentDockInfo.GetRecentTabbedContainer(TRUE);
    if (!node)
        return nullptr;
    CVaroDockingControlBar* answer = manager->AddRecentControlBar(pane, node);
    CheckVisibility();
    return answer;
}

BOOL CVaroSlider::InsertControlBar(CVaroDockingControlBar* pane, CVaroDockingControlBar* neighbour, DWORD side)
{
    if (!manager)
        return FALSE;
    const BOOL inserted = manager->InsertControlBar(pane, neighbour, side);
    CheckVisibility();
    return inserted;
}

BOOL CVaroSlider::ReplaceControlBar(CVaroDockingControlBar* oldPane, CVaroDockingControlBar* newPane)
{
    if (!manager)
        return FALSE;
    newPane->SetDefaultSlider(m_hWnd);
    const BOOL replaced = manager->ReplaceControlBar(oldPane, newPane);
    CheckVisibility();
    return replaced;
}

void CVaroSlider::RemoveControlBar(CVaroDockingControlBar* pane)
{
    if (!manager)
        return;
    manager->RemoveControlBar(pane);
    if (CVaroDockManager* dockManager = GetDockManager())
        dockManager->RemoveControlBar(pane, FALSE, FALSE);
    const BOOL keep = !manager->IsEmpty() || manager->GetTotalRefCount() > 0 ||
                      pane->recentDockInfo.recentDefaultSlider == m_hWnd;
    if (keep) {
        if (!CheckVisibility())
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
    case VARO_CBRS_ALIGN_BOTTOM:
        sliderRect.bottom = rect.top + thickness;
        group.top = sliderRect.bottom;
        break;
    default:
        break;
    }
    CWnd* parent = GetParent();
    rect = layout::ToClient(parent, rect);
    sliderRect = layout::ToClient(parent, sliderRect);
    group = layout::ToClient(parent, group);
    deferred = MoveBar(sliderRect, TRUE, deferred);
    if (manager)
        manager->ResizeContainers(group, deferred);
    return deferred;
}

BOOL CVaroSlider::AddContainerNextTo(CVaroDockingControlBar* pane, CVaroBarContainerManager* other, DWORD side)
{
    if (!manager)
        return FALSE;
    const BOOL added = manager->AddContainerManagerNextTo(pane, side, other, TRUE);
    CheckVisibility();
    return added;
}

BOOL CVaroSlider::AddContainerManager(CVaroBarContainerManager* other, BOOL beforeDraggable)
{
    if (!manager)
        return FALSE;
    const BOOL added = manager->AddContainerManager(other, beforeDraggable);
    CheckVisibility();
    return added;
}

BOOL CVaroSlider::CheckVisibility()
{
    if (!defaultSlider || autoHide || !manager)
        return FALSE;
    const BOOL visible = manager->IsRootContainerVisible();
    ShowWindow(visible ? SW_SHOW : SW_HIDE);
    return visible;
}

void CVaroSlider::ShowControlBar(CVaroDockingControlBar* pane, BOOL show)
{
    if (!manager || autoHide)
        return;
    const BOOL groupVisible = manager->OnShowControlBar(pane, show);
    if (show) {
        ShowWindow(SW_SHOW);
        return;
    }
    ShowWindow(groupVisible ? SW_SHOW : SW_HIDE);
    BOOL left = FALSE;
    if (CVaroBarContainer* node = manager->FindContainer(pane, left))
        node->OnShowControlBar(pane, FALSE);
}

void CVaroSlider::CheckGroup()
{
    if (manager && manager->IsEmpty() && manager->GetTotalRefCount() == 0)
        RemoveSelf();
}

CVaroDockingControlBar* CVaroSlider::GetFirstBar() const
{
    return manager ? manager->GetFirstBar() : nullptr;
}

CVaroDockingControlBar* CVaroSlider::FindTabbedBarByTabId(UINT id) const
{
    return manager ? manager->FindTabbedBarByTabId(id) : nullptr;
}

CVaroBarContainer* CVaroSlider::FindContainer(CVaroDockingControlBar* pane, BOOL& left) const
{
    return manager ? manager->FindContainer(pane, left) : nullptr;
}

void CVaroSlider::StoreRecentDockInfo(CVaroDockingControlBar* pane)
{
    if (manager)
        manager->StoreRecentDockInfo(pane);
}

void CVaroSlider::StoreRecentTabInfo(CVaroDockingControlBar* pane, CVaroDockingControlBar* tabbedPane)
{
    BOOL left = FALSE;
    if (CVaroBarContainer* node = FindContainer(tabbedPane, left))
        pane->recentDockInfo.StoreDockInfo(node, tabbedPane);
}

void CVaroSlider::GetVisibleBars(std::vector<CVaroDockingControlBar*>& panes) const
{
    if (manager)
        manager->GetVisibleBarsAndSliders(&panes, nullptr);
}

RECT CVaroSlider::GetGroupRect() const
{
    RECT rect = {};
    if (manager)
        manager->GetWindowRect(rect);
    return rect;
}

SavedSlider CVaroSlider::ToRecord() const
{
    SavedSlider record;
    record.alignment = GetCurrentAlignment();
    record.barVisible = IsBarVisible() ? 1 : 0;
    record.id = sliderId;
    record.hint = hint;
    const RECT rect = GetRectInParent();
    record.rect = {rect.left, rect.top, rect.right, rect.bottom};
    record.visible = IsWindowVisible() ? 1 : 0;
    record.style = style;
    record.thickness = thickness;
    record.isDefault = defaultSlider ? 1 : 0;
    record.lowerLimit = lowerLimit;
    record.upperLimit = upperLimit;
    if (defaultSlider && manager)
        record.group = std::make_shared<SavedGroup>(manager->ToRecord());
    return record;
}

BOOL CVaroSlider::FromRecord(const SavedSlider& record)
{
    SetAlignment(record.alignment);
    recordedVisible = record.barVisible != 0;
    hint = record.hint;
    lowerLimit = record.lowerLimit;
    upperLimit = record.upperLimit;
    const DWORD savedStyle = record.visible ? record.style | WS_VISIBLE : record.style & ~WS_VISIBLE;
    const RECT rect = {record.rect.left, record.rect.top, record.rect.right, record.rect.bottom};
    if (!CreateEx(0, savedStyle, rect, frame, static_cast<UINT>(record.id)))
        return FALSE;
    thickness = record.thickness;
    if (defaultSlider && manager && record.group)
        return manager->FromRecord(*record.group);
    return TRUE;
}

LRESULT CVaroSlider::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    {
        CVaroMemDC memory(dc, m_hWnd);
        RECT client;
        GetClientRect(&client);
        GetVisualManager()->OnDrawSlider(memory.GetDC(), this, client, autoHide);
    }
    ::EndPaint(m_hWnd, &paint);
    return 0;
}

LRESULT CVaroSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && splitterCursors[0]) {
            ::SetCursor(splitterCursors[IsHorizontal() ? 1 : 0]);
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        StartTracking();
        break;
    case WM_MOUSEMOVE:
        if (dragging) {
            POINT cursor = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ::ClientToScreen(m_hWnd, &cursor);
            Track(cursor);
        }
        break;
    case WM_LBUTTONUP:
        StopTracking(TRUE);
        break;
    case WM_CANCELMODE:
        StopTracking(FALSE);
        break;
    case WM_PAINT:
        return OnPaint();
    case WM_ERASEBKGND:
        return TRUE;
    default:
        break;
    }
    return CVaroBaseControlBar::WindowProc(message, wParam, lParam);
}

void CVaroSlider::PostNcDestroy()
{
    if (manager) {
        manager->RemoveSlider(this);
        if (defaultSlider)
            delete manager;
    }
    manager = nullptr;
    if (autoDelete)
        delete this;
}
