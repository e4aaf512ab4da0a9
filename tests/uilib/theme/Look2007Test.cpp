// The bitmap look: the shipped style text arrives in its members, broken or
// foreign texts leave the look on its gradient colours, and the drawing
// operations paint from the skins.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ThemeTestSupport.h"
#include "commandbars/ToolBar.h"
#include "docking/ControlBar.h"
#include "docking/DockingControlBar.h"
#include "frames/StatusBar.h"
#include "WindowlessTabWnd.h"
#include "panes/Panes.h"
#include "planner/PlannerViews.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/TagManager.h"
#include "theme/VisualManager2007.h"
#include "panes/ToolTipCtrl.h"

namespace {

using testing_support::DibSurface;
using theme_testing::InjectedSystem;

const COLORREF lookBackground = RGB(0, 128, 0);

class Look2007Test : public ::testing::Test
{
protected:
    // The menu glyphs are made up front: making them the first time creates
    // the library's default look, which re-reads the system colours.
    Look2007Test() { CVaroMenuImages::Initialize(); }

    InjectedSystem system;
};

// The same renderer drawn straight into a surface of the same size, for comparison.
void ExpectSameAs(const DibSurface& drawn, RECT area, const std::function<void(HDC)>& reference)
{
    DibSurface expected(drawn.Width(), drawn.Height());
    expected.Fill(lookBackground);
    reference(expected.Dc());
    GdiFlush();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            ASSERT_EQ(drawn.Pixel(x, y), expected.Pixel(x, y)) << "at " << x << ", " << y;
}

int CountNot(const DibSurface& surface, COLORREF color)
{
    GdiFlush();
    int count = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            count += surface.Pixel(x, y) != color;
    return count;
}

TEST_F(Look2007Test, TheShippedStyleArrivesInItsMembers)
{
    CVaroVisualManager2007 look(TRUE);
    EXPECT_FALSE(look.IsStyleLoaded()); // the constructor reads nothing
    look.OnUpdateSystemColors();
    ASSERT_TRUE(look.IsStyleLoaded());
    EXPECT_TRUE(look.CanDrawImage());
    EXPECT_EQ(look.GetVersionType(), 20);

    const struct
    {
        const char* name;
        COLORREF actual, shipped;
    } colours[] = {
        {"GLOBALS/BarFace", uiGlobals.colorBarFace, RGB(233, 238, 247)},
        {"GLOBALS/ActiveCaption also inactive", uiGlobals.colorInactiveCaption, RGB(186, 193, 202)},
        {"GLOBALS/Highlight", uiGlobals.colorHighlight, RGB(180, 201, 233)},
        {"GLOBALS/HighlightDnGradientLight", look.m_clrHighlightDnGradientLight, RGB(252, 151, 61)},
        {"GLOBALS/MenuShadowColor", look.m_clrMenuShadow, RGB(240, 240, 240)},
        {"MAINWND/CAPTION/ActiveTitleText", look.m_clrAppCaptionActiveTitleText, RGB(53, 110, 170)},
        {"MAINWND/MainClientArea", look.m_clrMainClientArea, RGB(186, 193, 202)},
        {"MENU/Rarely", look.m_clrMenuRarely, RGB(195, 199, 205)},
        {"MENU/TextDisabled", look.m_clrMenuTextDisabled, RGB(167, 167, 167)},
        {"BARS/DEFAULT/GradientDark", look.m_clrBarGradientDark, RGB(208, 212, 221)},
        {"BARS/TOOLBAR/GradientVertDark", look.m_clrToolBarGradientVertDark, RGB(209, 214, 222)},
        {"BARS/MENUBAR/TextDisabled", look.m_clrMenuBarTextDisabled, RGB(141, 141, 141)},
        {"BARS/STATUSBAR/TextExtendedDisabled (default)", look.m_clrStatusBarTextExtendedDisabled, RGB(141, 141, 141)},
        {"EDIT/BorderNormal (default)", look.m_clrEditBorderNormal, uiGlobals.colorWindow},
        {"COMBO/BUTTON/GradientFinishPressed", look.m_clrComboBtnGradientFinishPressed, RGB(252, 153, 61)},
        {"TASK/GROUP/SPECIAL/CAPTION/TextHighlighted", look.m_clrTaskGroupSpecialCaptionTextHighlighted, RGB(55, 60, 67)},
        {"TABS/FLAT/Black", look.m_clrTabFlatBlack, RGB(109, 109, 109)},
        {"TABS/TextColorActive (none)", look.m_clrTabTextActive, CVaroVisualManager2007::noneMarker},
        {"HEADER/PressedFinish", look.m_clrHeaderPressedFinish, RGB(242, 145, 56)},
        {"RIBBON/PANEL/EDIT/BorderDisabled", look.m_clrRibbonEditBorderDisabled, RGB(177, 187, 198)},
        {"RIBBON/PANEL/TextNormal", look.m_clrRibbonPanelTextNormal, RGB(76, 83, 92)},
        {"RIBBON/CAPTION is not the panel's", look.m_clrRibbonPanelCaptionTextNormal, RGB(83, 84, 89)},
        {"RIBBON/HYPERLINK/Active", look.m_clrRibbonHyperlinkActive, RGB(0, 144, 255)},
        {"RIBBON/KEYTIP/TextNormal (tooltip text)", look.m_clrRibbonKeyTipTextNormal, RGB(76, 76, 76)},
        {"PLANNER/NcLineColor", look.m_clrPlannerNcLine, RGB(76, 83, 92)},
        {"GRID/HEADER/PressedStart (normal finish)", look.m_clrGridHeaderPressedStart, RGB(212, 214, 219)},
        {"GRID/GroupSubLine", look.m_clrGridGroupSubLine, RGB(227, 239, 255)},
        {"OUTLOOK/PAGEBUTTON/TextPressed", look.m_clrOutlookPageButtonTextPressed, RGB(0, 0, 0)},
        {"POPUP/GradientFillDark", look.m_clrPopupGradientFillDark, RGB(200, 203, 213)},
    };
    for (const auto& c : colours)
        EXPECT_EQ(c.actual, c.shipped) << c.name;

    EXPECT_TRUE(look.m_bAppCaptionTextCenter);
    EXPECT_TRUE(look.m_bPlannerBlack);
    EXPECT_EQ(look.GetPopupMenuBorderSize(), 2);
    EXPECT_EQ(look.m_szCaptionButton[0].cx, 23);
    EXPECT_EQ(look.m_szCaptionButton[1].cy, 16);
    EXPECT_EQ(look.m_imgCaptionButtonClose[1].GetImageSize().cx, 13);
    CVaroToolTipParams tip;
    EXPECT_TRUE(look.GetToolTipParams(tip));
    EXPECT_TRUE(tip.roundedCorners);
    EXPECT_FALSE(tip.drawSeparator);
    EXPECT_EQ(tip.borderColor, RGB(118, 118, 118));

    // Every shipped skin is loaded at its cell size; those not shipped stay empty.
    for (const CVaroControlRenderer* skin :
         {&look.m_ctrlMainBorder, &look.m_ctrlMainBorderCaption, &look.m_ctrlToolBarButton, &look.m_ctrlMenuHighlighted,
          &look.m_ctrlStatusBarBack, &look.m_ctrlTab3D[0], &look.m_ctrlTab3D[1], &look.m_ctrlTabFlat[1],
          &look.m_ctrlCaptionButtonBack[1], &look.m_ctrlRibbonBtnCheck, &look.m_ctrlRibbonEditBtnImage,
          &look.m_RibbonContextSkins[3].tab, &look.m_RibbonContextSkins[6].categoryBack})
        EXPECT_TRUE(skin->IsLoaded()) << skin->GetParams().ResourceId;
    EXPECT_EQ(look.m_ctrlMainBorder.GetCellWidth(), 35);
    EXPECT_EQ(look.m_ctrlToolBarButton.GetStateCount(), 5);
    for (const CVaroControlRenderer* skin :
         {&look.m_ctrlMenuItemShowAll, &look.m_ctrlMenuButtonBorder, &look.m_ctrlRibbonProgressInfinity,
          &look.m_ctrlRibbonContextSeparator, &look.m_ctrlComboBtnImage})
        EXPECT_FALSE(skin->IsLoaded());
    EXPECT_EQ(look.m_RibbonContextSkins[6].tabTextHighlighted, RGB(76, 83, 92));
    EXPECT_EQ(look.m_imgMenuItemCheck.GetCount(), 1);
    EXPECT_EQ(look.m_imgMenuResizeBarIconV.GetCount(), 0);

    // The flipped tab skin has its corners and interior turned upside down.
    EXPECT_EQ(look.m_ctrlTab3D[1].GetParams().Corners.top, 2);
    EXPECT_EQ(look.m_ctrlTab3D[1].GetParams().Corners.bottom, 5);
}

TEST_F(Look2007Test, BrokenOrForeignStyleTextsKeepTheGradientLook)
{
    struct Case
    {
        const char* name;
        std::string text;
        BOOL loaded;
        int type;
    };
    const Case cases[] = {
        {"empty", "", FALSE, 20},
        {"no style element", "<VERSION><NUMBER>2007</NUMBER></VERSION>", FALSE, 20},
        {"unclosed style", "<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION>", FALSE, 20},
        {"another version", "<STYLE><VERSION><NUMBER>2003</NUMBER></VERSION></STYLE>", FALSE, 20},
        {"no number", "<STYLE><VERSION><TYPE>20</TYPE></VERSION></STYLE>", FALSE, 20},
        {"type 2 is 20", "<STYLE><VERSION><NUMBER>2007</NUMBER><TYPE>2</TYPE></VERSION></STYLE>", TRUE, 20},
        {"type 10", "<STYLE><VERSION><NUMBER>2007</NUMBER><TYPE>10</TYPE></VERSION></STYLE>", TRUE, 10},
        {"no type", "<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION></STYLE>", TRUE, 20},
        {"garbage sections",
         "<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><GLOBALS><BarFace>1,2</BarFace><TOOLTIP>"
         "<COLOR_FILL></GLOBALS><MENU><ItemBack><SIZE>0, 0</SIZE></ItemBack><BARS><BARS></STYLE>",
         TRUE, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVaroVisualManager2007 look(TRUE);
        const COLORREF barFace = uiGlobals.colorBarFace;
        look.ResetStyle();
        look.LoadStyleText(c.text);
        EXPECT_EQ(look.IsStyleLoaded(), c.loaded);
        EXPECT_EQ(look.GetVersionType(), c.type);
        EXPECT_EQ(uiGlobals.colorBarFace, barFace);
        EXPECT_FALSE(look.m_ctrlMenuItemBack.IsLoaded());
    }
}

TEST_F(Look2007Test, HighlightNeedsItsTextColourToo)
{
    const COLORREF highlight = uiGlobals.colorHighlight, text = uiGlobals.colorHighlightText;
    CVaroVisualManager2007 look(TRUE);
    look.LoadStyleText("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION>"
                       "<GLOBALS><Highlight>1, 2, 3</Highlight><HighlightGradientDark>10, 20, 30</HighlightGradientDark>"
                       "<HighlightGradientLight>40, 50, 60</HighlightGradientLight></GLOBALS>"
                       "<MENU><COLORS><Black2>9, 9, 9</Black2></COLORS></MENU>"
                       "<COMBO><BUTTON><IMAGE><SIZE>12, 22</SIZE></IMAGE><GradientStartPressed>1, 1, 1"
                       "</GradientStartPressed></BUTTON></COMBO></STYLE>");
    ASSERT_TRUE(look.IsStyleLoaded());
    EXPECT_EQ(uiGlobals.colorHighlight, highlight);
    EXPECT_EQ(uiGlobals.colorHighlightText, text);
    // A loadable combo button skin supplies the states: its colours are not
    // read, and the highlighted and pressed ones keep the highlight gradients.
    EXPECT_TRUE(look.m_ctrlComboBtnImage.IsLoaded());
    EXPECT_EQ(look.m_clrComboBtnGradientStartPressed, look.m_clrHighlightDnGradientDark);
    EXPECT_EQ(look.m_clrComboBtnGradientFinishPressed, look.m_clrHighlightDnGradientLight);
    EXPECT_EQ(look.m_clrComboBtnGradientStartHighlighted, look.m_clrHighlightGradientDark);
    EXPECT_EQ(look.m_clrComboBtnGradientFinishHighlighted, look.m_clrHighlightGradientLight);
    EXPECT_EQ(look.m_clrComboBtnBorderHighlighted, look.m_clrMenuItemBorder);
    EXPECT_EQ(look.m_clrComboBtnBorderPressed, look.m_clrMenuItemBorder);
    EXPECT_NE(look.m_clrComboBtnGradientStartPressed, CVaroVisualManager2007::none);
}

TEST_F(Look2007Test, NoStyleOnLowColourOrHighContrastDisplays)
{
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        if (variant == 0)
            system.SetBitsPerPixel(8);
        CVaroVisualManager2007 look(TRUE);
        uiGlobals.isHighContrastBlack = variant == 1;
        look.OnUpdateSystemColors();
        EXPECT_FALSE(look.IsStyleLoaded());
        EXPECT_FALSE(look.CanDrawImage());
        EXPECT_FALSE(look.IsOwnerDrawCaption());
        uiGlobals.isHighContrastBlack = FALSE;
        system.SetBitsPerPixel(32);
    }
}

TEST_F(Look2007Test, ResetStyleEmptiesSkinsAndCaches)
{
    CVaroVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();
    CBitmapCache& cache = look.m_RibbonContextSkins[0].backCache;
    cache.AddEntry({30, 20}, look.m_ctrlToolBarButton);
    ASSERT_EQ(cache.GetCount(), 1);
    look.m_clrPlannerTodayBorder = RGB(1, 1, 1);
    look.ResetStyle();
    EXPECT_FALSE(look.IsStyleLoaded());
    EXPECT_FALSE(look.m_ctrlToolBarButton.IsLoaded());
    EXPECT_EQ(look.m_imgCaptionButtonClose[0].GetCount(), 0);
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(look.m_clrPlannerTodayBorder, RGB(238, 147, 17));
    EXPECT_EQ(look.m_clrTabFlatBlack, CVaroVisualManager2007::noneMarker);
    CVaroToolTipParams tip;
    look.GetToolTipParams(tip);
    EXPECT_FALSE(tip.roundedCorners && tip.borderColor == RGB(118, 118, 118));
}

TEST_F(Look2007Test, BarsAndButtonsPaintFromTheSkins)
{
    CVaroVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();
    CVaroToolBar bar;
    bar.barStyle = VARO_CBRS_ALIGN_TOP;
    CVaroToolbarButton button;
    button.parentBar = &bar;

    // Toolbar button state images: (style, state) -> image, or none.
    const struct
    {
        UINT style;
        VaroButtonState state;
        int image;
    } buttons[] = {
        {0x10000 | 0x40000, ButtonsIsRegular, 0}, {0x10000 | 0x20000, ButtonsIsRegular, 2},
        {0x10000, ButtonsIsHighlighted, 4},       {0x10000, ButtonsIsPressed, 3},
        {0x10000, ButtonsIsRegular, -1},          {0x40000, ButtonsIsHighlighted, -1},
        {0x20000, ButtonsIsRegular, 2},           {0, ButtonsIsHighlighted, 1},
        {0, ButtonsIsPressed, -1},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(testing::Message() << b.style << "/" << b.state);
        button.style = b.style;
        DibSurface surface(40, 30);
        surface.Fill(lookBackground);
        look.OnFillButtonInterior(surface.Dc(), &button, {2, 2, 32, 26}, b.state);
        if (b.image < 0)
            EXPECT_EQ(CountNot(surface, lookBackground), 0);
        else
            ExpectSameAs(surface, {0, 0, 40, 30},
                         [&](HDC dc) { look.m_ctrlToolBarButton.Draw(dc, {2, 2, 32, 26}, b.image); });
    }

    // A 40-pixel gripper with 4-pixel images: 9 images from 2 pixels in.
    DibSurface gripper(10, 40);
    gripper.Fill(lookBackground);
    CVaroToolBar plain;
    look.OnDrawBarGripper(gripper.Dc(), {0, 0, 10, 40}, TRUE, nullptr);
    ExpectSameAs(gripper, {0, 0, 10, 40}, [&](HDC dc) {
        for (int i = 0; i < 9; ++i)
            look.m_imgToolBarGripper.DrawEx(dc, {6, 2 + 4 * i, 10, 6 + 4 * i}, 0);
    });

    // A menu bar docked at the left takes the vertical gradient pair.
    CVaroMenuBar menuBar;
    menuBar.barStyle = VARO_CBRS_ALIGN_LEFT;
    DibSurface menu(40, 40);
    menu.Fill(lookBackground);
    look.OnFillBarBackground(menu.Dc(), &menuBar, {0, 0, 40, 40}, {0, 0, 40, 40});
    EXPECT_EQ(menu.Pixel(0, 20), look.m_clrMenuBarGradientVertLight);
}

TEST_F(Look2007Test, MenusTabsAndStatusBarPaintFromTheSkins)
{
    CVaroVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();

    CVaroToolbarMenuButton item;
    item.style = 0x40000;
    DibSurface highlight(60, 24);
    highlight.Fill(lookBackground);
    COLORREF text = 0;
    look.OnHighlightMenuItem(highlight.Dc(), &item, {0, 0, 60, 24}, text);
    ExpectSameAs(highlight, {0, 0, 60, 24},
                 [&](HDC dc) { look.m_ctrlMenuHighlightedDisabled.Draw(dc, {0, 0, 60, 24}, 0); });
    EXPECT_EQ(look.GetMenuItemTextColor(&item, TRUE, TRUE), RGB(167, 167, 167));

    // A disabled check mark comes from the strip's lower row.
    DibSurface check(20, 20);
    check.Fill(lookBackground);
    look.OnDrawMenuCheck(check.Dc(), &item, {0, 0, 20, 20}, FALSE, FALSE);
    ExpectSameAs(check, {0, 0, 20, 20},
                 [&](HDC dc) { look.m_imgMenuItemCheck.DrawEx(dc, {0, 0, 20, 20}, 0, 1, 1, {0, 14, 10, 28}); });

    // 3D tabs of style type 20: 0 inactive, 1 inactive hot, 3 active, 4 active hot.
    CWindowlessTabWnd tabs;
    tabs.location = CVaroBaseTabWnd::LocationBottom;
    tabs.AddTabs(3);
    tabs.highlightedTab = 2;
    const struct
    {
        int index;
        BOOL active;
        int image;
    } tabCases[] = {{0, FALSE, 0}, {2, FALSE, 1}, {1, TRUE, 3}, {2, TRUE, 4}};
    for (const auto& t : tabCases) {
        DibSurface tab(60, 24);
        tab.Fill(lookBackground);
        look.OnFillTab(tab.Dc(), {0, 0, 60, 24}, nullptr, t.index, t.active, &tabs);
        ExpectSameAs(tab, {0, 0, 60, 24}, [&](HDC dc) { look.m_ctrlTab3D[1].Draw(dc, {0, 0, 60, 24}, t.image); });
    }

    // A status bar of an inactive frame uses the second state and overlaps the frame border.
    CVaroStatusBar status;
    DibSurface bar(80, 24);
    bar.Fill(lookBackground);
    look.OnFillBarBackground(bar.Dc(), &status, {0, 0, 80, 24}, {0, 0, 80, 24});
    const SIZE f = CVaroVisualManager2007::GetFrameBorderSize(TRUE);
    ExpectSameAs(bar, {0, 0, 80, 24},
                 [&](HDC dc) { look.m_ctrlStatusBarBack.Draw(dc, {-f.cx, 0, 80 + f.cx, 24 + f.cy}, 1); });
}

TEST_F(Look2007Test, DockingCaptionsAndTabs)
{
    CVaroVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();

    // A pane in a dialog keeps the gradient look's caption.
    CVaroDockingControlBar pane, dialogPane;
    dialogPane.dialogParent = TRUE;
    DibSurface skinned(60, 24), inDialog(60, 24), reference(60, 24);
    EXPECT_EQ(look.OnDrawControlBarCaption(skinned.Dc(), &pane, TRUE, {0, 0, 60, 20}, {}), uiGlobals.colorCaptionText);
    look.OnDrawControlBarCaption(inDialog.Dc(), &dialogPane, TRUE, {0, 0, 60, 20}, {});
    look.CVaroVisualManager2003::OnDrawControlBarCaption(reference.Dc(), &dialogPane, TRUE, {0, 0, 60, 20}, {});
    GdiFlush();
    EXPECT_EQ(skinned.Pixel(30, 10), uiGlobals.colorActiveCaption);
    EXPECT_EQ(skinned.Pixel(0, 10), uiGlobals.colorBarFace);
    EXPECT_EQ(inDialog.Pixel(30, 10), reference.Pixel(30, 10));

    // 3D tabs: the skin in state 0, 1, 3 or 4, flipped for tabs at location 0.
    CWindowlessTabWnd tabs;
    tabs.AddTabs(2);
    tabs.highlightedTab = 1;
    tabs.location = CVaroBaseTabWnd::LocationTop;
    DibSurface tab(60, 24);
    tab.Fill(lookBackground);
    look.OnDrawTab(tab.Dc(), {0, 0, 60, 24}, 1, TRUE, &tabs);
    GdiFlush();
    DibSurface skin(60, 24);
    skin.Fill(lookBackground);
    look.m_ctrlTab3D[0].Draw(skin.Dc(), {0, 0, 60, 24}, 4);
    GdiFlush();
    EXPECT_EQ(tab.Pixel(1, 12), skin.Pixel(1, 12));
    EXPECT_EQ(tab.Pixel(30, 2), skin.Pixel(30, 2));

    // Flat tabs are clipped to a trapezoid that leans the other way at location 0.
    tabs.SetStyle(1);
    for (int location : {0, 1}) {
        SCOPED_TRACE(location);
        tabs.location = static_cast<CVaroBaseTabWnd::Location>(location);
        DibSurface flat(60, 24);
        flat.Fill(lookBackground);
        look.OnDrawTab(flat.Dc(), {0, 2, 40, 18}, 0, FALSE, &tabs);
        GdiFlush();
        EXPECT_EQ(flat.Pixel(38, 3) == lookBackground, location != 0);
        EXPECT_EQ(flat.Pixel(38, 17) == lookBackground, location == 0);
        EXPECT_NE(flat.Pixel(5, 10), lookBackground);
    }
}

TEST_F(Look2007Test, NavigationBarTasksPaneAndControls)
{
    CVaroVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();

    // A pressed and hot page button takes state image 3 of its skin.
    DibSurface page(54, 31);
    page.Fill(lookBackground);
    COLORREF text = 0;
    look.OnFillOutlookPageButton(page.Dc(), {0, 0, 54, 31}, TRUE, TRUE, text);
    ExpectSameAs(page, {0, 0, 54, 31}, [&](HDC dc) { look.m_ctrlOutlookPageButtonBack.Draw(dc, {0, 0, 54, 31}, 3); });
    EXPECT_EQ(text, RGB(0, 0, 0));

    // A separator task is two one-pixel lines in the menu separator colours.
    CVaroTasksPaneTask separator;
    separator.separator = TRUE;
    separator.rect = {0, 0, 40, 10};
    DibSurface task(40, 10);
    task.Fill(lookBackground);
    look.OnDrawTask(task.Dc(), &separator, nullptr);
    GdiFlush();
    EXPECT_EQ(task.Pixel(20, 4), look.m_clrMenuSeparator1);
    EXPECT_EQ(task.Pixel(20, 5), look.m_clrMenuSeparator2);
    EXPECT_EQ(task.Pixel(20, 3), lookBackground);

    // Edit borders in the EDIT colours, one pixel in.
    DibSurface edit(40, 20);
    edit.Fill(lookBackground);
    look.OnDrawEditBorder(edit.Dc(), {0, 0, 40, 20}, FALSE, TRUE, nullptr);
    GdiFlush();
    EXPECT_EQ(edit.Pixel(1, 10), RGB(255, 189, 105));
    EXPECT_EQ(edit.Pixel(0, 10), lookBackground);

    // Check boxes: state x 4, plus 3 disabled, 2 hot and pressed, 1 hot.
    DibSurface box(20, 20);
    box.Fill(lookBackground);
    look.OnDrawCheckBoxEx(box.Dc(), {0, 0, 20, 20}, 1, TRUE, TRUE, TRUE);
    ExpectSameAs(box, {0, 0, 20, 20},
                 [&](HDC dc) { look.m_ctrlRibbonBtnCheck.FillCentre(dc, {0, 0, 20, 20}, 1, 1, 6); });
}

TEST_F(Look2007Test, PlannerPalettes)
{
    CVaroVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();
    CVaroPlannerViewWorkWeek workWeek;
    CVaroPlannerViewMonth month;
    EXPECT_EQ(look.GetPlannerDropIndicatorColor(), RGB(7, 0, 0));
    EXPECT_EQ(look.GetPlannerWorkColor(&month), RGB(255, 255, 255));
    EXPECT_EQ(look.GetPlannerBaseColor(&month), RGB(176, 182, 190));
    // The shipped style asks for the grey palette; without it the blue one.
    EXPECT_EQ(look.GetPlannerHourLineColor(&month), RGB(76, 83, 92));
    EXPECT_EQ(look.GetPlannerNonWorkColor(&workWeek), RGB(232, 234, 236));
    look.m_bPlannerBlack = FALSE;
    EXPECT_EQ(look.GetPlannerHourLineColor(&month), RGB(41, 76, 122));
    EXPECT_EQ(look.GetPlannerNonWorkColor(&month), RGB(165, 191, 225));

    // A month view in drawing mode gets no caption fill.
    look.PreparePlannerDrawing(1);
    DibSurface caption(60, 20);
    caption.Fill(lookBackground);
    EXPECT_EQ(look.OnFillPlannerCaption(caption.Dc(), &month, {0, 0, 60, 20}, FALSE, FALSE, FALSE),
              look.m_clrPlannerNcText);
    EXPECT_EQ(CountNot(caption, lookBackground), 0);
    look.PreparePlannerDrawing(0);
    look.OnFillPlannerCaption(caption.Dc(), &month, {0, 0, 60, 20}, TRUE, FALSE, FALSE);
    GdiFlush();
    EXPECT_EQ(caption.Pixel(30, 0), look.m_clrPlannerTodayBorder); // the frame grows a pixel left and right
}

TEST_F(Look2007Test, RibbonApplicationButtonAndMainPanel)
{
    CVaroVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();

    // Pressed but not hot counts as normal; hot and pressed, or dropped down, as pressed.
    CVaroRibbonButton button;
    button.rect = {0, 0, 38, 38};
    const struct
    {
        BOOL highlighted, pressed, dropped;
        int state;
    } states[] = {{FALSE, TRUE, FALSE, 0}, {TRUE, FALSE, FALSE, 1}, {TRUE, TRUE, FALSE, 2}, {FALSE, FALSE, TRUE, 2}};
    for (const auto& s : states) {
        button.highlighted = s.highlighted;
        button.pressed = s.pressed;
        button.droppedDown = s.dropped;
        DibSurface drawn(38, 38);
        drawn.Fill(lookBackground);
        look.OnDrawRibbonApplicationButton(drawn.Dc(), &button);
        ExpectSameAs(drawn, {0, 0, 38, 38},
                     [&](HDC dc) { look.m_ctrlRibbonMainButton.FillCentre(dc, {0, 0, 38, 38}, 1, 1, s.state); });
    }

    CVaroRibbonMainPanel panel;
    DibSurface area(40, 20);
    look.OnFillRibbonMainPanelArea(area.Dc(), &panel, {0, 0, 40, 20});
    GdiFlush();
    EXPECT_EQ(area.Pixel(20, 10), look.m_clrMenuLight);
    EXPECT_EQ(look.GetRibbonQuickAccessToolbarRightMargin(), 12);
}

TEST_F(Look2007Test, InfiniteProgressWithoutStatesDrawsNoChunk)
{
    CVaroVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();
    ASSERT_EQ(look.m_ctrlRibbonProgressInfinity.GetStateCount(), 0); // its bitmap is not shipped
    CVaroRibbonProgressBar progress;
    progress.minimum = 0;
    progress.position = 7;
    DibSurface surface(100, 16);
    surface.Fill(lookBackground);
    look.OnDrawRibbonProgressBar(surface.Dc(), &progress, {0, 0, 100, 16}, {}, TRUE);
    EXPECT_EQ(CountNot(surface, lookBackground), 0); // the back skin is not shipped either
}

TEST_F(Look2007Test, CaptionTitleAndButtons)
{
    CVaroVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();
    DibSurface surface(300, 30);
    surface.Fill(lookBackground);
    RECT rect{0, 0, 300, 30};
    look.DrawCaptionTitle(surface.Dc(), rect, "Tarnwick", "", FALSE, TRUE, FALSE, FALSE);
    SIZE extent{};
    GetTextExtentPoint32A(surface.Dc(), "Tarnwick", 8, &extent);
    EXPECT_EQ(rect.right, extent.cx); // clipped to the title's width
    GdiFlush();
    int titlePixels = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 300; ++x)
            titlePixels += surface.Pixel(x, y) == look.m_clrAppCaptionActiveTitleText;
    EXPECT_GT(titlePixels, 0);

    // A disabled button shows the glyph's fourth row and no lookBackground.
    DibSurface button(23, 23);
    button.Fill(lookBackground);
    look.DrawCaptionButtonImage(button.Dc(), {0, 0, 23, 23}, SC_CLOSE, 2, FALSE, FALSE, FALSE);
    ExpectSameAs(button, {0, 0, 23, 23}, [&](HDC dc) {
        look.m_imgCaptionButtonClose[0].DrawEx(dc, {0, 0, 23, 23}, 0, 1, 1, {0, 48, 17, 64});
    });
}

TEST_F(Look2007Test, FrameRegionAndActivity)
{
    CVaroVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();
    ASSERT_FALSE(uiGlobals.IsDwmCompositionEnabled());
    EXPECT_TRUE(look.IsOwnerDrawCaption());

    CWnd frame;
    frame.m_hWnd = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(frame.m_hWnd, nullptr);
    EXPECT_TRUE(look.IsWindowActive(frame.m_hWnd));
    EXPECT_TRUE(look.OnNcActivate(frame.m_hWnd, FALSE));
    EXPECT_FALSE(look.IsWindowActive(frame.m_hWnd));
    EnableWindow(frame.m_hWnd, FALSE);
    look.OnNcActivate(frame.m_hWnd, TRUE);
    EXPECT_FALSE(look.IsWindowActive(frame.m_hWnd));
    EnableWindow(frame.m_hWnd, TRUE);

    ASSERT_TRUE(look.OnSetWindowRegion(&frame, {200, 100}));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(frame.m_hWnd, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0)); // rounded corners of radius 9
    EXPECT_TRUE(PtInRegion(region, 5, 5));
    EXPECT_TRUE(PtInRegion(region, 100, 0));
    DeleteObject(region);

    // A maximized frame has its region removed.
    SetWindowLongA(frame.m_hWnd, GWL_STYLE, GetWindowLongA(frame.m_hWnd, GWL_STYLE) | WS_MAXIMIZE);
    EXPECT_TRUE(look.OnSetWindowRegion(&frame, {200, 100}));
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(frame.m_hWnd, none), ERROR);
    DeleteObject(none);
    DestroyWindow(frame.m_hWnd);
    frame.m_hWnd = nullptr;
}

} // namespace
