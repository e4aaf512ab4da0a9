#include "panes/CellObj.h"

#include <cstdlib>

#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/Palette.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNAMIC(CCellObj, CObject)

namespace {

void Outline(HDC dc, const std::array<POINT, 6>& corners, int width, COLORREF colour)
{
    PenHandle pen(CreatePen(PS_SOLID, width, colour));
    SelectedObject selected(dc, pen);
    std::array<POINT, 7> closed;
    std::copy(corners.begin(), corners.end(), closed.begin());
    closed[6] = corners[0];
    Polyline(dc, closed.data(), static_cast<int>(closed.size()));
}

} // namespace

CCellObj::CCellObj(CPalette* palette, COLORREF given, int centreX, int centreY, int cellSize, int snapDistance)
    : vertices(Hexagon(centreX, centreY, cellSize)), colour(Snap(given, snapDistance)), displayColour(colour),
      x(centreX), y(centreY), size(cellSize)
{
    if (palette && palette->GetSafeHandle() && uiGlobals.bitsPerPixel == 8)
        displayColour = PALETTEINDEX(static_cast<WORD>(palette->GetNearestPaletteIndex(given)));
}

std::array<POINT, 6> CCellObj::Hexagon(int x, int y, int size)
{
    const int h = size / 2;
    const int d = static_cast<int>(size * 0.5773502588272095) / 2;
    return {{{x - h, y - d}, {x, y - h}, {x + h, y - d}, {x + h, y + d}, {x, y + h}, {x - h, y + d}}};
}

BYTE CCellObj::SnapChannel(int value, int n)
{
    if (n == 0)
        return static_cast<BYTE>(value);
    if (value < n)
        return 0;
    if (value > 255 - n)
        return 255;
    if (std::abs(value - 128) < n)
        return 128;
    if (std::abs(value - 192) < n)
        return 192;
    return static_cast<BYTE>(value);
}

COLORREF CCellObj::Snap(COLORREF c, int n)
{
    return RGB(SnapChannel(GetRValue(c), n), SnapChannel(GetGValue(c), n), SnapChannel(GetBValue(c), n));
}

BOOL CCellObj::Contains(POINT point) const
{
    // The corners run clockwise on the screen (y grows downwards): a point
    // inside lies on the same side of every edge.
    for (size_t i = 0; i < vertices.size(); ++i) {
        const POINT a = vertices[i], b = vertices[(i + 1) % vertices.size()];
        const long long cross =
            static_cast<long long>(b.x - a.x) * (point.y - a.y) - static_cast<long long>(b.y - a.y) * (point.x - a.x);
        if (cross < 0)
            return FALSE;
    }
    return TRUE;
}

void CCellObj::Draw(HDC dc) const
{
    BrushHandle brush(CreateSolidBrush(displayColour));
    PenHandle pen(CreatePen(PS_SOLID, 1, displayColour));
    SelectedObject selectedBrush(dc, brush);
    SelectedObject selectedPen(dc, pen);
    Polygon(dc, vertices.data(), static_cast<int>(vertices.size()));
}

void CCellObj::DrawSelection(HDC dc) const
{
    Outline(dc, Hexagon(x, y - 1, size + 2), 2, RGB(255, 255, 255));
    Outline(dc, Hexagon(x, y, size + 2), 1, RGB(0, 0, 0));
    Outline(dc, Hexagon(x, y, size - 1), 1, RGB(0, 0, 0));
}
