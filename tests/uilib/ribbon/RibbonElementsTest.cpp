// Ribbon elements on their own: texts and keys, the sizes of buttons in each
// mode, command update ranges, buttons groups and the quick access
// toolbar's key numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RibbonTestSupport.h"
#include "classlib/windows/CmdTarget.h"
#include "theme/GlobalData.h"

using namespace ribbon_testing;

namespace {

TEST(RibbonElementTest, TextWithLineFeedGivesLabelAndKeys)
{
    struct Case
    {
        const char* text;
        const char* label;
        const char* keys;
    };
    const Case cases[] = {
        {"Paste\nV", "Paste", "V"},
        {"Save && Close", "Save && Close", "K"},
        {"Format Painter\nFP", "Format Painter", "FP"},
        {nullptr, "", "K"},
    };
    for (const Case& c : cases) {
        CVaroRibbonButton button;
        button.keys = "K";
        button.SetText(c.text);
        EXPECT_EQ(button.GetText(), c.label) << (c.text ? c.text : "null");
        EXPECT_EQ(button.keys, c.keys) << (c.text ? c.text : "null");
    }
}

TEST(RibbonElementTest, AmpersandsInToolTipsAndMargins)
{
    EXPECT_EQ(StripAmpersands("Cut && paste &now"), "Cut & paste now");
    EXPECT_EQ(StripAmpersands("&&&x&"), "&x");
    CVaroRibbonButton button;
    button.SetText("");
    EXPECT_EQ(button.marginX, 3);
    button.SetText("Cut");
    EXPECT_EQ(button.marginX, 5);
}

TEST(RibbonElementTest, KeyTipOfAnElementInAPopupComesFromItsAmpersand)
{
    MeasuringDC dc;
    CVaroRibbonPanelMenuBar menuBar;
    CVaroRibbonButton inPopup(1, "Fade &In"), ampersandLast(2, "Fade In&"), onRibbon(3, "Fade &In");
    inPopup.SetParentMenu(&menuBar);
    ampersandLast.SetParentMenu(&menuBar);
    const SIZE size = inPopup.MeasureKeyTip(dc);
    EXPECT_EQ(inPopup.keys, "I");
    const SIZE letterO = dc.TextSize("O"), letterI = dc.TextSize("I");
    EXPECT_EQ(size.cx, std::max(letterO.cx, letterI.cx) + 10);
    EXPECT_EQ(size.cy, std::max(letterO.cy, letterI.cy) + 2);
    EXPECT_EQ(ampersandLast.MeasureKeyTip(dc).cx, 0);
    EXPECT_EQ(onRibbon.MeasureKeyTip(dc).cx, 0) << "only popups take keys from the text";
}

// A command target that answers every update and records the ids it was asked for.
class RecordingTarget : public CCmdTarget
{
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        if (code != CN_UPDATE_COMMAND_UI || handlerInfo)
            return FALSE;
        asked.push_back(id);
        auto* update = static_cast<CCmdUI*>(extra);
        update->Enable(id % 2 == 0);
        update->SetCheck(id == 40000);
        return TRUE;
    }
    std::vector<UINT> asked;
};

TEST(RibbonElementTest, CommandUpdateSkipsSystemAndWindowListCommands)
{
    RecordingTarget target;
    CVaroRibbonCmdUI update;
    for (UINT id : {0u, 0xF000u, 0xF1EFu, 0xFF00u, 0xFFFFu, 0xF1F0u, 40000u, 40001u}) {
        CVaroRibbonButton button(id, "x");
        button.OnUpdateCmdUI(&update, &target, TRUE);
        if (id == 40000) {
            EXPECT_FALSE(button.IsDisabled());
            EXPECT_TRUE(button.IsChecked());
        }
        if (id == 40001) {
            EXPECT_TRUE(button.IsDisabled());
        }
    }
    EXPECT_EQ(target.asked, (std::vector<UINT>{0xF1F0u, 40000u, 40001u}));
}

// Buttons laid out as a panel lays them out, with 16- and 32-pixel pictures.
class RibbonButtonSizeTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadTestPictures(category); }

    SIZE Measure(CVaroRibbonButton& button, BOOL compact)
    {
        button.SetParentCategory(&category);
        button.compactMode = compact;
        button.MeasureText(dc);
        return button.GetSize(dc);
    }

    MeasuringDC dc;
    CVaroRibbonCategory category;
};

TEST_F(RibbonButtonSizeTest, LargeMediumAndSmallSizes)
{
    const SIZE normalize = dc.TextSize("Normalize"), cut = dc.TextSize("Cut");
    CVaroRibbonButton large(1, "Normalize", 6, 6), medium(2, "Cut", 1, -1);
    // Large: the 32-pixel picture over one line of text, the line counted twice.
    const SIZE regularLarge = Measure(large, FALSE);
    EXPECT_EQ(regularLarge.cx, std::max<int>(normalize.cx, 32) + 2 * 5);
    EXPECT_EQ(regularLarge.cy, 32 + 4 * 2 + 2 * normalize.cy);
    // Its compact size is the medium one: small picture, text to its right.
    const SIZE compactLarge = Measure(large, TRUE);
    EXPECT_EQ(compactLarge.cx, 5 + 2 * 5 + normalize.cx + 16);
    EXPECT_EQ(compactLarge.cy, std::max<int>(normalize.cy, 16) + 2 * 2 + 1);
    // Without a large picture: medium regular, picture only when compact.
    const SIZE regularMedium = Measure(medium, FALSE);
    EXPECT_EQ(regularMedium.cx, 16 + cut.cx + 3 * 5);
    EXPECT_EQ(regularMedium.cy, std::max<int>(cut.cy, 16) + 2 * 2 + 2);
    const SIZE compactMedium = Measure(medium, TRUE);
    EXPECT_EQ(compactMedium.cx, 2 * 5 + 16);
    EXPECT_EQ(compactMedium.cy, 16 + 2 * 2 + 1);
    // Quick access copies are small, with the toolbar's margins.
    medium.quickAccess = TRUE;
    const SIZE quick = Measure(medium, FALSE);
    EXPECT_EQ(quick.cx, 16 + 2 * 3);
    EXPECT_EQ(quick.cy, 16 + 2 * 3);
}

TEST_F(RibbonButtonSizeTest, LayoutChoosesImageAboveTextOnlyForLargeButtons)
{
    CVaroRibbonButton large(1, "Normalize", 6, 6), withIcon(2, "Amplify", -1, 6);
    Measure(large, FALSE);
    large.SetRect(0, 0, 60, 80);
    large.OnAfterLayout(dc);
    EXPECT_TRUE(large.large);
    large.compactMode = TRUE;
    large.OnAfterLayout(dc);
    EXPECT_FALSE(large.large) << "compact with a small picture: medium";
    withIcon.icon = LoadIcon(nullptr, IDI_APPLICATION);
    Measure(withIcon, FALSE);
    withIcon.SetRect(0, 0, 60, 80);
    withIcon.OnAfterLayout(dc);
    EXPECT_FALSE(withIcon.large) << "a button with an icon never draws large";
}

TEST_F(RibbonButtonSizeTest, SplitButtonPartsAndMenuWidth)
{
    CVaroRibbonButton split(1, "Paste", 0, -1), menuOnly(0, "Paste", 0, -1);
    for (CVaroRibbonButton* button : {&split, &menuOnly})
        button->AppendSubElement(new CVaroRibbonButton(2, "Paste Special"));
    const SIZE plain = [&] {
        CVaroRibbonButton none(1, "Paste", 0, -1);
        return Measure(none, FALSE);
    }();
    const int arrow = split.GetArrowWidth();
    EXPECT_EQ(Measure(split, FALSE).cx, plain.cx + arrow + split.arrowMargin);
    EXPECT_EQ(Measure(menuOnly, FALSE).cx, plain.cx + arrow);
    split.SetRect(10, 10, 10 + plain.cx + arrow + 2, 40);
    split.OnAfterLayout(dc);
    EXPECT_EQ(split.menuRect.left, split.rect.right - 2 - arrow);
    EXPECT_EQ(split.commandRect.right, split.menuRect.left);
    menuOnly.SetRect(split.rect);
    menuOnly.OnAfterLayout(dc);
    EXPECT_TRUE(IsRectEmpty(&menuOnly.menuRect)) << "a menu without a command is no split button";
}

TEST_F(RibbonButtonSizeTest, EditSizeAddsPictureAndLabelToTheBox)
{
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    const SIZE label = dc.TextSize("Zoom:");
    CVaroRibbonEdit bare(1, 48), labelled(2, 48, "Zoom:"), pictured(3, 48, "Zoom:", 1);
    const int height = metrics.tmHeight + 3 * 2 + 1;
    EXPECT_EQ(Measure(bare, FALSE).cx, 48);
    EXPECT_EQ(Measure(bare, FALSE).cy, height);
    // A label without a picture gets the margin on both sides (the margin is 1).
    EXPECT_EQ(Measure(labelled, FALSE).cx, 48 + label.cx + 2);
    EXPECT_EQ(Measure(pictured, FALSE).cx, 48 + 16 + 2 + label.cx + 1);
    EXPECT_EQ(Measure(pictured, FALSE).cy, std::max<int>(height, std::max<int>(label.cy, 16)));
    // In the quick access toolbar only the box shows.
    pictured.boxWidthInToolbar = 40;
    pictured.quickAccess = TRUE;
    EXPECT_EQ(Measure(pictured, FALSE).cx, 40);
}

TEST_F(RibbonButtonSizeTest, GalleryColumnsRowsAndScrollLimit)
{
    // Pictures no wider than one and a half small images go six to a row, unpadded.
    CVaroRibbonPaletteButton gallery(1, "Presets", 0, 0, {16, 16});
    HBITMAP strip = CreateBitmap(16 * 20, 16, 1, 32, nullptr);
    gallery.images.AddImage(strip);
    DeleteObject(strip);
    ASSERT_EQ(gallery.images.GetCount(), 20);
    const SIZE size = Measure(gallery, FALSE);
    EXPECT_TRUE(gallery.smallIcons);
    EXPECT_EQ(size.cx, 6 * 16 + gallery.GetArrowWidth() + 12);
    gallery.SetRect(0, 0, size.cx, 2 * 16);
    gallery.OnAfterLayout(dc);
    EXPECT_EQ(gallery.columns, 6);
    EXPECT_EQ(gallery.rows, 2);
    EXPECT_EQ(gallery.lastScrollRow, 2) << "20 / 6 leaves a remainder: 4 rows, 2 shown";
    // The scroll column: up and down a third each, the menu button the rest.
    const auto& up = *gallery.items[20], &down = *gallery.items[21], &menu = *gallery.items[22];
    EXPECT_EQ(up.rect.bottom - up.rect.top, (32 - 4) / 3 - 1);
    EXPECT_EQ(down.rect.top, up.rect.bottom);
    EXPECT_EQ(menu.rect.bottom, 32 - 2);
    EXPECT_TRUE(up.IsDisabled());
    EXPECT_FALSE(down.IsDisabled());
    // Pictures wider than that go three to a row with padding.
    CVaroRibbonPaletteButton large(2, "Styles", 0, 0, {32, 32});
    HBITMAP wide = CreateBitmap(32 * 4, 32, 1, 32, nullptr);
    large.images.AddImage(wide);
    DeleteObject(wide);
    EXPECT_EQ(Measure(large, FALSE).cx, 3 * 32 + 24 + large.GetArrowWidth() + 12);
    EXPECT_FALSE(large.smallIcons);
}

TEST_F(RibbonButtonSizeTest, GalleryPicturesGrowByHalfTheImageScaling)
{
    CVaroRibbonPaletteButton gallery(1, "Presets", 0, 0, {32, 32});
    const double savedScale = uiGlobals.imageScale;
    const BOOL savedEnabled = uiGlobals.imageScalingEnabled;
    uiGlobals.imageScalingEnabled = TRUE;
    uiGlobals.imageScale = 1.5;
    const SIZE scaled = gallery.GetItemSize();
    uiGlobals.imageScale = savedScale;
    uiGlobals.imageScalingEnabled = savedEnabled;
    EXPECT_EQ(scaled.cx, 40) << "32 x 1.25";
    EXPECT_EQ(scaled.cy, 40);
}

TEST(RibbonButtonsGroupTest, LocationsInTheGroupAndChildrenThatDoNotFit)
{
    MeasuringDC dc;
    CVaroRibbonCategory category;
    LoadTestPictures(category);
    auto makeGroup = [&](int children) {
        auto group = std::make_unique<CVaroRibbonButtonsGroup>();
        group->SetParentCategory(&category);
        for (int i = 0; i < children; ++i)
            group->AppendChild(new CVaroRibbonButton(100 + i, "B", i, -1));
        return group;
    };
    auto single = makeGroup(1), three = makeGroup(3);
    for (auto* group : {single.get(), three.get()}) {
        const SIZE size = group->GetRegularSize(dc);
        EXPECT_EQ(size.cx, group->GetCount() * (16 + 2 * 3) + 2) << "children show their picture only";
        group->SetRect(0, 0, size.cx, size.cy);
        group->OnAfterLayout(dc);
    }
    EXPECT_EQ(single->GetChild(0)->groupPosition, CVaroBaseRibbonElement::GroupSingle);
    EXPECT_EQ(three->GetChild(0)->groupPosition, CVaroBaseRibbonElement::GroupFirst);
    EXPECT_EQ(three->GetChild(1)->groupPosition, CVaroBaseRibbonElement::GroupMiddle);
    EXPECT_EQ(three->GetChild(2)->groupPosition, CVaroBaseRibbonElement::GroupLast);
    // Narrower than its children: the last one is hidden.
    three->SetRect(0, 0, 2 * (16 + 6) + 2, 30);
    three->OnAfterLayout(dc);
    EXPECT_FALSE(IsRectEmpty(&three->GetChild(1)->rect));
    EXPECT_TRUE(IsRectEmpty(&three->GetChild(2)->rect));
    EXPECT_EQ(three->HitTest({1, 5}), three->GetChild(0));
}

TEST(RibbonQuickAccessToolbarTest, KeyTipsAreNumberedAndTheCustomizeButtonStaysInView)
{
    MeasuringDC dc;
    CVaroRibbonCategory category;
    LoadTestPictures(category);
    CVaroRibbonQuickAccessToolbar toolbar;
    toolbar.SetParentCategory(&category);
    toolbar.AppendChild(new CVaroRibbonQuickAccessCustomizeButton);
    std::vector<std::unique_ptr<CVaroRibbonButton>> sources;
    for (int i = 0; i < 45; ++i) {
        sources.push_back(std::make_unique<CVaroRibbonButton>(1000 + i, "B", 0, -1));
        sources.back()->SetParentCategory(&category);
        toolbar.InsertCopy(*sources.back());
    }
    const std::pair<int, const char*> expected[] = {{1, "1"},   {9, "9"},   {10, "09"}, {18, "01"},
                                                    {19, "0a"}, {44, "0z"}, {45, ""}};
    for (auto [n, keys] : expected)
        EXPECT_EQ(toolbar.GetChild(n - 1)->keys, keys) << "element " << n;
    // Three buttons' room: the rest are hidden and collected by the customise button.
    const int button = 16 + 2 * 3;
    toolbar.SetRect(0, 0, 3 * button + toolbar.GetCustomizeButton()->GetCompactSize(dc).cx + 2, 24);
    toolbar.OnAfterLayout(dc);
    CVaroRibbonQuickAccessCustomizeButton* customize = toolbar.GetCustomizeButton();
    EXPECT_FALSE(IsRectEmpty(&customize->rect));
    EXPECT_FALSE(IsRectEmpty(&toolbar.GetChild(2)->rect));
    EXPECT_TRUE(IsRectEmpty(&toolbar.GetChild(3)->rect));
    ASSERT_EQ(customize->hiddenElements.size(), 43u) << "42 hidden buttons, then the customise button";
    EXPECT_EQ(customize->hiddenElements.back(), customize);
    // Removing a command that occurs twice removes only the first copy.
    toolbar.InsertCopy(*sources.front());
    toolbar.RemoveCopy(*sources.front());
    std::vector<UINT> ids;
    toolbar.CollectCommands(ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1000u), 1);
    EXPECT_EQ(ids.back(), 1000u);
}

TEST(RibbonPanelTest, DefaultButtonsTakeFallingIdsAndTheWidthListEndsCollapsed)
{
    MeasuringDC dc;
    CVaroRibbonCategory category;
    LoadTestPictures(category);
    CVaroRibbonPanel* first = category.AddPanel("One");
    CVaroRibbonPanel* second = category.AddPanel("Two");
    CVaroRibbonPanel* third = category.AddPanel("Three");
    EXPECT_EQ(static_cast<int>(second->defaultButton.GetID()), static_cast<int>(first->defaultButton.GetID()) - 1);
    EXPECT_EQ(static_cast<int>(third->defaultButton.GetID()), static_cast<int>(first->defaultButton.GetID()) - 2);
    EXPECT_LE(static_cast<int>(first->defaultButton.GetID()), -10);
    for (UINT id : {1u, 2u, 3u, 4u})
        first->Add(new CVaroRibbonButton(id, "Button", static_cast<int>(id), id == 1 ? 1 : -1));
    first->ComputeWidths(dc, category.GetPanelAreaHeight(dc) - 7);
    ASSERT_GE(first->widths.size(), 2u);
    EXPECT_TRUE(std::is_sorted(first->widths.rbegin(), first->widths.rend())) << "widest first";
    EXPECT_EQ(first->widths.back(), first->defaultButton.GetRegularSize(dc).cx);
}

} // namespace
