// Pixels of the XP, 2003 and VS2005 looks: one table per look, grouped by
// bars, buttons, menus, captions, tabs, panes, status bar, small controls and
// ribbon, with expected colours taken from the look's own palette.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ThemeTestSupport.h"
#include "classlib/core/Geometry.h"
#include "commandbars/Button.h"
#include "commandbars/ToolBar.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideDockBar.h"
#include "docking/CaptionButton.h"
#include "docking/ControlBar.h"
#include "docking/DockManager.h"
#include "frames/StatusBar.h"
#include "WindowlessTabWnd.h"
#include "panes/Panes.h"
#include "ribbon/RibbonElements.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/VisualManagerVS2005.h"

namespace {

using testing_support::DibSurface;
using theme_testing::CountPixels;
using theme_testing::InjectedSystem;

const COLORREF looksBackground = RGB(0, 128, 0);
const COLORREF untouched = looksBackground;

COLORREF BrushColor(HBRUSH brush)
{
    LOGBRUSH logBrush = {};
    GetObject(brush, sizeof logBrush, &logBrush);
    return logBrush.lbColor;
}

COLORREF Scale(COLORREF color, int percent) { return CVaroDrawManager::ScaleColorPercent(color, percent); }

// The looks with their palettes in view.
class XpProbe : public CVaroVisualManagerXP
{
public:
    XpProbe() : CVaroVisualManagerXP(TRUE) {}
    using CVaroVisualManagerXP::m_barBackgroundColor;
    using CVaroVisualManagerXP::m_gripperColor;
    using CVaroVisualManagerXP::m_highlightBorderColor;
    using CVaroVisualManagerXP::m_highlightCheckedColor;
    using CVaroVisualManagerXP::m_highlightColor;
    using CVaroVisualManagerXP::m_highlightPressedColor;
    using CVaroVisualManagerXP::m_menuBackgroundColor;
    using CVaroVisualManagerXP::m_menuBorderColor;
    using CVaroVisualManagerXP::m_paneBorderColor;
    using CVaroVisualManagerXP::m_rarelyUsedBackgroundColor;
    using CVaroVisualManagerXP::m_separatorColor;
    using CVaroVisualManagerXP::m_tabAreaBrush;
};

class Probe2003 : public CVaroVisualManager2003
{
public:
    Probe2003() : CVaroVisualManager2003(TRUE) {}
    using CVaroVisualManager2003::m_accentDarkColor;
    using CVaroVisualManager2003::m_captionBottomColor;
    using CVaroVisualManager2003::m_dockStartColor;
    using CVaroVisualManager2003::m_gripperDotColor;
    using CVaroVisualManager2003::m_highlightBorderColor;
    using CVaroVisualManager2003::m_highlightColor;
    using CVaroVisualManager2003::m_hotBottomColor;
    using CVaroVisualManager2003::m_menuBackgroundColor;
    using CVaroVisualManager2003::m_paneBorderColor;
    using CVaroVisualManager2003::m_rarelyUsedBackgroundColor;
    using CVaroVisualManager2003::m_separatorColor;
    using CVaroVisualManager2003::m_tasksGroupBorderColor;
    using CVaroVisualManager2003::m_tasksPaneBottomColor;
    using CVaroVisualManager2003::m_toolbarDarkColor;
    using CVaroVisualManager2003::m_toolbarEdgeColor;
    using CVaroVisualManager2003::m_toolbarLightColor;
    using CVaroVisualManager2003::m_vertToolbarStartColor;
    HBRUSH HighlightBrush() const { return m_highlightBrush; }
};

class ProbeVS2005 : public CVaroVisualManagerVS2005
{
public:
    ProbeVS2005() : CVaroVisualManagerVS2005(TRUE) {}
    using CVaroVisualManagerVS2005::m_dockStartColor;
};

// One drawing and the pixels it must leave.
struct PixelCase
{
    std::string name;
    std::function<void(HDC)> draw;
    std::vector<std::pair<POINT, COLORREF>> expected;
};

// Gradients put their exact start colour on the first band only when the
// area is at least 64 pixels long, so colours match within a few steps.
::testing::AssertionResult Near(COLORREF actual, COLORREF expected)
{
    auto close = [](int a, int b) { return a - b <= 4 && b - a <= 4; };
    if (close(GetRValue(actual), GetRValue(expected)) && close(GetGValue(actual), GetGValue(expected)) &&
        close(GetBValue(actual), GetBValue(expected)))
        return ::testing::AssertionSuccess();
    char text[96];
    std::snprintf(text, sizeof text, "RGB(%d,%d,%d) where RGB(%d,%d,%d) was expected", GetRValue(actual),
                  GetGValue(actual), GetBValue(actual), GetRValue(expected), GetGValue(expected), GetBValue(expected));
    return ::testing::AssertionFailure() << text;
}

void RunTable(const std::vector<PixelCase>& table)
{
    DibSurface surface(80, 50);
    for (const PixelCase& c : table) {
        SCOPED_TRACE(c.name);
        surface.Fill(looksBackground);
        c.draw(surface.Dc());
        GdiFlush();
        for (const auto& [point, color] : c.expected)
            EXPECT_TRUE(Near(surface.Pixel(point.x, point.y), color)) << "at " << point.x << "," << point.y;
    }
}

class LooksTest : public ::testing::Test
{
protected:
    InjectedSystem system;
};

TEST_F(LooksTest, XpLookDrawsWithItsFlatPalette)
{
    XpProbe look;
    const COLORREF face = uiGlobals.colorBarFace;
    CVaroToolBar toolBar;
    toolBar.barStyle = VARO_CBRS_ALIGN_TOP;
    CVaroPopupMenuBar menuBar;
    CVaroAutoHideDockBar autoHide;
    CVaroStatusBar statusBar;
    CVaroToolbarButton button;
    CVaroToolbarMenuButton item;
    item.parentBar = &menuBar;
    auto buttonIn = [&](UINT style, VaroButtonState state) {
        return [&, style, state](HDC dc) {
            button.style = style;
            look.OnFillButtonInterior(dc, &button, {10, 10, 40, 34}, state);
        };
    };
    CWindowlessTabWnd tabs;
    tabs.AddTabs(3);
    tabs.activeTab = 1;
    tabs.tabsArea = {0, 0, 80, 20};
    CVaroCaptionButton captionButton;
    captionButton.rect = {10, 10, 30, 30};
    captionButton.pushed = captionButton.highlighted = TRUE;
    CVaroRibbonButton ribbonButton;
    ribbonButton.rect = {10, 10, 50, 40};
    CVaroRibbonPanelMenuBar ribbonMenuBar;

    RunTable({
        // Bars.
        {"toolbar looksBackground", [&](HDC dc) { look.OnFillBarBackground(dc, &toolBar, {0, 0, 80, 50}, {}); },
         {{{40, 25}, look.m_barBackgroundColor}}},
        {"popup menu with its image column",
         [&](HDC dc) { look.OnFillBarBackground(dc, &menuBar, {0, 0, 80, 50}, {}); },
         {{{2, 25}, look.m_barBackgroundColor}, {{23, 25}, look.m_barBackgroundColor},
          {{24, 25}, look.m_menuBackgroundColor}, {{2, 0}, look.m_menuBackgroundColor}}},
        {"auto-hide dock bar", [&](HDC dc) { look.OnFillBarBackground(dc, &autoHide, {0, 0, 80, 50}, {}); },
         {{{40, 25}, BrushColor(look.m_tabAreaBrush)}}},
        {"striped gripper", [&](HDC dc) { look.OnDrawBarGripper(dc, {0, 0, 10, 40}, TRUE, &toolBar); },
         {{{5, 6}, face}, {{5, 7}, look.m_gripperColor}, {{4, 7}, look.m_gripperColor}, {{7, 7}, untouched},
          {{5, 4}, untouched}}},
        {"separator", [&](HDC dc) { look.OnDrawSeparator(dc, &toolBar, {0, 0, 8, 20}, TRUE); },
         {{{4, 10}, look.m_separatorColor}, {{3, 10}, untouched}}},
        {"menu separator after the image column", [&](HDC dc) { look.OnDrawSeparator(dc, &menuBar, {0, 0, 80, 8}, FALSE); },
         {{{2, 4}, untouched}, {{40, 4}, look.m_separatorColor}}},
        {"ribbon panel menu separator without a column",
         [&](HDC dc) { look.OnDrawSeparator(dc, &ribbonMenuBar, {0, 0, 80, 8}, FALSE); },
         {{{2, 4}, look.m_separatorColor}, {{40, 4}, look.m_separatorColor}}},
        {"bar border in the bar face", [&](HDC dc) {
             toolBar.barStyle = VARO_CBRS_BORDER_ANY | VARO_CBRS_ALIGN_TOP;
             RECT rect = {0, 0, 20, 10};
             look.OnDrawBarBorder(dc, &toolBar, rect);
             toolBar.barStyle = VARO_CBRS_ALIGN_TOP;
         },
         {{{0, 5}, face}, {{19, 5}, face}, {{10, 9}, face}, {{10, 5}, untouched}}},
        // Buttons.
        {"hot button", buttonIn(0, ButtonsIsHighlighted),
         {{{20, 20}, look.m_highlightColor}, {{10, 10}, untouched}, {{11, 11}, look.m_highlightColor}}},
        {"pressed button", buttonIn(VARO_TBBS_PRESSED, ButtonsIsPressed), {{{20, 20}, look.m_highlightPressedColor}}},
        {"checked button is not shrunk", buttonIn(VARO_TBBS_CHECKED, ButtonsIsPressed),
         {{{10, 10}, look.m_highlightCheckedColor}}},
        {"hot checked button", buttonIn(VARO_TBBS_CHECKED, ButtonsIsHighlighted),
         {{{10, 10}, look.m_highlightPressedColor}}},
        {"normal button", buttonIn(0, ButtonsIsRegular), {{{20, 20}, untouched}}},
        {"button border", [&](HDC dc) { look.OnDrawButtonBorder(dc, &button, {10, 10, 40, 34}, ButtonsIsHighlighted); },
         {{{10, 20}, look.m_highlightBorderColor}, {{20, 20}, untouched}}},
        {"drop-down separator",
         [&](HDC dc) { look.OnDrawDropDownButtonSeparator(dc, &button, {30, 0, 40, 20}, ButtonsIsHighlighted, TRUE); },
         {{{30, 10}, look.m_highlightBorderColor}}},
        {"combo drop button", [&](HDC dc) { look.OnDrawComboDropButton(dc, {0, 0, 20, 20}, FALSE, FALSE, FALSE, nullptr); },
         {{{0, 10}, uiGlobals.colorWindow}, {{2, 2}, face}}},
        {"hot combo drop button",
         [&](HDC dc) { look.OnDrawComboDropButton(dc, {0, 0, 20, 20}, FALSE, FALSE, TRUE, nullptr); },
         {{{0, 10}, look.m_highlightBorderColor}, {{2, 2}, look.m_highlightColor}}},
        {"combo border only when hot", [&](HDC dc) { look.OnDrawComboBorder(dc, {0, 0, 40, 20}, FALSE, FALSE, FALSE, nullptr); },
         {{{1, 10}, untouched}}},
        // Menus.
        {"menu border", [&](HDC dc) { look.OnDrawMenuBorder(dc, nullptr, {0, 0, 60, 40}); },
         {{{30, 0}, look.m_menuBorderColor}, {{30, 1}, look.m_menuBackgroundColor}, {{1, 20}, look.m_barBackgroundColor}}},
        {"highlighted menu item", [&](HDC dc) {
             COLORREF text = 0;
             look.OnHighlightMenuItem(dc, &item, {0, 10, 60, 30}, text);
         },
         {{{30, 20}, look.m_highlightColor}, {{1, 20}, look.m_highlightBorderColor}, {{0, 20}, untouched}}},
        {"menu label", [&](HDC dc) { look.OnDrawMenuLabel(dc, {0, 0, 60, 20}); },
         {{{30, 5}, look.m_barBackgroundColor}, {{30, 18}, uiGlobals.colorBarShadow},
          {{30, 19}, uiGlobals.colorBarHighlight}}},
        {"rarely used items", [&](HDC dc) { look.OnHighlightRarelyUsedMenuItems(dc, {10, 0, 70, 40}); },
         {{{9, 20}, look.m_rarelyUsedBackgroundColor}, {{32, 20}, look.m_rarelyUsedBackgroundColor},
          {{33, 20}, untouched}}},
        {"command list row", [&](HDC dc) { look.OnFillCommandsListBackground(dc, {0, 0, 80, 20}, FALSE); },
         {{{1, 10}, look.m_barBackgroundColor}, {{70, 10}, look.m_menuBackgroundColor}}},
        {"tear-off strip", [&](HDC dc) { look.OnDrawTearOffCaption(dc, {0, 0, 80, 10}, FALSE); },
         {{{0, 5}, look.m_menuBackgroundColor}, {{2, 5}, look.m_barBackgroundColor}}},
        // Captions.
        {"active docking caption",
         [&](HDC dc) { EXPECT_EQ(look.OnDrawControlBarCaption(dc, nullptr, TRUE, {5, 5, 75, 25}, {}), uiGlobals.colorCaptionText); },
         {{{40, 15}, uiGlobals.colorActiveCaption}}},
        {"inactive docking caption",
         [&](HDC dc) { EXPECT_EQ(look.OnDrawControlBarCaption(dc, nullptr, FALSE, {5, 5, 75, 25}, {}), uiGlobals.colorBarText); },
         {{{40, 15}, face}, {{5, 15}, uiGlobals.colorBarShadow}}},
        {"pressed caption button",
         [&](HDC dc) { look.OnDrawCaptionButton(dc, &captionButton, FALSE, TRUE, FALSE, FALSE); },
         {{{20, 20}, look.m_highlightPressedColor}, {{10, 20}, uiGlobals.colorBarDarkShadow}}},
        // Tabs: no separator right of the tab left of the active one.
        {"tab left of the active one", [&](HDC dc) { look.OnDrawTab(dc, {0, 0, 30, 20}, 0, FALSE, &tabs); },
         {{{30, 10}, untouched}}},
        {"tab after the active one", [&](HDC dc) { look.OnDrawTab(dc, {40, 0, 70, 20}, 2, FALSE, &tabs); },
         {{{70, 10}, uiGlobals.colorBarShadow}}},
        {"tab area", [&](HDC dc) { look.OnEraseTabsArea(dc, {0, 0, 80, 20}, &tabs); },
         {{{40, 10}, BrushColor(look.m_tabAreaBrush)}}},
        // Panes.
        {"hot scroll button", [&](HDC dc) { look.OnDrawScrollButtons(dc, {10, 20, 70, 40}, 2, CVaroMenuImages::ArrowDown, TRUE); },
         {{{12, 22}, look.m_highlightColor}, {{10, 30}, look.m_highlightBorderColor}, {{12, 19}, uiGlobals.colorWindow}}},
        {"parent looksBackground", [&](HDC dc) { look.OnFillParentBackground(dc, {0, 0, 80, 50}); },
         {{{40, 25}, look.m_menuBackgroundColor}}},
        {"raised frame", [&](HDC dc) { look.OnDrawRaisedFrame(dc, {0, 0, 80, 50}); },
         {{{40, 0}, look.m_menuBorderColor}, {{40, 1}, look.m_menuBackgroundColor}, {{40, 25}, untouched}}},
        // Status bar.
        {"pane border", [&](HDC dc) { look.OnDrawStatusBarPaneBorder(dc, &statusBar, {0, 0, 40, 20}, 0, 0); },
         {{{0, 10}, look.m_paneBorderColor}, {{20, 10}, untouched}}},
        {"pane without borders",
         [&](HDC dc) { look.OnDrawStatusBarPaneBorder(dc, &statusBar, {0, 0, 40, 20}, 0, VARO_SBPS_NOBORDERS); },
         {{{0, 10}, untouched}}},
        // Small controls: bits 4 and 8 together make only the first half hot.
        {"spin buttons", [&](HDC dc) { look.OnDrawSpinButtons(dc, {0, 0, 20, 40}, 4 | 8, FALSE, nullptr); },
         {{{0, 10}, look.m_highlightBorderColor}, {{2, 2}, look.m_highlightColor}, {{0, 30}, uiGlobals.colorBarHighlight},
          {{2, 22}, face}}},
        {"hot calculator key",
         [&](HDC dc) { look.OnDrawCalculatorButton(dc, {0, 0, 30, 20}, nullptr, ButtonsIsHighlighted, 0, nullptr); },
         {{{15, 10}, look.m_highlightColor}, {{0, 10}, look.m_highlightBorderColor}}},
        {"sunken border", [&](HDC dc) { look.OnDrawSunkenBorder(dc, {0, 0, 40, 20}); },
         {{{20, 0}, uiGlobals.colorBarShadow}, {{20, 1}, face}, {{20, 10}, untouched}}},
        // Ribbon.
        {"hot ribbon button", [&](HDC dc) {
             ribbonButton.highlighted = TRUE;
             look.OnFillRibbonButton(dc, &ribbonButton);
             look.OnDrawRibbonButtonBorder(dc, &ribbonButton);
         },
         {{{30, 25}, look.m_highlightColor}, {{10, 25}, look.m_highlightBorderColor}}},
        {"disabled ribbon button", [&](HDC dc) {
             ribbonButton.disabled = TRUE;
             look.OnFillRibbonButton(dc, &ribbonButton);
             look.OnDrawRibbonButtonBorder(dc, &ribbonButton);
             ribbonButton.disabled = FALSE;
         },
         {{{30, 25}, untouched}, {{10, 25}, untouched}}},
        {"checked ribbon menu item not hot", [&](HDC dc) {
             ribbonButton.highlighted = FALSE;
             ribbonButton.checked = ribbonButton.menuMode = TRUE;
             look.OnFillRibbonButton(dc, &ribbonButton);
             look.OnDrawRibbonButtonBorder(dc, &ribbonButton);
         },
         {{{30, 25}, untouched}, {{10, 25}, untouched}}},
    });
}

TEST_F(LooksTest, XpLookOptionsAndTextColours)
{
    XpProbe look;
    EXPECT_TRUE(look.IsLook2000());
    EXPECT_EQ(look.GetMenuShadowDepth(), 4);
    EXPECT_EQ(look.GetPopupMenuBorderSize(), 1);
    EXPECT_EQ(look.GetMenuImageMargin(), 3);
    EXPECT_EQ(look.GetSubMenuOffset(), 0);
    EXPECT_FALSE(look.IsLook2000Allowed());
    EXPECT_TRUE(look.IsMenuConnectedToParentButton());
    EXPECT_TRUE(look.IsHighlightWholeMenuItem());
    EXPECT_EQ(look.GetToolbarDisabledColor(), look.m_highlightColor);
    // The distinct scheme's highlight is dark: highlighted menu text is white.
    CVaroToolbarMenuButton item;
    look.m_highlightColor = RGB(100, 200, 200);
    EXPECT_EQ(look.GetHighlightedMenuItemTextColor(&item), RGB(255, 255, 255));
    look.m_highlightColor = RGB(200, 200, 200);
    EXPECT_EQ(look.GetHighlightedMenuItemTextColor(&item), RGB(0, 0, 0));
    item.style = VARO_TBBS_DISABLED;
    EXPECT_EQ(look.GetHighlightedMenuItemTextColor(&item), uiGlobals.colorGrayText);
}

// A toolbar window in a frame, a menu button on it and the popup menu it opened below it.
class OpenedMenu
{
public:
    explicit OpenedMenu(int menuWidth)
    {
        frame.CreateEx(0, nullptr, "frame", WS_POPUP, CRect(100, 100, 400, 200), nullptr, 0);
        toolBar.Create(&frame, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 1);
        // No gripper and no borders: the client area is the whole bar.
        toolBar.barStyle = VARO_CBRS_ALIGN_TOP;
        toolBar.leftBorder = toolBar.topBorder = 0;
        toolBar.SetWindowPos(nullptr, 0, 0, 300, 22, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        popup.CreateEx(0, nullptr, "menu", WS_POPUP, CRect(110, 122, 110 + menuWidth, 172), nullptr, 0);
        popup.dropDirection = 1;
        popup.parentButton = &button;
        popup.opening = TRUE;
        popup.noShadow = TRUE;
        button.rect = {10, 0, 40, 22};
        button.parentBar = &toolBar;
        button.popupMenu = &popup;
        button.connectsToPopup = TRUE;
    }
    ~OpenedMenu()
    {
        // The popup menu deletes itself with its window.
        popup.DestroyWindow();
        toolBar.DestroyWindow();
        frame.DestroyWindow();
    }
    CWnd frame;
    CVaroToolBar toolBar;
    CVaroPopupMenu& popup = *new CVaroPopupMenu;
    CVaroToolbarMenuButton button;
};

TEST_F(LooksTest, XpLookJoinsAnOpenedMenuWithItsButton)
{
    XpProbe look;
    {
        // A menu wider than its button: the button grows 4 pixels toward it.
        OpenedMenu opened(100);
        RECT rect = opened.button.rect;
        EXPECT_EQ(look.ExtendButtonRectToMenu(&opened.button, rect), 4);
        EXPECT_EQ(rect.bottom, 26);

        DibSurface surface(80, 60);
        surface.Fill(looksBackground);
        look.OnFillButtonInterior(surface.Dc(), &opened.button, opened.button.rect, ButtonsIsHighlighted);
        look.OnDrawButtonBorder(surface.Dc(), &opened.button, opened.button.rect, ButtonsIsHighlighted);
        GdiFlush();
        EXPECT_EQ(surface.Pixel(25, 11), look.m_barBackgroundColor);
        EXPECT_EQ(surface.Pixel(10, 11), look.m_menuBorderColor);
        EXPECT_EQ(surface.Pixel(25, 25), look.m_menuBorderColor);

        // The menu's border opens along the button, just outside its top edge.
        surface.Fill(looksBackground);
        SetViewportOrgEx(surface.Dc(), 0, 10, nullptr);
        look.OnDrawMenuBorder(surface.Dc(), &opened.popup, {0, 0, 70, 40});
        SetViewportOrgEx(surface.Dc(), 0, 0, nullptr);
        GdiFlush();
        EXPECT_EQ(surface.Pixel(1, 9), look.m_barBackgroundColor);
        EXPECT_EQ(surface.Pixel(28, 9), look.m_barBackgroundColor);
        EXPECT_EQ(surface.Pixel(29, 9), looksBackground);
        EXPECT_EQ(surface.Pixel(40, 9), looksBackground);
        EXPECT_EQ(surface.Pixel(40, 10), look.m_menuBorderColor);
    }
    {
        // A menu narrower than its button: one pixel.
        OpenedMenu opened(20);
        RECT rect = opened.button.rect;
        EXPECT_EQ(look.ExtendButtonRectToMenu(&opened.button, rect), 1);
        EXPECT_EQ(rect.bottom, 23);
    }
}

TEST_F(LooksTest, GradientLookDrawsWithItsNeutralPalette)
{
    Probe2003 look;
    ASSERT_FALSE(look.WindowsTheme() >= WindowsThemeBlue) << "a Windows theme is active";
    CVaroToolBar horizontal, vertical;
    horizontal.barStyle = VARO_CBRS_ALIGN_TOP;
    vertical.barStyle = VARO_CBRS_ALIGN_LEFT;
    CVaroCaptionBar captionBar;
    CVaroDockBar dockBar;
    CVaroPopupMenuBar menuBar;
    CVaroToolbarButton button;
    CWindowlessTabWnd tabs;
    tabs.SetStyle(4);
    tabs.location = CVaroBaseTabWnd::LocationTop;
    tabs.AddTabs(2);
    tabs.activeTab = 1;
    tabs.tabsArea = {0, 10, 80, 30};
    CVaroRibbonBar ribbon;
    ribbon.tabSeparatorLevel = 40;
    CVaroRibbonCategory category;
    category.parentRibbon = &ribbon;
    CVaroRibbonTab ribbonTab;
    ribbonTab.category = &category;
    ribbonTab.rect = {10, 10, 60, 40};
    CVaroRibbonButtonsGroup group;
    group.buttonCount = 2;
    CVaroDockBar dock;
    CVaroToolBar docked;
    docked.barStyle = VARO_CBRS_ALIGN_TOP;
    docked.parentDockBar = &dock;
    docked.EnableCustomizeButton();
    docked.GetChevron()->rect = {60, 0, 72, 30};
    const COLORREF edgeLight = Scale(look.m_toolbarEdgeColor, 210), edgeDark = Scale(look.m_toolbarEdgeColor, 75);

    RunTable({
        // Bars: a quarter of plain light colour on top, the dark colour at the bottom.
        {"horizontal toolbar", [&](HDC dc) { look.OnFillBarBackground(dc, &horizontal, {0, 0, 80, 40}, {}); },
         {{{40, 0}, look.m_toolbarLightColor}, {{40, 9}, look.m_toolbarLightColor}, {{40, 39}, look.m_toolbarDarkColor}}},
        // A docked toolbar leaves its top-left corner pixel to the dock bar; its
        // edge line stops before the customise button.
        {"rounded docked toolbar", [&](HDC dc) { look.OnFillBarBackground(dc, &docked, {0, 0, 80, 30}, {}, TRUE); },
         {{{0, 0}, untouched}, {{1, 0}, look.m_toolbarLightColor}, {{0, 1}, look.m_toolbarLightColor},
          {{79, 0}, look.m_toolbarLightColor}, {{2, 29}, look.m_toolbarEdgeColor}, {{67, 29}, look.m_toolbarEdgeColor},
          {{68, 29}, look.m_toolbarDarkColor}}},
        {"vertical toolbar", [&](HDC dc) { look.OnFillBarBackground(dc, &vertical, {0, 0, 40, 50}, {}); },
         {{{0, 25}, look.m_vertToolbarStartColor}, {{9, 25}, look.m_vertToolbarStartColor}}},
        {"caption bar", [&](HDC dc) { look.OnFillBarBackground(dc, &captionBar, {0, 0, 80, 50}, {}); },
         {{{40, 49}, look.m_captionBottomColor}}},
        {"dock bar", [&](HDC dc) { look.OnFillBarBackground(dc, &dockBar, {0, 0, 80, 50}, {}); },
         {{{0, 25}, look.m_dockStartColor}}},
        {"popup menu image column", [&](HDC dc) { look.OnFillBarBackground(dc, &menuBar, {0, 0, 80, 50}, {}); },
         {{{1, 25}, look.m_toolbarLightColor}, {{70, 25}, look.m_menuBackgroundColor}}},
        {"gripper dots", [&](HDC dc) { look.OnDrawBarGripper(dc, {0, 0, 10, 40}, TRUE, &horizontal); },
         {{{6, 6}, look.m_gripperDotColor}, {{7, 7}, look.m_gripperDotColor}, {{8, 8}, uiGlobals.colorButtonHighlight},
          {{6, 5}, untouched}, {{6, 10}, look.m_gripperDotColor}, {{5, 6}, untouched}}},
        {"gripper shorter than 8 pixels", [&](HDC dc) { look.OnDrawBarGripper(dc, {0, 0, 10, 7}, TRUE, &dockBar); },
         {{{7, 3}, untouched}, {{6, 1}, untouched}}},
        {"no bar border", [&](HDC dc) {
             horizontal.barStyle |= VARO_CBRS_BORDER_ANY;
             RECT rect = {0, 0, 20, 10};
             look.OnDrawBarBorder(dc, &horizontal, rect);
             horizontal.barStyle = VARO_CBRS_ALIGN_TOP;
         },
         {{{0, 5}, untouched}}},
        {"separator with its highlight", [&](HDC dc) { look.OnDrawSeparator(dc, &horizontal, {0, 0, 8, 40}, TRUE); },
         {{{3, 20}, look.m_separatorColor}, {{4, 20}, uiGlobals.colorBarHighlight}, {{3, 2}, untouched}}},
        // Buttons.
        {"customise area", [&](HDC dc) { look.OnDrawCustomizeButtonArea(dc, {40, 0, 60, 40}, TRUE, 0, FALSE, FALSE); },
         {{{55, 39}, look.m_accentDarkColor}, {{40, 20}, untouched}}},
        {"combo drop button",
         [&](HDC dc) { look.OnDrawComboDropButton(dc, {0, 0, 20, 20}, FALSE, FALSE, FALSE, nullptr); },
         {{{0, 10}, uiGlobals.colorBarWindow}, {{0, 19}, uiGlobals.colorBarWindow}}},
        {"disabled combo border", [&](HDC dc) { look.OnDrawComboBorder(dc, {0, 0, 40, 20}, TRUE, FALSE, FALSE, nullptr); },
         {{{1, 10}, uiGlobals.colorButtonShadow}, {{0, 10}, untouched}}},
        {"hot button without theme colours",
         [&](HDC dc) { look.OnFillButtonInterior(dc, &button, {10, 10, 40, 34}, ButtonsIsHighlighted); },
         {{{20, 20}, look.m_highlightColor}}},
        {"rarely used items", [&](HDC dc) { look.OnHighlightRarelyUsedMenuItems(dc, {10, 0, 70, 40}); },
         {{{9, 20}, look.m_rarelyUsedBackgroundColor}}},
        // Without theme colours a dropped-down menu button still gets its gradient.
        {"dropped-down menu button", [&](HDC dc) {
             CVaroPopupMenu open;
             CVaroToolbarMenuButton menuButton;
             menuButton.popupMenu = &open;
             look.OnFillHighlightedArea(dc, {0, 0, 80, 50}, look.HighlightBrush(), &menuButton);
         },
         {{{40, 49}, Scale(look.m_toolbarDarkColor, 120)}, {{40, 0}, Scale(look.m_toolbarLightColor, 110)}}},
        {"hot menu item without theme colours", [&](HDC dc) {
             CVaroPopupMenuBar menu;
             CVaroToolbarMenuButton menuItem;
             menuItem.parentBar = &menu;
             look.OnFillHighlightedArea(dc, {0, 0, 80, 50}, look.HighlightBrush(), &menuItem);
         },
         {{{40, 49}, look.m_highlightColor}, {{40, 0}, look.m_highlightColor}}},
        {"selected command", [&](HDC dc) { look.OnFillCommandsListBackground(dc, {0, 0, 80, 20}, TRUE); },
         {{{40, 10}, look.m_highlightColor}, {{0, 10}, look.m_highlightBorderColor}}},
        // Captions.
        {"active docking caption", [&](HDC dc) { look.OnDrawControlBarCaption(dc, nullptr, TRUE, {0, 0, 80, 20}, {}); },
         {{{40, 19}, look.m_hotBottomColor}}},
        {"inactive docking caption", [&](HDC dc) { look.OnDrawControlBarCaption(dc, nullptr, FALSE, {0, 0, 80, 20}, {}); },
         {{{40, 19}, look.m_toolbarDarkColor}}},
        // Tabs.
        {"tab area along the top", [&](HDC dc) { look.OnEraseTabsArea(dc, {0, 0, 80, 20}, &tabs); },
         {{{40, 19}, look.m_toolbarLightColor}}},
        {"slanted tab outline", [&](HDC dc) { look.OnDrawTab(dc, {10, 10, 60, 30}, 0, FALSE, &tabs); },
         {{{10, 30}, uiGlobals.colorBarDarkShadow}, {{34, 10}, uiGlobals.colorBarDarkShadow}}},
        {"slanted tab outside the tab area", [&](HDC dc) { look.OnDrawTab(dc, {75, 10, 120, 30}, 1, TRUE, &tabs); },
         {{{76, 20}, untouched}, {{79, 29}, untouched}}},
        // Panes.
        {"tasks pane", [&](HDC dc) { look.OnFillTasksPaneBackground(dc, {0, 0, 80, 50}); },
         {{{40, 49}, look.m_tasksPaneBottomColor}}},
        {"tasks group border", [&](HDC dc) { look.OnDrawTasksGroupAreaBorder(dc, {0, 0, 80, 50}); },
         {{{40, 0}, look.m_tasksGroupBorderColor}, {{79, 25}, look.m_tasksGroupBorderColor}, {{40, 25}, untouched}}},
        {"scroll button", [&](HDC dc) { look.OnDrawScrollButtons(dc, {10, 20, 70, 40}, 2, CVaroMenuImages::ArrowDown, FALSE); },
         {{{10, 30}, uiGlobals.colorBarShadow}, {{12, 19}, uiGlobals.colorBarFace}}},
        // Small controls.
        {"calculator key", [&](HDC dc) { look.OnDrawCalculatorButton(dc, {0, 0, 30, 20}, nullptr, ButtonsIsRegular, 0, nullptr); },
         {{{0, 10}, look.m_toolbarDarkColor}, {{15, 19}, look.m_toolbarDarkColor}}},
        // An odd-sized expand box grows by one so that its sign sits on the centre pixel.
        {"expand box of odd size", [&](HDC dc) { look.OnDrawListExpandBox(dc, {10, 10, 21, 21}, FALSE, 0); },
         {{{15, 10}, edgeLight}, {{15, 22}, edgeDark}, {{22, 15}, edgeDark}, {{16, 16}, edgeDark}, {{16, 14}, edgeDark}}},
        // Ribbon.
        {"idle category tab", [&](HDC dc) {
             EXPECT_EQ(look.OnDrawRibbonCategoryTab(dc, &ribbonTab, FALSE), uiGlobals.colorBarText);
         },
         {{{30, 30}, untouched}, {{59, 39}, Scale(uiGlobals.colorBarShadow, 80)}}},
        {"buttons group", [&](HDC dc) { look.OnDrawRibbonButtonsGroup(dc, &group, {0, 0, 60, 30}); },
         {{{30, 1}, look.m_toolbarDarkColor}, {{30, 15}, untouched}}},
    });
}

TEST_F(LooksTest, VS2005LookFlattensCaptionsAndAutoHideButtons)
{
    ProbeVS2005 look;
    EXPECT_EQ(CVaroDockManager::GetDockMode(), 0x81u);
    EXPECT_TRUE(showCaptionMenuButton);
    EXPECT_FALSE(limitAutoHideText);
    EXPECT_EQ(look.GetMDITabsBordersSize(), 1);
    EXPECT_FALSE(look.HasOverlappedAutoHideButtons());

    const COLORREF inactive = Scale(look.m_dockStartColor, 87);
    CVaroAutoHideButton autoHide;
    autoHide.alignment = VARO_CBRS_ALIGN_TOP;
    CVaroToolBar toolBar;
    toolBar.barStyle = VARO_CBRS_ALIGN_TOP;
    RunTable({
        {"inactive docking caption", [&](HDC dc) {
             const COLORREF text = look.OnDrawControlBarCaption(dc, nullptr, FALSE, {0, 0, 80, 20}, {});
             const bool light = GetRValue(inactive) > 192 || GetGValue(inactive) > 192 || GetBValue(inactive) > 192;
             EXPECT_EQ(text, light ? RGB(0, 0, 0) : RGB(255, 255, 255));
         },
         {{{40, 10}, inactive}, {{0, 10}, uiGlobals.colorBarShadow}, {{40, 20}, uiGlobals.colorBarShadow}}},
        {"active docking caption without a Windows theme", [&](HDC dc) {
             EXPECT_EQ(look.OnDrawControlBarCaption(dc, nullptr, TRUE, {0, 0, 80, 20}, {}), uiGlobals.colorCaptionText);
         },
         {{{40, 10}, uiGlobals.colorActiveCaption}}},
        {"auto-hide button", [&](HDC dc) {
             look.OnFillAutoHideButtonBackground(dc, {0, 0, 40, 20}, &autoHide);
             look.OnDrawAutoHideButtonBorder(dc, {0, 0, 40, 20}, {}, &autoHide);
         },
         {{{0, 5}, uiGlobals.colorBarShadow}, {{20, 19}, uiGlobals.colorBarShadow}, {{39, 5}, uiGlobals.colorBarShadow},
          {{20, 0}, untouched}, {{20, 10}, untouched}, {{0, 19}, untouched}}},
        {"tasks pane border", [&](HDC dc) { look.OnDrawTasksPaneBorder(dc, {0, 0, 80, 50}); },
         {{{40, 0}, uiGlobals.colorBarShadow}, {{40, 25}, untouched}}},
        {"separator below the image top", [&](HDC dc) { look.OnDrawSeparator(dc, &toolBar, {0, 0, 8, 40}, TRUE); },
         {{{4, 2}, untouched}, {{4, 20}, Scale(uiGlobals.colorBarFace, 84)}}},
    });
}

TEST_F(LooksTest, VS2005ActiveTabTakesTheWindowColourForTheCallOnly)
{
    ProbeVS2005 look;
    CWindowlessTabWnd tabs;
    tabs.AddTabs(2);
    tabs.activeTab = 0;
    DibSurface surface(80, 50);
    surface.Fill(looksBackground);
    look.OnDrawTab(surface.Dc(), {0, 10, 40, 30}, 0, TRUE, &tabs);
    GdiFlush();
    EXPECT_GT(CountPixels(surface, {0, 0, 80, 50}, uiGlobals.colorBarWindow), 50);
    EXPECT_EQ(tabs.GetTabBkColor(0), static_cast<COLORREF>(-1));
}

TEST(AutoHideOutline, OpenOnTheSideThatTouchesTheFrame)
{
    const RECT r = {0, 0, 40, 20};
    using Points = std::vector<std::pair<LONG, LONG>>;
    auto points = [&](DWORD alignment) {
        Points out;
        for (const POINT& p : CVaroVisualManagerVS2005::AutoHideOutline(r, alignment))
            out.emplace_back(p.x, p.y);
        return out;
    };
    EXPECT_EQ(points(VARO_CBRS_ALIGN_TOP), (Points{{0, 0}, {0, 17}, {2, 19}, {37, 19}, {39, 17}, {39, 0}}));
    EXPECT_EQ(points(VARO_CBRS_ALIGN_BOTTOM), (Points{{0, 20}, {0, 2}, {2, 0}, {37, 0}, {39, 2}, {39, 20}}));
    EXPECT_EQ(points(VARO_CBRS_ALIGN_LEFT), (Points{{0, 0}, {37, 0}, {39, 2}, {39, 17}, {37, 19}, {0, 19}}));
    EXPECT_EQ(points(VARO_CBRS_ALIGN_RIGHT), (Points{{40, 0}, {2, 0}, {0, 2}, {0, 17}, {2, 19}, {40, 19}}));
    EXPECT_EQ(points(0), (Points{{0, 0}, {0, 18}, {2, 20}, {37, 20}, {39, 18}, {39, 0}}));
}

TEST_F(LooksTest, LowColourLooksFallBackToTheFlatLook)
{
    system.SetBitsPerPixel(8);
    Probe2003 gradient;
    XpProbe flat;
    CVaroToolBar toolBar;
    toolBar.barStyle = VARO_CBRS_ALIGN_TOP;
    DibSurface a(40, 20), b(40, 20);
    gradient.OnFillBarBackground(a.Dc(), &toolBar, {0, 0, 40, 20}, {});
    flat.OnFillBarBackground(b.Dc(), &toolBar, {0, 0, 40, 20}, {});
    EXPECT_EQ(a.Pixel(20, 0), b.Pixel(20, 0));
    EXPECT_EQ(a.Pixel(20, 19), uiGlobals.colorButtonFace);
    // The bar colours stay the system colours at 256 colours.
    EXPECT_EQ(uiGlobals.colorBarFace, uiGlobals.colorButtonFace);
    // Operations of every colour depth keep their drawing, with defined colours.
    DibSurface display(40, 20);
    display.Fill(looksBackground);
    gradient.OnDrawCalculatorDisplay(display.Dc(), {0, 0, 40, 20}, "0", FALSE, nullptr);
    GdiFlush();
    EXPECT_EQ(display.Pixel(0, 10), gradient.m_toolbarDarkColor);
    EXPECT_EQ(display.Pixel(20, 10), uiGlobals.colorWindow);
}

} // namespace
