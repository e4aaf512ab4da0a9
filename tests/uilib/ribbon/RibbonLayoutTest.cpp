// The category's shrink loop and the panel's layouts: columns, rows,
// collapse, the launch button and keyboard focus.
#include <gtest/gtest.h>

#include <vector>

#include "RibbonTestSupport.h"

using namespace ribbon_testing;

namespace {

// A panel that takes exactly the width the category gives it.
class FixedPanel : public CVaroRibbonPanel
{
public:
    explicit FixedPanel(std::vector<int> layoutWidths) { widths = std::move(layoutWidths); }
    void Arrange(HDC, RECT area) override { rect = area; }
    int GetHeight(HDC) override { return 60; }
};

class CategoryShrinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (auto widths : {std::vector<int>{300, 250, 200, 100}, std::vector<int>{200, 150, 100, 60},
                            std::vector<int>{200, 150, 120, 60}}) {
            category.panels.push_back(std::make_unique<FixedPanel>(widths));
            category.panels.back()->SetParentCategory(&category);
        }
    }

    std::vector<int> LayOut(int width)
    {
        category.rect = {0, 0, width, 100};
        category.RecalcLayout(dc);
        std::vector<int> indexes;
        for (auto& panel : category.panels)
            indexes.push_back(panel->chosenWidthIndex);
        return indexes;
    }

    MeasuringDC dc;
    CVaroRibbonCategory category;
};

// Panels are placed at their width plus two margins of 2, 2 pixels apart,
// inside the category less 4 pixels at each side: 16 pixels besides the widths.
TEST_F(CategoryShrinkTest, PanelsThatFitKeepTheirWidestLayout)
{
    EXPECT_EQ(LayOut(8 + 700 + 16), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(category.GetPanel(0)->GetRect().left, 4);
    EXPECT_EQ(category.GetPanel(1)->GetRect().left, 4 + 304 + 2);
    EXPECT_EQ(category.GetPanel(2)->GetRect().left, 4 + 304 + 2 + 204 + 2);
}

TEST_F(CategoryShrinkTest, TheWidestShrinksFirstThenThoseBelowItsStep)
{
    // 300+200+200 does not fit; the 300 panel takes its second width, then
    // the first of the 200 panels, and 250+150+200 fits.
    EXPECT_EQ(LayOut(8 + 600 + 16), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(LayOut(8 + 599 + 16), (std::vector<int>{1, 1, 1}));
    // All three at their second step, then the widest again.
    EXPECT_EQ(LayOut(8 + 520 + 16), (std::vector<int>{2, 1, 1}));
}

TEST_F(CategoryShrinkTest, AllCollapsedAndStillTooWideOverflows)
{
    EXPECT_EQ(LayOut(100), (std::vector<int>{3, 3, 3}));
    EXPECT_GT(category.GetPanel(2)->GetRect().right, 100 - 4);
}

TEST_F(CategoryShrinkTest, ASecondLayoutAtTheSameWidthMovesNothing)
{
    LayOut(8 + 600 + 16);
    category.GetPanel(0)->rect = {1, 2, 3, 4};
    LayOut(8 + 600 + 16);
    EXPECT_EQ(category.GetPanel(0)->GetRect().right, 3);
    LayOut(8 + 700 + 16);
    EXPECT_EQ(category.GetPanel(0)->GetRect().left, 4);
}

class PanelLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadTestPictures(category); }

    CVaroRibbonPanel* MakePanel(const std::vector<CVaroRibbonButton*>& buttons)
    {
        CVaroRibbonPanel* panel = category.AddPanel("Process");
        for (CVaroRibbonButton* button : buttons)
            panel->Add(button);
        return panel;
    }

    int AreaHeight() { return category.GetPanelAreaHeight(dc) - 7; }

    MeasuringDC dc;
    CVaroRibbonCategory category;
};

TEST_F(PanelLayoutTest, ColumnsPutTheLargeButtonLeftAndStackTheSmallOnes)
{
    auto* large = new CVaroRibbonButton(1, "Normalize", 6, 6);
    auto* small1 = new CVaroRibbonButton(2, "Amplify", 7, -1);
    auto* small2 = new CVaroRibbonButton(3, "Fade In", 8, -1);
    auto* small3 = new CVaroRibbonButton(4, "Reverse", 10, -1);
    CVaroRibbonPanel* panel = MakePanel({large, small1, small2, small3});
    panel->Arrange(dc, {10, 0, 1000, AreaHeight()});
    ASSERT_FALSE(panel->IsCollapsed());
    const int contentHeight = AreaHeight() - panel->marginY - panel->MeasureCaption(dc).cy;
    EXPECT_EQ(large->rect.left, 10 + panel->marginX);
    EXPECT_EQ(large->rect.bottom - large->rect.top, contentHeight) << "a lone large button takes the full height";
    for (CVaroRibbonButton* small : {small1, small2, small3})
        EXPECT_EQ(small->rect.left, large->rect.right);
    EXPECT_EQ(small2->rect.top, small1->rect.bottom);
    EXPECT_EQ(small3->rect.top, small2->rect.bottom);
    // The caption is the panel's bottom strip.
    EXPECT_EQ(panel->captionRect.bottom, panel->rect.bottom);
}

TEST_F(PanelLayoutTest, NarrowingMakesButtonsCompactBeforeTheyCollapse)
{
    auto* large = new CVaroRibbonButton(1, "Normalize", 6, 6);
    auto* small1 = new CVaroRibbonButton(2, "Amplify", 7, -1);
    auto* small2 = new CVaroRibbonButton(3, "Fade In", 8, -1);
    CVaroRibbonPanel* panel = MakePanel({large, small1, small2});
    panel->ComputeWidths(dc, AreaHeight());
    ASSERT_GE(panel->widths.size(), 3u);
    panel->Arrange(dc, {0, 0, panel->widths[0] + 2 * panel->marginX, AreaHeight()});
    EXPECT_FALSE(small1->compactMode);
    panel->Arrange(dc, {0, 0, panel->widths[1] + 2 * panel->marginX, AreaHeight()});
    EXPECT_TRUE(small1->compactMode || large->compactMode) << "the next width shows something compact";
    EXPECT_FALSE(panel->IsCollapsed());
}

// Each panel at each width of its list: no element over another, each at
// least as wide as the size it draws at. A compact button is often wider
// than its large form, so a lone large button beside a full column stays large.
TEST_F(PanelLayoutTest, AtEveryWidthOfItsListNoElementCoversAnother)
{
    auto paste = [] {
        auto* button = new CVaroRibbonButton(1, "Paste", 0, 0);
        button->AppendSubElement(new CVaroRibbonButton(2, "Paste Special", 1, -1));
        return button;
    };
    auto zoom = [] {
        auto* edit = new CVaroRibbonEdit(9, 48, "Zoom:", 11);
        edit->SetSpinRange(10, 800);
        return static_cast<CVaroRibbonButton*>(edit);
    };
    const std::vector<std::vector<CVaroRibbonButton*>> panels = {
        {paste(), new CVaroRibbonButton(3, "Cut", 1, -1), new CVaroRibbonButton(4, "Copy", 2, -1),
         new CVaroRibbonButton(5, "Format Painter", 3, -1)},
        {new CVaroRibbonButton(6, "Normalize", 6, 6), new CVaroRibbonButton(7, "Amplify", 7, -1),
         new CVaroRibbonButton(8, "Fade In", 8, -1), new CVaroRibbonButton(10, "Fade Out", 9, -1),
         new CVaroRibbonButton(11, "Reverse", 10, -1)},
        {new CVaroRibbonButton(12, "Zoom In", 11, -1), new CVaroRibbonButton(13, "Zoom Out", 12, -1),
         new CVaroRibbonButton(14, "Whole Recording", 13, 13), zoom(),
         new CVaroRibbonColorButton(15, "Wave Colour", 7, -1, RGB(0, 90, 200))},
    };
    for (const auto& buttons : panels) {
        CVaroRibbonPanel* panel = MakePanel(buttons);
        panel->ComputeWidths(dc, AreaHeight());
        for (size_t w = 0; w + 1 < panel->widths.size(); ++w) {
            panel->Arrange(dc, {0, 0, panel->widths[w] + 2 * panel->marginX, AreaHeight()});
            panel->OnAfterLayout(dc);
            for (size_t i = 0; i < buttons.size(); ++i) {
                const RECT rect = buttons[i]->rect;
                if (IsRectEmpty(&rect))
                    continue;
                const std::string what = buttons[i]->GetText() + " at width " + std::to_string(panel->widths[w]);
                EXPECT_GE(rect.right - rect.left, buttons[i]->GetSize(dc).cx) << what;
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    RECT overlap;
                    EXPECT_FALSE(IntersectRect(&overlap, &rect, &buttons[j]->rect))
                        << what << " covers " << buttons[j]->GetText();
                }
            }
        }
    }
}

// An edit never gives up its box: compact, it drops its label and keeps its
// image; in the quick access toolbar it is the box alone.
TEST_F(PanelLayoutTest, ACompactEditKeepsItsBoxAndImageAndDropsItsLabel)
{
    CVaroRibbonEdit edit(9, 48, "Zoom:", 11);
    edit.SetParentCategory(&category);
    edit.MeasureText(dc);
    const int m = edit.marginX, image = category.GetImageSize(FALSE).cx;
    const int label = dc.TextSize("Zoom:").cx;
    EXPECT_EQ(edit.GetRegularSize(dc).cx, 48 + image + 2 * m + label + m);
    EXPECT_EQ(edit.GetCompactSize(dc).cx, 48 + image + 2 * m);
    edit.compactMode = TRUE;
    edit.SetRect(0, 0, edit.GetSize(dc).cx, 22);
    edit.OnAfterLayout(dc);
    EXPECT_EQ(edit.editRect.left, image + 2 * m) << "the box starts after the image";
    edit.quickAccess = TRUE;
    EXPECT_EQ(edit.GetCompactSize(dc).cx, edit.boxWidthInToolbar);
}

TEST_F(PanelLayoutTest, APanelNoWiderThanItsDefaultButtonCollapses)
{
    auto* button = new CVaroRibbonButton(1, "Cut", 1, -1);
    CVaroRibbonPanel* panel = MakePanel({button});
    panel->defaultButton.MeasureText(dc);
    const int defaultWidth = panel->defaultButton.GetRegularSize(dc).cx;
    panel->Arrange(dc, {20, 0, 20 + defaultWidth + panel->marginX, AreaHeight()});
    ASSERT_TRUE(panel->IsCollapsed());
    EXPECT_EQ(panel->GetRect().right - panel->GetRect().left, defaultWidth);
    EXPECT_TRUE(EqualRect(&panel->defaultButton.rect, &panel->rect));
    EXPECT_TRUE(IsRectEmpty(&button->rect));
    EXPECT_EQ(panel->HitTest({25, 10}), &panel->defaultButton);
    panel->Arrange(dc, {20, 0, 20 + defaultWidth + panel->marginX + 1, AreaHeight()});
    EXPECT_FALSE(panel->IsCollapsed());
    EXPECT_FALSE(IsRectEmpty(&button->rect));
}

TEST_F(PanelLayoutTest, TheLaunchButtonWidensTheCaptionAndSitsInTheCorner)
{
    CVaroRibbonPanel* panel = MakePanel({new CVaroRibbonButton(1, "Cut", 1, -1)});
    const SIZE plain = panel->MeasureCaption(dc);
    panel->launchButton.SetID(500);
    const SIZE withLaunch = panel->MeasureCaption(dc);
    EXPECT_EQ(withLaunch.cx, plain.cx + panel->marginX + plain.cy);
    panel->Arrange(dc, {0, 0, 1000, AreaHeight()});
    const RECT launch = panel->launchButton.rect;
    EXPECT_EQ(launch.right, panel->rect.right - 1);
    EXPECT_EQ(launch.bottom, panel->rect.bottom - 1);
    EXPECT_EQ(launch.right - launch.left, withLaunch.cy);
    EXPECT_EQ(launch.bottom - launch.top, withLaunch.cy);
    EXPECT_GE(panel->rect.right - panel->rect.left, withLaunch.cx);
}

TEST_F(PanelLayoutTest, RowsStartRightOfTheLargeButtonsWithTheWidestElement)
{
    auto* narrow = new CVaroRibbonButton(1, "Cut", 1, -1);
    // Large in a row layout: a large picture and no compact form.
    auto* large = new CVaroRibbonButton(2, "Normalize", -1, 6);
    auto* wide = new CVaroRibbonButton(3, "Format Painter", 3, -1);
    CVaroRibbonPanel* panel = MakePanel({narrow, large, wide});
    panel->columnLayout = FALSE;
    panel->Arrange(dc, {0, 0, 1000, AreaHeight()});
    EXPECT_EQ(large->rect.left, panel->marginX) << "large buttons stand at the left";
    EXPECT_EQ(large->row, 999);
    EXPECT_EQ(wide->rect.left, large->rect.right) << "the widest unplaced element starts the row";
    EXPECT_EQ(narrow->rect.left, wide->rect.right);
    EXPECT_EQ(panel->rowCount, 1);
}

TEST_F(PanelLayoutTest, KeyboardFocusSkipsLabelsAndSeparators)
{
    auto* label = new CVaroRibbonLabel("Level");
    auto* first = new CVaroRibbonButton(1, "Amplify", 7, -1);
    auto* second = new CVaroRibbonButton(2, "Fade In", 8, -1);
    CVaroRibbonPanel* panel = MakePanel({label, first, second});
    panel->AddSeparator();
    panel->Arrange(dc, {0, 0, 1000, AreaHeight()});
    EXPECT_FALSE(label->IsTabStop());
    EXPECT_TRUE(panel->OnKey(VK_DOWN));
    EXPECT_TRUE(first->focused);
    panel->DropHighlightedElement();
    EXPECT_TRUE(panel->OnKey(VK_UP));
    EXPECT_TRUE(second->focused) << "Up with nothing focused takes the last tab stop";
    EXPECT_FALSE(first->focused);
}

} // namespace
