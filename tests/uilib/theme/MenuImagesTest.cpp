#include <gtest/gtest.h>

#include "ThemeTestSupport.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"

namespace {

using testing_support::DibSurface;
using theme_testing::InjectedSystem;

const COLORREF white = RGB(255, 255, 255);

// Glyph 5 (close) has black pixels at (1, 1) and (2, 1) and none in its first row.
TEST(MenuImages, DrawCentredPutsTheOddSurplusPixelBeforeTheGlyph)
{
    InjectedSystem system;
    DibSurface surface(40, 20);
    surface.Fill(white);
    ASSERT_TRUE(CVaroMenuImages::DrawCentered(surface.Dc(), CVaroMenuImages::Close, {0, 0, 12, 12}));
    ASSERT_TRUE(CVaroMenuImages::DrawCentered(surface.Dc(), CVaroMenuImages::Close, {20, 0, 33, 13}));
    EXPECT_EQ(CVaroMenuImages::Size().cx, 9);
    for (int left : {0, 20}) {
        EXPECT_EQ(surface.Pixel(left + 3, 3), RGB(0, 0, 0)) << left;
        EXPECT_EQ(surface.Pixel(left + 2, 2), white) << left;
    }
    EXPECT_EQ(theme_testing::CountPixels(surface, {0, 0, 40, 20}, RGB(255, 0, 255)), 0);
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
    surface.Fill(white);
    ASSERT_TRUE(CVaroMenuImages::Draw(surface.Dc(), CVaroMenuImages::Check, {0, 0}, CVaroMenuImages::Custom));
    EXPECT_EQ(surface.Pixel(7, 1), RGB(0, 0, 0));
    CVaroMenuImages::SetColor(CVaroMenuImages::Custom, static_cast<COLORREF>(-1));
    ASSERT_TRUE(CVaroMenuImages::Draw(surface.Dc(), CVaroMenuImages::Check, {0, 0}, CVaroMenuImages::Custom));
    EXPECT_EQ(surface.Pixel(7, 1), RGB(0, 0, 0));
}

} // namespace
