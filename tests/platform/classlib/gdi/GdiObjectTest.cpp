// Ownership of GDI handles, FromHandle wrappers, regions, palettes and fonts.
#include <gtest/gtest.h>

#include "classlib/core/Exceptions.h"
#include "classlib/gdi/Gdi.h"
#include "classlib/gdi/HandleMap.h"

namespace {

TEST(CGdiObject, OwnsItsHandleUntilDetached)
{
    HGDIOBJ deleted;
    {
        CBrush brush(RGB(1, 2, 3));
        deleted = brush.m_hObject;
        ASSERT_NE(deleted, nullptr);
    }
    EXPECT_EQ(GetObjectType(deleted), 0u);

    HGDIOBJ kept;
    {
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        kept = pen.Detach();
    }
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_PEN));
    DeleteObject(kept);
}

TEST(CGdiObject, FromHandleFindsTheOwnerOrMakesATemporaryOfTheRightKind)
{
    CPen owner(PS_SOLID, 1, RGB(0, 0, 0));
    EXPECT_EQ(CGdiObject::FromHandle(owner.m_hObject), &owner);

    struct Case
    {
        HGDIOBJ handle;
        CRuntimeClass* kind;
    };
    const Case cases[] = {
        {GetStockObject(BLACK_PEN), RUNTIME_CLASS(CPen)},
        {GetStockObject(GRAY_BRUSH), RUNTIME_CLASS(CBrush)},
        {GetStockObject(DEFAULT_GUI_FONT), RUNTIME_CLASS(CFont)},
        {GetStockObject(DEFAULT_PALETTE), RUNTIME_CLASS(CPalette)},
    };
    for (const Case& c : cases) {
        CGdiObject* temporary = CGdiObject::FromHandle(c.handle);
        ASSERT_NE(temporary, nullptr);
        EXPECT_TRUE(temporary->IsKindOf(c.kind)) << c.kind->m_lpszClassName;
        EXPECT_EQ(CGdiObject::FromHandle(c.handle), temporary); // one wrapper per handle
    }

    // Idle clean-up deletes the wrappers, never the handles they wrap.
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    CRgn* wrapper = CRgn::FromHandle(region);
    EXPECT_TRUE(wrapper->IsKindOf(RUNTIME_CLASS(CRgn)));
    AfxDeleteTempGdiMaps();
    EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
    EXPECT_EQ(CGdiObject::FromHandle(owner.m_hObject), &owner);
    DeleteObject(region);
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
}

TEST(CGdiObject, FailedCreationReportsOrThrows)
{
    CBrush brush;
    EXPECT_FALSE(brush.CreatePatternBrush(nullptr));
    EXPECT_EQ(brush.m_hObject, nullptr);
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBitmap(54321));

    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 1, 1));
    EXPECT_FALSE(region.Attach(GetStockObject(BLACK_PEN))); // already holds a handle

    bool thrown = false;
    try {
        CBrush fromNothing(&bitmap);
    } catch (CResourceException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(CRgn, CombinesOffsetsAndHitTests)
{
    CRgn left, right, both;
    left.CreateRectRgn(0, 0, 10, 10);
    right.CreateRectRgn(5, 0, 20, 10);
    both.CreateRectRgn(0, 0, 0, 0);

    EXPECT_EQ(both.CombineRgn(&left, &right, RGN_AND), SIMPLEREGION);
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 0, 10, 10));
    EXPECT_EQ(both.CombineRgn(&left, &right, RGN_XOR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(2, 2));
    EXPECT_FALSE(both.PtInRegion(7, 2));

    both.OffsetRgn(100, 0);
    EXPECT_TRUE(both.PtInRegion(102, 2));

    CRgn rounded;
    rounded.CreateRoundRectRgn(0, 0, 40, 40, 20, 20);
    EXPECT_FALSE(rounded.PtInRegion(0, 0));
    EXPECT_TRUE(rounded.PtInRegion(20, 20));
    CRgn copy;
    copy.CreateRectRgn(0, 0, 0, 0);
    copy.CopyRgn(&rounded);
    EXPECT_TRUE(copy.EqualRgn(&rounded));
}

TEST(CPalette, ReportsEntriesAndNearestIndex)
{
    struct
    {
        LOGPALETTE header;
        PALETTEENTRY more[3];
    } data = {};
    data.header.palVersion = 0x300;
    data.header.palNumEntries = 4;
    PALETTEENTRY* entries = data.header.palPalEntry;
    entries[0] = {0, 0, 0, 0};
    entries[1] = {255, 0, 0, 0};
    entries[2] = {0, 255, 0, 0};
    entries[3] = {0, 0, 255, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&data.header));

    EXPECT_EQ(palette.GetEntryCount(), 4);
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(10, 240, 5)), 2u);
    PALETTEENTRY read[2] = {};
    EXPECT_EQ(palette.GetPaletteEntries(2, 2, read), 2u);
    EXPECT_EQ(read[1].peBlue, 255);
}

TEST(CFont, PointFontsScaleWithTheScreenResolution)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Tahoma"));
    LOGFONTA logFont = {};
    ASSERT_NE(font.GetLogFont(&logFont), 0);

    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(logFont.lfHeight, -MulDiv(dpi, 120, 720));
    EXPECT_STREQ(logFont.lfFaceName, "Tahoma");
}

TEST(CBitmap, ReportsItsSize)
{
    CDC screen;
    screen.Attach(GetDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 13, 7));
    ReleaseDC(nullptr, screen.Detach());

    BITMAP info = {};
    ASSERT_NE(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 13);
    EXPECT_EQ(info.bmHeight, 7);
}

} // namespace
