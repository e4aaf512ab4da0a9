// The 2003 and VS2005 looks against the stand-in theme library: the Windows
// theme variant they classify, and the parts they leave to the Windows theme.
#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

#include "StandInTheme.h"
#include "ThemeTestSupport.h"
#include "frames/HeaderCtrl.h"
#include "frames/StatusBar.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/VisualManagerVS2005.h"

namespace {

using testing_support::DibSurface;

const wchar_t* const luna = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";

std::vector<StandInDrawCall> ThemedDrawCalls()
{
    std::vector<StandInDrawCall> calls(StandInDrawCallCount());
    for (size_t i = 0; i < calls.size(); ++i)
        StandInDrawCallAt(static_cast<int>(i), &calls[i]);
    return calls;
}

class ThemedLooksTest : public ::testing::Test
{
protected:
    ThemedLooksTest() { StandInReset(); }
    ~ThemedLooksTest() override
    {
        StandInReset();
        CVaroVisualManager2003::themeColorsEnabled = TRUE;
    }
    theme_testing::InjectedSystem system;
    DibSurface surface{80, 50};
};

TEST_F(ThemedLooksTest, GradientLookFollowsTheWindowsColourScheme)
{
    struct Case
    {
        const wchar_t* file;
        const wchar_t* color;
        BOOL enabled;
        int variant;
    } cases[] = {
        {luna, L"NormalColor", TRUE, WindowsThemeBlue},
        {luna, L"HomeStead", TRUE, WindowsThemeOlive},
        {luna, L"Metallic", TRUE, WindowsThemeSilver},
        {L"C:\\WINDOWS\\Resources\\Themes\\Royale\\Luna.msstyles", L"Metallic", TRUE, WindowsThemeOther},
        {luna, L"NormalColor", FALSE, WindowsThemeOther},
        {nullptr, nullptr, FALSE, WindowsThemeNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        StandInSetTheme(c.file, c.color);
        CVaroVisualManager2003::themeColorsEnabled = c.enabled;
        CVaroVisualManager2003 look(TRUE);
        EXPECT_EQ(look.WindowsTheme(), c.variant);
        const bool tinted = c.variant >= WindowsThemeBlue;
        // A Luna scheme tints the bar colours; anything else keeps the theme's system colours.
        EXPECT_EQ(uiGlobals.colorBarFace != GetSysColor(COLOR_BTNFACE), tinted);
        EXPECT_EQ(look.GetHotFillColor() != static_cast<COLORREF>(-1), tinted);
    }
}

TEST_F(ThemedLooksTest, VS2005UsesTheThemeColoursOnlyForSilver)
{
    StandInSetTheme(luna, L"NormalColor");
    {
        CVaroVisualManagerVS2005 look(TRUE);
        EXPECT_EQ(look.ActualWindowsTheme(), WindowsThemeBlue);
        EXPECT_EQ(look.WindowsTheme(), WindowsThemeOther);
        EXPECT_EQ(look.GetHotFillColor(), static_cast<COLORREF>(-1));
    }
    EXPECT_TRUE(CVaroVisualManager2003::themeColorsEnabled);
    StandInSetTheme(luna, L"Metallic");
    CVaroVisualManagerVS2005 silver(TRUE);
    EXPECT_EQ(silver.ActualWindowsTheme(), WindowsThemeSilver);
    EXPECT_EQ(silver.WindowsTheme(), WindowsThemeSilver);
    EXPECT_TRUE(CVaroVisualManager2003::themeColorsEnabled);
    // The active docking caption of a Luna scheme is a highlight gradient.
    EXPECT_EQ(silver.OnDrawControlBarCaption(surface.Dc(), nullptr, TRUE, {0, 0, 80, 20}, {}),
              uiGlobals.colorHighlightText);
}

TEST_F(ThemedLooksTest, GradientLookLeavesStandardPartsToTheWindowsTheme)
{
    CVaroVisualManager2003 look(TRUE);
    CVaroStatusBar statusBar;
    CVaroRibbonStatusBar ribbonStatus;
    CVaroHeaderCtrl header;
    CVaroRibbonSlider slider;
    CVaroRibbonProgressBar progress;
    HDC dc = surface.Dc();
    struct Expected
    {
        const wchar_t* themeClass;
        int part, state;
        RECT rect;
    };
    const std::vector<Expected> expected = {
        {L"STATUS", 0, 0, {0, 0, 80, 20}},   {L"STATUS", 1, 0, {0, 0, 40, 20}},  {L"SCROLLBAR", 10, 1, {60, 4, 76, 20}},
        {L"HEADER", 1, 3, {0, 0, 40, 20}},   {L"HEADER", 1, 2, {0, 0, 40, 20}},  {L"TREEVIEW", 2, 2, {0, 0, 9, 9}},
        {L"TREEVIEW", 2, 1, {0, 0, 9, 9}},   {L"TRACKBAR", 4, 2, {0, 0, 10, 16}}, {L"PROGRESS", 1, 0, {0, 0, 60, 12}},
        {L"PROGRESS", 3, 0, {2, 2, 18, 10}}, {L"STATUS", 1, 0, {9, 5, 21, 35}},
    };
    StandInReset();
    look.OnFillBarBackground(dc, &statusBar, {0, 0, 80, 20}, {});
    look.OnDrawStatusBarPaneBorder(dc, &statusBar, {0, 0, 40, 20}, 0, 0);
    look.OnDrawStatusBarPaneBorder(dc, &statusBar, {0, 0, 40, 20}, 0, VARO_SBPS_NOBORDERS);
    look.OnDrawStatusBarSizeBox(dc, &statusBar, {60, 4, 76, 20});
    RECT column = {0, 0, 40, 20};
    look.OnDrawHeaderCtrlBorder(&header, dc, column, TRUE, TRUE);
    look.OnDrawHeaderCtrlBorder(&header, dc, column, FALSE, TRUE);
    look.OnDrawTasksGroupCaptionButton(dc, {0, 0, 9, 9}, TRUE, 0);
    look.OnDrawTasksGroupCaptionButton(dc, {0, 0, 9, 9}, FALSE, 0);
    look.OnDrawRibbonSliderThumb(dc, &slider, {0, 0, 10, 16}, TRUE, FALSE, FALSE);
    look.OnDrawRibbonProgressBar(dc, &progress, {0, 0, 60, 12}, {0, 0, 20, 12}, FALSE);
    look.OnDrawSeparator(dc, &ribbonStatus, {10, 10, 20, 30}, FALSE);
    const std::vector<StandInDrawCall> calls = ThemedDrawCalls();
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(calls[i].themeClass, expected[i].themeClass);
        EXPECT_EQ(calls[i].part, expected[i].part);
        EXPECT_EQ(calls[i].state, expected[i].state);
        EXPECT_TRUE(EqualRect(&calls[i].rect, &expected[i].rect));
        EXPECT_FALSE(calls[i].hasClip);
    }
}

} // namespace
