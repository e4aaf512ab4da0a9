#pragma once
// Small rectangle helpers of the layout tree: window rectangles, coordinate
// changes, and the start, end and length of a rectangle along one axis.
#include <windows.h>

#include "classlib/windows/Wnd.h"

namespace layout {

// The window rectangle (screen); empty without a window.
inline RECT WindowRectOf(const CWnd* window)
{
    RECT rect = {};
    if (window && window->m_hWnd)
        ::GetWindowRect(window->m_hWnd, &rect);
    return rect;
}

// Screen to a window's client coordinates.
inline RECT ToClient(const CWnd* window, RECT rect)
{
    if (window && window->m_hWnd)
        ::MapWindowPoints(nullptr, window->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The WS_VISIBLE bit of the window itself (not of its parents).
inline BOOL HasVisibleStyle(const CWnd* window)
{
    return window && window->m_hWnd && (window->GetStyle() & WS_VISIBLE) != 0;
}

inline BOOL IsRightToLeft(const CWnd* window)
{
    return window && window->m_hWnd && (window->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// Along y when vertical (the axis of a node split top and bottom), else along x.
inline LONG& Start(RECT& rect, BOOL vertical)
{
    return vertical ? rect.top : rect.left;
}
inline LONG& End(RECT& rect, BOOL vertical)
{
    return vertical ? rect.bottom : rect.right;
}
inline LONG Start(const RECT& rect, BOOL vertical)
{
    return vertical ? rect.top : rect.left;
}
inline LONG End(const RECT& rect, BOOL vertical)
{
    return vertical ? rect.bottom : rect.right;
}
inline int Length(const RECT& rect, BOOL vertical)
{
    return vertical ? rect.bottom - rect.top : rect.right - rect.left;
}
inline int Length(SIZE size, BOOL vertical)
{
    return vertical ? size.cy : size.cx;
}

} // namespace layout
