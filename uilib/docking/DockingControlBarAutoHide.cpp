// A docking pane in auto-hide mode: it leaves its place for a button on a
// strip along the frame edge, slides out over the frame from there and
// slides back when the mouse and the focus have left it.
#include "docking/DockingControlBar.h"

#include <algorithm>

#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/PopupMenu.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideDockBar.h"
#include "docking/AutoHideToolBar.h"
#include "docking/DockManager.h"
#include "docking/Slider.h"
#include "theme/GlobalData.h"

namespace {

// The rectangle of a window in the coordinates of another.
RECT RectIn(HWND window, HWND coordinates)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, coordinates, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void MoveTo(HWND window, HWND coordinates, const RECT& rect)
{
    POINT topLeft = {rect.left, rect.top};
    ::MapWindowPoints(coordinates, ::GetParent(window), &topLeft, 1);
    ::SetWindowPos(window, nullptr, topLeft.x, topLeft.y, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL IsRightToLeft(HWND frame)
{
    return (::GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

} // namespace

BOOL CVaroDockingControlBar::CanAutoHide() const
{
    if (!(GetControlBarStyle() & VARO_CBRS_CAN_AUTOHIDE))
        return FALSE;
    CVaroDockManager* manager = GetDockManager();
    CVaroSlider* slider = GetDefaultSlider();
    return manager && slider && (manager->GetEnabledAutoHideAlignment() & slider->GetCurrentAlignment()) != 0;
}

void CVaroDockingControlBar::ToggleAutoHide()
{
    if (CVaroSlider* slider = GetDefaultSlider(); slider && CanAutoHide())
        SetAutoHideMode(!autoHideMode, slider->GetCurrentAlignment(), nullptr, TRUE);
}

CVaroAutoHideToolBar* CVaroDockingControlBar::SetAutoHideMode(BOOL mode, DWORD side, CVaroAutoHideToolBar* strip,
                                                              BOOL useTimer)
{
    if (mode == autoHideMode)
        return strip;
    if (!mode) {
        if (CVaroAutoHideDockBar* dockBar = autoHideStrip ? autoHideStrip->GetAutoHideDockBar() : nullptr)
            dockBar->UnSetAutoHideModeForGroup(autoHideStrip);
        else
            RestoreFromAutoHide(nullptr);
        return strip;
    }
    CFrameWnd* frame = GetDockSiteFrame();
    CVaroDockManager* manager = GetDockManager();
    if (!frame || !manager)
        return nullptr;
    autoHideMode = TRUE;
    const RECT before = RectIn(m_hWnd, frame->m_hWnd);
    StoreRecentDockInfo();
    Undock(FALSE);
    CVaroSlider* slider = CreateDefaultSlider(side, frame);
    if (!slider) {
        autoHideMode = FALSE;
        AttachToSite(nullptr, nullptr, 2);
        return nullptr;
    }
    slider->SetAutoHideMode(TRUE);
    slider->AddControlBar(this);
    SetDefaultSlider(slider->m_hWnd);
    slider->SetAlignment(side);
    SetAlignment(side);
    // The full size the pane slides out with.
    rememberedRect = before;
    CVaroAutoHideToolBar* answer = manager->AutoHideBar(this, strip);
    if (!answer) {
        // Without a strip the pane stays docked.
        autoHideMode = FALSE;
        ClearDefaultSlider();
        AttachToSite(nullptr, nullptr, 2);
        return nullptr;
    }
    if (IsWindowVisible()) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        slider->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        frame->RedrawWindow(&before, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    } else {
        ShowWindow(SW_SHOW);
    }
    if (useTimer) {
        checkTimer = SetTimer(VARO_TIMER_AUTOHIDE_CHECK, autoHideCheckPeriod, nullptr);
        Slide(FALSE, TRUE);
        frame->SetFocus();
    } else {
        Slide(FALSE, FALSE);
    }
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_FRAMECHANGED);
    return answer;
}

void CVaroDockingControlBar::RestoreFromAutoHide(CVaroDockingControlBar* target)
{
    autoHideMode = FALSE;
    KillTimer(VARO_TIMER_SLIDE_OUT);
    KillTimer(VARO_TIMER_SLIDE_IN);
    KillTimer(VARO_TIMER_AUTOHIDE_CHECK);
    checkTimer = slideTimer = 0;
    sliding = FALSE;
    CVaroAutoHideToolBar* strip = autoHideStrip;
    const BOOL active = strip ? strip->IsActive() : TRUE;
    autoHideStrip = nullptr;
    autoHideButton = nullptr;
    if (strip)
        strip->RemoveAutoHideWindow(this);
    if (CVaroDockManager* manager = GetDockManager(); manager && GetDefaultSlider())
        manager->RemoveAutoHideSlider(GetDefaultSlider());
    ClearDefaultSlider();
    // The pane comes back at the size it slid out with.
    SetWindowPos(nullptr, 0, 0, rememberedRect.right - rememberedRect.left, rememberedRect.bottom - rememberedRect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (target)
        AttachToTabbedBar(target, 3, active, nullptr);
    else if (!AttachToSite(nullptr, nullptr, 2))
        return;
    ShowBar(TRUE, FALSE, active);
    AdjustDockingLayout();
}

void CVaroDockingControlBar::SetAutoHideButton(CVaroAutoHideToolBar* strip, CVaroAutoHideButton* button)
{
    autoHideStrip = strip;
    autoHideButton = button;
}

void CVaroDockingControlBar::Slide(BOOL show, BOOL animate)
{
    if (!autoHideMode)
        return;
    KillTimer(VARO_TIMER_SLIDE_OUT);
    KillTimer(VARO_TIMER_SLIDE_IN);
    checkTimer = slideTimer = 0;
    CFrameWnd* frame = GetDockSiteFrame();
    CVaroSlider* slider = GetDefaultSlider();
    CVaroDockManager* manager = GetDockManager();
    if (!frame || !slider || !manager)
        return;
    const BOOL acrossY = (GetCurrentAlignment() & VARO_CBRS_ORIENT_HORZ) != 0;
    const RECT window = RectIn(m_hWnd, frame->m_hWnd);
    const int extent = acrossY ? window.bottom - window.top : window.right - window.left;
    if (!animate || uiGlobals.isRemoteSession)
        slideStepSize = extent;
    if (!animate) {
        rememberedRect = window;
        SlideStep(FALSE);
        ShowWindow(SW_HIDE);
        slider->ShowWindow(SW_HIDE);
        return;
    }
    if (show) {
        manager->HideAutoHideBars(this, TRUE);
        manager->AlignAutoHideBar(slider, FALSE);
        ShowWindow(SW_SHOWNOACTIVATE);
        slider->ShowWindow(SW_SHOWNOACTIVATE);
    }
    slider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    manager->BringBarsToTop(GetCurrentAlignment(), FALSE);
    slideTimer = SetTimer(show ? VARO_TIMER_SLIDE_IN : VARO_TIMER_SLIDE_OUT, slideStepPeriod, nullptr);
    if (!uiGlobals.isRemoteSession)
        slideStepSize = std::max(1, extent / slideSteps);
    sliding = TRUE;
    slideStepCount = 0;
}

void CVaroDockingControlBar::SlideStep(BOOL showing)
{
    CVaroSlider* slider = GetDefaultSlider();
    CFrameWnd* frame = GetDockSiteFrame();
    if ((!autoHideMode && !slider) || !frame)
        return;
    ++slideStepCount;
    const HWND coordinates = frame->m_hWnd;
    RECT pane = RectIn(m_hWnd, coordinates);
    RECT sliderRect = slider ? RectIn(slider->m_hWnd, coordinates) : RECT{};
    const RECT strip = autoHideStrip ? RectIn(autoHideStrip->m_hWnd, coordinates) : pane;
    const int step = showing ? slideStepSize : -slideStepSize;
    int dx = 0, dy = 0;
    switch (GetCurrentAlignment()) {
    case VARO_CBRS_ALIGN_LEFT:
        dx = IsRightToLeft(coordinates) ? -step : step;
        break;
    case VARO_CBRS_ALIGN_RIGHT:
        dx = -step;
        break;
    case VARO_CBRS_ALIGN_TOP:
        dy = step;
        break;
    default:
        dy = -step;
        break;
    }
    OffsetRect(&pane, dx, dy);
    OffsetRect(&sliderRect, dx, dy);
    if (showing) {
        // The pane stops with its inner edge at the strip's edge.
        int back = 0;
        BOOL vertical = FALSE;
        switch (GetCurrentAlignment()) {
        case VARO_CBRS_ALIGN_LEFT:
            back = IsRightToLeft(coordinates) ? std::max<LONG>(0, strip.left - pane.right)
                                              : std::min<LONG>(0, strip.right - pane.left);
            break;
        case VARO_CBRS_ALIGN_RIGHT:
            back = std::max<LONG>(0, strip.left - pane.right);
            break;
        case VARO_CBRS_ALIGN_TOP:
            back = std::min<LONG>(0, strip.bottom - pane.top);
            vertical = TRUE;
            break;
        default:
            back = std::max<LONG>(0, strip.top - pane.bottom);
            vertical = TRUE;
            break;
        }
        OffsetRect(&pane, vertical ? 0 : back, vertical ? back : 0);
        OffsetRect(&sliderRect, vertical ? 0 : back, vertical ? back : 0);
    }
    MoveTo(m_hWnd, coordinates, pane);
    if (slider)
        MoveTo(slider->m_hWnd, coordinates, sliderRect);
}

BOOL CVaroDockingControlBar::IsSlideComplete(BOOL showing) const
{
    CFrameWnd* frame = GetDockSiteFrame();
    if (!autoHideMode || !autoHideStrip || !frame)
        return TRUE;
    const RECT pane = RectIn(m_hWnd, frame->m_hWnd);
    const RECT strip = RectIn(autoHideStrip->m_hWnd, frame->m_hWnd);
    DWORD side = GetCurrentAlignment();
    if (IsRightToLeft(frame->m_hWnd) && (side & (VARO_CBRS_ALIGN_LEFT | VARO_CBRS_ALIGN_RIGHT)))
        side ^= VARO_CBRS_ALIGN_LEFT | VARO_CBRS_ALIGN_RIGHT;
    switch (side) {
    case VARO_CBRS_ALIGN_LEFT:
        return showing ? pane.left >= strip.right : strip.right >= pane.right;
    case VARO_CBRS_ALIGN_RIGHT:
        return showing ? strip.left >= pane.right : pane.left >= strip.left;
    case VARO_CBRS_ALIGN_TOP:
        return showing ? pane.top >= strip.bottom : strip.bottom >= pane.bottom;
    default:
        return showing ? strip.top >= pane.bottom : pane.top >= strip.top;
    }
}

BOOL CVaroDockingControlBar::IsReadyToHide()
{
    const HWND focus = ::GetFocus();
    if (focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus)))
        return FALSE;
    CVaroSlider* slider = GetDefaultSlider();
    if (sliderDragging || !autoHideMode || CVaroPopupMenu::GetActivePopup())
        return FALSE;
    if (captionToolTip && captionToolTip->m_hWnd && captionToolTip->IsWindowVisible())
        return FALSE;
    POINT cursor;
    GetCursorPos(&cursor);
    RECT area;
    GetWindowRect(&area);
    if (slider) {
        RECT sliderRect;
        slider->GetWindowRect(&sliderRect);
        UnionRect(&area, &area, &sliderRect);
    }
    if (PtInRect(&area, cursor))
        return FALSE;
    for (HWND under = ::WindowFromPoint(cursor); under; under = ::GetParent(under))
        if (under == m_hWnd || (slider && under == slider->m_hWnd))
            return FALSE;
    if (autoHideButton && autoHideStrip) {
        RECT button = autoHideButton->GetRect();
        autoHideStrip->ClientToScreen(&button);
        if (PtInRect(&button, cursor))
            return FALSE;
    }
    Slide(FALSE, TRUE);
    return TRUE;
}

void CVaroDockingControlBar::OnTimer(UINT_PTR id)
{
    if (id == VARO_TIMER_SLIDE_OUT || id == VARO_TIMER_SLIDE_IN) {
        const BOOL showing = id == VARO_TIMER_SLIDE_IN;
        slidingOut = !showing;
        SlideStep(showing);
        if (!IsSlideComplete(showing))
            return;
        KillTimer(id);
        sliding = FALSE;
        slideTimer = 0;
        slideStepCount = 0;
        CVaroSlider* slider = GetDefaultSlider();
        if (showing) {
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            if (slider)
                slider->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            checkTimer = SetTimer(VARO_TIMER_AUTOHIDE_CHECK, autoHideCheckPeriod, nullptr);
        } else {
            ShowWindow(SW_HIDE);
            if (slider)
                slider->ShowWindow(SW_HIDE);
        }
        return;
    }
    if (id == VARO_TIMER_AUTOHIDE_CHECK) {
        if (IsReadyToHide()) {
            KillTimer(VARO_TIMER_AUTOHIDE_CHECK);
            checkTimer = 0;
        }
        return;
    }
    Default();
}
