// Toolbar sizes and layout: large icons, separators, wrapping into rows and
// the buttons that a docked bar hides behind its chevron.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "theme/GlobalData.h"

using namespace bars_testing;

namespace {

// A toolbar without a window: buttons of the standard size and separators.
class LayoutTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CVaroToolBar::SetSizes({23, 22}, {16, 15});
        bar.SetAlignment(VARO_CBRS_ALIGN_TOP);
    }
    void TearDown() override { CVaroToolBar::SetLargeIcons(FALSE); }

    // 'B' a button, 'S' a separator.
    void Fill(const std::string& layout)
    {
        UINT id = 1000;
        for (char kind : layout) {
            if (kind == 'S') {
                ASSERT_NE(bar.InsertSeparator(), -1);
            } else {
                CVaroToolbarButton button(id++, 0, nullptr, FALSE, TRUE);
                bar.InsertButtonCopy(button);
            }
        }
    }
    std::string Wraps() const
    {
        std::string wraps;
        for (int i = 0; i < bar.GetCount(); ++i)
            wraps += bar.GetButton(i)->wrap ? 'w' : '.';
        return wraps;
    }

    CVaroToolBar bar;
};

TEST_F(LayoutTable, LargeIconsDoubleAndRoundTheSizes)
{
    EXPECT_EQ(bar.GetButtonSize().cx, 23);
    EXPECT_EQ(bar.GetImageSize().cy, 15);
    CVaroToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(bar.GetButtonSize().cx, 46);
    EXPECT_EQ(bar.GetButtonSize().cy, 44);
    EXPECT_EQ(bar.GetImageSize().cx, 32);
    EXPECT_EQ(bar.GetImageSize().cy, 30);
    CVaroToolBar::SetLargeIcons(FALSE);
    EXPECT_EQ(bar.GetButtonSize().cy, 22);
}

TEST_F(LayoutTable, SeparatorsNeverLeadAndTrailingOnesGo)
{
    EXPECT_EQ(bar.InsertSeparator(), -1);
    Fill("BB");
    EXPECT_EQ(bar.InsertSeparator(0), -1);
    EXPECT_EQ(bar.InsertSeparator(1), 1);
    bar.InsertSeparator(1);
    // B S S B: removing the last real button leaves no trailing separators.
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_TRUE(bar.RemoveButton(3));
    EXPECT_EQ(bar.GetCount(), 1);
    EXPECT_FALSE(bar.RemoveButton(5));
}

TEST_F(LayoutTable, RemovingTheButtonBetweenTwoSeparatorsKeepsOne)
{
    Fill("BSBSB");
    EXPECT_TRUE(bar.RemoveButton(2));
    EXPECT_EQ(bar.GetCount(), 3);
    EXPECT_TRUE(bar.GetButton(1)->IsSeparator());
    EXPECT_FALSE(bar.GetButton(2)->IsSeparator());
}

TEST_F(LayoutTable, WrappingAtWidths)
{
    struct Case
    {
        int width;
        int rows;
        const char* wraps;
    };
    Fill("BBSBBB");
    for (const Case& c : {Case{1000, 1, "......"}, Case{140, 1, "......"}, Case{100, 2, "....w."},
                          Case{50, 3, "..w.w."}, Case{0, 5, "w.www."}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(bar.WrapToolBar(c.width), c.rows);
        EXPECT_EQ(Wraps(), c.wraps);
    }
}

TEST_F(LayoutTable, WrappedSizeCountsRowsAndDropsSeparatorsAtBreaks)
{
    Fill("BBSBBB");
    const int row = bar.GetRowHeight();
    EXPECT_EQ(row, std::max(22, uiGlobals.textHeight));
    bar.WrapToolBar(50);
    const SIZE wrapped = bar.CalcSize(FALSE);
    EXPECT_EQ(wrapped.cx, 1 + 23 + 23);
    EXPECT_EQ(wrapped.cy, 2 * (row + 5) + row);
    bar.WrapToolBar(1000);
    EXPECT_EQ(bar.CalcSize(FALSE).cx, 1 + 5 * 23 + 8);
    // Vertical: one column of the buttons' heights.
    EXPECT_EQ(bar.CalcSize(TRUE).cy, 1 + 5 * row + 8);
}

TEST_F(LayoutTable, EmptyBarMeasuresAsOneButton)
{
    const SIZE size = bar.CalcSize(FALSE);
    EXPECT_EQ(size.cx, 23);
    EXPECT_EQ(size.cy, 22);
}

TEST_F(LayoutTable, SizeToolBarKeepsTheRowCountOfTheLength)
{
    Fill("BBBBBB");
    for (int length : {30, 60, 75, 100, 139}) {
        SCOPED_TRACE(length);
        const int rows = bar.WrapToolBar(length);
        bar.SizeToolBar(length);
        EXPECT_EQ(bar.WrapToolBar(bar.CalcSize(FALSE).cx), rows);
    }
}

class ChevronTest : public DemoFrameTest
{
protected:
    void SetFrameWidth(int width)
    {
        RECT window;
        frame->GetWindowRect(&window);
        frame->SetWindowPos(nullptr, 0, 0, width, window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
        Pump(80);
    }
    int Hidden(CVaroToolBar& bar) const
    {
        return bar.GetChevron() ? static_cast<int>(bar.GetChevron()->hiddenButtons.size()) : -1;
    }
};

TEST_F(ChevronTest, NarrowRowShrinksTheLastBarAndHidesItsButtons)
{
    CVaroToolBar& edit = frame->editBar;
    CVaroToolBar& file = frame->fileBar;
    const RECT wide = edit.GetRectInParent();
    EXPECT_EQ(Hidden(edit), 0);
    EXPECT_TRUE(edit.GetChevron()->hidden);

    // The row becomes shorter than both bars: the last bar gives up room first.
    const RECT fileRect = file.GetRectInParent();
    SetFrameWidth(fileRect.right - fileRect.left + 80);
    const RECT narrow = edit.GetRectInParent();
    EXPECT_LT(narrow.right - narrow.left, wide.right - wide.left);
    EXPECT_EQ(file.GetRectInParent().right - file.GetRectInParent().left, fileRect.right - fileRect.left);
    EXPECT_GT(Hidden(edit), 0);
    EXPECT_FALSE(edit.GetChevron()->hidden);
    const CVaroToolbarButton* hidden = edit.GetChevron()->hiddenButtons.front();
    EXPECT_TRUE(hidden->hidden);
    EXPECT_EQ(edit.HitTest({(hidden->rect.left + hidden->rect.right) / 2, 5}), -1);

    // Room again: the bar grows back to its full length and shows every button.
    SetFrameWidth(640);
    const RECT back = edit.GetRectInParent();
    EXPECT_EQ(back.right - back.left, wide.right - wide.left);
    EXPECT_EQ(Hidden(edit), 0);
    EXPECT_TRUE(edit.GetChevron()->hidden);
}

} // namespace
