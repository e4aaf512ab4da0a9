#include <gtest/gtest.h>

#include "ThemeTestSupport.h"
#include "commandbars/Button.h"
#include "commandbars/ToolBar.h"
#include "docking/CaptionButton.h"
#include "docking/ControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "frames/HeaderCtrl.h"
#include "frames/StatusBar.h"
#include "WindowlessTabWnd.h"
#include "panes/Panes.h"
#include "panes/ToolTipCtrl.h"
#include "planner/PlannerViews.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

namespace {

using testing_support::DibSurface;
using theme_testing::CountPixels;
using theme_testing::InjectedSystem;

const COLORREF noColor = static_cast<COLORREF>(-1);
const COLORREF white = RGB(255, 255, 255), background = RGB(0, 128, 0);
// The distinct scheme's colours.
const COLORREF face = RGB(200, 200, 200), shadow = RGB(120, 120, 120), highlight = RGB(250, 250, 250),
               darkShadow = RGB(40, 40, 40), light = RGB(230, 230, 230), activeCaption = RGB(0, 84, 227),
               inactiveCaption = RGB(122, 150, 223), window = RGB(255, 255, 240), dithered = RGB(225, 225, 225);

class DefaultLookTest : public ::testing::Test
{
protected:
    DefaultLookTest() : look(TRUE), surface(60, 40) { surface.Fill(background); }
    HDC Dc() const { return surface.Dc(); }
    COLORREF At(int x, int y) const { return surface.Pixel(x, y); }
    bool Untouched() const { return CountPixels(surface, {0, 0, 60, 40}, background) == 60 * 40; }

    InjectedSystem system;
    CVaroVisualManager look;
    DibSurface surface;
};

TEST_F(DefaultLookTest, BarBorderLinesByStyleBits)
{
    CVaroToolBar bar;
    bar.SetControlBarStyle(VARO_CBRS_CAN_FLOAT);
    bar.barStyle = VARO_CBRS_BORDER_ANY | VARO_CBRS_ALIGN_TOP;
    RECT rect = {0, 0, 20, 10};
    look.OnDrawBarBorder(Dc(), &bar, rect);
    EXPECT_EQ(At(0, 5), highlight);
    EXPECT_EQ(At(10, 0), highlight);
    EXPECT_EQ(At(19, 5), shadow);
    EXPECT_EQ(At(10, 9), shadow);
    EXPECT_EQ(At(10, 5), background);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.bottom, 9);

    // A bar that cannot float also gets an etched line at its top.
    bar.SetControlBarStyle(0);
    bar.barStyle = VARO_CBRS_BORDER_LEFT;
    rect = {30, 10, 50, 20};
    look.OnDrawBarBorder(Dc(), &bar, rect);
    EXPECT_EQ(At(40, 10), shadow);
    EXPECT_EQ(At(40, 11), highlight);

    // A floating bar keeps no border.
    surface.Fill(background);
    bar.floating = TRUE;
    rect = {0, 0, 20, 10};
    look.OnDrawBarBorder(Dc(), &bar, rect);
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(rect.left, 0);
}

TEST_F(DefaultLookTest, GripperHasTwoBarsOrOneInTheOlderLook)
{
    CVaroControlBar bar;
    look.OnDrawBarGripper(Dc(), {0, 0, 10, 20}, TRUE, &bar);
    // Bars at x 3..5 and 7..9, rows 2..17, with a light bottom-left pixel.
    for (int left : {3, 7}) {
        EXPECT_EQ(At(left, 10), highlight) << left;
        EXPECT_EQ(At(left + 2, 10), shadow) << left;
        EXPECT_EQ(At(left + 1, 10), background) << left;
        EXPECT_EQ(At(left, 17), highlight) << left;
        EXPECT_EQ(At(left + 1, 17), shadow) << left;
    }
    EXPECT_EQ(At(6, 10), background);
    EXPECT_EQ(At(4, 1), background);

    surface.Fill(background);
    look.SetLook2000(TRUE);
    look.OnDrawBarGripper(Dc(), {0, 0, 10, 20}, TRUE, &bar);
    EXPECT_EQ(At(4, 10), highlight);
    EXPECT_EQ(At(6, 10), shadow);
    EXPECT_EQ(At(4, 16), shadow);
    EXPECT_EQ(CountPixels(surface, {7, 0, 10, 20}, background), 60);
}

TEST_F(DefaultLookTest, SeparatorIsASunkenLineThroughTheMiddle)
{
    CVaroControlBar bar;
    look.OnDrawSeparator(Dc(), &bar, {0, 0, 8, 20}, TRUE);
    EXPECT_EQ(At(3, 10), shadow);
    EXPECT_EQ(At(4, 10), highlight);
    EXPECT_EQ(At(2, 10), background);
    EXPECT_EQ(At(5, 10), background);
    bar.buttonColors = TRUE;
    look.OnDrawSeparator(Dc(), &bar, {20, 0, 40, 8}, FALSE);
    EXPECT_EQ(At(30, 3), RGB(120, 120, 120));
    EXPECT_EQ(At(30, 4), RGB(250, 250, 250));
}

TEST_F(DefaultLookTest, CheckedButtonsAreDitheredUnlessHotOrCustomising)
{
    CVaroToolbarButton button;
    button.style = VARO_TBBS_CHECKED;
    const RECT rect = {0, 0, 20, 20};
    look.OnFillButtonInterior(Dc(), &button, rect, ButtonsIsRegular);
    EXPECT_EQ(At(10, 10), dithered);
    EXPECT_EQ(At(1, 1), background);

    surface.Fill(background);
    look.OnFillButtonInterior(Dc(), &button, rect, ButtonsIsHighlighted);
    CVaroToolBar::SetCustomizeMode(reinterpret_cast<HWND>(1));
    look.OnFillButtonInterior(Dc(), &button, rect, ButtonsIsRegular);
    CVaroToolBar::SetCustomizeMode(nullptr);
    button.style = 0;
    look.OnFillButtonInterior(Dc(), &button, rect, ButtonsIsRegular);
    EXPECT_TRUE(Untouched());

    look.OnDrawButtonBorder(Dc(), &button, rect, ButtonsIsPressed);
    EXPECT_EQ(At(0, 5), shadow);
    EXPECT_EQ(At(19, 5), highlight);
    look.OnDrawButtonBorder(Dc(), &button, rect, ButtonsIsHighlighted);
    EXPECT_EQ(At(0, 5), highlight);
    EXPECT_EQ(At(19, 5), shadow);
}

TEST_F(DefaultLookTest, ToolbarButtonTextColours)
{
    CVaroToolbarButton button;
    CVaroOutlookButton navigation;
    EXPECT_EQ(look.GetToolbarButtonTextColor(&button, ButtonsIsRegular), uiGlobals.colorBarText);
    EXPECT_EQ(look.GetToolbarButtonTextColor(&button, ButtonsIsHighlighted), uiGlobals.colorButtonText);
    button.style = VARO_TBBS_DISABLED;
    EXPECT_EQ(look.GetToolbarButtonTextColor(&button, ButtonsIsRegular), uiGlobals.colorGrayText);
    // In customisation mode only the editable flag counts.
    CVaroToolBar::SetCustomizeMode(reinterpret_cast<HWND>(1));
    EXPECT_EQ(look.GetToolbarButtonTextColor(&button, ButtonsIsRegular), uiGlobals.colorBarText);
    button.editable = FALSE;
    EXPECT_EQ(look.GetToolbarButtonTextColor(&button, ButtonsIsRegular), uiGlobals.colorGrayText);
    CVaroToolBar::SetCustomizeMode(nullptr);
    EXPECT_EQ(look.GetToolbarButtonTextColor(&navigation, ButtonsIsRegular), window);
}

TEST_F(DefaultLookTest, MenuBorderCheckAndSystemButtons)
{
    look.OnDrawMenuBorder(Dc(), nullptr, {0, 0, 30, 30});
    EXPECT_EQ(At(0, 10), light);
    EXPECT_EQ(At(29, 10), darkShadow);
    EXPECT_EQ(At(1, 10), highlight);
    EXPECT_EQ(At(28, 10), shadow);

    CVaroToolbarMenuButton item;
    look.OnDrawMenuCheck(Dc(), &item, {40, 0, 52, 12}, FALSE, FALSE);
    // The check mark glyph, centred at (42, 2): its pixel (7, 1) is black.
    EXPECT_EQ(At(49, 3), RGB(0, 0, 0));
    item.style = VARO_TBBS_DISABLED;
    look.OnDrawMenuCheck(Dc(), &item, {40, 20, 52, 32}, FALSE, FALSE);
    EXPECT_EQ(At(49, 23), RGB(128, 128, 128));

    surface.Fill(background);
    look.OnDrawMenuSystemButton(Dc(), {0, 0, 16, 14}, SC_MAXIMIZE, 0, FALSE);
    EXPECT_TRUE(Untouched());
    look.OnDrawMenuSystemButton(Dc(), {0, 0, 16, 14}, SC_CLOSE, 0, FALSE);
    EXPECT_FALSE(Untouched());
}

TEST_F(DefaultLookTest, CaptionButtonGlyphColourFollowsItsForeground)
{
    CVaroCaptionButton button(VARO_HTCLOSE);
    button.rect = {0, 0, 13, 13};
    button.foreground = RGB(200, 200, 200);
    look.OnDrawCaptionButton(Dc(), &button, FALSE, TRUE, FALSE, FALSE);
    // The close glyph at (2, 2): its pixel (1, 1).
    EXPECT_EQ(At(3, 3), white);
    button.foreground = RGB(200, 200, 192);
    look.OnDrawCaptionButton(Dc(), &button, FALSE, TRUE, FALSE, FALSE);
    EXPECT_EQ(At(3, 3), RGB(0, 0, 0));
    // The normal look's two raised frames.
    EXPECT_EQ(At(0, 5), light);
    EXPECT_EQ(At(12, 5), darkShadow);
    EXPECT_EQ(At(1, 5), highlight);

    // Pushed but neither highlighted nor dropped: unshifted image, normal frame.
    button.pushed = TRUE;
    surface.Fill(background);
    look.OnDrawCaptionButton(Dc(), &button, FALSE, TRUE, FALSE, FALSE);
    EXPECT_EQ(At(3, 3), RGB(0, 0, 0));
    EXPECT_EQ(At(0, 5), light);
    button.highlighted = TRUE;
    surface.Fill(background);
    look.OnDrawCaptionButton(Dc(), &button, FALSE, TRUE, FALSE, FALSE);
    EXPECT_EQ(At(4, 4), RGB(0, 0, 0));
    EXPECT_EQ(At(0, 5), darkShadow);
}

TEST_F(DefaultLookTest, MiniFrameOfAToolbarKeepsAnActiveCaption)
{
    CVaroMiniFrameWnd frame;
    CVaroToolBar toolBar;
    frame.controlBar = &toolBar;
    EXPECT_EQ(look.OnFillMiniFrameCaption(Dc(), {0, 0, 20, 10}, &frame, FALSE), uiGlobals.colorCaptionText);
    EXPECT_EQ(At(5, 5), activeCaption);
    CVaroControlBar pane;
    frame.controlBar = &pane;
    EXPECT_EQ(look.OnFillMiniFrameCaption(Dc(), {0, 0, 20, 10}, &frame, FALSE), uiGlobals.colorInactiveCaptionText);
    EXPECT_EQ(At(5, 5), inactiveCaption);

    frame.dockingHint = 1;
    look.OnDrawMiniFrameBorder(Dc(), &frame, {0, 0, 40, 30}, {4, 4, 4, 4});
    EXPECT_EQ(At(0, 10), RGB(127, 0, 0));
    EXPECT_EQ(At(39, 10), darkShadow);
}

TEST_F(DefaultLookTest, StatusBarProgressFillsItsShareAndShowsThePercentage)
{
    CVaroStatusBar bar;
    const RECT rect = {0, 0, 60, 20};
    look.OnDrawStatusBarProgress(Dc(), &bar, rect, 0, 0, RGB(255, 0, 0), noColor, noColor, TRUE);
    EXPECT_TRUE(Untouched());

    look.OnDrawStatusBarProgress(Dc(), &bar, rect, 200, 50, RGB(255, 0, 0), noColor, noColor, TRUE);
    EXPECT_EQ(At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(At(14, 1), RGB(255, 0, 0));
    EXPECT_EQ(At(15, 1), background);

    // Outside the filled part the text is "25%" in bar text.
    DibSurface expected(60, 40);
    expected.Fill(background);
    SetBkMode(expected.Dc(), TRANSPARENT);
    SetTextColor(expected.Dc(), uiGlobals.colorBarText);
    RECT text = rect;
    DrawTextA(expected.Dc(), "25%", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    for (int y = 0; y < 20; ++y)
        for (int x = 15; x < 60; ++x)
            ASSERT_EQ(At(x, y), expected.Pixel(x, y)) << x << "," << y;
    EXPECT_LT(CountPixels(surface, {15, 0, 60, 20}, background), 45 * 20);
}

TEST_F(DefaultLookTest, StatusPaneBordersAndFieldBorders)
{
    CVaroStatusBar bar;
    look.OnDrawStatusBarPaneBorder(Dc(), &bar, {0, 0, 20, 10}, 0, VARO_SBPS_NOBORDERS | VARO_SBPS_POPOUT);
    look.OnDrawComboBorder(Dc(), {0, 0, 20, 10}, FALSE, FALSE, FALSE, nullptr);
    EXPECT_TRUE(Untouched());
    look.OnDrawStatusBarPaneBorder(Dc(), &bar, {0, 0, 20, 10}, 0, VARO_SBPS_POPOUT);
    EXPECT_EQ(At(0, 5), highlight);
    look.OnDrawStatusBarPaneBorder(Dc(), &bar, {0, 0, 20, 10}, 0, 0);
    EXPECT_EQ(At(0, 5), shadow);

    CVaroStatusBarPaneInfo pane;
    EXPECT_EQ(look.GetStatusBarPaneTextColor(&bar, &pane), uiGlobals.colorButtonText);
    pane.style = VARO_SBPS_DISABLED;
    pane.textColor = RGB(1, 2, 3);
    EXPECT_EQ(look.GetStatusBarPaneTextColor(&bar, &pane), uiGlobals.colorGrayText);
}

class TabTest : public DefaultLookTest
{
protected:
    TabTest()
    {
        tabs.AddTabs(3);
        tabs.SetLabel(0, "One");
        tabs.tabsArea = {0, 0, 60, 20};
        tabs.tabsHeight = 20;
    }
    CWindowlessTabWnd tabs;
};

TEST_F(TabTest, PlainTabIsFilledOnlyWithAColourOrTheAlwaysFillOption)
{
    tabs.SetStyle(0);
    tabs.location = CVaroBaseTabWnd::LocationTop;
    look.OnDrawTab(Dc(), {5, 2, 40, 18}, 1, FALSE, &tabs);
    EXPECT_EQ(At(20, 10), background);
    // The outline: dark shadow on the right, highlight on the top and left.
    EXPECT_EQ(At(40, 10), darkShadow);
    EXPECT_EQ(At(20, 2), highlight);
    EXPECT_EQ(At(5, 10), highlight);
    EXPECT_EQ(At(39, 10), shadow);

    look.SetAlwaysFillTabs(TRUE);
    look.OnDrawTab(Dc(), {5, 2, 40, 18}, 1, FALSE, &tabs);
    EXPECT_EQ(At(20, 10), face);

    // Without the wide border the outline is bar shadow alone.
    surface.Fill(background);
    look.SetAlwaysFillTabs(FALSE);
    look.SetWide3DTabBorder(FALSE);
    look.OnDrawTab(Dc(), {5, 2, 40, 18}, 1, FALSE, &tabs);
    EXPECT_EQ(At(40, 10), shadow);
    EXPECT_EQ(At(20, 2), shadow);
    EXPECT_EQ(At(39, 10), background);
}

TEST_F(TabTest, SlantedTabNearTheAreaEdgeIsNotDrawn)
{
    tabs.SetStyle(5);
    look.OnDrawTab(Dc(), {52, 2, 80, 18}, 0, FALSE, &tabs);
    EXPECT_TRUE(Untouched());
    // The active slanted tab without a colour is window-filled.
    look.OnDrawTab(Dc(), {0, 2, 40, 18}, 0, TRUE, &tabs);
    EXPECT_EQ(At(25, 10), window);
}

TEST_F(TabTest, ContentNeedsRoomForImageAndMargins)
{
    tabs.SetStyle(0);
    tabs.SetLabel(0, "Wide label");
    SetTextColor(Dc(), RGB(0, 0, 0));
    look.OnDrawTabContent(Dc(), {0, 0, 7, 20}, 0, FALSE, &tabs, noColor);
    EXPECT_TRUE(Untouched());
    look.OnDrawTabContent(Dc(), {0, 0, 60, 20}, 0, FALSE, &tabs, noColor);
    EXPECT_FALSE(Untouched());
}

TEST_F(DefaultLookTest, CheckBoxStatesAndSpinHalves)
{
    look.OnDrawCheckBoxEx(Dc(), {0, 0, 15, 15}, 1, FALSE, FALSE, TRUE);
    EXPECT_EQ(At(1, 5), darkShadow);
    EXPECT_EQ(At(2, 5), shadow);
    EXPECT_EQ(At(7, 7) == RGB(0, 0, 0) || At(6, 8) == RGB(0, 0, 0), true);
    look.OnDrawCheckBoxEx(Dc(), {20, 0, 35, 15}, 0, FALSE, FALSE, FALSE);
    EXPECT_EQ(At(27, 7), face);

    // A state of 3 presses neither half.
    surface.Fill(background);
    look.OnDrawSpinButtons(Dc(), {0, 0, 16, 20}, 3, FALSE, nullptr);
    EXPECT_EQ(At(1, 2), highlight);
    EXPECT_EQ(At(1, 12), highlight);
    look.OnDrawSpinButtons(Dc(), {0, 0, 16, 20}, 2, FALSE, nullptr);
    EXPECT_EQ(At(1, 2), highlight);
    EXPECT_EQ(At(1, 12), shadow);
}

TEST_F(DefaultLookTest, PlannerBackgroundIsAPatternForSingleDayTypes)
{
    CVaroPlannerManagerCtrl planner;
    planner.color = RGB(0, 0, 255);
    CVaroPlannerViewDay day;
    day.planner = &planner;
    look.OnFillPlannerBackground(Dc(), &day, {0, 0, 8, 8}, TRUE);
    EXPECT_NE(At(0, 0), At(1, 0));
    EXPECT_EQ(At(0, 0), At(1, 1));
    for (COLORREF color : {At(0, 0), At(1, 0)})
        EXPECT_TRUE(color == RGB(0, 0, 255) || color == white);
    look.OnFillPlannerBackground(Dc(), &day, {10, 0, 18, 8}, FALSE);
    for (COLORREF color : {At(10, 0), At(11, 0)})
        EXPECT_TRUE(color == RGB(0, 0, 255) || color == RGB(128, 128, 128));

    planner.type = 2;
    look.OnFillPlannerBackground(Dc(), &day, {20, 0, 28, 8}, TRUE);
    EXPECT_EQ(At(21, 0), RGB(0, 0, 255));
    planner.color = plannerAutoColor;
    look.OnFillPlannerBackground(Dc(), &day, {30, 0, 38, 8}, TRUE);
    EXPECT_EQ(At(31, 0), window);
}

TEST_F(DefaultLookTest, PlainMonthCaptionIsUnpainted)
{
    CVaroPlannerViewMonth month;
    look.OnFillPlannerCaption(Dc(), &month, {0, 0, 30, 10}, FALSE, FALSE, FALSE);
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(look.OnFillPlannerCaption(Dc(), &month, {0, 0, 30, 10}, FALSE, TRUE, FALSE),
              uiGlobals.colorHighlightText);
    EXPECT_EQ(At(5, 5), uiGlobals.colorHighlight);
}

TEST_F(DefaultLookTest, AppointmentColoursWithSoftColours)
{
    CVaroPlannerManagerCtrl planner;
    CVaroPlannerViewWeek week;
    week.planner = &planner;
    COLORREF fill = plannerAutoColor, frame, extra1, extra2, text = plannerAutoColor;
    look.GetPlannerAppointmentColors(&week, FALSE, FALSE, 2, fill, frame, extra1, extra2, text);
    EXPECT_EQ(fill, RGB(255, 255, 0));
    EXPECT_EQ(frame, white);
    EXPECT_EQ(extra1, RGB(191, 191, 0));
    EXPECT_EQ(extra2, extra1);
    EXPECT_EQ(text, uiGlobals.colorWindowText);

    fill = RGB(100, 0, 200);
    look.GetPlannerAppointmentColors(&week, FALSE, FALSE, 2, fill, frame, extra1, extra2, text);
    EXPECT_EQ(frame, RGB(25 + 191, 191, 50 + 191));
}

TEST_F(DefaultLookTest, RibbonCheckedButtonOutsideAndInsideMenus)
{
    CVaroRibbonButton button;
    button.rect = {0, 0, 20, 20};
    button.checked = TRUE;
    look.OnFillRibbonButton(Dc(), &button);
    look.OnDrawRibbonButtonBorder(Dc(), &button);
    EXPECT_EQ(At(10, 10), dithered);
    EXPECT_EQ(At(0, 10), shadow);
    EXPECT_EQ(At(19, 10), highlight);

    surface.Fill(background);
    button.menuMode = TRUE;
    EXPECT_EQ(look.OnFillRibbonButton(Dc(), &button), noColor);
    look.OnDrawRibbonButtonBorder(Dc(), &button);
    EXPECT_TRUE(Untouched());
}

TEST_F(DefaultLookTest, RibbonContextColours)
{
    EXPECT_EQ(look.GetRibbonContextCategoryColor(0), noColor);
    EXPECT_EQ(look.GetRibbonContextCategoryColor(8), noColor);
    EXPECT_EQ(look.GetRibbonContextCategoryColor(3), RGB(253, 229, 27));
    CVaroRibbonContextCaption caption;
    caption.rect = {0, 0, 10, 10};
    look.OnFillRibbonContextCaption(Dc(), &caption);
    EXPECT_TRUE(Untouched());
    system.SetBitsPerPixel(8);
    EXPECT_EQ(look.GetRibbonContextCategoryColor(3), RGB(255, 255, 0));
}

TEST_F(DefaultLookTest, SmallAnswersOfPanesAndTooltips)
{
    CVaroCalendarColors colors;
    look.GetCalendarColors(nullptr, colors);
    EXPECT_EQ(colors.todayFrame, RGB(187, 85, 3));
    EXPECT_EQ(colors.face, face);

    CVaroToolTipParams params;
    params.balloon = TRUE;
    params.maxDescriptionWidth = 5;
    EXPECT_TRUE(look.GetToolTipParams(params));
    EXPECT_FALSE(params.balloon);
    EXPECT_TRUE(params.drawIcon);
    EXPECT_EQ(params.maxDescriptionWidth, 200);
    EXPECT_TRUE(params.boldLabel);
    EXPECT_EQ(params.fillColor, noColor);
    EXPECT_EQ(params.gradientAngle, -1);
    EXPECT_TRUE(params.drawSeparator);

    CVaroButton control;
    EXPECT_EQ(look.GetControlFaceColor(&control), uiGlobals.colorButtonFace);
    control.controlBarColors = TRUE;
    EXPECT_EQ(look.GetControlFaceColor(&control), uiGlobals.colorBarFace);
}

TEST_F(DefaultLookTest, TasksGroupCaptionWithoutNameHasNoArrow)
{
    CVaroTasksPaneGroup group;
    group.captionRect = {0, 0, 60, 25};
    look.OnDrawTasksGroupCaption(Dc(), &group, FALSE, FALSE, TRUE);
    EXPECT_EQ(CountPixels(surface, {0, 0, 60, 25}, face), 60 * 25);
    group.name = "G";
    look.OnDrawTasksGroupCaption(Dc(), &group, FALSE, FALSE, TRUE);
    // The collapse arrow against the right end.
    EXPECT_LT(CountPixels(surface, {40, 0, 60, 25}, face), 20 * 25);
}

TEST_F(DefaultLookTest, DrawingLeavesTheDcAsItWas)
{
    HDC dc = Dc();
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    SetBkMode(dc, OPAQUE);
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN), brush = GetCurrentObject(dc, OBJ_BRUSH),
            font = GetCurrentObject(dc, OBJ_FONT);

    CVaroStatusBar bar;
    look.OnDrawStatusBarProgress(dc, &bar, {0, 0, 60, 20}, 10, 5, RGB(255, 0, 0), RGB(0, 0, 255), noColor, TRUE);
    look.OnDrawStatusBarSizeBox(dc, &bar, {40, 20, 60, 40});
    CWindowlessTabWnd tabs;
    tabs.AddTabs(1);
    tabs.tabsArea = {0, 0, 60, 20};
    for (int style : {0, 1, 4, 6}) {
        tabs.SetStyle(style);
        look.OnDrawTab(dc, {0, 0, 40, 20}, 0, TRUE, &tabs);
    }
    CVaroHeaderCtrl header;
    look.OnDrawHeaderCtrlSortArrow(&header, dc, {0, 0, 10, 10}, TRUE);
    CVaroTasksPaneGroup group;
    group.name = "Group";
    group.captionRect = {0, 0, 60, 25};
    look.OnDrawTasksGroupCaption(dc, &group, TRUE, FALSE, TRUE);

    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_TOP | TA_LEFT));
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, clip), 0);
    DeleteObject(clip);
}

} // namespace

#include "frames/FrameWnd.h"

namespace {

TEST_F(DefaultLookTest, RoundedRegionOnlyForAFrameWhoseRibbonOwnsTheCaption)
{
    CVaroFrameWnd frame;
    ASSERT_TRUE(frame.Attach(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr)));
    CVaroRibbonBar ribbon;
    frame.frameImpl.ribbonBar = &ribbon;
    EXPECT_FALSE(look.OnSetWindowRegion(&frame, {100, 80}));
    ribbon.replacesFrameCaption = TRUE;
    ribbon.visible = FALSE;
    EXPECT_FALSE(look.OnSetWindowRegion(&frame, {100, 80}));
    ribbon.visible = TRUE;
    ASSERT_TRUE(look.OnSetWindowRegion(&frame, {100, 80}));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(frame.m_hWnd, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 99, 0));
    EXPECT_TRUE(PtInRegion(region, 5, 5));
    EXPECT_TRUE(PtInRegion(region, 0, 79));
    EXPECT_TRUE(PtInRegion(region, 99, 79));
    DeleteObject(region);
    CWnd plain;
    EXPECT_FALSE(look.OnSetWindowRegion(&plain, {100, 80}));
}

} // namespace

namespace {

TEST_F(DefaultLookTest, RibbonCategoryTabOutlineAndFill)
{
    CVaroRibbonBar ribbon;
    CVaroRibbonCategory category;
    category.parentRibbon = &ribbon;
    CVaroRibbonTab tab;
    tab.category = &category;
    tab.rect = {0, 0, 30, 20};
    EXPECT_EQ(look.OnDrawRibbonCategoryTab(Dc(), &tab, FALSE), uiGlobals.colorBarText);
    EXPECT_TRUE(Untouched());

    look.OnDrawRibbonCategoryTab(Dc(), &tab, TRUE);
    EXPECT_EQ(At(1, 10), shadow);
    EXPECT_EQ(At(10, 3), shadow);
    EXPECT_EQ(At(10, 10), face);
    // A context colour fills the active tab; a minimised ribbon draws it as inactive.
    category.contextColor = 4;
    look.OnDrawRibbonCategoryTab(Dc(), &tab, TRUE);
    EXPECT_EQ(At(10, 10), RGB(113, 190, 89));
    surface.Fill(background);
    ribbon.options = 1;
    look.OnDrawRibbonCategoryTab(Dc(), &tab, TRUE);
    EXPECT_TRUE(Untouched());
}

} // namespace

namespace {

TEST_F(DefaultLookTest, KeyTipsAreShownInUpperCase)
{
    CVaroRibbonButton element;
    DibSurface upper(60, 40);
    look.OnDrawRibbonKeyTip(Dc(), &element, {0, 0, 30, 20}, "fq");
    look.OnDrawRibbonKeyTip(upper.Dc(), &element, {0, 0, 30, 20}, "FQ");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(At(x, y), upper.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_INFOTEXT));
    EXPECT_EQ(At(1, 1), GetSysColor(COLOR_INFOBK));
}

} // namespace
