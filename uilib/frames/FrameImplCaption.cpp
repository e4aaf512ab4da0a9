// The caption of a frame when the look draws it: the close, maximise and
// minimise buttons, their hit testing and tracking, the window region and
// the non-client sizes. Every step is inert while the look leaves the
// caption to the system.
#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "commandbars/PopupMenu.h"
#include "docking/DockManager.h"
#include "frames/FrameCaptionButton.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

namespace {

BOOL IsMDIChild(HWND window)
{
    return (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

} // namespace

BOOL CVaroFrameImpl::IsOwnerDrawCaption() const
{
    return GetVisualManager()->IsOwnerDrawCaption();
}

RECT CVaroFrameImpl::GetCaptionRect() const
{
    RECT window = {};
    frame->GetWindowRect(&window);
    const BOOL minimized = ::IsIconic(frame->m_hWnd);
    const BOOL plain = minimized || ::IsZoomed(frame->m_hWnd);
    const int borderX = plain ? 0 : GetSystemMetrics(SM_CXFRAME);
    const int borderY = plain ? 0 : GetSystemMetrics(SM_CYFRAME);
    RECT caption = {borderX, borderY, window.right - window.left - borderX,
                    borderY + GetSystemMetrics(SM_CYCAPTION)};
    if (minimized) {
        OffsetRect(&caption, 0, GetSystemMetrics(SM_CYFRAME));
        caption.right -= GetSystemMetrics(SM_CXFRAME);
    }
    return caption;
}

void CVaroFrameImpl::UpdateCaption()
{
    if (!frame->m_hWnd || !IsOwnerDrawCaption())
        return;
    const DWORD style = frame->GetStyle();
    if (captionButtons.empty() && (style & WS_SYSMENU) && ::GetSystemMenu(frame->m_hWnd, FALSE)) {
        captionButtons.push_back(std::make_unique<CVaroFrameCaptionButton>(varoCaptionClose));
        if (style & WS_MAXIMIZEBOX)
            captionButtons.push_back(std::make_unique<CVaroFrameCaptionButton>(varoCaptionMaximize));
        if (style & WS_MINIMIZEBOX)
            captionButtons.push_back(std::make_unique<CVaroFrameCaptionButton>(varoCaptionMinimize));
    }
    const RECT caption = GetCaptionRect();
    SIZE size = GetVisualManager()->GetNcBtnSize(FALSE);
    size.cy = std::min<LONG>(size.cy, caption.bottom - caption.top - 2);
    int right = caption.right;
    const int top = caption.top + (caption.bottom - caption.top - size.cy) / 2;
    for (const auto& button : captionButtons) {
        button->SetRect({right - size.cx, top, right, top + size.cy});
        right -= size.cx;
    }
    frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

CVaroFrameCaptionButton* CVaroFrameImpl::FindCaptionButton(POINT screen) const
{
    RECT window = {};
    frame->GetWindowRect(&window);
    const POINT point = {screen.x - window.left, screen.y - window.top};
    for (const auto& button : captionButtons) {
        const RECT rect = button->GetRect();
        if (PtInRect(&rect, point))
            return button.get();
    }
    return nullptr;
}

UINT CVaroFrameImpl::OnNcHitTest(POINT screen) const
{
    if (!IsOwnerDrawCaption())
        return 0;
    if (const CVaroFrameCaptionButton* button = FindCaptionButton(screen))
        return static_cast<UINT>(button->GetHitCode());
    RECT window = {};
    frame->GetWindowRect(&window);
    const POINT point = {screen.x - window.left, screen.y - window.top};
    if (const UINT edge = SizingEdgeAt(point, {window.right - window.left, window.bottom - window.top}))
        return edge;
    const RECT caption = GetCaptionRect();
    if (!PtInRect(&caption, point))
        return 0;
    const int iconWidth = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CXFRAME);
    return point.x < caption.left + iconWidth ? HTSYSMENU : HTCAPTION;
}

// A main frame whose caption the look draws has lost WS_BORDER, and without
// it the system no longer finds the sizing border of WS_THICKFRAME: the
// edges and corners are told here so that the frame can still be sized.
UINT CVaroFrameImpl::SizingEdgeAt(POINT point, SIZE window) const
{
    if (!(frame->GetStyle() & WS_THICKFRAME) || ::IsZoomed(frame->m_hWnd) || ::IsIconic(frame->m_hWnd) ||
        IsMDIChild(frame->m_hWnd))
        return 0;
    const int borderX = GetSystemMetrics(SM_CXFRAME);
    const int borderY = GetSystemMetrics(SM_CYFRAME);
    // Along an edge, the stretch next to a corner sizes both ways, as the system's border does.
    const int corner = GetSystemMetrics(SM_CYCAPTION) + borderY;
    const BOOL left = point.x < borderX;
    const BOOL right = point.x >= window.cx - borderX;
    const BOOL top = point.y < borderY;
    const BOOL bottom = point.y >= window.cy - borderY;
    if (!left && !right && !top && !bottom)
        return 0;
    const BOOL nearLeft = point.x < corner;
    const BOOL nearRight = point.x >= window.cx - corner;
    const BOOL nearTop = point.y < corner;
    const BOOL nearBottom = point.y >= window.cy - corner;
    if ((top && nearLeft) || (left && nearTop))
        return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop))
        return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom))
        return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom))
        return HTBOTTOMRIGHT;
    if (left)
        return HTLEFT;
    if (right)
        return HTRIGHT;
    return top ? HTTOP : HTBOTTOM;
}

void CVaroFrameImpl::RedrawCaptionButton(CVaroFrameCaptionButton* button)
{
    if (!button || !frame->m_hWnd)
        return;
    captionRepaint = button->GetRect();
    frame->SendMessage(WM_NCPAINT);
    captionRepaint = {};
    frame->UpdateWindow();
}

void CVaroFrameImpl::OnTrackCaption(POINT screen)
{
    if (!IsOwnerDrawCaption() || pressedCaption != 0 || CVaroPopupMenu::GetActivePopup())
        return;
    CVaroFrameCaptionButton* under = FindCaptionButton(screen);
    if (under && !under->enabled)
        under = nullptr;
    const int hit = under ? under->GetHitCode() : 0;
    if (hit == highlightedCaption)
        return;
    CVaroFrameCaptionButton* old = nullptr;
    for (const auto& button : captionButtons)
        if (button->GetHitCode() == highlightedCaption)
            old = button.get();
    highlightedCaption = hit;
    if (old) {
        old->highlighted = FALSE;
        RedrawCaptionButton(old);
    }
    if (under) {
        under->highlighted = TRUE;
        RedrawCaptionButton(under);
        frame->SetCapture();
    } else if (::GetCapture() == frame->m_hWnd) {
        ::ReleaseCapture();
    }
}

void CVaroFrameImpl::StopCaptionButtonsTracking()
{
    for (const auto& button : captionButtons) {
        if (button->highlighted || button->pushed) {
            button->Release();
            RedrawCaptionButton(button.get());
        }
    }
    highlightedCaption = pressedCaption = 0;
    if (::GetCapture() == frame->m_hWnd)
        ::ReleaseCapture();
}

BOOL CVaroFrameImpl::OnLButtonDown(POINT)
{
    if (!IsOwnerDrawCaption() || highlightedCaption == 0)
        return FALSE;
    pressedCaption = highlightedCaption;
    for (const auto& button : captionButtons)
        if (button->GetHitCode() == pressedCaption) {
            button->pushed = TRUE;
            RedrawCaptionButton(button.get());
        }
    return TRUE;
}

BOOL CVaroFrameImpl::OnLButtonUp(POINT screen)
{
    if (!IsOwnerDrawCaption() || pressedCaption == 0)
        return FALSE;
    const CVaroFrameCaptionButton* under = FindCaptionButton(screen);
    const int pressed = pressedCaption;
    StopCaptionButtonsTracking();
    if (!under || under->GetHitCode() != pressed)
        return TRUE;
    UINT command = 0;
    switch (pressed) {
    case varoCaptionClose:
        command = SC_CLOSE;
        break;
    case varoCaptionMaximize:
        command = ::IsZoomed(frame->m_hWnd) ? SC_RESTORE : SC_MAXIMIZE;
        break;
    case varoCaptionMinimize:
        command = ::IsIconic(frame->m_hWnd) ? SC_RESTORE : SC_MINIMIZE;
        break;
    default:
        return TRUE;
    }
    frame->PostMessage(WM_SYSCOMMAND, command);
    return TRUE;
}

BOOL CVaroFrameImpl::OnNcPaint()
{
    if (!IsOwnerDrawCaption())
        return FALSE;
    std::vector<CVaroCaptionButton*> buttons;
    for (const auto& button : captionButtons)
        buttons.push_back(button.get());
    return GetVisualManager()->OnNcPaint(frame->m_hWnd, buttons, captionRepaint);
}

BOOL CVaroFrameImpl::OnNcCalcSize(NCCALCSIZE_PARAMS* params)
{
    if (!IsOwnerDrawCaption() || !params)
        return FALSE;
    params->rgrc[0].top += GetSystemMetrics(SM_CYCAPTION);
    return ::IsZoomed(frame->m_hWnd);
}

BOOL CVaroFrameImpl::OnNcActivate(BOOL active)
{
    // A hidden frame is left alone; a shown one inside a hidden frame is not:
    // the documents a program opens before it shows its main frame change
    // activation unseen, and must not all show as active once they appear.
    if (!(frame->GetStyle() & WS_VISIBLE))
        return FALSE;
    const BOOL handled = GetVisualManager()->OnNcActivate(frame->m_hWnd, active);
    if (IsOwnerDrawCaption())
        frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_NOCHILDREN | RDW_INVALIDATE);
    return handled && !uiGlobals.IsDwmCompositionEnabled();
}

void CVaroFrameImpl::OnActivateApp(BOOL active)
{
    GetVisualManager()->OnActivateApp(frame->m_hWnd, active);
}

void CVaroFrameImpl::OnWindowPosChanging(const WINDOWPOS* position)
{
    if (!position || !IsOwnerDrawCaption())
        return;
    if (!(position->flags & SWP_NOSIZE)) {
        SetWindowRegion({position->cx, position->cy});
    } else if (position->flags & SWP_FRAMECHANGED) {
        // A document going into a tab or out of it changes its frame, not its size.
        RECT window = {};
        frame->GetWindowRect(&window);
        SetWindowRegion({window.right - window.left, window.bottom - window.top});
    }
}

void CVaroFrameImpl::SetWindowRegion(SIZE size)
{
    // Setting a region repositions the frame, its frame changed, at the size
    // it has before the move that is under way: that inner pass must not give
    // it a region of the old size, which would cut off the new part of its
    // border (no sizing from there) until the next move.
    if (settingRegion)
        return;
    settingRegion = TRUE;
    // Only a window with a frame has the look's rounded corners. A document
    // shown in a tab has none, and corners cut off it would let the area
    // behind show over its content.
    if (!(frame->GetStyle() & (WS_DLGFRAME | WS_THICKFRAME))) {
        if (windowRegion)
            frame->SetWindowRgn(nullptr, TRUE);
        windowRegion = FALSE;
    } else {
        windowRegion = GetVisualManager()->OnSetWindowRegion(frame, size);
    }
    settingRegion = FALSE;
}

void CVaroFrameImpl::OnChangeVisualManager()
{
    if (!frame->m_hWnd)
        return;
    const BOOL child = IsMDIChild(frame->m_hWnd);
    const DWORD style = frame->GetStyle();
    RECT window = {};
    frame->GetWindowRect(&window);
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    if (IsOwnerDrawCaption()) {
        if (!child && (style & WS_BORDER) && createdWithBorder)
            frame->ModifyStyle(WS_BORDER, 0);
        SetWindowRegion(size);
    } else {
        if (!child && !(style & WS_BORDER) && createdWithBorder)
            frame->ModifyStyle(0, WS_BORDER);
        frame->SetWindowRgn(nullptr, TRUE);
        windowRegion = FALSE;
        // A pixel more and back: the system lays out the non-client area anew.
        constexpr UINT flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE;
        frame->SetWindowPos(nullptr, 0, 0, size.cx + 1, size.cy + 1, flags);
        frame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, flags);
    }
    if (!child && ::IsZoomed(frame->m_hWnd)) {
        frame->ShowWindow(SW_MINIMIZE);
        frame->ShowWindow(SW_MAXIMIZE);
    }
    UpdateCaption();
}

void CVaroFrameImpl::OnGetMinMaxInfo(MINMAXINFO* info) const
{
    if (!info || !frame->m_hWnd || (frame->GetStyle() & WS_BORDER) || !IsOwnerDrawCaption())
        return;
    RECT primary = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &primary, 0);
    RECT window = {};
    frame->GetWindowRect(&window);
    const POINT centre = {(window.left + window.right) / 2, (window.top + window.bottom) / 2};
    MONITORINFO monitor = {sizeof monitor};
    RECT work = primary;
    if (GetMonitorInfoA(MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    info->ptMaxPosition = {primary.left, primary.top};
    info->ptMaxSize = {work.right - work.left, work.bottom - work.top};
    // An auto-hide taskbar shows again when the mouse reaches its edge.
    const int edges = uiGlobals.autoHideTaskbarEdges;
    if (edges & 1) {
        info->ptMaxPosition.x += 2;
        info->ptMaxSize.x -= 2;
    } else if (edges & 2) {
        info->ptMaxSize.x -= 2;
    } else if (edges & 4) {
        info->ptMaxPosition.y += 2;
        info->ptMaxSize.y -= 2;
    } else if (edges & 8) {
        info->ptMaxSize.y -= 2;
    }
}
