// The optional resize gripper of a popup menu, at its bottom edge (or at its
// top when the menu opened upwards), and the modal loop that drags it.
#include <algorithm>

#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"

void CVaroPopupMenu::EnableResize(int minimumWidth, int minimumHeight)
{
    resizable = minimumWidth != 0 || minimumHeight != 0;
    minResizeWidth = minimumWidth;
    minResizeHeight = resizable ? minimumHeight + GripperHeight(minimumWidth) : minimumHeight;
}

LRESULT CVaroPopupMenu::OnNcHitTest(CPoint point)
{
    if (IsRectEmpty(&gripperRect))
        return Default();
    POINT client = point;
    ScreenToClient(&client);
    const BOOL rightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (minResizeWidth > 0) {
        // A corner gripper answers only on its square at the far end.
        const int side = gripperRect.bottom - gripperRect.top;
        const RECT corner = {gripperRect.right - side, gripperRect.top, gripperRect.right, gripperRect.bottom};
        if (!PtInRect(&corner, client))
            return Default();
        if (gripperAtTop)
            return rightToLeft ? HTTOPLEFT : HTTOPRIGHT;
        return rightToLeft ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    if (!PtInRect(&gripperRect, client))
        return Default();
    return gripperAtTop ? HTTOP : HTBOTTOM;
}

void CVaroPopupMenu::OnNcLButtonDown(UINT hitTest, CPoint)
{
    const BOOL onTop = hitTest >= HTTOP && hitTest <= HTTOPRIGHT;
    const BOOL onBottom = hitTest >= HTBOTTOM && hitTest <= HTBOTTOMRIGHT;
    if ((gripperAtTop && onTop) || (!gripperAtTop && onBottom))
        TrackResize();
    else
        Default();
}

BOOL CVaroPopupMenu::TrackResize()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageA(&message);
    if (::GetCapture() && ::GetCapture() != m_hWnd)
        return FALSE;
    SetCapture();
    RECT window;
    GetWindowRect(&window);
    resizing = TRUE;
    GetMenuBar()->resizing = TRUE;
    const int savedShadow = shadowDepth;
    shadowDepth = 0;
    const BOOL rightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const LONG bottom = window.bottom - savedShadow;
    const RECT work = WorkAreaAt({window.left, bottom - 1});
    // The layout adds the gripper and the tear-off caption to the dragged size.
    const int extras =
        GripperHeight(minResizeWidth) + (IsRectEmpty(&tearOffRect) ? 0 : tearOffRect.bottom - tearOffRect.top);
    BOOL released = FALSE, changed = FALSE;
    const HWND self = m_hWnd;
    while (::GetCapture() == self) {
        if (!GetMessageA(&message, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (message.message == WM_LBUTTONUP) {
            released = TRUE;
            break;
        }
        if (message.message != WM_MOUSEMOVE) {
            DispatchMessageA(&message);
            continue;
        }
        POINT cursor;
        GetCursorPos(&cursor);
        int width = rightToLeft ? window.right - cursor.x : cursor.x - window.left;
        width = minResizeWidth > 0 ? std::max(width, minResizeWidth)
                                   : static_cast<int>(window.right - window.left - savedShadow);
        // Dragged at its top the menu keeps its bottom edge where it was,
        // above its shadow, and its top stays on the work area.
        int height = gripperAtTop ? bottom - cursor.y : cursor.y - window.top;
        height = std::max(height, minResizeHeight);
        if (gripperAtTop)
            height = std::min(height, static_cast<int>(bottom - work.top));
        if (width == draggedSize.cx && height - extras == draggedSize.cy)
            continue;
        draggedSize = {width, height - extras};
        changed = TRUE;
        if (gripperAtTop)
            position.y = bottom - height;
        RecalcLayout();
        GetMenuBar()->AdjustLocations();
        if (listMode && scrollBar.m_hWnd)
            ScrollBy(SB_THUMBTRACK, scrollBar.GetScrollPos());
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    shadowDepth = savedShadow;
    if (released) {
        if (changed) {
            shadowBottom.Reset();
            shadowRight.Reset();
            RecalcLayout();
            AdjustShadowToParent();
            ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    if (::GetCapture() == self)
        ReleaseCapture();
    if (::IsWindow(self)) {
        resizing = FALSE;
        GetMenuBar()->resizing = FALSE;
    }
    return released;
}
