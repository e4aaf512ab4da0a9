#pragma once
// Small GDI painting steps shared by the looks. Each leaves the DC as it found it.
#include <windows.h>

#include "classlib/gdi/GdiHandle.h"

// A colour left unset: the look or the caller picks one.
constexpr COLORREF noColor = static_cast<COLORREF>(-1);

inline int RectWidth(const RECT& rect) { return rect.right - rect.left; }
inline int RectHeight(const RECT& rect) { return rect.bottom - rect.top; }
inline bool RectIsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }
inline RECT Inflated(RECT rect, int dx, int dy)
{
    InflateRect(&rect, dx, dy);
    return rect;
}

inline void FillSolidRect(HDC dc, const RECT& rect, COLORREF color)
{
    const COLORREF old = SetBkColor(dc, color);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

inline void FillSolidRect(HDC dc, int x, int y, int cx, int cy, COLORREF color)
{
    FillSolidRect(dc, RECT{x, y, x + cx, y + cy}, color);
}

// A one-pixel frame: light on the top and left, dark on the bottom and right.
inline void Draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    const int x = rect.left, y = rect.top, cx = RectWidth(rect), cy = RectHeight(rect);
    FillSolidRect(dc, x, y, cx - 1, 1, topLeft);
    FillSolidRect(dc, x, y, 1, cy - 1, topLeft);
    FillSolidRect(dc, x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(dc, x, y + cy - 1, cx, 1, bottomRight);
}

inline void FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush)
{
    FillRect(dc, &rect, brush);
}

inline void FrameWithColor(HDC dc, const RECT& rect, COLORREF color)
{
    BrushHandle brush(CreateSolidBrush(color));
    FrameRect(dc, &rect, brush);
}

inline void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}
