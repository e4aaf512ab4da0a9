#include "ButtonPress.h"

#include <windowsx.h>

bool CButtonPress::Follow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client;
    GetClientRect(window, &client);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!IsWindowEnabled(window))
            return false;
        m_pressed = true;
        SetCapture(window);
        InvalidateRect(window, nullptr, FALSE);
        return false;
    case WM_LBUTTONUP: {
        if (!m_pressed)
            return false;
        m_pressed = false;
        ReleaseCapture();
        InvalidateRect(window, nullptr, FALSE);
        return PtInRect(&client, point) != FALSE;
    }
    case WM_CAPTURECHANGED:
        if (m_pressed) {
            m_pressed = false;
            InvalidateRect(window, nullptr, FALSE);
        }
        return false;
    case WM_MOUSEMOVE: {
        const bool hot = PtInRect(&client, point) != FALSE;
        if (hot != m_hot) {
            m_hot = hot;
            InvalidateRect(window, nullptr, FALSE);
            if (hot) {
                TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
                TrackMouseEvent(&track);
            }
        }
        return false;
    }
    case WM_MOUSELEAVE:
        m_hot = false;
        InvalidateRect(window, nullptr, FALSE);
        return false;
    case WM_GETDLGCODE:
        handled = false;
        return false;
    case WM_KEYUP:
        return (wParam == VK_SPACE || wParam == VK_RETURN) && IsWindowEnabled(window);
    default:
        handled = false;
        return false;
    }
}
