#include "docking/ControlBar.h"

#include <algorithm>
#include <utility>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/WindowDC.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockManager.h"
#include "docking/LayoutGeometry.h"
#include "docking/GlobalUtils.h"
#include "frames/FrameImpl.h"
#include "frames/VaroRegistry.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNAMIC(CVaroControlBar, CVaroBaseControlBar)

BEGIN_MESSAGE_MAP(CVaroControlBar, CVaroBaseControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CANCELMODE()
    ON_WM_CONTEXTMENU()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int gripperWidth = 7;

int LengthAlong(const RECT& rect, BOOL horizontal)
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
    TakeCreationPlace(rect, parent);
    return TRUE;
}

void CVaroControlBar::TakeCreationPlace(const RECT& rect, CWnd* parent)
{
    if (!IsRectEmpty(&rect)) {
        RECT screen = rect;
        if (parent && parent->m_hWnd)
            ::MapWindowPoints(parent->m_hWnd, nullptr, reinterpret_cast<POINT*>(&screen), 2);
        recentDockInfo.recentFloatingRect = screen;
    }
    SetOwner(parent);
    StoreFullSizeRect();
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
    // A bar outside a mini frame counts as dragged.
    CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame();
    const BOOL dragged = !miniFrame || miniFrame->IsDragging();
    SetParentDockBar(dockBar, method);
    if (method == 1) {
        dockBar->DockControlBar(this, 1, &screen);
        if (dragged)
            ResumeDragInSite();
    } else if (method == 2 || method == 4) {
        dockBar->DockControlBar(this, method, rect);
    }
    return TRUE;
}

BOOL CVaroControlBar::DockToSiteByMouse(CVaroDockBar* dockBar)
{
    if (!AttachToSite(dockBar, nullptr, 1))
        return FALSE;
    OnAfterDock(dockBar, nullptr, 1);
    return TRUE;
}

void CVaroControlBar::SetParentDockBar(CVaroDockBar* dockBar, int method)
{
    if (::GetParent(m_hWnd) != dockBar->m_hWnd)
        MoveFromMiniFrameToSite(dockBar, method);
    parentDockBar = dockBar;
    barStyle = (barStyle & ~VARO_CBRS_FLOATING) | VARO_CBRS_BORDER_ANY;
    SetAlignment(dockBar->GetCurrentAlignment());
}

void CVaroControlBar::MoveFromMiniFrameToSite(CWnd* newParent, int method)
{
    OnParentChanging(newParent);
    if (CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        // A drag that goes on in the dock bar keeps the frame alive until it ends.
        const BOOL keepFrame = method == 1 && !helperWindow;
        miniFrame->RemoveControlBar(this, FALSE, keepFrame);
        if (keepFrame)
            helperWindow = miniFrame->m_hWnd;
        if (method == 1)
            miniFrame->SendMessage(WM_LBUTTONUP, 0, 0);
    }
    if (newParent) {
        CWnd* oldParent = GetParent();
        ::SetParent(m_hWnd, newParent->m_hWnd);
        OnParentChanged(oldParent);
    }
}

void CVaroControlBar::DestroyHelperWindow(HWND except)
{
    HWND helper = std::exchange(helperWindow, nullptr);
    if (helper && helper != except && ::IsWindow(helper))
        ::DestroyWindow(helper);
}

CVaroMiniFrameWnd* CVaroControlBar::CreateFloatingFrame(const RECT& rect)
{
    CObject* object = floatingFrameClass ? floatingFrameClass->CreateObject() : nullptr;
    auto* miniFrame = dynamic_cast<CVaroMiniFrameWnd*>(object);
    if (!miniFrame) {
        delete object;
        return nullptr;
    }
    miniFrame->SetDockManager(GetDockManager());
    if (!miniFrame->Create(nullptr, WS_POPUP, rect, VaroGetParentFrame(this))) {
        delete miniFrame;
        return nullptr;
    }
    return miniFrame;
}

BOOL CVaroControlBar::FloatBar(const RECT& rectIn, int method, BOOL show)
{
    if ((!IsDocked() && !IsTabbed()) || !CanFloat())
        return TRUE;
    CFrameWnd* site = GetDockSiteFrame();
    RECT oldArea;
    GetWindowRect(&oldArea);
    if (site && site->m_hWnd)
        ::MapWindowPoints(nullptr, site->m_hWnd, reinterpret_cast<POINT*>(&oldArea), 2);
    POINT cursor;
    GetCursorPos(&cursor);
    RECT rect = rectIn;
    if (!OnBeforeFloat(rect, method))
        return TRUE;
    const int margin = CVaroMiniFrameWnd::screenMargin;
    const RECT margins = {margin, margin, margin, margin};
    CVaroGlobalUtils::AdjustRectToWorkArea(rect, &margins);
    CVaroMiniFrameWnd* miniFrame = CreateFloatingFrame(rect);
    if (!miniFrame)
        return FALSE;
    if (method != 1 && GetDockManager() && !restoringLayout)
        StoreRecentDockInfo();
    miniFrame->SetRecentFloatingRect(recentDockInfo.recentFloatingRect);
    // The bar's own drag ends here; the frame's drag, when there is one, goes on.
    if (method == 1)
        SendMessage(WM_LBUTTONUP, 0xFFFF, MAKELPARAM(cursor.x, cursor.y));
    CVaroDockBar* oldDockBar = parentDockBar;
    if (parentDockBar)
        parentDockBar->RemoveControlBar(this);
    OnParentChanging(miniFrame);
    CWnd* oldParent = GetParent();
    ::SetParent(m_hWnd, miniFrame->m_hWnd);
    parentDockBar = nullptr;
    OnParentChanged(oldDockBar ? oldDockBar : oldParent);
    miniFrame->AddControlBar(this);
    miniFrame->UpdateBarCaptions();
    SetWindowPosDeferred(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE, nullptr);
    if (method == 1 && (GetDockMode() & VARO_DOCK_MODE_IMMEDIATE)) {
        miniFrame->EnterDragMode(nullptr);
        miniFrame->skipNextMouseMove = TRUE;
    }
    OnAfterFloat();
    barStyle |= VARO_CBRS_FLOATING;
    // Floating, the bar has no caption or borders of its own: its frame is
    // worked out anew, even where its size stays as it was docked.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Torn off by the mouse, the bar keeps the size it had where it was:
    // the frame (its borders now those of the bar it holds) fits around it
    // before laying it out.
    if (method == 1)
        miniFrame->FitClientTo({oldArea.right - oldArea.left, oldArea.bottom - oldArea.top});
    OnSizeChanged();
    if (show)
        miniFrame->RecalcLayoutForBar();
    if (method == 1) {
        // The cursor keeps the point where the bar was grabbed.
        POINT grabbed = hotPoint;
        ::MapWindowPoints(m_hWnd, nullptr, &grabbed, 1);
        RECT window;
        miniFrame->GetWindowRect(&window);
        if (grabbed.x < window.left || grabbed.x >= window.right)
            grabbed.x = (window.left + window.right) / 2;
        if (grabbed.y < window.top || grabbed.y >= window.bottom)
            grabbed.y = window.top + miniFrame->GetCaptionHeight() / 2;
        OffsetRect(&window, cursor.x - grabbed.x, cursor.y - grabbed.y);
        miniFrame->SetWindowPos(nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
        miniFrame->GetDragFrame().SetLastPoint(cursor);
    }
    if (!show)
        return TRUE;
    miniFrame->ShowWindow(SW_SHOWNA);
    // The frame's view, not just its bars, takes the place the bar left.
    if (site && site->m_hWnd)
        site->RecalcLayout();
    else
        AdjustDockingLayout();
    if (site && site->m_hWnd)
        site->RedrawWindow(&oldArea, nullptr,
                           RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                               RDW_FRAME);
    return TRUE;
}

void CVaroControlBar::OnAfterFloat()
{
    SetAlignment(VARO_CBRS_ALIGN_TOP);
    if (CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->SetPinned(pinState);
        miniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

int CVaroControlBar::FindDockSiteAtCursor(int sensitivity, CVaroBaseControlBar*& target)
{
    POINT cursor;
    GetCursorPos(&cursor);
    CVaroDockBar* dockBar = nullptr;
    if (CVaroDockManager* manager = GetDockManager())
        dockBar = manager->DockBarAtPoint(cursor, sensitivity);
    target = dockBar;
    if (parentDockBar) {
        // Docked: the bar leaves only once its moved rectangle has left its own dock bar.
        RECT dock, moved = dragRect;
        parentDockBar->GetWindowRect(&dock);
        ::MapWindowPoints(parentDockBar->m_hWnd, nullptr, reinterpret_cast<POINT*>(&moved), 2);
        if (PtInRect(&dock, cursor))
            return FALSE;
        RECT common;
        if (!IntersectRect(&common, &moved, &dock))
            return TRUE;
        const int slack = 2 * sensitivity;
        if (parentDockBar->IsHorizontal())
            return moved.left < dock.left - slack || moved.right > dock.right + slack;
        return moved.top < dock.top - slack || moved.bottom > dock.bottom + slack;
    }
    if (!dockBar || !CanDockToSite(dockBar))
        return FALSE;
    RECT dock, bar;
    dockBar->GetWindowRect(&dock);
    if (PtInRect(&dock, cursor))
        return TRUE;
    GetWindowRect(&bar);
    // The allowed distance shrinks with the part of the bar that lies beyond the cursor.
    const double width = std::max(1L, bar.right - bar.left), height = std::max(1L, bar.bottom - bar.top);
    double distance, share;
    if (cursor.x < dock.left) {
        distance = dock.left - cursor.x;
        share = (bar.right - cursor.x) / width;
    } else if (cursor.x >= dock.right) {
        distance = cursor.x - dock.right;
        share = (cursor.x - bar.left) / width;
    } else if (cursor.y < dock.top) {
        distance = dock.top - cursor.y;
        share = (bar.bottom - cursor.y) / height;
    } else {
        distance = cursor.y - dock.bottom;
        share = (cursor.y - bar.top) / height;
    }
    return sensitivity * share >= distance;
}

void CVaroControlBar::OnSizeChanged()
{
    if (dockBarRow) {
        StoreFullSizeRect();
        return;
    }
    CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame();
    if (miniFrame && ::GetParent(m_hWnd) == miniFrame->m_hWnd)
        miniFrame->AdjustLayout();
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
    const int available = LengthAlong(fullSizeRect, IsHorizontal()) - LengthAlong(window, IsHorizontal());
    return available > 0 ? available : 0;
}

int CVaroControlBar::GetAvailableShrinkSize() const
{
    RECT window = GetRectInParent();
    const SIZE minimum = GetMinSize();
    const int available = LengthAlong(window, IsHorizontal()) - (IsHorizontal() ? minimum.cx : minimum.cy);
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

void CVaroControlBar::RestoreRecentDocking(CVaroDockManager& manager)
{
    if (recentFloating) {
        ShowBar(GetRecordedVisibleState(), TRUE, FALSE);
        return;
    }
    // A side the bar may no longer dock on leaves it at the top.
    CVaroDockBar* dockBar = manager.FindDockBar(recentDockInfo.recentFrameAlignment, TRUE);
    if (!dockBar || !CanDockToSite(dockBar))
        dockBar = manager.FindDockBar(VARO_CBRS_ALIGN_TOP, TRUE);
    if (dockBar && DockToSite(dockBar, &recentDockInfo.recentDockedRect, 4))
        dockBar->ShowControlBar(this, GetRecordedVisibleState(), TRUE);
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

void CVaroControlBar::EnterDragMode(BOOL changeHotPoint)
{
    // The drag starts where the bar was grabbed, however far the cursor has gone since.
    lastDragPoint = CVaroGlobalUtils::MessagePos();
    StoreFullSizeRect();
    if (changeHotPoint) {
        hotPoint = lastDragPoint;
        ScreenToClient(&hotPoint);
    }
    if (::GetCapture() == m_hWnd || !IsDocked())
        return;
    SetCapture();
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
    SetDragMode(FALSE);
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    DestroyHelperWindow();
    // Where the user left the bars is where they want to be.
    if (dockBarRow)
        dockBarRow->StoreFullSizeRects();
    StoreRecentDockInfo();
}

void CVaroControlBar::OnLButtonDown(UINT flags, CPoint point)
{
    CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame();
    if (!dragging && CanFloat() && miniFrame && miniFrame->GetControlBarCount() == 1) {
        // A floating bar moves with its frame.
        StoreRecentDockInfo();
        POINT inFrame = point;
        ::MapWindowPoints(m_hWnd, miniFrame->m_hWnd, &inFrame, 1);
        miniFrame->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(inFrame.x, inFrame.y));
        return;
    }
    // A docking pane is docked without a dock bar: in its frame's layout tree.
    if (!dragging && CanFloat() && IsDocked()) {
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

void CVaroControlBar::OnLButtonUp(UINT flags, CPoint)
{
    // Sent by FloatBar: the bar's drag ends, the new frame's goes on.
    if (flags == 0xFFFF) {
        dragging = FALSE;
        SetDragMode(FALSE);
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        return;
    }
    if (dragging) {
        const RECT outline = outlineRect;
        const BOOL outlined = DragsOutline();
        LeaveDragMode();
        if (outlined && !IsRectEmpty(&outline))
            DropOutline(outline);
    }
    Default();
}

void CVaroControlBar::DropOutline(const RECT& outline)
{
    BOOL decided = FALSE;
    CVaroBaseControlBar* target = GetDockTargetAtCursor(decided);
    if (decided)
        return;
    if (target != this)
        FloatBar(outline, 5, TRUE);
    else
        MoveToOutline(outline);
}

void CVaroControlBar::MoveToOutline(const RECT& outline)
{
    if (!parentDockBar)
        return;
    RECT window;
    GetWindowRect(&window);
    const int dx = outline.left - window.left, dy = outline.top - window.top;
    dragRect = GetRectInParent();
    OffsetRect(&dragRect, dx, dy);
    CVaroBaseControlBar* site = nullptr;
    if (!FindDockSiteAtCursor(CVaroDockManager::dockSensitivity, site)) {
        parentDockBar->MoveControlBar(this, dx, dy);
        if (dockBarRow)
            dockBarRow->StoreFullSizeRects();
        StoreRecentDockInfo();
        return;
    }
    auto* dockBar = dynamic_cast<CVaroDockBar*>(site);
    if (dockBar == parentDockBar || !DockAtDrop(dockBar, outline))
        FloatBar(outline, 5, TRUE);
}

BOOL CVaroControlBar::DockAtDrop(CVaroDockBar* dockBar, const RECT& outline)
{
    if (!dockBar || !CanDockToSite(dockBar) || !dockBar->CanAcceptBar(this))
        return FALSE;
    Undock(TRUE);
    SetParentDockBar(dockBar, 0);
    dockBar->DockControlBar(this, 1, &outline);
    OnAfterDock(dockBar, &outline, 1);
    return TRUE;
}

void CVaroControlBar::OnLButtonDblClk(UINT, CPoint)
{
    LeaveDragMode();
    if (CanFloat() && parentDockBar)
        FloatBar(recentDockInfo.recentFloatingRect, 2, TRUE);
    Default();
}

void CVaroControlBar::OnNcDestroy()
{
    CVaroMiniFrameWnd::RegisterFloatingBar(this, FALSE);
    if (CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame())
        miniFrame->RemoveControlBar(this, FALSE, FALSE);
    // The object lets go of the window (and a self-owning bar ends itself).
    CWnd::OnNcDestroy();
}

void CVaroControlBar::OnContextMenu(CWnd*, CPoint point)
{
    if (CVaroToolBar::IsCustomizeMode() || CVaroPopupMenu::GetActivePopup())
        return;
    // From the keyboard the menu opens at the bar's corner.
    if (point.x == -1 && point.y == -1) {
        RECT window;
        GetWindowRect(&window);
        point = CPoint(window.left, window.top);
    }
    if (ShowBarContextMenu(point))
        return;
    CFrameWnd* frame = GetDockSiteFrame();
    if (!frame)
        frame = VaroGetTopLevelFrame(this);
    ShowBarsMenuFor(frame, point.x, point.y);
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
