// The bitmap look paints a frame's non-client area itself only without
// desktop composition. This program runs with the stand-in composition
// library and with Wine's per-program Windows version set to XP, the system
// on which the program lets the look draw its frames.
#include <gtest/gtest.h>

#include "StandInTheme.h"
#include "TestSupport.h"
#include "ThemeTestSupport.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager2007.h"

namespace {

using testing_support::DibSurface;

class FrameTest : public ::testing::Test
{
protected:
    FrameTest()
    {
        CVaroMenuImages::Initialize();
        look.OnUpdateSystemColors();
        window = CreateWindowExA(0, "STATIC", "Take 1.wav - Tarnwick", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320,
                                 200, nullptr, nullptr, nullptr, nullptr);
        frame.m_hWnd = window;
    }
    ~FrameTest() override
    {
        frame.m_hWnd = nullptr;
        DestroyWindow(window);
        StandInSetComposition(TRUE);
    }

    theme_testing::InjectedSystem system;
    CVaroVisualManager2007 look{TRUE};
    HWND window = nullptr;
    CWnd frame;
};

TEST_F(FrameTest, TheProgramRunsAsOnWindowsXp)
{
    EXPECT_EQ(uiGlobals.majorVersion, 5u);
}

TEST_F(FrameTest, WithCompositionTheSystemDrawsTheFrame)
{
    StandInSetComposition(TRUE);
    ASSERT_TRUE(look.CanDrawImage());
    EXPECT_FALSE(look.IsOwnerDrawCaption());
    EXPECT_FALSE(look.OnSetWindowRegion(&frame, {320, 200}));
    EXPECT_FALSE(look.OnNcActivate(window, FALSE));
    EXPECT_TRUE(look.IsWindowActive(window)); // nothing was recorded
}

TEST_F(FrameTest, WithoutCompositionTheLookPaintsBorderCaptionAndRegion)
{
    StandInSetComposition(FALSE);
    ASSERT_TRUE(look.IsOwnerDrawCaption());
    ASSERT_TRUE(look.OnSetWindowRegion(&frame, {320, 200}));
    look.OnNcActivate(window, FALSE);
    ASSERT_TRUE(look.OnNcPaint(window, {}, {}));

    // What the skins draw, at the window's size, in its inactive state.
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const int width = RectWidth(bounds), height = RectHeight(bounds);
    const SIZE border = CVaroVisualManager2007::GetFrameBorderSize(FALSE);
    const int caption = border.cy + GetSystemMetrics(SM_CYCAPTION);
    DibSurface borderSkin(width, height), captionSkin(width, caption);
    look.m_ctrlMainBorder.DrawBorder(borderSkin.Dc(), {0, 0, width, height}, 1);
    look.m_ctrlMainBorderCaption.Draw(captionSkin.Dc(), {0, 0, width, caption}, 1);
    GdiFlush();

    HDC dc = GetWindowDC(window);
    const struct
    {
        const char* where;
        int x, y;
        COLORREF expected;
    } probes[] = {
        {"caption, top right", width - 20, 1, captionSkin.Pixel(width - 20, 1)},
        {"caption, bottom right", width - 20, caption - 1, captionSkin.Pixel(width - 20, caption - 1)},
        {"left border", 0, height / 2, borderSkin.Pixel(0, height / 2)},
        {"inner left border", border.cx - 1, height / 2, borderSkin.Pixel(border.cx - 1, height / 2)},
        {"bottom border", width / 2, height - 1, borderSkin.Pixel(width / 2, height - 1)},
    };
    for (const auto& p : probes)
        EXPECT_EQ(GetPixel(dc, p.x, p.y), p.expected) << p.where;
    ReleaseDC(window, dc);

    // The rounded region cuts the corners.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, width - 1, 0));
    EXPECT_TRUE(PtInRegion(region, width / 2, 0));
    DeleteObject(region);
}

// The region's corners are rounder than a cut in a skin would be: every pixel
// the region keeps must be painted, or the corners show black.
TEST_F(FrameTest, TheSkinsPaintEveryPixelTheRoundedRegionKeeps)
{
    StandInSetComposition(FALSE);
    const int width = 320, height = 200;
    ASSERT_TRUE(look.OnSetWindowRegion(&frame, {width, height}));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);

    const COLORREF unpainted = RGB(255, 0, 255);
    const SIZE border = CVaroVisualManager2007::GetFrameBorderSize(FALSE);
    const int caption = border.cy + GetSystemMetrics(SM_CYCAPTION);
    for (UINT state : {0u, 1u}) {
        DibSurface surface(width, height);
        surface.Fill(unpainted);
        look.m_ctrlMainBorder.DrawBorder(surface.Dc(), {0, 0, width, height}, state);
        look.m_ctrlMainBorderCaption.Draw(surface.Dc(), {0, 0, width, caption}, state);
        GdiFlush();
        const int corner = 12;
        for (int y = 0; y < height; y += y == corner - 1 ? height - 2 * corner + 1 : 1)
            for (int x = 0; x < width; x += x == corner - 1 ? width - 2 * corner + 1 : 1)
                if (PtInRegion(region, x, y)) {
                    EXPECT_NE(surface.Pixel(x, y), unpainted) << "state " << state << " at " << x << "," << y;
                }
    }
    DeleteObject(region);
}

} // namespace
