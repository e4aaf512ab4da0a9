// The palettes of the flat and gradient looks, computed from system colours.
#include <gtest/gtest.h>

#include "ThemeTestSupport.h"
#include "planner/PlannerViews.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager2003.h"
#include "theme/VisualManagerXP.h"

namespace {

const COLORREF noPaletteColor = static_cast<COLORREF>(-1);

XpPaletteInput XpInput(COLORREF face, COLORREF window, COLORREF shadow, COLORREF highlight, int bits = 32,
                       BOOL contrastBlack = FALSE, BOOL contrastWhite = FALSE)
{
    XpPaletteInput input = {};
    input.barFace = face;
    input.barShadow = shadow;
    input.barWindow = window;
    input.barLight = RGB(241, 239, 226);
    input.buttonFace = RGB(236, 233, 216);
    input.buttonShadow = RGB(172, 168, 153);
    input.buttonDarkShadow = RGB(113, 111, 100);
    input.highlight = highlight;
    input.windowBase = window;
    input.bitsPerPixel = bits;
    input.highContrastBlack = contrastBlack;
    input.highContrastWhite = contrastWhite;
    return input;
}

struct XpCase
{
    const char* name;
    XpPaletteInput input;
    XpPalette expected;
};

TEST(XpPalette, DerivedFromTheSystemColours)
{
    const COLORREF face = RGB(236, 233, 216), window = RGB(255, 255, 255), shadow = RGB(172, 168, 153);
    const COLORREF blue = RGB(49, 106, 197), pale = RGB(255, 255, 204);
    // Fields: menu background, tab area, bar background, rarely used, inactive tab text, highlight,
    // pressed, checked, highlight border, separator, pane border, menu border, floating frame, gripper.
    const XpCase cases[] = {
        {"Luna blue at 32 bits",
         XpInput(face, window, shadow, blue),
         {RGB(252, 251, 249), 0, RGB(238, 236, 222), RGB(223, 221, 208), RGB(129, 128, 118), RGB(193, 211, 237),
          RGB(167, 183, 206), RGB(218, 226, 240), blue, RGB(203, 200, 186), shadow, RGB(129, 128, 118), 0,
          RGB(189, 184, 168)}},
        // A highlight lighter than 0.8 takes 91 % and 98 % of the mix and a darker border.
        {"pale highlight",
         XpInput(face, window, shadow, pale),
         {RGB(252, 251, 249), 0, RGB(238, 236, 222), RGB(223, 221, 208), RGB(129, 128, 118), RGB(229, 229, 213),
          RGB(246, 246, 230), 0, RGB(214, 214, 171), RGB(203, 200, 186), shadow, RGB(129, 128, 118), 0,
          RGB(189, 184, 168)}},
        // No arithmetic at 256 colours: the system colours themselves.
        {"256 colours",
         XpInput(face, window, shadow, blue, 8),
         {window, RGB(236, 233, 216), RGB(236, 233, 216), RGB(241, 239, 226), RGB(113, 111, 100), RGB(236, 233, 216),
          RGB(236, 233, 216), window, blue, RGB(172, 168, 153), RGB(172, 168, 153), RGB(113, 111, 100),
          RGB(172, 168, 153), RGB(172, 168, 153)}},
        {"high contrast black",
         XpInput(face, window, shadow, blue, 32, TRUE),
         {window, RGB(236, 233, 216), RGB(236, 233, 216), RGB(236, 233, 216), RGB(113, 111, 100), blue, blue, blue,
          RGB(113, 111, 100), RGB(172, 168, 153), RGB(172, 168, 153), RGB(113, 111, 100), RGB(172, 168, 153),
          RGB(172, 168, 153)}},
        // The white-face scheme uses the button face for the hot fill.
        {"high contrast white",
         XpInput(face, window, shadow, blue, 32, FALSE, TRUE),
         {window, RGB(236, 233, 216), RGB(236, 233, 216), RGB(241, 239, 226), RGB(113, 111, 100),
          RGB(236, 233, 216), RGB(236, 233, 216), window, RGB(113, 111, 100), RGB(172, 168, 153),
          RGB(172, 168, 153), RGB(113, 111, 100), RGB(172, 168, 153), RGB(172, 168, 153)}},
    };
    for (const XpCase& c : cases) {
        SCOPED_TRACE(c.name);
        const XpPalette p = ComputeXpPalette(c.input);
        EXPECT_EQ(p.menuBackground, c.expected.menuBackground);
        EXPECT_EQ(p.barBackground, c.expected.barBackground);
        EXPECT_EQ(p.rarelyUsedBackground, c.expected.rarelyUsedBackground);
        EXPECT_EQ(p.inactiveTabText, c.expected.inactiveTabText);
        EXPECT_EQ(p.highlight, c.expected.highlight);
        EXPECT_EQ(p.highlightPressed, c.expected.highlightPressed);
        if (c.expected.highlightChecked) {
            EXPECT_EQ(p.highlightChecked, c.expected.highlightChecked);
        }
        EXPECT_EQ(p.highlightBorder, c.expected.highlightBorder);
        EXPECT_EQ(p.separator, c.expected.separator);
        EXPECT_EQ(p.paneBorder, c.expected.paneBorder);
        EXPECT_EQ(p.menuBorder, c.expected.menuBorder);
        EXPECT_EQ(p.gripper, c.expected.gripper);
        if (c.expected.tabArea) {
            EXPECT_EQ(p.tabArea, c.expected.tabArea);
        }
        if (c.expected.floatingFrame) {
            EXPECT_EQ(p.floatingFrame, c.expected.floatingFrame);
        }
    }
}

TEST(XpPalette, TabAreaIsALighterFace)
{
    // A grey face (saturation 0) gets half-way to white and stays grey; a
    // saturated face gets half-way to white at twice the saturation.
    const XpPalette grey = ComputeXpPalette(XpInput(RGB(128, 128, 128), RGB(255, 255, 255), 0, RGB(0, 0, 128)));
    EXPECT_EQ(grey.tabArea, RGB(191, 191, 191));
    const XpPalette blue = ComputeXpPalette(XpInput(RGB(0, 0, 255), RGB(255, 255, 255), 0, RGB(0, 0, 128)));
    EXPECT_EQ(blue.tabArea, RGB(127, 127, 255));
}

TEST(BarColors2003, SystemColoursUnlessATinted)
{
    BarColorsInput input = {};
    input.system = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12), RGB(13, 14, 15)};
    input.base = RGB(100, 100, 100);
    input.sysMenuHighlight = RGB(200, 200, 200);
    input.sysWindow = RGB(255, 255, 255);
    input.sysButtonFace = RGB(180, 180, 180);
    struct Case
    {
        const char* name;
        int variant;
        BOOL themed, highColor;
        COLORREF face;
    } cases[] = {
        {"no theme", WindowsThemeNone, FALSE, TRUE, RGB(1, 2, 3)},
        {"other theme", WindowsThemeOther, FALSE, TRUE, RGB(1, 2, 3)},
        {"blue at 256 colours", WindowsThemeBlue, TRUE, FALSE, RGB(1, 2, 3)},
        // Blue: half menu highlight, half window, at the window's brightness.
        {"blue", WindowsThemeBlue, TRUE, TRUE, RGB(255, 255, 255)},
        // Olive: the base at 120 % mixed with a lighter base, at the lighter one's brightness.
        {"olive", WindowsThemeOlive, TRUE, TRUE, RGB(255, 255, 255)},
        // Silver: 95 % of a mix that ends at the window's brightness.
        {"silver", WindowsThemeSilver, TRUE, TRUE, RGB(242, 242, 242)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.variant = c.variant;
        input.themedColors = c.themed;
        input.highColor = c.highColor;
        const BarColors bar = ComputeBarColors2003(input);
        EXPECT_EQ(bar.face, c.face);
        if (c.face == RGB(1, 2, 3)) {
            EXPECT_EQ(bar.shadow, RGB(4, 5, 6));
            EXPECT_EQ(bar.light, RGB(13, 14, 15));
        } else {
            EXPECT_EQ(bar.shadow, CVaroDrawManager::ScaleColorPercent(c.face, 70));
            EXPECT_EQ(bar.highlight, CVaroDrawManager::ScaleColorPercent(c.face, 130));
            EXPECT_EQ(bar.darkShadow, CVaroDrawManager::ScaleColorPercent(c.face, 50));
            EXPECT_EQ(bar.light, CVaroDrawManager::ScaleColorPercent(c.face, 110));
        }
    }
}

Palette2003Input NeutralInput(int variant)
{
    Palette2003Input in = {};
    in.variant = variant;
    in.base = RGB(180, 180, 180);
    in.sysButtonFace = RGB(180, 180, 180);
    in.sys3dLight = RGB(230, 230, 230);
    in.sysWindow = RGB(255, 255, 255);
    in.sysButtonHighlight = RGB(250, 250, 250);
    in.barFace = RGB(180, 180, 180);
    in.barShadow = RGB(120, 120, 120);
    in.barDarkShadow = RGB(40, 40, 40);
    in.barHighlight = RGB(250, 250, 250);
    in.barWindow = RGB(255, 255, 255);
    in.activeCaption = RGB(0, 84, 227);
    in.xp.highlight = RGB(100, 150, 200);
    in.xp.highlightPressed = RGB(80, 120, 160);
    in.xp.highlightBorder = RGB(10, 36, 106);
    return in;
}

TEST(Palette2003, NeutralPaletteFromGreys)
{
    for (int variant : {WindowsThemeNone, WindowsThemeOther}) {
        SCOPED_TRACE(variant);
        const Palette2003 p = ComputePalette2003(NeutralInput(variant));
        // Mixes of greys take the second colour's brightness times the lightness ratio.
        EXPECT_EQ(p.toolbarDark, RGB(167, 167, 167));
        EXPECT_EQ(p.dockStart, RGB(227, 227, 227));
        EXPECT_EQ(p.toolbarLight, RGB(255, 255, 255));
        EXPECT_EQ(p.dockEnd, RGB(255, 255, 255));
        EXPECT_EQ(p.vertToolbarStart, RGB(255, 255, 255));
        EXPECT_EQ(p.vertToolbarEnd, RGB(163, 163, 163));
        EXPECT_EQ(p.toolbarHighlight, RGB(234, 234, 234));
        // Without theme colours the hot, pressed and checked gradients come from the flat highlight.
        EXPECT_EQ(p.hotFill, noPaletteColor);
        EXPECT_EQ(p.hotTop, RGB(100, 150, 200));
        EXPECT_EQ(p.hotBottom, RGB(80, 120, 160));
        EXPECT_EQ(p.pressedTop, RGB(120, 180, 240));
        EXPECT_EQ(p.pressedBottom, RGB(80, 120, 160));
        EXPECT_EQ(p.checkedTop, RGB(80, 120, 160));
        EXPECT_EQ(p.checkedBottom, RGB(144, 216, 255));
        EXPECT_EQ(p.accentDark, RGB(120, 120, 120));
        EXPECT_EQ(p.accentLight, RGB(180, 180, 180));
        EXPECT_EQ(p.toolbarEdge, RGB(125, 125, 125));
        EXPECT_EQ(p.gripperDot, RGB(120, 120, 120));
        EXPECT_EQ(p.captionTop, RGB(120, 120, 120));
        EXPECT_EQ(p.captionBottom, RGB(40, 40, 40));
        EXPECT_EQ(p.separator, RGB(120, 120, 120));
        EXPECT_EQ(p.plannerSelection, RGB(100, 150, 200));
        EXPECT_EQ(p.plannerLine, RGB(10, 36, 106));
        EXPECT_EQ(p.tasksPaneBottom, RGB(227, 227, 227));
        EXPECT_EQ(p.tasksPaneTop, RGB(255, 255, 255));
        EXPECT_EQ(p.tasksGroupBorder, RGB(255, 255, 255));
        // Nothing of the flat palette or the bar colours is replaced.
        EXPECT_EQ(p.highlightBorder, noPaletteColor);
        EXPECT_EQ(p.menuBackground, noPaletteColor);
        EXPECT_EQ(p.barShadow, noPaletteColor);
        EXPECT_EQ(p.barDarkShadow, noPaletteColor);
    }
}

TEST(Palette2003, ThemedPaletteReplacesTheFlatColours)
{
    Palette2003Input in = NeutralInput(WindowsThemeBlue);
    in.themedColors = TRUE;
    in.base = RGB(49, 106, 197);
    in.accent1 = in.accent2 = in.accent5 = in.windowFillHint = in.borderHint = RGB(200, 200, 200);
    const Palette2003 blue = ComputePalette2003(in);
    EXPECT_NE(blue.hotFill, noPaletteColor);
    EXPECT_EQ(blue.accentDark, RGB(0, 50, 136));
    EXPECT_EQ(blue.barDarkShadow, blue.accentDark);
    EXPECT_EQ(blue.captionBottom, blue.accentDark);
    EXPECT_EQ(blue.highlightBorder, blue.gripperDot);
    EXPECT_EQ(blue.gripperDot, CVaroDrawManager::ScaleColorPercent(blue.vertToolbarEnd, 40));
    EXPECT_EQ(blue.menuBorder, CVaroDrawManager::ScaleColorPercent(in.base, 80));
    EXPECT_EQ(blue.menuBackground, RGB(245, 245, 245));
    EXPECT_EQ(blue.plannerSelection, RGB(249, 203, 95));
    EXPECT_EQ(blue.plannerLine, RGB(187, 85, 3));
    EXPECT_NE(blue.barShadow, noPaletteColor);

    // Silver keeps the bar shadow and draws its edge at 80 %.
    in.variant = WindowsThemeSilver;
    const Palette2003 silver = ComputePalette2003(in);
    EXPECT_EQ(silver.barShadow, noPaletteColor);
    EXPECT_EQ(silver.toolbarEdge, CVaroDrawManager::ScaleColorPercent(silver.toolbarDark, 80));
}

TEST(Palette2003, PlannerShadeOfWhiteIsTheButtonFace)
{
    theme_testing::InjectedSystem system;
    CVaroVisualManager2003 look(TRUE);
    EXPECT_EQ(look.ShadePlannerColor(RGB(255, 255, 255)), uiGlobals.colorButtonFace);
    // Other colours keep hue and saturation at 84 % lightness.
    EXPECT_NEAR(GetRValue(look.ShadePlannerColor(RGB(200, 200, 200))), 168, 1);
    double h1, s1, l1, h2, s2, l2;
    CVaroDrawManager::RgbToHls(RGB(255, 0, 0), h1, s1, l1);
    CVaroDrawManager::RgbToHls(look.ShadePlannerColor(RGB(255, 0, 0)), h2, s2, l2);
    EXPECT_NEAR(l2, l1 * 0.95, 0.01);
}

TEST(Palette2003, PlannerViewBackgroundShadesTheViewsColour)
{
    theme_testing::InjectedSystem system;
    CVaroVisualManager2003 look(TRUE);
    CVaroPlannerManagerCtrl planner;
    planner.color = RGB(200, 100, 40);
    CVaroPlannerViewDay view;
    view.planner = &planner;
    const COLORREF work = planner.color, nonWork = look.ShadePlannerColor(planner.color);
    const struct
    {
        BOOL nonWorking, second;
        COLORREF expected;
    } cases[] = {{FALSE, FALSE, CVaroDrawManager::ScaleColorPercent(work, 95)},
                 {FALSE, TRUE, CVaroDrawManager::ScaleColorPercent(work, 85)},
                 {TRUE, FALSE, CVaroDrawManager::ScaleColorPercent(nonWork, 95)},
                 {TRUE, TRUE, CVaroDrawManager::ScaleColorPercent(nonWork, 85)}};
    for (const auto& c : cases)
        EXPECT_EQ(look.GetPlannerViewBackgroundColor(&view, c.nonWorking, c.second), c.expected)
            << c.nonWorking << c.second;
    // At 256 colours the flat looks' grey.
    system.SetBitsPerPixel(8);
    EXPECT_EQ(look.GetPlannerViewBackgroundColor(&view, FALSE, TRUE), RGB(128, 128, 128));
}

} // namespace
