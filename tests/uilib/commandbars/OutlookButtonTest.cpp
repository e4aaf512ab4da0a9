// The button of a navigation-bar page: its size around wrapped text, where it
// may be dropped, and its image kept to the page.
#include <gtest/gtest.h>

#include <set>

#include "BarsTestSupport.h"
#include "classlib/ole/OleDataObject.h"
#include "classlib/ole/OleDataSource.h"
#include "commandbars/CommandManager.h"
#include "commandbars/ToolbarDropTarget.h"
#include "panes/OutlookBarPane.h"
#include "theme/VisualManager.h"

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

using OutlookButtonDragTest = CustomizeModeTest;

TEST_F(OutlookButtonDragTest, DraggedItStaysANavigationButtonThatOnlyPagesTake)
{
    auto offered = [](const CVaroToolbarButton& button, COleDataSource& source, COleDataObject& data) {
        ASSERT_TRUE(button.PrepareDrag(source));
        data.Attach(source.GetDataObject(), FALSE);
    };
    CVaroToolbarDropTarget target;
    target.owner = &frame->editBar;
    CVaroOutlookButton navigation;
    navigation.id = ID_DEMO_OPEN;
    navigation.text = "Open";
    COleDataSource navigationSource, plainSource;
    COleDataObject navigationData, plainData;
    offered(navigation, navigationSource, navigationData);
    offered(CVaroToolbarButton(ID_DEMO_OPEN, 1, "Open"), plainSource, plainData);
    const POINT point = {4, 4};
    EXPECT_EQ(target.OnDragOver(&frame->editBar, &navigationData, 0, point), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_NE(target.OnDragOver(&frame->editBar, &plainData, 0, point), static_cast<DROPEFFECT>(DROPEFFECT_NONE));

    std::unique_ptr<CVaroToolbarButton> copy = CVaroToolbarButton::CreateFromOleData(navigationData);
    ASSERT_NE(dynamic_cast<CVaroOutlookButton*>(copy.get()), nullptr);
    EXPECT_EQ(copy->text, "Open");
    CVaroOutlookBarPane page;
    EXPECT_TRUE(copy->CanBeDropped(&page));
}

} // namespace

namespace {

// The colours of the button's text drawn on a background no look uses.
std::set<COLORREF> TextColours(CVaroOutlookButton& button)
{
    constexpr COLORREF background = RGB(1, 2, 3);
    testing_support::DibSurface surface(80, 60);
    surface.Fill(background);
    button.OnDraw(surface.Dc(), {0, 0, 80, 60}, nullptr, FALSE, FALSE, FALSE, FALSE, FALSE);
    std::set<COLORREF> colours;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) != background)
                colours.insert(surface.Pixel(x, y));
    return colours;
}

TEST_F(OutlookButtonTest, TextTakesThePagesColours)
{
    CVaroOutlookBarPane page;
    CVaroOutlookButton button;
    button.text = "Noise";
    button.textBelow = TRUE;
    button.OnParentChanged(&page);
    const COLORREF lookColour = GetVisualManager()->GetToolbarButtonTextColor(&button, ButtonsIsRegular);
    const std::set<COLORREF> look = TextColours(button);
    EXPECT_TRUE(look.count(lookColour)) << std::hex << lookColour << " among " << look.size();

    page.textColor = RGB(200, 0, 0);
    EXPECT_TRUE(TextColours(button).count(RGB(200, 0, 0)));
    // Disabled, a page in the system's colours writes in its grey; otherwise the look decides.
    button.style |= VARO_TBBS_DISABLED;
    page.systemColors = TRUE;
    const std::set<COLORREF> grey = TextColours(button);
    EXPECT_TRUE(grey.count(GetSysColor(COLOR_GRAYTEXT)));
    EXPECT_FALSE(grey.count(RGB(200, 0, 0)));
    page.systemColors = FALSE;
    EXPECT_TRUE(TextColours(button).count(
        GetVisualManager()->GetToolbarButtonTextColor(&button, ButtonsIsRegular)));
}

} // namespace
