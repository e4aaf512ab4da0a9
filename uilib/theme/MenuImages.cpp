#include "theme/MenuImages.h"

#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/ToolBarImages.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

namespace {

const COLORREF magenta = RGB(255, 0, 255);
const int stripCount = 6;

COLORREF StateColor(int state)
{
    switch (state) {
    case CVaroMenuImages::Gray: return RGB(0x80, 0x80, 0x80);
    case CVaroMenuImages::LtGray: return RGB(0xC0, 0xC0, 0xC0);
    case CVaroMenuImages::White: return RGB(0xFF, 0xFF, 0xFF);
    case CVaroMenuImages::DkGray: return RGB(0x48, 0x48, 0x48);
    default: return RGB(0, 0, 0);
    }
}

} // namespace

CVaroToolBarImages& CVaroMenuImages::Strip(int state)
{
    // Function-local so that the strips exist whenever the global data,
    // built during static initialisation, asks to release them.
    static CVaroToolBarImages strips[stripCount];
    return strips[state >= 0 && state < stripCount - 1 ? state : stripCount - 1];
}

SIZE CVaroMenuImages::Size()
{
    return Strip(Black).GetImageSize();
}

BOOL CVaroMenuImages::LoadGlyphBitmap(CVaroToolBarImages& strip)
{
    CVaroLocalResource scope;
    strip.SetImageSize({9, 9});
    // The glyphs stay black as drawn, whatever the button text colour: the
    // colour states replace exactly the black pixels.
    strip.SetMapColors(FALSE);
    const UINT id = uiGlobals.CanUseHighColorImages() ? IDB_VARO_MENU_IMAGES_24 : IDB_VARO_MENU_IMAGES_4;
    if (!strip.Load(id))
        return FALSE;
    if (CVaroToolBarImages::IsRTL())
        strip.Mirror();
    if (strip.GetTransparentColor() != magenta) {
        strip.SetTransparentColor(magenta);
        strip.CreateFadedOrDisabledImage(FALSE);
        strip.CreateFadedOrDisabledImage(TRUE);
    }
    return TRUE;
}

void CVaroMenuImages::MakeColoredCopy(int state, COLORREF color)
{
    CVaroToolBarImages& strip = Strip(state);
    strip.Clear();
    Strip(Black).CopyTo(strip);
    if (color != RGB(0, 0, 0))
        strip.ReplaceColor(RGB(0, 0, 0), color);
}

BOOL CVaroMenuImages::Initialize()
{
    // A look made on first use refreshes the system colours, which releases
    // the strips: it must exist before they are checked, or the first draw
    // after a look change would find its strip gone.
    GetVisualManager();
    if (Strip(Black).GetImageWell())
        return TRUE;
    if (!LoadGlyphBitmap(Strip(Black)))
        return FALSE;
    for (int state = Gray; state < stripCount; ++state)
        MakeColoredCopy(state, StateColor(state));
    return TRUE;
}

BOOL CVaroMenuImages::Draw(HDC dc, int glyph, POINT topLeft, int state, SIZE size)
{
    if (!Initialize())
        return FALSE;
    CVaroToolBarImages& strip = Strip(state);
    CVaroDrawState pass;
    if (!strip.PrepareDraw(pass, size.cx, size.cy))
        return FALSE;
    const BOOL drawn = strip.Draw(dc, topLeft.x, topLeft.y, glyph);
    strip.EndDraw(pass);
    return drawn;
}

BOOL CVaroMenuImages::DrawCentered(HDC dc, int glyph, RECT rect, int state, SIZE size)
{
    // The glyph size is known once the strip is loaded.
    if (!Initialize())
        return FALSE;
    const SIZE glyphSize = size.cx == 0 && size.cy == 0 ? Size() : size;
    const int surplusX = (rect.right - rect.left) - glyphSize.cx, surplusY = (rect.bottom - rect.top) - glyphSize.cy;
    const POINT at = {rect.left + surplusX / 2 + surplusX % 2, rect.top + surplusY / 2 + surplusY % 2};
    return Draw(dc, glyph, at, state, size);
}

void CVaroMenuImages::SetColor(int state, COLORREF color)
{
    Initialize();
    CVaroToolBarImages temporary;
    if (!LoadGlyphBitmap(temporary))
        return;
    if (color != static_cast<COLORREF>(-1))
        temporary.ReplaceColor(RGB(0, 0, 0), color);
    CVaroToolBarImages& strip = Strip(state);
    strip.Clear();
    temporary.CopyTo(strip);
}

void CVaroMenuImages::Release()
{
    if (Strip(Black).GetCount() == 0)
        return;
    for (int state = 0; state < stripCount; ++state)
        Strip(state).Clear();
}
