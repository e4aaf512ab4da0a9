// The bitmap look's ribbon: which skin and state image each element is drawn
// with, the caches of the large surfaces, the ribbon caption and the
// collapsed panel's button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ThemeTestSupport.h"
#include "panes/Panes.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager2007.h"

namespace {

using testing_support::DibSurface;
using theme_testing::CountPixels;
using theme_testing::InjectedSystem;

const COLORREF ribbonBackground = RGB(0, 128, 0);
constexpr int none = -1;

class Look2007RibbonTest : public ::testing::Test
{
protected:
    Look2007RibbonTest()
    {
        CVaroMenuImages::Initialize();
        look.OnUpdateSystemColors();
    }

    InjectedSystem system;
    CVaroVisualManager2007 look{TRUE};
};

using Surface = std::unique_ptr<DibSurface>;

Surface Drawn(int width, int height, const std::function<void(HDC)>& draw)
{
    auto surface = std::make_unique<DibSurface>(width, height);
    surface->Fill(ribbonBackground);
    draw(surface->Dc());
    GdiFlush();
    return surface;
}

// Every pixel of two drawings compared.
::testing::AssertionResult SamePixels(const Surface& actual, const Surface& expected)
{
    for (int y = 0; y < actual->Height(); ++y)
        for (int x = 0; x < actual->Width(); ++x)
            if (actual->Pixel(x, y) != expected->Pixel(x, y))
                return ::testing::AssertionFailure() << "differs at " << x << ", " << y;
    return ::testing::AssertionSuccess();
}

int Painted(const Surface& surface)
{
    return surface->Width() * surface->Height() -
           CountPixels(*surface, {0, 0, surface->Width(), surface->Height()}, ribbonBackground);
}

struct ButtonCase
{
    const char* name;
    int versionType;
    BOOL hot, pressed, checked, disabled, dropped, commandHot, menuHot;
    int groupPosition;
    // Expected state images of the command part (or the whole button) and the menu part.
    int command, menu;
};

TEST_F(Look2007RibbonTest, ButtonsTakeTheStateImageOfTheirSkin)
{
    const RECT rect{2, 2, 58, 24};
    const ButtonCase plain[] = {
        {"hot", 20, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 0, none},
        {"hot and pressed", 20, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 1, none},
        {"checked", 20, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, 0, 2, none},
        {"checked and hot", 20, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, 0, 3, none},
        {"normal", 20, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, none, none},
        {"disabled without focus", 20, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 0, none, none},
        {"grouped, checked and hot", 20, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, 4, 4, none},
        {"grouped, normal", 20, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 4, 0, none},
        {"grouped, disabled", 20, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, 2, 0, none},
    };
    for (const ButtonCase& c : plain) {
        SCOPED_TRACE(c.name);
        CVaroRibbonButton button;
        button.rect = rect;
        button.highlighted = c.hot;
        button.pressed = c.pressed;
        button.checked = c.checked;
        button.disabled = c.disabled;
        button.groupPosition = c.groupPosition;
        button.groupSkin = c.groupPosition != 0;
        COLORREF text = 0;
        const Surface drawn = Drawn(60, 26, [&](HDC dc) { text = look.OnFillRibbonButton(dc, &button); });
        CVaroControlRenderer& skin = c.groupPosition == 4 ? look.m_ctrlRibbonBtnGroupM
                                     : c.groupPosition == 2 ? look.m_ctrlRibbonBtnGroupF
                                                           : look.m_ctrlRibbonBtnNormalS;
        const Surface expected = Drawn(60, 26, [&](HDC dc) {
            if (c.command != none)
                skin.Draw(dc, rect, UINT(c.command));
        });
        EXPECT_TRUE(SamePixels(drawn, expected));
        EXPECT_EQ(text, c.disabled ? look.m_clrToolBarTextDisabled
                        : c.command != none ? look.m_clrToolBarTextHighlighted
                                            : CVaroVisualManager2007::none);
    }

    // Split buttons: the command part and the menu part each with its own state.
    const ButtonCase split[] = {
        {"menu hot", 20, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, 0, 5, 0},
        {"command hot", 20, TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, 0, 0, 4},
        {"dropped down", 20, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, 0, 5, 2},
        {"older style, hot", 10, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, 0, 0, 0},
        {"older style, dropped down", 10, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, 0, 4, 2},
        {"grouped, menu hot", 20, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, 1, 6, 1},
        {"grouped, dropped down", 20, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, 1, 6, 3},
        {"grouped, older style, dropped down", 10, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, 1, 0, 3},
    };
    for (const ButtonCase& c : split) {
        SCOPED_TRACE(c.name);
        look.m_nVersionType = c.versionType;
        CVaroRibbonButton button;
        button.rect = rect;
        button.commandRect = {rect.left, rect.top, rect.right - 14, rect.bottom};
        button.menuRect = {rect.right - 14, rect.top, rect.right, rect.bottom};
        button.highlighted = c.hot;
        button.droppedDown = c.dropped;
        button.commandHot = c.commandHot;
        button.menuHot = c.menuHot;
        button.groupPosition = c.groupPosition;
        button.groupSkin = c.groupPosition != 0;
        const Surface drawn = Drawn(60, 26, [&](HDC dc) { look.OnFillRibbonButton(dc, &button); });
        const bool grouped = c.groupPosition != 0;
        const Surface expected = Drawn(60, 26, [&](HDC dc) {
            (grouped ? look.m_ctrlRibbonBtnGroupMenuFC : look.m_ctrlRibbonBtnMenuHC)
                .Draw(dc, button.commandRect, UINT(c.command));
            (grouped ? look.m_ctrlRibbonBtnGroupMenuLM : look.m_ctrlRibbonBtnMenuHM)
                .Draw(dc, button.menuRect, UINT(c.menu));
        });
        EXPECT_TRUE(SamePixels(drawn, expected));
    }
}

TEST_F(Look2007RibbonTest, SmallElementsPickTheirSkinAndState)
{
    const RECT rect{2, 2, 30, 20};
    CVaroRibbonBar ribbon;
    ribbon.quickAccessOnTop = FALSE;
    CVaroRibbonQuickAccessToolbar toolbar;
    toolbar.parentBar = &ribbon;
    auto icon = [&](int index, BOOL hot, BOOL pressed, BOOL disabled) {
        return [&, index, hot, pressed, disabled](HDC dc) {
            CVaroRibbonPaletteIcon button;
            button.index = index;
            button.rect = rect;
            button.highlighted = hot;
            button.pressed = pressed;
            button.disabled = disabled;
            look.OnDrawRibbonPaletteButton(dc, &button);
        };
    };
    CVaroRibbonButton item;
    item.rect = rect;
    item.highlighted = item.pressed = TRUE;
    const struct
    {
        const char* name;
        std::function<void(HDC)> draw;
        std::function<void(HDC)> expected;
    } cases[] = {
        {"gallery scroll-up icon, hot", icon(-1, TRUE, FALSE, FALSE),
         [&](HDC dc) { look.m_ctrlRibbonBtnPanelTop.Draw(dc, rect, 1); }},
        {"gallery menu icon, pressed", icon(-3, TRUE, TRUE, FALSE),
         [&](HDC dc) { look.m_ctrlRibbonBtnPanelBottom.Draw(dc, rect, 2); }},
        {"gallery scroll-down icon, disabled", icon(-2, TRUE, FALSE, TRUE),
         [&](HDC dc) { look.m_ctrlRibbonBtnPanelMiddle.Draw(dc, rect, 3); }},
        {"application menu item, pressed", [&](HDC dc) { look.OnFillRibbonMenuFrame(dc, &item); },
         [&](HDC dc) { look.m_ctrlRibbonMainPanelButton.Draw(dc, rect, 2); }},
        {"quick access toolbar below the ribbon", [&](HDC dc) { look.OnDrawRibbonButtonsGroup(dc, &toolbar, rect); },
         [&](HDC dc) { look.m_ctrlRibbonPanelQAT.Draw(dc, rect, 0); }},
        {"menu arrow", [&](HDC dc) { look.OnDrawRibbonMenuArrow(dc, &item, 0, rect); },
         [&](HDC dc) { look.m_imgMenuItemCheck.DrawEx(dc, rect, 0, 1, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SamePixels(Drawn(32, 22, c.draw), Drawn(32, 22, c.expected)));
    }
    // A toolbar above the ribbon gets no ribbonBackground of its own.
    ribbon.quickAccessOnTop = TRUE;
    EXPECT_EQ(Painted(Drawn(32, 22, [&](HDC dc) { look.OnDrawRibbonButtonsGroup(dc, &toolbar, rect); })), 0);
}

TEST_F(Look2007RibbonTest, LargeButtonsAndCollapsedPanels)
{
    // Above one and a half times the small skin's cell the big skin is used, when it is loaded.
    const int tall = look.m_ctrlRibbonBtnNormalS.GetCellHeight() * 3 / 2 + 2;
    CVaroRibbonButton button;
    button.rect = {0, 0, 40, tall};
    button.highlighted = TRUE;
    auto draw = [&] { return Drawn(40, tall, [&](HDC dc) { look.OnFillRibbonButton(dc, &button); }); };
    EXPECT_TRUE(SamePixels(draw(), Drawn(40, tall, [&](HDC dc) { look.m_ctrlRibbonBtnNormalB.Draw(dc, button.rect, 0); })));
    look.m_ctrlRibbonBtnNormalB.Reset();
    EXPECT_TRUE(SamePixels(draw(), Drawn(40, tall, [&](HDC dc) { look.m_ctrlRibbonBtnNormalS.Draw(dc, button.rect, 0); })));

    // The default button of a collapsed panel is drawn even when disabled.
    CVaroRibbonPanel panel;
    CVaroRibbonDefaultPanelButton collapsed;
    collapsed.panel = &panel;
    collapsed.disabled = TRUE;
    collapsed.rect = {0, 0, 40, 60};
    COLORREF text = 0;
    const Surface drawn = Drawn(40, 60, [&](HDC dc) { text = look.OnFillRibbonButton(dc, &collapsed); });
    EXPECT_GT(Painted(drawn), 0);
    EXPECT_EQ(text, look.m_clrToolBarTextHighlighted);
    EXPECT_EQ(look.m_cacheRibbonBtnDefault.GetCount(), 1);
}

TEST_F(Look2007RibbonTest, CategoryTabsCountPressedHotAndActive)
{
    CVaroRibbonBar ribbon;
    CVaroRibbonCategory category;
    category.parentRibbon = &ribbon;
    CVaroRibbonTab tab;
    tab.category = &category;
    tab.rect = {2, 2, 60, 24};
    const struct
    {
        BOOL active, hot, pressed;
        int state;
    } cases[] = {{FALSE, FALSE, FALSE, 0}, {FALSE, TRUE, FALSE, 1}, {TRUE, FALSE, FALSE, 3},
                 {TRUE, TRUE, FALSE, 4},   {FALSE, TRUE, TRUE, 2},  {TRUE, FALSE, TRUE, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        tab.highlighted = c.hot;
        tab.pressed = c.pressed;
        COLORREF text = 0;
        const Surface drawn = Drawn(64, 28, [&](HDC dc) { text = look.OnDrawRibbonCategoryTab(dc, &tab, c.active); });
        EXPECT_TRUE(SamePixels(drawn, Drawn(64, 28, [&](HDC dc) {
            look.m_ctrlRibbonCategoryTabButton.Draw(dc, {2, 2, 60, 25}, UINT(c.state));
        })));
        EXPECT_EQ(text, c.active ? look.m_clrRibbonCategoryTabTextHighlighted : look.m_clrRibbonCategoryTabTextNormal);
    }
    // A minimised ribbon shows no active tab unless it is dropped down.
    ribbon.options = 1;
    tab.highlighted = tab.pressed = FALSE;
    EXPECT_EQ(look.OnDrawRibbonCategoryTab(Drawn(64, 28, [](HDC) {})->Dc(), &tab, TRUE),
              look.m_clrRibbonCategoryTabTextNormal);
}

TEST_F(Look2007RibbonTest, PanelsAndCategoriesDrawThroughTheirCaches)
{
    CVaroRibbonCategory category;
    for (int height : {60, 60, 80}) {
        DibSurface surface(120, height);
        look.OnFillRibbonCategory(surface.Dc(), &category, {0, 0, 120, height});
    }
    EXPECT_EQ(look.m_cacheRibbonCategoryBack.GetCount(), 2); // one entry per height

    // The panel's top skin ends where the caption begins; the bottom skin covers the caption.
    CVaroRibbonPanel panel;
    const RECT rect{0, 0, 80, 60}, caption{0, 45, 80, 60};
    auto drawPanel = [&] { return Drawn(80, 60, [&](HDC dc) { look.OnDrawRibbonPanel(dc, &panel, rect, caption); }); };
    const Surface both = drawPanel();
    EXPECT_EQ(look.m_cacheRibbonPanelBackTop.GetCount(), 1);
    EXPECT_EQ(look.m_cacheRibbonPanelBackBottom.GetCount(), 1);
    // Without a bottom skin the top skin covers the whole panel.
    look.m_ctrlRibbonPanelBackBottom.Reset();
    const Surface topOnly = drawPanel();
    EXPECT_FALSE(SamePixels(both, topOnly));
    EXPECT_EQ(look.m_cacheRibbonPanelBackTop.GetCount(), 2);
    // A collapsed panel draws nothing.
    panel.collapsed = TRUE;
    EXPECT_EQ(Painted(drawPanel()), 0);

    look.ResetStyle();
    EXPECT_EQ(look.m_cacheRibbonCategoryBack.GetCount(), 0);
    EXPECT_EQ(look.m_cacheRibbonPanelBackTop.GetCount(), 0);
    EXPECT_EQ(look.m_cacheRibbonBtnDefault.GetCount(), 0);
}

TEST_F(Look2007RibbonTest, StatusBarAndSmallElements)
{
    // Hyperlink colours: the status bar's own pair outside the extended area.
    CVaroRibbonStatusBar bar;
    bar.extendedArea = {100, 0, 200, 20};
    CVaroRibbonLookElement link;
    link.parentBar = &bar;
    link.rect = {10, 0, 40, 20};
    look.m_clrRibbonHyperlinkStatusbarActive = RGB(1, 2, 3);
    look.m_clrRibbonHyperlinkStatusbarInactive = RGB(4, 5, 6);
    EXPECT_EQ(look.GetRibbonStatusBarTextColor(&bar, &link), RGB(4, 5, 6));
    link.highlighted = TRUE;
    EXPECT_EQ(look.GetRibbonStatusBarTextColor(&bar, &link), RGB(1, 2, 3));
    link.rect = {120, 0, 150, 20};
    EXPECT_EQ(look.GetRibbonStatusBarTextColor(&bar, &link), look.m_clrRibbonHyperlinkActive);
    link.disabled = TRUE;
    EXPECT_EQ(look.OnDrawRibbonStatusBarPaneBorder(Drawn(4, 4, [](HDC) {})->Dc(), &bar, &link),
              look.m_clrStatusBarTextExtendedDisabled);

    // A disabled launch button takes state image 3 of a four-image icon strip, else 0.
    CVaroRibbonButton launch;
    launch.rect = {0, 0, 16, 15};
    launch.disabled = TRUE;
    ASSERT_EQ(look.m_imgRibbonPanelCaptionLaunchIcon.GetCount(), 4);
    auto launchDrawn = [&] { return Drawn(16, 15, [&](HDC dc) { look.OnDrawRibbonLaunchButton(dc, &launch, nullptr); }); };
    auto launchExpected = [&](int state) {
        return Drawn(16, 15, [&](HDC dc) {
            look.m_ctrlRibbonPanelCaptionLaunchBtn.Draw(dc, {0, 0, 15, 14}, UINT(state));
            look.m_imgRibbonPanelCaptionLaunchIcon.DrawEx(dc, {0, 0, 15, 14}, state, 1, 1);
        });
    };
    EXPECT_TRUE(SamePixels(launchDrawn(), launchExpected(3)));

    // Key tips are drawn in upper case.
    CVaroRibbonLookElement element;
    const Surface lower = Drawn(30, 20, [&](HDC dc) { look.OnDrawRibbonKeyTip(dc, &element, {0, 0, 30, 20}, "fp"); });
    const Surface upper = Drawn(30, 20, [&](HDC dc) { look.OnDrawRibbonKeyTip(dc, &element, {0, 0, 30, 20}, "FP"); });
    EXPECT_TRUE(SamePixels(lower, upper));

    // A ribbon edit gets its border from this look also when the style is not in force.
    CVaroRibbonEdit edit;
    edit.rect = {0, 0, 40, 20};
    system.SetBitsPerPixel(8);
    ASSERT_FALSE(look.CanDrawImage());
    const Surface border = Drawn(40, 20, [&](HDC dc) { look.OnDrawRibbonButtonBorder(dc, &edit); });
    EXPECT_EQ(border->Pixel(0, 10), look.m_clrRibbonEditBorderNormal);
}

TEST_F(Look2007RibbonTest, RibbonCaptionShowsTheQuickAccessToolbarFromTwoButtons)
{
    CVaroRibbonBar ribbon;
    ribbon.captionButtonsRect = {40, 0, 80, 26};
    const RECT caption{0, 0, 160, 26}, text{90, 0, 160, 26};
    // No frame: drawn as an inactive caption.
    auto draw = [&] { return Drawn(160, 26, [&](HDC dc) { look.OnDrawRibbonCaption(dc, &ribbon, caption, text); }); };
    const SIZE border = CVaroVisualManager2007::GetFrameBorderSize(TRUE);
    const Surface ribbonBackground = Drawn(160, 26, [&](HDC dc) {
        look.m_ctrlMainBorderCaption.Draw(dc, {-border.cx, -border.cy, 160 + border.cx, 26}, 1);
    });
    ribbon.quickAccessCount = 1;
    EXPECT_TRUE(SamePixels(draw(), ribbonBackground));
    ribbon.quickAccessCount = 2;
    const int margin = look.GetRibbonQuickAccessToolbarRightMargin();
    EXPECT_TRUE(SamePixels(draw(), Drawn(160, 26, [&](HDC dc) {
        look.m_ctrlMainBorderCaption.Draw(dc, {-border.cx, -border.cy, 160 + border.cx, 26}, 1);
        look.m_ctrlRibbonCaptionQA.Draw(dc, {0, 0, 80 + margin, 26}, 1);
    })));
}

TEST_F(Look2007RibbonTest, PanelCaptionsAndTasksGroupCaptions)
{
    // The name is drawn in the caption colour left of the launch button; a main panel gets no caption.
    CVaroRibbonPanel panel;
    panel.name = "Clipboard";
    panel.hasLaunchButton = TRUE;
    panel.launchRect = {60, 0, 80, 16};
    look.m_clrRibbonPanelCaptionTextNormal = RGB(255, 0, 0);
    const Surface named = Drawn(80, 16, [&](HDC dc) { look.OnDrawRibbonPanelCaption(dc, &panel, {0, 0, 80, 16}); });
    EXPECT_GT(CountPixels(*named, {0, 0, 60, 16}, RGB(255, 0, 0)), 0);
    EXPECT_EQ(CountPixels(*named, {59, 0, 80, 16}, ribbonBackground), 21 * 16);
    CVaroRibbonMainPanel main;
    main.name = "Main";
    EXPECT_EQ(Painted(Drawn(80, 16, [&](HDC dc) { look.OnDrawRibbonPanelCaption(dc, &main, {0, 0, 80, 16}); })), 0);

    // Group captions: a split gradient with dark left and right edges and a light
    // middle, or for older style types one gradient from light at the bottom to dark at the top.
    CVaroTasksPane pane;
    CVaroTasksPaneGroup group;
    group.parentPane = &pane;
    group.captionRect = {0, 0, 80, 64};
    look.m_clrTaskGroupCaptionDarkNormal = RGB(0, 0, 200);
    look.m_clrTaskGroupCaptionLightNormal = RGB(200, 200, 255);
    auto red = [](const Surface& surface, int x, int y) { return int(GetRValue(surface->Pixel(x, y))); };
    const Surface split = Drawn(80, 64, [&](HDC dc) { look.OnDrawTasksGroupCaption(dc, &group); });
    EXPECT_LT(red(split, 0, 30), 20);
    EXPECT_LT(red(split, 79, 30), 20);
    EXPECT_GT(red(split, 40, 30), 180);
    look.m_nVersionType = 10;
    const Surface single = Drawn(80, 64, [&](HDC dc) { look.OnDrawTasksGroupCaption(dc, &group); });
    EXPECT_LT(red(single, 70, 0), 20);
    EXPECT_GT(red(single, 70, 63), 180);

    // A tasks pane's floating frame gets the floating toolbar's border; other mini frames keep the inherited one.
    CVaroTaskPaneMiniFrameWnd tasksFrame;
    CVaroMiniFrameWnd otherFrame;
    const Surface tasks = Drawn(40, 40, [&](HDC dc) {
        look.OnDrawMiniFrameBorder(dc, &tasksFrame, {0, 0, 40, 40}, {4, 4, 4, 4});
    });
    const Surface floating = Drawn(40, 40, [&](HDC dc) {
        look.OnDrawFloatingToolbarBorder(dc, nullptr, {0, 0, 40, 40}, {4, 4, 4, 4});
    });
    const Surface other = Drawn(40, 40, [&](HDC dc) {
        look.OnDrawMiniFrameBorder(dc, &otherFrame, {0, 0, 40, 40}, {4, 4, 4, 4});
    });
    EXPECT_TRUE(SamePixels(tasks, floating));
    EXPECT_FALSE(SamePixels(other, floating));
}

} // namespace
