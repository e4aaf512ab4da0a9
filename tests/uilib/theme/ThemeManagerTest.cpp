// The theme manager's themed paths, against the stand-in theme library.
#include <gtest/gtest.h>

#include <vector>

#include "StandInTheme.h"
#include "ThemeTestSupport.h"
#include "commandbars/Button.h"
#include "docking/ControlBar.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/VisualManager.h"
#include "theme/WinXPThemeManager.h"

namespace {

using testing_support::DibSurface;

std::vector<StandInDrawCall> DrawCalls()
{
    std::vector<StandInDrawCall> calls(StandInDrawCallCount());
    for (size_t i = 0; i < calls.size(); ++i)
        StandInDrawCallAt(static_cast<int>(i), &calls[i]);
    return calls;
}

class ThemeManagerTest : public ::testing::Test
{
protected:
    ThemeManagerTest() { StandInReset(); }
    ~ThemeManagerTest() override { StandInReset(); }
    // Reopens the handles after the stand-in was told what to know.
    CVaroWinXPThemeManager& Manager()
    {
        manager.OpenThemes();
        return manager;
    }
    CVaroWinXPThemeManager manager;
    DibSurface surface{60, 40};
};

TEST_F(ThemeManagerTest, ClassifiesTheStandardTheme)
{
    struct Case
    {
        const wchar_t* file;
        const wchar_t* color;
        int expected;
    } cases[] = {
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"NormalColor", 1},
        {L"C:\\WINDOWS\\Resources\\Themes\\luna\\LUNA.msstyles", L"homestead", 2},
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"Metallic", 3},
        {L"C:\\WINDOWS\\Resources\\Themes\\Royale\\Luna.msstyles", L"Metallic", 0},
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"Chocolate", 0},
        {L"C:\\WINDOWS\\Resources\\Themes\\Royale\\Royale.msstyles", L"NormalColor", 0},
        {nullptr, nullptr, -1},
    };
    for (const Case& c : cases) {
        StandInSetTheme(c.file, c.color);
        EXPECT_EQ(Manager().GetStandardWinXPTheme(), c.expected) << (c.color ? "named" : "failing");
    }
    // An accent hint of 1, or a failing hint, leaves no scheme to report.
    StandInSetTheme(L"C:\\Luna.msstyles", L"NormalColor");
    StandInSetAccentHint(1, FALSE);
    EXPECT_EQ(Manager().GetStandardWinXPTheme(), 0);
    StandInSetAccentHint(0, TRUE);
    EXPECT_EQ(Manager().GetStandardWinXPTheme(), 0);
    // Without the button theme the scheme is read from the name alone.
    StandInSetKnownClasses(L"WINDOW");
    EXPECT_EQ(Manager().GetStandardWinXPTheme(), 1);
}

TEST_F(ThemeManagerTest, CheckBoxAndRadioThemeStates)
{
    struct Check
    {
        BOOL highlighted;
        int state;
        BOOL enabled, pressed;
        int expected;
    } checks[] = {{FALSE, 2, FALSE, FALSE, 12}, {TRUE, 0, TRUE, FALSE, 2}, {FALSE, 1, TRUE, TRUE, 7},
                  {TRUE, 5, TRUE, FALSE, 10},   {FALSE, 0, TRUE, FALSE, 1}};
    for (const Check& c : checks)
        EXPECT_TRUE(Manager().DrawCheckBoxWinXP(surface.Dc(), {0, 0, 13, 13}, c.highlighted, c.state, c.enabled, c.pressed));
    struct Radio
    {
        BOOL highlighted, checked, enabled, pressed;
        int expected;
    } radios[] = {{FALSE, TRUE, FALSE, FALSE, 8}, {TRUE, FALSE, FALSE, TRUE, 4}, {FALSE, TRUE, TRUE, TRUE, 7},
                  {TRUE, TRUE, TRUE, FALSE, 6},   {FALSE, FALSE, TRUE, FALSE, 1}};
    for (const Radio& r : radios)
        EXPECT_TRUE(manager.DrawRadioButtonWinXP(surface.Dc(), {0, 0, 13, 13}, r.highlighted, r.checked, r.enabled, r.pressed));

    const auto calls = DrawCalls();
    ASSERT_EQ(calls.size(), std::size(checks) + std::size(radios));
    for (size_t i = 0; i < std::size(checks); ++i) {
        EXPECT_STREQ(calls[i].themeClass, L"BUTTON");
        EXPECT_EQ(calls[i].part, 3);
        EXPECT_EQ(calls[i].state, checks[i].expected) << "check box " << i;
    }
    for (size_t i = 0; i < std::size(radios); ++i) {
        EXPECT_EQ(calls[std::size(checks) + i].part, 2);
        EXPECT_EQ(calls[std::size(checks) + i].state, radios[i].expected) << "radio " << i;
    }
}

TEST_F(ThemeManagerTest, ProgressDrawsItsChunkAndNothingMoreForAnEmptyTotal)
{
    EXPECT_TRUE(Manager().DrawStatusBarProgressWinXP(surface.Dc(), nullptr, {0, 0, 56, 20}, 0, 0, 0, 0, 0, TRUE));
    ASSERT_EQ(StandInDrawCallCount(), 1);
    EXPECT_TRUE(manager.DrawStatusBarProgressWinXP(surface.Dc(), nullptr, {0, 0, 56, 20}, 200, 50, 0, 0, 0, FALSE));
    const auto calls = DrawCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_STREQ(calls[1].themeClass, L"PROGRESS");
    EXPECT_EQ(calls[1].part, 1);
    EXPECT_EQ(calls[2].part, 3);
    EXPECT_EQ(calls[2].rect.left, 3);
    EXPECT_EQ(calls[2].rect.top, 3);
    EXPECT_EQ(calls[2].rect.right, 3 + 50 * 50 / 200);
    EXPECT_EQ(calls[2].rect.bottom, 17);
}

TEST_F(ThemeManagerTest, ComboParts)
{
    Manager().DrawComboDropButtonWinXP(surface.Dc(), {0, 0, 16, 20}, TRUE, TRUE, TRUE);
    manager.DrawComboDropButtonWinXP(surface.Dc(), {0, 0, 16, 20}, FALSE, TRUE, TRUE);
    manager.DrawComboDropButtonWinXP(surface.Dc(), {0, 0, 16, 20}, FALSE, FALSE, TRUE);
    manager.DrawComboDropButtonWinXP(surface.Dc(), {0, 0, 16, 20}, FALSE, FALSE, FALSE);
    const auto calls = DrawCalls();
    ASSERT_EQ(calls.size(), 4u);
    const int expected[] = {4, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(calls[i].themeClass, L"COMBOBOX");
        EXPECT_EQ(calls[i].state, expected[i]);
    }

    // The border draws nothing unless dropped or highlighted, and answers TRUE.
    theme_testing::InjectedSystem system;
    surface.Fill(RGB(0, 128, 0));
    EXPECT_TRUE(manager.DrawComboBorderWinXP(surface.Dc(), {0, 0, 20, 20}, FALSE, FALSE, FALSE));
    EXPECT_EQ(theme_testing::CountPixels(surface, {0, 0, 60, 40}, RGB(0, 128, 0)), 60 * 40);
    EXPECT_TRUE(manager.DrawComboBorderWinXP(surface.Dc(), {0, 0, 20, 20}, FALSE, TRUE, FALSE));
    EXPECT_EQ(surface.Pixel(1, 10), uiGlobals.colorHighlight);
    EXPECT_EQ(surface.Pixel(0, 10), RGB(0, 128, 0));
}

TEST_F(ThemeManagerTest, PushButtonStateFollowsTheButtonWindow)
{
    HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    CVaroButton button;
    ASSERT_TRUE(button.Attach(CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 40, 20, parent, nullptr,
                                            nullptr, nullptr)));
    Manager().DrawPushButtonWinXP(surface.Dc(), {0, 0, 40, 20}, &button, 0);
    button.highlighted = TRUE;
    manager.DrawPushButtonWinXP(surface.Dc(), {0, 0, 40, 20}, &button, 0);
    button.pushed = TRUE;
    manager.DrawPushButtonWinXP(surface.Dc(), {0, 0, 40, 20}, &button, 0);
    button.pushed = button.highlighted = FALSE;
    SendMessageA(button.m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
    manager.DrawPushButtonWinXP(surface.Dc(), {0, 0, 40, 20}, &button, 0);
    EnableWindow(button.m_hWnd, FALSE);
    manager.DrawPushButtonWinXP(surface.Dc(), {0, 0, 40, 20}, &button, 0);
    const auto calls = DrawCalls();
    ASSERT_EQ(calls.size(), 5u);
    const int expected[] = {1, 2, 3, 3, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(calls[i].part, 1);
        EXPECT_EQ(calls[i].state, expected[i]) << i;
    }
    DestroyWindow(parent);
}

TEST_F(ThemeManagerTest, RebarBackgroundSpansTheFrameOrFallsBackToTheBarFace)
{
    HWND frame = CreateWindowA("STATIC", "", WS_POPUP, 100, 100, 300, 200, nullptr, nullptr, nullptr, nullptr);
    CVaroControlBar bar;
    ASSERT_TRUE(bar.Attach(CreateWindowA("STATIC", "", WS_CHILD, 20, 30, 100, 24, frame, nullptr, nullptr, nullptr)));
    Manager().FillRebarPaneWinXP(surface.Dc(), &bar, {0, 0, 100, 24});
    auto calls = DrawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].themeClass, L"REBAR");
    EXPECT_EQ(calls[0].part, 0);
    EXPECT_FALSE(calls[0].hasClip);
    // Docked: the rectangle grows to the whole frame, in the bar's coordinates.
    EXPECT_EQ(calls[0].rect.left, -20);
    EXPECT_EQ(calls[0].rect.top, -30);
    EXPECT_EQ(calls[0].rect.right, 280);
    EXPECT_EQ(calls[0].rect.bottom, 170);

    theme_testing::InjectedSystem system;
    StandInSetKnownClasses(L"WINDOW,BUTTON");
    surface.Fill(RGB(0, 128, 0));
    Manager().FillRebarPaneWinXP(surface.Dc(), &bar, {0, 0, 10, 10});
    EXPECT_EQ(surface.Pixel(5, 5), uiGlobals.colorBarFace);
    EXPECT_EQ(surface.Pixel(15, 5), RGB(0, 128, 0));
    EXPECT_FALSE(manager.DrawComboDropButtonWinXP(surface.Dc(), {0, 0, 16, 20}, FALSE, FALSE, FALSE));
    EXPECT_EQ(StandInDrawCallCount(), 1);
    DestroyWindow(frame);
}

TEST_F(ThemeManagerTest, LooksOpenTheirThemesAndTheDefaultLookKeepsItsOwnColours)
{
    CVaroVisualManager look(TRUE);
    EXPECT_NE(look.Theme(CVaroWinXPThemeManager::ThemeWindow), nullptr);
    EXPECT_NE(look.Theme(CVaroWinXPThemeManager::ThemeTrackBar), nullptr);
    EXPECT_FALSE(look.IsWindowsThemingSupported());
    StandInSetKnownClasses(L"WINDOW");
    look.OpenThemes();
    EXPECT_EQ(look.Theme(CVaroWinXPThemeManager::ThemeButton), nullptr);
}

TEST_F(ThemeManagerTest, WithoutThemesEveryOperationLeavesTheDrawingToTheCaller)
{
    StandInSetKnownClasses(L"NONE");
    CVaroWinXPThemeManager& bare = Manager();
    const RECT rect = {0, 0, 16, 16};
    EXPECT_FALSE(bare.DrawPushButtonWinXP(surface.Dc(), rect, nullptr, 0));
    EXPECT_FALSE(bare.DrawStatusBarProgressWinXP(surface.Dc(), nullptr, rect, 10, 5, 0, 0, 0, TRUE));
    EXPECT_FALSE(bare.DrawComboDropButtonWinXP(surface.Dc(), rect, FALSE, FALSE, FALSE));
    EXPECT_FALSE(bare.DrawComboBorderWinXP(surface.Dc(), rect, FALSE, TRUE, FALSE));
    EXPECT_FALSE(bare.DrawCheckBoxWinXP(surface.Dc(), rect, FALSE, 1, TRUE, FALSE));
    EXPECT_FALSE(bare.DrawRadioButtonWinXP(surface.Dc(), rect, FALSE, TRUE, TRUE, FALSE));
    EXPECT_EQ(StandInDrawCallCount(), 0);
}

TEST(BufferedPaint, MemDcPaintsThroughTheSystemBufferWhenItIsThere)
{
    StandInReset();
    StandInEnableBufferedPaint(TRUE);
    HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr, nullptr, nullptr);
    DibSurface surface(30, 20);
    surface.Fill(RGB(255, 255, 255));
    {
        CVaroMemDC memory(surface.Dc(), window);
        ASSERT_TRUE(memory.IsMemDC());
        EXPECT_EQ(memory.GetDC(), StandInBufferedPaintDc());
        RECT all = {0, 0, 30, 20};
        FillRect(memory.GetDC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    EXPECT_EQ(StandInBufferedPaintUpdate(), TRUE);
    EXPECT_EQ(surface.Pixel(15, 10), RGB(0, 0, 0));
    StandInReset();
    DestroyWindow(window);
}

} // namespace

#include "docking/ControlBar.h"
#include "frames/FrameWnd.h"
#include "ribbon/RibbonElements.h"

namespace {

class CompositionTest : public ::testing::Test
{
protected:
    CompositionTest() { StandInReset(); }
    ~CompositionTest() override
    {
        StandInSetComposition(TRUE);
        StandInReset();
    }
};

TEST_F(CompositionTest, TextOnGlassIsCompositedWithGlowAndColourOnlyWhenGiven)
{
    DibSurface surface(60, 20);
    CVaroVisualManager look(TRUE);
    ASSERT_TRUE(uiGlobals.IsDwmCompositionEnabled());
    EXPECT_TRUE(look.DrawTextOnGlass(surface.Dc(), "Title", {0, 0, 60, 20}, DT_SINGLELINE, 10));
    wchar_t text[32] = {};
    DWORD flags = 0, options = 0;
    int glow = 0;
    COLORREF color = 0;
    ASSERT_TRUE(StandInLastTextOnGlass(text, 32, &flags, &options, &glow, &color));
    EXPECT_STREQ(text, L"Title");
    EXPECT_EQ(flags, static_cast<DWORD>(DT_SINGLELINE));
    EXPECT_EQ(options, 0x2000u | 0x800u);
    EXPECT_EQ(glow, 10);

    EXPECT_TRUE(look.DrawTextOnGlass(surface.Dc(), "Red", {0, 0, 60, 20}, 0, 0, RGB(255, 0, 0)));
    ASSERT_TRUE(StandInLastTextOnGlass(text, 32, &flags, &options, &glow, &color));
    EXPECT_EQ(options, 0x2000u | 1u);
    EXPECT_EQ(color, RGB(255, 0, 0));

    // Without composition the text is plain and the answer FALSE.
    StandInSetComposition(FALSE);
    StandInReset();
    surface.Fill(RGB(255, 255, 255));
    EXPECT_FALSE(look.DrawTextOnGlass(surface.Dc(), "Plain", {0, 0, 60, 20}, DT_SINGLELINE));
    EXPECT_FALSE(StandInLastTextOnGlass(text, 32, &flags, &options, &glow, &color));
    EXPECT_LT(theme_testing::CountPixels(surface, {0, 0, 60, 20}, RGB(255, 255, 255)), 1200);
}

TEST_F(CompositionTest, NoRoundedRegionWhileCompositionIsOn)
{
    CVaroVisualManager look(TRUE);
    CVaroFrameWnd frame;
    ASSERT_TRUE(frame.Attach(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr)));
    CVaroRibbonBar ribbon;
    ribbon.replacesFrameCaption = TRUE;
    frame.frameImpl.ribbonBar = &ribbon;
    EXPECT_FALSE(look.OnSetWindowRegion(&frame, {100, 80}));
    StandInSetComposition(FALSE);
    EXPECT_TRUE(look.OnSetWindowRegion(&frame, {100, 80}));
}

} // namespace
