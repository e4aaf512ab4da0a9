#include <gtest/gtest.h>

#include "ThemeTestSupport.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/ToolBarImages.h"

namespace {

using testing_support::DibSurface;
using theme_testing::CountPixels;
using theme_testing::InjectedSystem;
using theme_testing::RawPixel;

const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), drawWhite = RGB(255, 255, 255);
const COLORREF noDrawColor = static_cast<COLORREF>(-1);

COLORREF Band(COLORREF start, COLORREF finish, int k)
{
    auto channel = [k](int a, int b) { return (a * (64 - k) + b * k) >> 6; };
    return RGB(channel(GetRValue(start), GetRValue(finish)), channel(GetGValue(start), GetGValue(finish)),
               channel(GetBValue(start), GetBValue(finish)));
}

class DrawManagerTest : public ::testing::Test
{
protected:
    InjectedSystem system;
    // A strip binds msimg32 for the whole program.
    CVaroToolBarImages bindsAlphaBlend;
};

TEST_F(DrawManagerTest, HorizontalGradientRunsFromTheBottomUp)
{
    DibSurface surface(16, 64);
    CVaroDrawManager draw(surface.Dc());
    ASSERT_TRUE(draw.FillGradient({0, 0, 16, 64}, red, blue, TRUE));
    EXPECT_EQ(surface.Pixel(5, 63), red);
    EXPECT_EQ(surface.Pixel(5, 0), Band(red, blue, 63));
    EXPECT_EQ(surface.Pixel(5, 32), Band(red, blue, 31));
}

TEST_F(DrawManagerTest, GradientFlatParts)
{
    DibSurface surface(10, 100);
    CVaroDrawManager draw(surface.Dc());
    draw.FillGradient({0, 0, 10, 100}, red, blue, TRUE, 50, 0);
    EXPECT_EQ(CountPixels(surface, {0, 0, 10, 50}, blue), 500);
    // Fifty rows leave the first band empty.
    EXPECT_EQ(surface.Pixel(0, 99), Band(red, blue, 1));

    // Flat parts of 60 % and 50 % paint both parts and no bands.
    surface.Fill(drawWhite);
    draw.FillGradient({0, 0, 10, 100}, red, blue, TRUE, 60, 50);
    EXPECT_EQ(CountPixels(surface, {0, 0, 10, 60}, blue), 600);
    EXPECT_EQ(CountPixels(surface, {0, 60, 10, 80}, drawWhite), 200);
    EXPECT_EQ(CountPixels(surface, {0, 80, 10, 100}, red), 200);
}

TEST_F(DrawManagerTest, NarrowVerticalGradientSkipsEmptyBands)
{
    DibSurface surface(32, 4);
    CVaroDrawManager draw(surface.Dc());
    draw.FillGradient({0, 0, 32, 4}, red, blue, FALSE);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(surface.Pixel(x, 2), Band(red, blue, 2 * x + 1)) << "column " << x;
}

TEST_F(DrawManagerTest, GradientAtRightAnglesSwapsEndsAndDirection)
{
    // Where the gradient's first band and last band lie for each angle.
    struct Case
    {
        int angle;
        POINT firstBand, lastBand;
        COLORREF first, last;
    } cases[] = {{0, {0, 5}, {63, 5}, red, Band(red, blue, 63)},
                 {90, {5, 63}, {5, 0}, red, Band(red, blue, 63)},
                 {180, {0, 5}, {63, 5}, blue, Band(blue, red, 63)},
                 {270, {5, 63}, {5, 0}, blue, Band(blue, red, 63)}};
    for (const Case& c : cases) {
        DibSurface surface(64, 64);
        CVaroDrawManager(surface.Dc()).FillGradientAtAngle({0, 0, 64, 64}, red, blue, c.angle);
        EXPECT_EQ(surface.Pixel(c.firstBand.x, c.firstBand.y), c.first) << c.angle;
        EXPECT_EQ(surface.Pixel(c.lastBand.x, c.lastBand.y), c.last) << c.angle;
    }
    // A slanted gradient still starts with the start colour and ends near the finish.
    DibSurface surface(64, 64);
    CVaroDrawManager(surface.Dc()).FillGradientAtAngle({0, 0, 64, 64}, red, blue, 45);
    EXPECT_EQ(surface.Pixel(0, 0), red);
    EXPECT_GT(GetBValue(surface.Pixel(63, 63)), 200);
}

TEST_F(DrawManagerTest, AlphaAwareGradientKeepsPixelsOpaque)
{
    DibSurface surface(8, 8);
    CVaroToolBarImages::alphaAwareMode = TRUE;
    CVaroDrawManager(surface.Dc()).FillGradient({0, 0, 8, 8}, red, blue, TRUE);
    CVaroToolBarImages::alphaAwareMode = FALSE;
    // Eight rows leave the first seven bands empty: the bottom row is band 7, opaque.
    EXPECT_EQ(RawPixel(surface, 3, 7), 0xFF000000u | (Band(red, blue, 7) & 0xFF) << 16 | (Band(red, blue, 7) >> 16));
}

TEST_F(DrawManagerTest, HighlightRect)
{
    DibSurface surface(10, 10);
    surface.Fill(RGB(100, 50, 0));
    CVaroDrawManager draw(surface.Dc());
    EXPECT_TRUE(draw.HighlightRect({0, 0, 10, 10}, 100));
    EXPECT_EQ(surface.Pixel(4, 4), RGB(100, 50, 0));
    EXPECT_FALSE(draw.HighlightRect({0, 0, 10, 10}, 120, noDrawColor, 0, drawWhite));
    EXPECT_EQ(surface.Pixel(4, 4), RGB(100, 50, 0));

    // Default percentage: two thirds pixel, one third button highlight (250).
    draw.HighlightRect({0, 0, 5, 10});
    EXPECT_EQ(surface.Pixel(2, 2), RGB((200 + 250) / 3, (100 + 250) / 3, 250 / 3));
    // A percentage scales by a real factor; a blend colour moves toward it.
    draw.HighlightRect({5, 0, 10, 5}, 150);
    EXPECT_EQ(surface.Pixel(7, 2), RGB(150, 75, 128));
    draw.HighlightRect({5, 5, 10, 10}, 50, noDrawColor, 0, drawWhite);
    // MulDiv rounds the half steps away from zero.
    EXPECT_EQ(surface.Pixel(7, 7), RGB(178, 153, 128));
}

TEST_F(DrawManagerTest, HighlightLeavesTransparentPixelsAlone)
{
    DibSurface surface(4, 1);
    surface.Fill(RGB(255, 0, 255));
    SetPixel(surface.Dc(), 0, 0, RGB(250, 5, 250));
    SetPixel(surface.Dc(), 1, 0, RGB(100, 100, 100));
    CVaroDrawManager draw(surface.Dc());
    // Tolerance 10: channels within 10 of magenta count as transparent.
    draw.HighlightRect({0, 0, 4, 1}, 50, RGB(255, 0, 255), 10);
    EXPECT_EQ(surface.Pixel(0, 0), RGB(250, 5, 250));
    EXPECT_EQ(surface.Pixel(1, 0), RGB(50, 50, 50));
    EXPECT_EQ(surface.Pixel(2, 0), RGB(255, 0, 255));
}

TEST_F(DrawManagerTest, LowColourDisplaysGetTheLightBrush)
{
    system.SetBitsPerPixel(8);
    DibSurface surface(4, 2);
    surface.Fill(RGB(1, 2, 3));
    CVaroDrawManager draw(surface.Dc());
    draw.HighlightRect({0, 0, 4, 2}, 150);
    // The checkerboard of button face and button highlight.
    EXPECT_NE(surface.Pixel(0, 0), surface.Pixel(1, 0));
    EXPECT_EQ(surface.Pixel(0, 0), surface.Pixel(1, 1));
    for (COLORREF color : {surface.Pixel(0, 0), surface.Pixel(1, 0)})
        EXPECT_TRUE(color == RGB(200, 200, 200) || color == RGB(250, 250, 250));
}

TEST_F(DrawManagerTest, GrayOutMakesLightnessGreyTowardTheDisabledColour)
{
    DibSurface surface(2, 1);
    SetPixel(surface.Dc(), 0, 0, red);
    SetPixel(surface.Dc(), 1, 0, RGB(255, 0, 255));
    CVaroDrawManager(surface.Dc()).GrayOutRect({0, 0, 2, 1}, -1, RGB(255, 0, 255));
    // Lightness 0.5 gives grey 127, then half way to button highlight 250.
    EXPECT_EQ(surface.Pixel(0, 0), RGB(188, 188, 188));
    EXPECT_EQ(surface.Pixel(1, 0), RGB(255, 0, 255));
    SetPixel(surface.Dc(), 0, 0, red);
    CVaroDrawManager(surface.Dc()).GrayOutRect({0, 0, 1, 1}, 50);
    EXPECT_EQ(surface.Pixel(0, 0), RGB(64, 64, 64));
}

TEST_F(DrawManagerTest, ShadowShadesFadeOutwardInWholePercentSteps)
{
    DibSurface surface(80, 60);
    surface.Fill(drawWhite);
    const RECT rect = {10, 10, 50, 40};
    ASSERT_TRUE(CVaroDrawManager(surface.Dc()).DrawShadow(rect, 4, 100, 65));
    // The side runs right of the rectangle: 65, 73, 81 and 89 percent of drawWhite.
    const int shades[] = {65, 73, 81, 89};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(surface.Pixel(50 + i, 30), RGB(255 * shades[i] / 100, 255 * shades[i] / 100, 255 * shades[i] / 100))
            << "side run " << i;
        EXPECT_EQ(surface.Pixel(30, 39 + i), RGB(255 * shades[i] / 100, 255 * shades[i] / 100, 255 * shades[i] / 100))
            << "bottom run " << i;
    }
    EXPECT_EQ(surface.Pixel(54, 30), drawWhite);
    EXPECT_EQ(surface.Pixel(30, 20), drawWhite);
}

TEST_F(DrawManagerTest, LeftSideShadowIsMirrored)
{
    DibSurface surface(80, 60);
    surface.Fill(drawWhite);
    CVaroDrawManager(surface.Dc()).DrawShadow({20, 10, 60, 40}, 4, 100, 65, nullptr, nullptr, noDrawColor, FALSE);
    // The shade columns mirror into the four columns left of the right edge of the image.
    EXPECT_EQ(surface.Pixel(17, 30), RGB(226, 226, 226));
    EXPECT_EQ(surface.Pixel(20, 30), RGB(165, 165, 165));
    EXPECT_EQ(surface.Pixel(16, 30), drawWhite);
    EXPECT_EQ(surface.Pixel(60, 30), drawWhite);
}

TEST_F(DrawManagerTest, SavedShadowIsBlittedNotDarkenedAgain)
{
    DibSurface surface(80, 60);
    surface.Fill(drawWhite);
    HBITMAP bottom = nullptr, side = nullptr;
    const RECT rect = {10, 10, 50, 40};
    CVaroDrawManager draw(surface.Dc());
    ASSERT_TRUE(draw.DrawShadow(rect, 4, 100, 65, &bottom, &side));
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(side, nullptr);
    const COLORREF shaded = surface.Pixel(50, 30);
    const COLORREF shadedBelow = surface.Pixel(30, 40);
    ASSERT_NE(shaded, drawWhite);

    // The second paint over the already shaded screen does not darken it further,
    // and over a fresh background it restores the first result.
    ASSERT_TRUE(draw.DrawShadow(rect, 4, 100, 65, &bottom, &side));
    EXPECT_EQ(surface.Pixel(50, 30), shaded);
    surface.Fill(drawWhite);
    ASSERT_TRUE(draw.DrawShadow(rect, 4, 100, 65, &bottom, &side));
    EXPECT_EQ(surface.Pixel(50, 30), shaded);
    EXPECT_EQ(surface.Pixel(30, 40), shadedBelow);
    DeleteObject(bottom);
    DeleteObject(side);
}

TEST_F(DrawManagerTest, ShadowWithBaseColourTintsAndDepthZeroDrawsNothing)
{
    DibSurface surface(40, 40);
    surface.Fill(drawWhite);
    CVaroDrawManager draw(surface.Dc());
    EXPECT_TRUE(draw.DrawShadow({5, 5, 20, 20}, 0));
    EXPECT_EQ(CountPixels(surface, {0, 0, 40, 40}, drawWhite), 1600);
    draw.DrawShadow({5, 5, 20, 20}, 2, 100, 50, nullptr, nullptr, RGB(0, 0, 0));
    // Shade 50 gives 127, then (3 x 127 + 0) / 4.
    EXPECT_EQ(surface.Pixel(20, 15), RGB(95, 95, 95));
}

TEST_F(DrawManagerTest, DrawRectWithLineOnlyShowsTheBackgroundInside)
{
    auto check = [](const char* how) {
        DibSurface surface(20, 20);
        surface.Fill(RGB(0, 128, 0));
        CVaroDrawManager(surface.Dc()).DrawRect({2, 2, 12, 10}, noDrawColor, red);
        EXPECT_EQ(surface.Pixel(2, 2), red) << how;
        EXPECT_EQ(surface.Pixel(11, 9), red) << how;
        EXPECT_EQ(surface.Pixel(6, 5), RGB(0, 128, 0)) << how;
        EXPECT_EQ(surface.Pixel(12, 5), RGB(0, 128, 0)) << how;
        CVaroDrawManager(surface.Dc()).DrawRect({12, 12, 2, 2}, blue, red);
        EXPECT_EQ(surface.Pixel(6, 5), blue) << how;
        EXPECT_EQ(surface.Pixel(2, 5), red) << how;
    };
    check("with AlphaBlend");
    const auto alphaBlend = CVaroToolBarImages::alphaBlend;
    CVaroToolBarImages::alphaBlend = nullptr;
    check("without AlphaBlend");
    CVaroToolBarImages::alphaBlend = alphaBlend;
}

TEST_F(DrawManagerTest, DrawLineSetsMajorPlusOnePixelsFromEndToEnd)
{
    DibSurface surface(20, 20);
    surface.Fill(drawWhite);
    CVaroDrawManager draw(surface.Dc());
    EXPECT_FALSE(draw.DrawLine(0, 0, 5, 5, noDrawColor));
    ASSERT_TRUE(draw.DrawLine(2, 3, 12, 7, blue));
    EXPECT_EQ(surface.Pixel(2, 3), blue);
    EXPECT_EQ(surface.Pixel(12, 7), blue);
    EXPECT_EQ(CountPixels(surface, {0, 0, 20, 20}, blue), 11);
    ASSERT_TRUE(draw.DrawLine(15, 18, 17, 1, red));
    EXPECT_EQ(surface.Pixel(15, 18), red);
    EXPECT_EQ(surface.Pixel(17, 1), red);
    EXPECT_EQ(CountPixels(surface, {0, 0, 20, 20}, red), 18);
}

TEST_F(DrawManagerTest, SmoothEllipseFillsInsideAndLeavesCorners)
{
    DibSurface surface(21, 21);
    surface.Fill(drawWhite);
    ASSERT_TRUE(CVaroDrawManager(surface.Dc()).DrawEllipseSmooth({0, 0, 21, 21}, blue, red));
    EXPECT_EQ(surface.Pixel(10, 10), blue);
    EXPECT_EQ(surface.Pixel(0, 0), drawWhite);
    EXPECT_EQ(surface.Pixel(20, 20), drawWhite);
    // The outline passes through the ends of both axes.
    EXPECT_GT(GetRValue(surface.Pixel(10, 0)), 100);
    EXPECT_GT(GetRValue(surface.Pixel(0, 10)), 100);
}

TEST_F(DrawManagerTest, RingGradientPaintsFaceAndBorderRing)
{
    DibSurface surface(30, 30);
    surface.Fill(drawWhite);
    CVaroDrawManager draw(surface.Dc());
    EXPECT_TRUE(draw.FillRingGradient({0, 0, 4, 30}, red, blue, noDrawColor, 0, 2));
    EXPECT_EQ(CountPixels(surface, {0, 0, 30, 30}, drawWhite), 900);
    ASSERT_TRUE(draw.FillRingGradient({0, 0, 30, 30}, red, blue, RGB(0, 0, 0), 0, 3, RGB(0, 200, 0)));
    EXPECT_EQ(surface.Pixel(15, 15), RGB(0, 200, 0));
    // Angle 90 of the outer ring lies at the bottom of the middle column.
    EXPECT_EQ(surface.Pixel(15, 29), RGB(0, 0, 0));
    EXPECT_NE(surface.Pixel(15, 28), RGB(0, 0, 0));
}

} // namespace
