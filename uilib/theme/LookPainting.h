#pragma once
// Painting steps shared by the XP, 2003 and VS2005 looks. Each leaves the DC
// as it found it.
#include <windows.h>

#include <string>
#include <vector>

#include "theme/DrawManager.h"
#include "classlib/gdi/GdiHandle.h"
#include "docking/ControlBar.h"
#include "docking/ReBar.h"
#include "theme/PaintHelpers.h"

namespace look {

// Indexes of the look's tasks-pane metrics.
enum TasksPaneMetric
{
    CaptionTextOffsetX = 4,
    CaptionTextOffsetY = 5,
    IconSpacing = 7,
};

inline COLORREF Scale(COLORREF color, int percent) { return CVaroDrawManager::ScaleColorPercent(color, percent); }

inline COLORREF Mix(COLORREF a, COLORREF b, double ratio, int weightA, int weightB)
{
    return CVaroDrawManager::MixColorsHsv(a, b, ratio, weightA, weightB);
}

// A rebar, or a bar that lies in the window of one.
inline bool IsOnRebar(CVaroBaseControlBar* bar)
{
    if (bar->IsKindOf(RUNTIME_CLASS(CVaroReBar)))
        return true;
    char className[64] = {};
    HWND parent = bar->m_hWnd ? GetParent(bar->m_hWnd) : nullptr;
    return parent && GetClassNameA(parent, className, sizeof className) && lstrcmpiA(className, "ReBarWindow32") == 0;
}

// Two-colour gradient: horizontal TRUE puts the start colour at the bottom and
// the finish colour at the top, FALSE puts the start colour at the left.
inline void Gradient(HDC dc, const RECT& rect, COLORREF start, COLORREF finish, BOOL horizontal,
                     int startFlatPercent = 0)
{
    CVaroDrawManager draw(dc);
    draw.FillGradient(rect, start, finish, horizontal, startFlatPercent);
}

// A one-pixel rectangle outline in one colour.
inline void FrameRect1(HDC dc, const RECT& rect, COLORREF color)
{
    Draw3dRect(dc, rect, color, color);
}

// A line drawn with the given pen; the DC's pen is put back.
inline void PenLine(HDC dc, HPEN pen, int x1, int y1, int x2, int y2)
{
    SelectedObject selected(dc, pen);
    Line(dc, x1, y1, x2, y2);
}

// A line with a temporary one-pixel pen of a colour.
inline void ColorLine(HDC dc, COLORREF color, int x1, int y1, int x2, int y2)
{
    PenHandle pen(CreatePen(PS_SOLID, 1, color));
    PenLine(dc, pen, x1, y1, x2, y2);
}

inline void PenPolyline(HDC dc, HPEN pen, const std::vector<POINT>& points)
{
    SelectedObject selected(dc, pen);
    Polyline(dc, points.data(), static_cast<int>(points.size()));
}

inline void ColorPolyline(HDC dc, COLORREF color, const std::vector<POINT>& points)
{
    PenHandle pen(CreatePen(PS_SOLID, 1, color));
    PenPolyline(dc, pen, points);
}

inline void FillColor(HDC dc, const RECT& rect, COLORREF color)
{
    BrushHandle brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush);
}

// Clips the DC to a polygon for one scope and puts the previous clip back.
class PolygonClip
{
public:
    PolygonClip(HDC dc, const std::vector<POINT>& points) : m_dc(dc), m_saved(SaveDC(dc))
    {
        RegionHandle region(CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING));
        ExtSelectClipRgn(dc, region, RGN_AND);
    }
    ~PolygonClip() { RestoreDC(m_dc, m_saved); }
    PolygonClip(const PolygonClip&) = delete;
    PolygonClip& operator=(const PolygonClip&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// White on a colour with any channel at most the limit, else black.
inline COLORREF ContrastText(COLORREF background, int limit = 128)
{
    return GetRValue(background) <= limit || GetGValue(background) <= limit || GetBValue(background) <= limit
               ? RGB(255, 255, 255)
               : RGB(0, 0, 0);
}

inline COLORREF BrushColor(HBRUSH brush)
{
    LOGBRUSH logBrush = {};
    return brush && GetObject(brush, sizeof logBrush, &logBrush) ? logBrush.lbColor : noColor;
}

// Text with a font, colour and transparent background for one call.
inline void DrawTextWith(HDC dc, const std::string& text, RECT rect, UINT format, HFONT font, COLORREF color)
{
    SelectedObject selected(dc, font);
    const COLORREF oldColor = SetTextColor(dc, color);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &rect, format);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
}

// A tasks pane's own value, or the look's metric where the pane has none (-1).
inline int PaneValue(int paneValue, int lookValue) { return paneValue != -1 ? paneValue : lookValue; }

} // namespace look
