// Moving a mini frame by its caption and docking its bar again: the drag,
// the three docking modes, the end of a move, cancelling and the dwell timer.
#include "docking/MiniFrameWnd.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "docking/ControlBar.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "docking/DockingControlBar.h"
#include "docking/GlobalUtils.h"
#include "docking/SmartDockingManager.h"
#include "theme/PaintHelpers.h"

void CVaroMiniFrameWnd::SetDragMode(BOOL on)
{
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    if (bar)
        bar->SetDragMode(on);
    // While it moves the frame is kept on the monitor the cursor is on.
    CVaroGlobalUtils::useCursorMonitor = on;
    if (on)
        return;
    if (destroyAfterDrag && destroyAfterDrag != m_hWnd && ::IsWindow(destroyAfterDrag))
        ::DestroyWindow(destroyAfterDrag);
    destroyAfterDrag = nullptr;
    if (bar)
        bar->DestroyHelperWindow(m_hWnd);
}

void CVaroMiniFrameWnd::EnterDragMode(HWND windowToDestroy)
{
    if (dragging)
        return;
    SetCapture();
    if (!destroyAfterDrag)
        destroyAfterDrag = windowToDestroy;
    SetDragMode(TRUE);
    dragging = TRUE;
    // The drag starts where the button went down, not where the cursor is by
    // now: a program busy with the press (the first one activates the frame)
    // may see it only once the cursor has gone on, even to where it is let go,
    // and the frame would stay put.
    const POINT press = CVaroGlobalUtils::MessagePos();
    dragFrame.SetLastPoint(press);
    const DWORD mode = GetDockMode();
    if ((mode & VARO_DOCK_MODE_IMMEDIATE) && !(mode & VARO_DOCK_MODE_SMART))
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
    pressPoint = press;
    if (CVaroDockManager* manager = GetDockManager())
        manager->SortMiniFramesByZOrder();
    // A frame torn off by a busy program may take the mouse only after the
    // button came up, and its release went to the window torn from: the
    // frame looks whether the button is still held as long as it drags.
    ::SetTimer(m_hWnd, releaseCheckTimerId, releaseCheckPeriod, nullptr);
}

void CVaroMiniFrameWnd::LeaveDrag()
{
    ::KillTimer(m_hWnd, releaseCheckTimerId);
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    dragging = FALSE;
    SetDragMode(FALSE);
}

void CVaroMiniFrameWnd::EndDragIfReleased()
{
    if (!dragging || (::GetAsyncKeyState(CVaroGlobalUtils::PrimaryButton()) & 0x8000))
        return;
    // A release still queued comes before a timer; this one never came.
    POINT cursor = CVaroGlobalUtils::CursorPos();
    ScreenToClient(&cursor);
    OnLButtonUp(0, cursor);
}

void CVaroMiniFrameWnd::SaveRecentFloatingRect()
{
    GetWindowRect(&recentFloatingRect);
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    if (!bar || !bar->m_hWnd)
        return;
    bar->recentDockInfo.recentFloatingRect = recentFloatingRect;
    POINT cursor = CVaroGlobalUtils::CursorPos();
    bar->ScreenToClient(&cursor);
    bar->SetHotPoint(cursor);
}

void CVaroMiniFrameWnd::SetDockTimer(UINT elapse)
{
    if (dockTimer)
        ::KillTimer(m_hWnd, dockTimerId);
    dockTimer = static_cast<UINT>(::SetTimer(m_hWnd, dockTimerId, elapse, nullptr));
}

void CVaroMiniFrameWnd::KillDockTimer()
{
    if (dockTimer && m_hWnd)
        ::KillTimer(m_hWnd, dockTimerId);
    dockTimer = 0;
}

void CVaroMiniFrameWnd::OnTimer(UINT_PTR id)
{
    if (id == dockTimerId) {
        NotifyFrameOfMove();
        return;
    }
    if (id == rollUpTimerId) {
        UpdateRollUpState();
        return;
    }
    if (id == releaseCheckTimerId) {
        EndDragIfReleased();
        return;
    }
    Default();
}

BOOL CVaroMiniFrameWnd::NotifyFrameOfMove()
{
    if (auto* site = dynamic_cast<CVaroDockSite*>(GetDockSite()))
        return site->OnMoveMiniFrame(this);
    return TRUE;
}

void CVaroMiniFrameWnd::OnLButtonDown(UINT, CPoint point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    const int hit = CaptionButtonAt(screen);
    if (hit && hit == highlightedButton) {
        pressedButton = hit;
        if (CVaroCaptionButton* button = FindCaptionButton(hit)) {
            button->pushed = TRUE;
            RedrawCaptionButton(button);
        }
        return;
    }
    if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup())
        popup->SendMessage(WM_CLOSE);
    movedSincePress = 0;
    EnterDragMode(nullptr);
    SaveRecentFloatingRect();
    if (!holdsToolbar)
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    Default();
}

void CVaroMiniFrameWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (!dragging) {
        const int pressed = pressedButton;
        POINT screen = point;
        ClientToScreen(&screen);
        const int released = CaptionButtonAt(screen);
        StopCaptionButtonsTracking();
        if (pressed && released == pressed) {
            if (pressed == VARO_HTAUTOHIDE) {
                pinned = !pinned;
                SendMessage(WM_NCPAINT);
            } else if (pressed == VARO_HTCLOSE_MINIFRAME) {
                if (CanClose()) {
                    CloseMiniFrame();
                    return;
                }
            } else if (!CVaroToolBar::IsCustomizeMode()) {
                ShowCaptionMenu(pressed);
            }
        }
        Default();
        return;
    }
    if (!CatchUpWithCursor(flags, point))
        return;
    LeaveDrag();
    if (DropsAsTabbedDocument())
        return;
    BOOL attached = FALSE;
    CVaroBaseControlBar* docked = DockFrame(attached);
    if (docked && !attached)
        return;
    if (docked || attached) {
        CVaroGlobalUtils::ForceAdjustLayout(GetDockManager());
        return;
    }
    dragFrame.Reset();
    Default();
}

BOOL CVaroMiniFrameWnd::CatchUpWithCursor(UINT flags, CPoint point)
{
    const POINT last = dragFrame.GetLastPoint();
    const POINT cursor = CVaroGlobalUtils::CursorPos();
    if (cursor.x == last.x && cursor.y == last.y)
        return TRUE;
    // The frame goes where the button came up, as the moves it missed would have taken it.
    const HWND self = m_hWnd;
    skipNextMouseMove = FALSE;
    OnMouseMove(flags, point);
    return ::IsWindow(self) && dragging;
}

void CVaroMiniFrameWnd::OnMouseMove(UINT, CPoint point)
{
    if (!dragging) {
        POINT screen = point;
        ClientToScreen(&screen);
        TrackCaptionButtons(screen);
        Default();
        return;
    }
    if (skipNextMouseMove) {
        skipNextMouseMove = FALSE;
        return;
    }
    const POINT cursor = CVaroGlobalUtils::CursorPos();
    CVaroDockManager* manager = GetDockManager();
    const DWORD mode = GetDockMode();
    if (!movedSincePress) {
        // Unmoved only while the frame is also held at the cursor: a busy
        // program may have placed it for an older reading of the cursor.
        const POINT last = dragFrame.GetLastPoint();
        if (cursor.x == pressPoint.x && cursor.y == pressPoint.y && cursor.x == last.x && cursor.y == last.y)
            return;
        movedSincePress = 1;
        CVaroBaseControlBar* single = GetSingleVisibleBar();
        if ((mode & VARO_DOCK_MODE_SMART) && manager && dynamic_cast<CVaroDockingControlBar*>(single) &&
            (single->GetEnabledAlignment() & VARO_CBRS_ALIGN_ANY))
            manager->StartSmartDocking(this);
    }
    if ((mode & VARO_DOCK_MODE_SMART) && manager)
        if (CVaroSmartDockingManager* smart = manager->GetSmartDockingManagerIfCreated())
            smart->OnMouseMove(cursor);
    if (mode & VARO_DOCK_MODE_OUTLINE) {
        dragFrame.MoveDragFrame(FALSE);
        return;
    }
    if (mode & VARO_DOCK_MODE_IMMEDIATE)
        MoveImmediately();
}

BOOL CVaroMiniFrameWnd::SmartDockingRuns() const
{
    CVaroDockManager* manager = GetDockManager();
    CVaroSmartDockingManager* smart = manager ? manager->GetSmartDockingManagerIfCreated() : nullptr;
    return smart && smart->IsStarted();
}

void CVaroMiniFrameWnd::MoveImmediately()
{
    const BOOL smart = SmartDockingRuns();
    if (smart && ChooseSmartDockingTarget())
        return;
    if (!NotifyFrameOfMove())
        return;
    const POINT cursor = CVaroGlobalUtils::CursorPos();
    const POINT last = dragFrame.GetLastPoint();
    RECT window;
    GetWindowRect(&window);
    OffsetRect(&window, cursor.x - last.x, cursor.y - last.y);
    SetWindowPos(nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    GetWindowRect(&window);
    dragFrame.SetLastPoint(cursor);
    dragFrame.SetOutlineRect(window);
    if (!smart)
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
}

namespace {

// A bar may join a multi-pane floating frame when it is a tab inside one or asks to float in one.
BOOL CanJoinMultiMiniFrame(const CVaroBaseControlBar* bar)
{
    auto* pane = dynamic_cast<const CVaroDockingControlBar*>(bar);
    if (pane && pane->IsTabbed() && pane->IsInMultiMiniFrame())
        return TRUE;
    return bar && (bar->GetBarStyle() & VARO_CBRS_FLOAT_MULTI) != 0;
}

BOOL SameAlignment(const CVaroBaseControlBar* a, const CVaroBaseControlBar* b)
{
    return a->GetEnabledAlignment() == b->GetEnabledAlignment();
}

// The docked pane near the cursor, other than the dragged one.
CVaroDockingControlBar* PaneNear(CVaroDockManager* manager, POINT cursor, const CVaroBaseControlBar* skip)
{
    for (CVaroBaseControlBar* bar : manager->GetBars()) {
        auto* pane = dynamic_cast<CVaroDockingControlBar*>(bar);
        if (!pane || pane == skip || !pane->IsWindowVisible())
            continue;
        RECT window;
        pane->GetWindowRect(&window);
        InflateRect(&window, CVaroDockManager::dockSensitivity, CVaroDockManager::dockSensitivity);
        if (PtInRect(&window, cursor))
            return pane;
    }
    return nullptr;
}

} // namespace

BOOL CVaroMiniFrameWnd::ChooseSmartDockingTarget()
{
    CVaroDockManager* manager = GetDockManager();
    CVaroSmartDockingManager* smart = manager->GetSmartDockingManagerIfCreated();
    const POINT cursor = CVaroGlobalUtils::CursorPos();
    const int highlighted = smart->GetHighlightedMarker();
    CVaroBaseControlBar* bar = GetControlBar();
    const DWORD alignment = bar ? bar->GetEnabledAlignment() : VARO_CBRS_ALIGN_ANY;
    const BOOL ctrl = CVaroGlobalUtils::IsCtrlHeld();
    BOOL tabPreview = FALSE;
    if (ctrl) {
        smart->ShowMarkers(FALSE);
    } else if (ShowsTabPreviewOnFrame(manager, cursor) || ShowsTabPreviewOnPane(manager, cursor)) {
        smart->ShowMarkers(FALSE);
        tabPreview = TRUE;
    } else {
        smart->ShowMarkers(TRUE);
        CVaroDockingControlBar* pane = bar ? PaneNear(manager, cursor, bar) : nullptr;
        const BOOL joinable = pane && (!pane->IsInMultiMiniFrame() || CanJoinMultiMiniFrame(bar));
        const BOOL beside = pane && (pane->GetCurrentAlignment() & bar->GetEnabledAlignment()) && pane->GetDefaultSlider();
        const BOOL floatingAlike = pane && pane->IsFloating() && SameAlignment(pane, bar);
        if (joinable && pane->CanAcceptBar(bar) && (beside || floatingAlike)) {
            RECT window;
            pane->GetWindowRect(&window);
            const BOOL centre = CanBeAttached() && pane->CanBeAttached() && SameAlignment(pane, bar);
            smart->MoveCentralGroup(window, centre, VARO_CBRS_ALIGN_ANY);
            smart->ShowCentralGroup(TRUE, VARO_CBRS_ALIGN_ANY);
        } else {
            RECT site = manager->GetDockSiteBounds();
            if (CWnd* frame = GetDockSite())
                ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&site), 2);
            if (PtInRect(&site, cursor)) {
                // The centre offers the bar as a document of an MDI frame with tabs.
                smart->MoveCentralGroup(site, bar && bar->CanBeTabbedDocument(), alignment);
                smart->ShowCentralGroup(TRUE, alignment);
            } else if (highlighted < VARO_SD_LEFT || highlighted > VARO_SD_BOTTOM) {
                smart->ShowCentralGroup(FALSE, alignment);
            }
        }
    }
    if (highlighted != VARO_SD_NONE && !ctrl) {
        // Only the placement preview moves while a marker is chosen.
        const POINT last = dragFrame.GetLastPoint();
        dragFrame.MoveDragFrame(TRUE);
        dragFrame.SetLastPoint(last);
        return TRUE;
    }
    if (tabPreview)
        return TRUE;
    dragFrame.RemoveTabPreview();
    smart->HidePlaceMarker();
    return FALSE;
}

BOOL CVaroMiniFrameWnd::DropsAsTabbedDocument()
{
    CVaroDockManager* manager = GetDockManager();
    CVaroSmartDockingManager* smart = manager ? manager->GetSmartDockingManagerIfCreated() : nullptr;
    auto* docking = dynamic_cast<CVaroDockingControlBar*>(GetSingleVisibleBar());
    if (CVaroGlobalUtils::IsCtrlHeld() || !smart || !smart->IsStarted() ||
        smart->GetHighlightedMarker() != VARO_SD_CENTRE || !docking || !docking->CanBeTabbedDocument())
        return FALSE;
    // Over another floating frame or a docked pane the centre joins that one instead.
    const POINT cursor = CVaroGlobalUtils::CursorPos();
    if (manager->FindMiniFrameAtPoint(cursor, this, FALSE) || PaneNear(manager, cursor, docking))
        return FALSE;
    ConvertToTabbedDocument();
    dragFrame.Reset();
    manager->StopSmartDocking();
    return TRUE;
}

BOOL CVaroMiniFrameWnd::ShowsTabPreviewOnFrame(CVaroDockManager* manager, POINT cursor)
{
    CVaroMiniFrameWnd* other = manager->FindMiniFrameAtPoint(cursor, this, FALSE);
    auto* pane = other ? dynamic_cast<CVaroDockingControlBar*>(other->GetSingleVisibleBar()) : nullptr;
    CVaroBaseControlBar* bar = GetControlBar();
    if (!pane || !bar || !pane->CanBeAttached() || !bar->CanBeAttached() || !pane->CanAcceptMiniFrame(this) ||
        !CanJoinMultiMiniFrame(bar) || !SameAlignment(pane, bar))
        return FALSE;
    RECT window, caption;
    other->GetWindowRect(&window);
    other->GetCaptionRect(caption);
    OffsetRect(&caption, window.left, window.top);
    if (!PtInRect(&caption, cursor))
        return FALSE;
    dragFrame.ShowTabPreview(pane);
    return TRUE;
}

BOOL CVaroMiniFrameWnd::ShowsTabPreviewOnPane(CVaroDockManager* manager, POINT cursor)
{
    CVaroBaseControlBar* bar = GetControlBar();
    CVaroDockingControlBar* pane = bar ? PaneNear(manager, cursor, bar) : nullptr;
    if (!pane)
        return FALSE;
    const BOOL attachable = (!pane->IsFloating() || CanJoinMultiMiniFrame(bar)) && pane->CanBeAttached() &&
                            bar->CanBeAttached() && SameAlignment(pane, bar);
    RECT window, top, bottom;
    pane->GetWindowRect(&window);
    pane->GetTabAreas(top, bottom);
    const BOOL onCaption = PtInRect(&window, cursor) && cursor.y < window.top + pane->GetCaptionHeight();
    if (!attachable || !(onCaption || PtInRect(&top, cursor) || PtInRect(&bottom, cursor)))
        return FALSE;
    dragFrame.ShowTabPreview(pane);
    return TRUE;
}

CVaroBaseControlBar* CVaroMiniFrameWnd::DockFrame(BOOL& attached)
{
    attached = FALSE;
    CVaroDockManager* manager = GetDockManager();
    if (!manager)
        return nullptr;
    const DWORD mode = GetDockMode();
    auto* docking = dynamic_cast<CVaroDockingControlBar*>(GetControlBar());
    if ((mode & VARO_DOCK_MODE_IMMEDIATE) && !((mode & VARO_DOCK_MODE_SMART) && SmartDockingRuns())) {
        if (dockingKind == 1 && docking && dockingTarget)
            attached = docking->DockToSiteByMouse(dynamic_cast<CVaroDockBar*>(dockingTarget));
        manager->StopSmartDocking();
        dockingKind = 0;
        return docking;
    }
    if (!(mode & (VARO_DOCK_MODE_OUTLINE | VARO_DOCK_MODE_SMART)))
        return nullptr;
    const RECT outline = dragFrame.GetOutlineRect();
    // The outline goes whatever the bar: a drawn outline left behind would stay on the screen.
    dragFrame.EndDrawDragFrame(TRUE);
    CVaroBaseControlBar* docked = nullptr;
    {
        const BOOL suspended = CVaroDockManager::layoutSuspended;
        CVaroDockManager::layoutSuspended = TRUE;
        docked = DockBarAtCursor(attached);
        CVaroDockManager::layoutSuspended = suspended;
    }
    manager->StopSmartDocking();
    if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(GetDockSite()))
        frame->RecalcLayout(TRUE);
    manager->AdjustDockingLayout();
    if (!IsRectEmpty(&outline) && !attached && (!docked || docked->GetParentMiniFrame() == this)) {
        SetWindowPos(nullptr, outline.left, outline.top, RectWidth(outline), RectHeight(outline),
                     SWP_NOZORDER | SWP_NOCOPYBITS | SWP_NOACTIVATE);
        if (!IsWindowVisible() && GetVisibleBarCount())
            ShowWindow(SW_SHOWNA);
    }
    return docked;
}

BOOL CVaroMiniFrameWnd::DockToTarget(int kind, CVaroBaseControlBar* target)
{
    if (kind == 0)
        return TRUE;
    if (kind == 2 && (!target || !target->CanBeAttached()))
        return TRUE;
    if (target && target->GetParentMiniFrame())
        return TRUE;
    const BOOL wasDragging = dragging;
    if (dragging)
        LeaveDrag();
    dockingKind = kind;
    dockingTarget = target;
    BOOL attached = FALSE;
    CVaroBaseControlBar* docked = DockFrame(attached);
    if (docked) {
        docked->AdjustDockingLayout();
        if (auto* bar = dynamic_cast<CVaroControlBar*>(docked); bar && wasDragging)
            bar->EnterDragMode(FALSE);
    }
    return FALSE;
}

CVaroBaseControlBar* CVaroMiniFrameWnd::DockBarAtCursor(BOOL& attached)
{
    attached = FALSE;
    auto* docking = dynamic_cast<CVaroDockingControlBar*>(GetControlBar());
    if (!docking || !CanDockAtCursor())
        return nullptr;
    if (!docking->IsWindowVisible() && (docking->GetDockMode() & VARO_DOCK_MODE_OUTLINE))
        docking->ShowWindow(SW_SHOWNA);
    return dynamic_cast<CVaroDockingControlBar*>(docking->GetDockTargetAtCursor(attached));
}

BOOL CVaroMiniFrameWnd::CanDockAtCursor() const
{
    if (CVaroGlobalUtils::IsCtrlHeld())
        return FALSE;
    CVaroDockManager* manager = GetDockManager();
    if (!manager)
        return TRUE;
    RECT expected;
    BOOL attach = FALSE;
    CVaroDockingControlBar* target = nullptr;
    manager->CalcExpectedDockedRect(const_cast<CVaroMiniFrameWnd*>(this), CVaroGlobalUtils::CursorPos(), expected, attach, target);
    return !IsRectEmpty(&expected) || attach;
}

void CVaroMiniFrameWnd::DockToRecentSite()
{
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    if (!bar || !(bar->GetEnabledAlignment() & VARO_CBRS_ALIGN_ANY))
        return;
    SaveRecentFloatingRect();
    CVaroDockManager* manager = GetDockManager();
    if (bar->DockToSite(bar->recentDockInfo.recentDockBar, nullptr, 2))
        CVaroGlobalUtils::ForceAdjustLayout(manager);
}

void CVaroMiniFrameWnd::ConvertToTabbedDocument()
{
    if (auto* docking = dynamic_cast<CVaroDockingControlBar*>(GetSingleVisibleBar()))
        docking->ConvertToMDIDocument(TRUE);
    PostMessage(CheckEmptyMessage());
}

void CVaroMiniFrameWnd::OnLButtonDblClk(UINT, CPoint point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    if (!CaptionButtonAt(screen))
        DockToRecentSite();
}

void CVaroMiniFrameWnd::OnMoving(UINT, LPRECT)
{
    Default();
    NotifyFrameOfMove();
}

void CVaroMiniFrameWnd::OnChar(UINT key, UINT, UINT)
{
    if (key != VK_ESCAPE || !dragging) {
        Default();
        return;
    }
    if (GetDockMode() & VARO_DOCK_MODE_OUTLINE) {
        OnCancelMode();
        return;
    }
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    if (bar && (bar->GetEnabledAlignment() & VARO_CBRS_ALIGN_ANY)) {
        bar->recentDockInfo.recentFloatingRect = recentFloatingRect;
        if (!bar->DockToSite(bar->recentDockInfo.recentDockBar, nullptr, 2))
            return;
    }
    Default();
}

void CVaroMiniFrameWnd::OnCancelMode()
{
    if (CancelDrag())
        Default();
}

BOOL CVaroMiniFrameWnd::CancelDrag()
{
    StopCaptionButtonsTracking();
    if (dragging) {
        const DWORD mode = GetDockMode();
        CVaroDockManager* manager = GetDockManager();
        if (mode & VARO_DOCK_MODE_OUTLINE) {
            dragFrame.EndDrawDragFrame(TRUE);
            // A bar just torn off a dock goes back there.
            auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
            if (bar && !IsWindowVisible() && ::GetParent(bar->m_hWnd) == m_hWnd) {
                if (!bar->DockToSite(bar->recentDockInfo.recentDockBar, nullptr, 2))
                    return FALSE;
                bar->ShowBar(TRUE, FALSE, FALSE);
            }
        } else if (SmartDockingRuns()) {
            dragFrame.RemoveTabPreview();
            manager->StopSmartDocking();
        }
        LeaveDrag();
    }
    return TRUE;
}


// --- Tear-off tracking -------------------------------------------------------

namespace {

// The item the popup hangs from, once the popup no longer covers it.
void RepaintTornItem(CVaroPopupMenu& popup)
{
    CVaroToolbarMenuButton* item = popup.parentButton;
    CWnd* bar = item ? item->parentBar : nullptr;
    if (!bar || !bar->m_hWnd)
        return;
    RECT area = item->rect;
    InflateRect(&area, 4, 4);
    bar->RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

} // namespace

BOOL CVaroMiniFrameWnd::TrackTearOff(CVaroPopupMenu* popup)
{
    CVaroBaseControlBar* bar = GetControlBar();
    if (!bar || !bar->m_hWnd || !popup || !popup->m_hWnd || ::GetCapture())
        return FALSE;
    const HWND popupWindow = popup->m_hWnd;
    popup->ShowWindow(SW_HIDE);
    RepaintTornItem(*popup);
    MSG message;
    while (::PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageA(&message);

    // The cursor holds the frame at the middle of its top edge.
    constexpr int below = 5;
    RECT window;
    GetWindowRect(&window);
    const int fromLeft = (window.right - window.left) / 2;
    bar->SetCapture();
    ::SetCursorPos(window.left + fromLeft, window.top + below);
    BOOL keep = FALSE;
    BOOL done = FALSE;
    // Cancelled by the right button: its release is waited for, so that it closes nothing.
    BOOL rightButtonDown = FALSE;
    while (!done && ::GetCapture() == bar->m_hWnd) {
        if (!::GetMessageA(&message, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        switch (message.message) {
        case WM_MOUSEMOVE:
            SetWindowPos(nullptr, message.pt.x - fromLeft, message.pt.y - below, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case WM_LBUTTONUP:
            keep = done = !rightButtonDown;
            break;
        case WM_RBUTTONDOWN:
            rightButtonDown = TRUE;
            break;
        case WM_RBUTTONUP:
            done = rightButtonDown;
            break;
        case WM_KEYDOWN:
            done = message.wParam == VK_ESCAPE;
            break;
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            break;
        default:
            ::DispatchMessageA(&message);
        }
    }
    if (::GetCapture() == bar->m_hWnd)
        ::ReleaseCapture();

    if (::IsWindow(popupWindow)) {
        if (keep) {
            popup->SendMessage(WM_CLOSE);
            if (CFrameWnd* frame = bar->GetDockSiteFrame())
                if (CFrameWnd* top = frame->GetTopLevelFrame())
                    top->SetFocus();
        } else {
            popup->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    if (!keep) {
        RemoveControlBar(bar);
        bar->DestroyWindow();
    }
    return keep;
}
