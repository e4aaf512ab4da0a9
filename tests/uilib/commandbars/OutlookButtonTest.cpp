// The button of a navigation-bar page: its size around wrapped text, where it
// may be dropped, and its image kept to the page.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "commandbars/CommandManager.h"

using namespace bars_testing;

namespace {

class OutlookButtonTest : public DemoFrameTest
{
};

TEST_F(OutlookButtonTest, SizesFollowTheTextOnVerticalAndHorizontalPages)
{
    HDC dc = GetDC(nullptr);
    CVaroOutlookButton button;
    button.textBelow = TRUE;
    const SIZE defaultSize = {60, 32};
    EXPECT_EQ(button.CalculateSize(dc, defaultSize, FALSE).cy, defaultSize.cy + 10);

    // A long name wraps on a vertical page and makes the button taller by its lines.
    button.text = "Noise And Hiss Tools";
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    const SIZE tall = button.CalculateSize(dc, defaultSize, FALSE);
    EXPECT_GE(tall.cy, defaultSize.cy + 10 + 2 * metrics.tmHeight);
    EXPECT_LE(tall.cx, defaultSize.cx);
    EXPECT_TRUE(button.wrapText);
    // A word wider than the page is cut with an ellipsis instead.
    button.text = "Declicker-and-decrackler";
    button.CalculateSize(dc, defaultSize, FALSE);
    EXPECT_FALSE(button.wrapText);
    button.text = "Noise And Hiss Tools";

    // Beside the image on a horizontal page it is widened until the text fits the height.
    const SIZE wide = button.CalculateSize(dc, defaultSize, TRUE);
    EXPECT_GT(wide.cx, defaultSize.cx + 10);
    EXPECT_LE(wide.cy, defaultSize.cy);
    ReleaseDC(nullptr, dc);
}

TEST_F(OutlookButtonTest, StaysOffToolbarsAndKeepsItsImageFromTheCommands)
{
    CVaroOutlookButton button;
    button.id = 7777;
    EXPECT_FALSE(button.CanBeDropped(&frame->fileBar));
    button.SetImage(5);
    EXPECT_EQ(button.GetImage(), 5);
    EXPECT_EQ(GetCommandManager()->LookupImage(7777, FALSE), -1);
}

} // namespace
