#include <gtest/gtest.h>

#include "ThemeTestSupport.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

namespace {

using testing_support::DibSurface;
using theme_testing::InjectedSystem;

const COLORREF menuWhite = RGB(255, 255, 255);

// Glyph 5 (close) has black pixels at (1, 1) and (2, 1) and none in its first row.
TEST(MenuImages, DrawCentredPutsTheOddSurplusPixelBeforeTheGlyph)
{
    InjectedSystem system;
    DibSurface surface(40, 20);
    surface.Fill(menuWhite);
    ASSERT_TRUE(CVaroMenuImages::DrawCentered(surface.Dc(), CVaroMenuImages::Close, {0, 0, 12, 12}));
    ASSERT_TRUE(CVaroMenuImages::DrawCentered(surface.Dc(), CVaroMenuImages::Close, {20, 0, 33, 13}));
    EXPECT_EQ(CVaroMenuImages::Size().cx, 9);
    for (int left : {0, 20}) {
        EXPECT_EQ(surface.Pixel(left + 3, 3), RGB(0, 0, 0)) << left;
        EXPECT_EQ(surface.Pixel(left + 2, 2), menuWhite) << left;
    }
    EXPECT_EQ(theme_testing::CountPixels(surface, {0, 0, 40, 20}, RGB(255, 0, 255)), 0);
}

// The look is made again on first use after a change of look; making it
// refreshes the colours, which must not take the strip from under the draw.
TEST(MenuImages, FirstDrawAfterALookChangeDrawsTheGlyph)
{
    InjectedSystem system;
    ASSERT_TRUE(CVaroMenuImages::Initialize());
    DestroyVisualManager(FALSE);
    DibSurface surface(9, 9);
    surface.Fill(menuWhite);
    ASSERT_TRUE(CVaroMenuImages::Draw(surface.Dc(), CVaroMenuImages::Close, {0, 0}));
    EXPECT_EQ(surface.Pixel(1, 1), RGB(0, 0, 0));
}

TEST(MenuImages, ColourStates)
{
    InjectedSystem system;
    struct Case
    {
        int state;
        COLORREF color;
    } cases[] = {{0, RGB(0, 0, 0)},          {1, RGB(0x80, 0x80, 0x80)}, {2, RGB(0xC0, 0xC0, 0xC0)},
                 {3, RGB(255, 255, 255)},    {4, RGB(0x48, 0x48, 0x48)}, {7, RGB(0, 0, 0)}};
    for (const Case& c : cases) {
        DibSurface surface(9, 9);
        surface.Fill(RGB(0, 128, 0));
        ASSERT_TRUE(CVaroMenuImages::Draw(surface.Dc(), CVaroMenuImages::Close, {0, 0}, c.state));
        EXPECT_EQ(surface.Pixel(1, 1), c.color) << "state " << c.state;
        EXPECT_EQ(surface.Pixel(0, 0), RGB(0, 128, 0)) << "state " << c.state;
    }
}

TEST(MenuImages, GlyphsStayBlackWhateverTheButtonTextColour)
{
    auto scheme = theme_testing::DistinctScheme();
    scheme[COLOR_BTNTEXT] = RGB(90, 0, 0);
    InjectedSystem system(scheme);
    DibSurface surface(9, 9);
    CVaroMenuImages::Draw(surface.Dc(), CVaroMenuImages::Close, {0, 0}, CVaroMenuImages::Gray);
    EXPECT_EQ(surface.Pixel(1, 1), RGB(0x80, 0x80, 0x80));
}

TEST(MenuImages, CustomColourAndRebuildAfterAColourRefresh)
{
    InjectedSystem system;
    DibSurface surface(9, 9);
    CVaroMenuImages::SetColor(CVaroMenuImages::Custom, RGB(200, 0, 0));
    CVaroMenuImages::Draw(surface.Dc(), CVaroMenuImages::Check, {0, 0}, CVaroMenuImages::Custom);
    EXPECT_EQ(surface.Pixel(7, 1), RGB(200, 0, 0));

    // A colour refresh drops the strips; the next draw builds them again, black as loaded.
    uiGlobals.UpdateSysColors();
    surface.Fill(menuWhite);
    ASSERT_TRUE(CVaroMenuImages::Draw(surface.Dc(), CVaroMenuImages::Check, {0, 0}, CVaroMenuImages::Custom));
    EXPECT_EQ(surface.Pixel(7, 1), RGB(0, 0, 0));
    CVaroMenuImages::SetColor(CVaroMenuImages::Custom, static_cast<COLORREF>(-1));
    ASSERT_TRUE(CVaroMenuImages::Draw(surface.Dc(), CVaroMenuImages::Check, {0, 0}, CVaroMenuImages::Custom));
    EXPECT_EQ(surface.Pixel(7, 1), RGB(0, 0, 0));
}

} // namespace

#include "theme/UiLibResources.h"

namespace {

TEST(LibraryResources, GlyphStripsCursorsIconAndMessagesAreBuiltIn)
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    struct Strip
    {
        UINT id;
        int bits;
    } strips[] = {{IDB_VARO_MENU_IMAGES_24, 24}, {IDB_VARO_MENU_IMAGES_4, 4}};
    for (const Strip& strip : strips) {
        HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(strip.id), IMAGE_BITMAP, 0, 0,
                                                         LR_CREATEDIBSECTION));
        ASSERT_NE(bitmap, nullptr) << strip.id;
        BITMAP info = {};
        GetObjectA(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 324);
        EXPECT_EQ(info.bmHeight, 9);
        EXPECT_EQ(info.bmBitsPixel, strip.bits);
        DeleteObject(bitmap);
    }
    for (UINT cursor : {IDC_VARO_HAND, IDC_VARO_TAB_DRAG_IN, IDC_VARO_TAB_DRAG_OUT, IDC_VARO_CALENDAR,
                        IDC_VARO_SPLIT_HORZ, IDC_VARO_SPLIT_VERT})
        EXPECT_NE(LoadCursorA(module, MAKEINTRESOURCEA(cursor)), nullptr) << cursor;
    EXPECT_NE(LoadImageA(module, MAKEINTRESOURCEA(IDI_VARO_USER_TOOL), IMAGE_ICON, 16, 16, LR_SHARED), nullptr);
    char text[128] = {};
    EXPECT_GT(LoadStringA(module, IDS_VARO_CANNOT_COPY_BITMAP, text, sizeof text), 0);
    EXPECT_STREQ(text, "Can't copy bitmap image into the clipboard!");
}

// Every glyph of the two strips has the same shape, drawn in black on magenta.
TEST(LibraryResources, BothGlyphStripsHoldTheSameShapes)
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    HBITMAP high = static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(IDB_VARO_MENU_IMAGES_24), IMAGE_BITMAP, 0, 0, 0));
    HBITMAP low = static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(IDB_VARO_MENU_IMAGES_4), IMAGE_BITMAP, 0, 0, 0));
    HDC highDc = CreateCompatibleDC(nullptr), lowDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldHigh = SelectObject(highDc, high), oldLow = SelectObject(lowDc, low);
    int black = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 324; ++x) {
            const COLORREF a = GetPixel(highDc, x, y), b = GetPixel(lowDc, x, y);
            ASSERT_EQ(a, b) << x << "," << y;
            ASSERT_TRUE(a == RGB(0, 0, 0) || a == RGB(255, 0, 255)) << x << "," << y;
            black += a == RGB(0, 0, 0);
        }
    EXPECT_GT(black, 36 * 5);
    SelectObject(highDc, oldHigh);
    SelectObject(lowDc, oldLow);
    DeleteDC(highDc);
    DeleteDC(lowDc);
    DeleteObject(high);
    DeleteObject(low);
}

} // namespace
