#pragma once
// One hexagonal cell of the colour picker's hexagon forms: its six corners,
// the colour it stands for (snapped to the nearest "round" channel values)
// and the colour it is painted in.
#include <windows.h>

#include <array>

#include "classlib/core/Object.h"

class CPalette;

class CCellObj : public CObject
{
    DECLARE_DYNAMIC(CCellObj)
public:
    // A cell of the given width and height centred on (x, y). The snap
    // distance pulls each channel to 0, 128, 192 or 255 when it lies closer
    // than that (0: no snapping). With a palette on an 8-bit display the cell
    // paints in the palette entry nearest to the unsnapped colour.
    CCellObj(CPalette* palette, COLORREF colour, int x, int y, int size, int snapDistance);

    static std::array<POINT, 6> Hexagon(int x, int y, int size);
    static BYTE SnapChannel(int value, int snapDistance);
    static COLORREF Snap(COLORREF colour, int snapDistance);

    // Corners included.
    BOOL Contains(POINT point) const;
    void Draw(HDC dc) const;
    // The frame around the chosen cell (white outside, black inside).
    void DrawSelection(HDC dc) const;

    std::array<POINT, 6> vertices = {};
    COLORREF colour = 0;
    COLORREF displayColour = 0;
    int x = 0, y = 0, size = 0;
};
