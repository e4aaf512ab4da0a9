#include "docking/ControlBar.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/WindowDC.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockManager.h"
#include "docking/LayoutGeometry.h"
#include "frames/FrameImpl.h"
#include "frames/VaroRegistry.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNAMIC(CVaroControlBar, CVaroBaseControlBar)
IMPLEMENT_DYNAMIC(CVaroReBar, CVaroControlBar)

BEGIN_MESSAGE_MAP(CVaroControlBar, CVaroBaseControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {

constexpr int gripperWidth = 7;

int Length(const RECT& rect, BOOL horizontal)
{
    return horizontal ? rect.right - rect.left : rect.bottom - rect.top;
}

} // namespace

BOOL CVaroControlBar::Create(const char* className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                             DWORD barControlStyle)
{
    std::string registered;
    if (!className) {
        registered = uiGlobals.RegisterWindowClass("VaroControlBar");
        className = registered.c_str();
    }
    if (!CreateBarWindow(0, className, nullptr, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, parent, id,
                         barControlStyle))
        return FALSE;
    if (!IsRectEmpty(&rect))
        recentDockInfo.recentFloatingRect = rect;
    SetOwner(parent);
    StoreFullSizeRect();
    return TRUE;
}

BOOL CVaroControlBar::CanDockToSite(const CVaroDockBar* dockBar) const
{
    return (dockBar->GetCurrentAlignment() & GetEnabledAlignment()) != 0;
}

BOOL CVaroControlBar::DockToSite(CVaroDockBar* dockBar, const RECT* rect, int method)
{
    if (!AttachToSite(dockBar, rect, method))
        return FALSE;
    OnAfterDock(dockBar, rect, method);
    return TRUE;
}

BOOL CVaroControlBar::AttachToSite(CVaroDockBar* dockBar, const RECT* rect, int method)
{
    if (method == 2) {
        if (!recentDockInfo.recentDockBar) {
            if (CVaroDockManager* manager = GetDockManager())
                manager->DockControlBar(this, 0, nullptr);
            return TRUE;
        }
        dockBar = recentDockInfo.recentDockBar;
    }
    if (!dockBar || !CanDockToSite(dockBar) || !dockBar->CanAcceptBar(this))
        return FALSE;
    RECT screen;
    GetWindowRect(&screen);
    SetParentDockBar(dockBar);
    if (method == 1)
        dockBar->DockControlBar(this, 1, &screen);
    else if (method == 2 || method == 4)
        dockBar->DockControlBar(this, method, rect);
    return TRUE;
}

void CVaroControlBar::SetParentDockBar(CVaroDockBar* dockBar)
{
    parentDockBar = dockBar;
    if (::GetParent(m_hWnd) != dockBar->m_hWnd) {
        CWnd* oldParent = GetParent();
        OnParentChanging(dockBar);
        ::SetParent(m_hWnd, dockBar->m_hWnd);
        OnParentChanged(oldParent);
    }
    barStyle = (barStyle & ~VARO_CBRS_FLOATING) | VARO_CBRS_BORDER_ANY;
    SetAlignment(dockBar->GetCurrentAlignment());
}

void CVaroControlBar::OnSizeChanged()
{
    if (dockBarRow)
        StoreFullSizeRect();
}

void CVaroControlBar::OnParentChanged(CWnd*)
{
    StoreFullSizeRect();
    if (!dynamic_cast<CVaroDockBar*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)))) {
        parentDockBar = nullptr;
        dockBarRow = nullptr;
    }
}

void CVaroControlBar::Undock(BOOL delay)
{
    if (!parentDockBar)
        return;
    parentDockBar->RemoveControlBar(this);
    parentDockBar = nullptr;
    if (!delay)
        AdjustDockingLayout();
}

int CVaroControlBar::GetAvailableExpandSize() const
{
    RECT window = GetRectInParent();
    const int available = Length(fullSizeRect, IsHorizontal()) - Length(window, IsHorizontal());
    return available > 0 ? available : 0;
}

int CVaroControlBar::GetAvailableShrinkSize() const
{
    RECT window = GetRectInParent();
    const SIZE minimum = GetMinSize();
    const int available = Length(window, IsHorizontal()) - (IsHorizontal() ? minimum.cx : minimum.cy);
    return available > 0 ? available : 0;
}

int CVaroControlBar::StretchBar(int delta)
{
    if (delta > 0)
        delta = std::min(delta, GetAvailableExpandSize());
    else
        delta = std::max(delta, -GetAvailableShrinkSize());
    if (delta == 0)
        return 0;
    RECT window = GetRectInParent();
    (IsHorizontal() ? window.right : window.bottom) += delta;
    MoveBar(window, TRUE, nullptr);
    OnAfterStretch(delta);
    return delta;
}

void CVaroControlBar::RecalcSizeIfChanged(BOOL relayout)
{
    const SIZE wanted = CalcFixedLayout(FALSE, IsHorizontal());
    RECT window = GetRectInParent();
    if (wanted.cx != window.right - window.left || wanted.cy != window.bottom - window.top)
        SetWindowPos(nullptr, 0, 0, wanted.cx, wanted.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!parentDockBar)
        return;
    StoreFullSizeRect();
    if (relayout) {
        if (dockBarRow)
            dockBarRow->ArrangeBars(this);
        if (CFrameWnd* frame = VaroGetParentFrame(this))
            frame->RecalcLayout(TRUE);
    }
}

void CVaroControlBar::StoreRecentDockInfo()
{
    recentDockInfo.recentDockBar = parentDockBar;
    recentDockInfo.recentRow = dockBarRow;
    if (parentDockBar) {
        recentDockInfo.recentRowIndex = parentDockBar->GetRowIndex(dockBarRow);
        recentDockInfo.recentFrameAlignment = parentDockBar->GetCurrentAlignment();
        recentDockInfo.recentDockedRect = GetRectInParent();
    }
}

void CVaroControlBar::RestoreRecentDocking()
{
    CVaroDockManager* manager = GetDockManager();
    if (!manager)
        return;
    if (CVaroDockBar* dockBar = manager->FindDockBar(recentDockInfo.recentFrameAlignment, TRUE))
        manager->DockControlBar(this, dockBar->GetDockBarID(), &recentDockInfo.recentDockedRect);
    if (parentDockBar)
        parentDockBar->ShowControlBar(this, GetRecordedVisibleState(), TRUE);
}

void CVaroControlBar::DeflateForBorders(RECT& rect, BOOL horizontal) const
{
    const DWORD style = GetBarStyle();
    if (!(style & VARO_CBRS_FLOATING)) {
        if (style & VARO_CBRS_BORDER_LEFT)
            ++rect.left;
        if (style & VARO_CBRS_BORDER_TOP)
            ++rect.top;
        if (style & VARO_CBRS_BORDER_RIGHT)
            --rect.right;
        if (style & VARO_CBRS_BORDER_BOTTOM)
            --rect.bottom;
    }
    if (horizontal) {
        rect.left += leftBorder;
        rect.top += topBorder;
        rect.right -= rightBorder;
        rect.bottom -= bottomBorder;
    } else {
        rect.left += topBorder;
        rect.top += leftBorder;
        rect.right -= bottomBorder;
        rect.bottom -= rightBorder;
    }
    if ((style & VARO_CBRS_GRIPPER) && !(style & VARO_CBRS_FLOATING)) {
        if (!horizontal)
            rect.top += gripperWidth;
        else if (m_hWnd && (GetExStyle() & WS_EX_LAYOUTRTL))
            rect.right -= gripperWidth;
        else
            rect.left += gripperWidth;
    }
}

RECT CVaroControlBar::GetRectInParent() const
{
    RECT rect = {};
    if (!m_hWnd)
        return rect;
    GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CVaroControlBar::StoreFullSizeRect()
{
    if (!m_hWnd)
        return;
    const SIZE size = CalcFixedLayout(FALSE, IsHorizontal());
    fullSizeRect = GetRectInParent();
    fullSizeRect.right = fullSizeRect.left + size.cx;
    fullSizeRect.bottom = fullSizeRect.top + size.cy;
}

RECT CVaroControlBar::GetFullSizeRectOnScreen() const
{
    RECT rect = fullSizeRect;
    ::MapWindowPoints(::GetParent(m_hWnd), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CVaroControlBar::MoveBy(DWORD side, int delta)
{
    RECT window = GetRectInParent();
    const BOOL across = (side & VARO_CBRS_ORIENT_HORZ) != 0;
    const int dx = across ? 0 : delta, dy = across ? delta : 0;
    OffsetRect(&window, dx, dy);
    OffsetRect(&fullSizeRect, dx, dy);
    SetWindowPosDeferred(nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE,
                         nullptr);
}

BOOL CVaroControlBar::IsBeforeInDockBar(POINT point) const
{
    if (!parentDockBar)
        return TRUE;
    const RECT window = GetRectInParent();
    return parentDockBar->IsHorizontal() ? point.x < window.left : point.y < window.top;
}

BOOL CVaroControlBar::DragsOutline() const
{
    const DWORD mode = GetDockMode();
    return !(mode & VARO_DOCK_MODE_IMMEDIATE) && (mode & VARO_DOCK_MODE_OUTLINE);
}

void CVaroControlBar::DrawOutline(const RECT& rect)
{
    // The width of the outline of a docked bar.
    constexpr SIZE width = {3, 3};
    CWindowDC desktop(nullptr);
    const BOOL drawn = !IsRectEmpty(&outlineRect), drawing = !IsRectEmpty(&rect);
    desktop.DrawDragRect(drawing ? &rect : nullptr, width, drawn ? &outlineRect : nullptr, width);
    outlineRect = rect;
}

void CVaroControlBar::EnterDragMode()
{
    StoreFullSizeRect();
    if (::GetCapture() == m_hWnd || !IsDocked() || !parentDockBar)
        return;
    SetCapture();
    GetCursorPos(&lastDragPoint);
    dragRect = GetRectInParent();
    outlineRect = {};
    dragging = TRUE;
}

void CVaroControlBar::LeaveDragMode()
{
    if (!dragging)
        return;
    DrawOutline({});
    dragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    // Where the user left the bars is where they want to be.
    if (dockBarRow)
        dockBarRow->StoreFullSizeRects();
    StoreRecentDockInfo();
}

void CVaroControlBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (!dragging && CanFloat() && parentDockBar) {
        if (!DragsOutline())
            StoreRecentDockInfo();
        EnterDragMode();
    }
    CVaroBaseControlBar::Default();
}

void CVaroControlBar::OnMouseMove(UINT, CPoint)
{
    if (!dragging) {
        Default();
        return;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    const int dx = cursor.x - lastDragPoint.x, dy = cursor.y - lastDragPoint.y;
    if (dx == 0 && dy == 0)
        return;
    lastDragPoint = cursor;
    if (DragsOutline()) {
        RECT next = outlineRect;
        if (IsRectEmpty(&next))
            GetWindowRect(&next);
        OffsetRect(&next, dx, dy);
        DrawOutline(next);
        return;
    }
    OffsetRect(&dragRect, dx, dy);
    if (parentDockBar)
        parentDockBar->MoveControlBar(this, dx, dy);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroControlBar::OnLButtonUp(UINT, CPoint)
{
    if (dragging)
        LeaveDragMode();
    Default();
}

void CVaroControlBar::OnCancelMode()
{
    Default();
    LeaveDragMode();
}

BOOL CVaroControlBar::LoadState(const char* profile, int index, UINT id)
{
    if (index == -1)
        index = GetDlgCtrlID();
    CVaroRegistry registry(TRUE);
    if (!registry.Open(StateKey("VornControlBars", "VaroControlBar", profile, index, id)))
        return FALSE;
    DWORD value = 0;
    registry.Read("RectRecentFloat", recentDockInfo.recentFloatingRect);
    registry.Read("RectRecentDocked", recentDockInfo.recentDockedRect);
    if (registry.Read("RecentFrameAlignment", value) && (value == VARO_CBRS_ALIGN_LEFT || value == VARO_CBRS_ALIGN_TOP ||
                                                         value == VARO_CBRS_ALIGN_RIGHT || value == VARO_CBRS_ALIGN_BOTTOM))
        recentDockInfo.recentFrameAlignment = value;
    // A row index past any sensible layout is damage, not a layout.
    if (registry.Read("RecentRowIndex", value) && value < 64)
        recentDockInfo.recentRowIndex = static_cast<int>(value);
    if (registry.Read("IsFloating", value))
        recentFloating = value != 0;
    registry.Read("MRUWidth", mruWidth);
    registry.Read("PinState", pinState);
    return CVaroBaseControlBar::LoadState(profile, index, id);
}

BOOL CVaroControlBar::SaveState(const char* profile, int index, UINT id)
{
    if (index == -1)
        index = GetDlgCtrlID();
    if (parentDockBar)
        StoreRecentDockInfo();
    CVaroRegistry registry(FALSE);
    if (registry.CreateKey(StateKey("VornControlBars", "VaroControlBar", profile, index, id))) {
        registry.Write("ID", static_cast<DWORD>(GetDlgCtrlID()));
        registry.Write("RectRecentFloat", recentDockInfo.recentFloatingRect);
        registry.Write("RectRecentDocked", recentDockInfo.recentDockedRect);
        registry.Write("RecentFrameAlignment", recentDockInfo.recentFrameAlignment);
        registry.Write("RecentRowIndex", static_cast<DWORD>(recentDockInfo.recentRowIndex));
        registry.Write("IsFloating", static_cast<DWORD>(IsFloating() ? 1 : 0));
        registry.Write("MRUWidth", static_cast<DWORD>(mruWidth));
        registry.Write("PinState", static_cast<DWORD>(pinState));
    }
    return CVaroBaseControlBar::SaveState(profile, index, id);
}

SIZE CVaroControlBar::ResizeBarToRect(const RECT& rect, BOOL ignoreMinimum)
{
    const RECT window = layout::WindowRectOf(this);
    RECT target = rect;
    if (!ignoreMinimum) {
        const SIZE minimum = GetMinSize();
        // The minimum is kept on the side that did not move.
        if (target.right - target.left < minimum.cx) {
            if (target.left == window.left || target.right != window.right)
                target.right = target.left + minimum.cx;
            else
                target.left = target.right - minimum.cx;
        }
        if (target.bottom - target.top < minimum.cy) {
            if (target.top == window.top || target.bottom != window.bottom)
                target.bottom = target.top + minimum.cy;
            else
                target.top = target.bottom - minimum.cy;
        }
    }
    MoveBar(layout::ToClient(GetParent(), target), TRUE, nullptr);
    return {(target.right - target.left) - (window.right - window.left),
            (target.bottom - target.top) - (window.bottom - window.top)};
}

SIZE CVaroControlBar::CalcResizeDelta(const RECT& rect) const
{
    const RECT window = layout::WindowRectOf(this);
    const SIZE minimum = GetMinSize();
    const int width = std::max<int>(rect.right - rect.left, minimum.cx);
    const int height = std::max<int>(rect.bottom - rect.top, minimum.cy);
    return {width - (window.right - window.left), height - (window.bottom - window.top)};
}

std::string CVaroControlBar::GetBarName() const
{
    if (!m_hWnd)
        return {};
    char name[256] = {};
    ::GetWindowTextA(m_hWnd, name, sizeof name);
    return name;
}
