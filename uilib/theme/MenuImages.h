#pragma once
// The library's strip of 9 x 9 menu glyphs (check mark, arrows, caption
// button symbols, pins, chevrons) kept in six colour states.
#include <windows.h>

class CVaroToolBarImages;

class CVaroMenuImages
{
public:
    // Glyph ids, in the order of the glyph bitmap.
    enum Glyph
    {
        ArrowDown, ArrowRight, Check, Minimize, Restore, Close, Maximize, ArrowUp, MoreDown, ArrowLeft,
        CloseSmall, MoreRight, Radio, ArrowDownLarge, ArrowRightLarge, PinHorz, PinVert, ArrowLeftLarge,
        FirstPage, LastPage, ArrowRightTabLarge, ArrowLeftTabLarge, ArrowRightBold, ArrowLeftBold,
        ArrowUpLarge, PageLeft, PageRight, Left, Right, CustomizeArrowDown, CustomizeArrowLeft, MoreRightSmall,
        ArrowsDown, CustomizeMoreDown, CloseBold, ResizeCorner,
        GlyphCount
    };

    // Colour states.
    enum State
    {
        Black = 0, Gray = 1, LtGray = 2, White = 3, DkGray = 4, Custom = 5
    };

    static BOOL Initialize();
    static BOOL Draw(HDC dc, int glyph, POINT topLeft, int state = Black, SIZE size = {0, 0});
    static BOOL DrawCentered(HDC dc, int glyph, RECT rect, int state = Black, SIZE size = {0, 0});
    static void SetColor(int state, COLORREF color);
    static void Release();
    static SIZE Size();

private:
    static CVaroToolBarImages& Strip(int state);
    static BOOL LoadGlyphBitmap(CVaroToolBarImages& strip);
    static void MakeColoredCopy(int state, COLORREF color);
};
