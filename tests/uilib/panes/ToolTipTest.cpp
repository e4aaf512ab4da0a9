// The owner-painted tool tip: its size for label, description and margins,
// where it goes near the screen's edges, and the pixels of its border and
// separator.
#include <gtest/gtest.h>

#include <string>

#include "PanesTestSupport.h"
#include "TestSupport.h"
#include "panes/ToolTipCtrl.h"
#include "theme/GlobalData.h"

using namespace panes_testing;

namespace {

// A tip whose label the test gives.
class CLabelledTip : public CVaroToolTipCtrl
{
public:
    using CVaroToolTipCtrl::CVaroToolTipCtrl;
    std::string label = "Save";

protected:
    std::string LabelText() const override { return label; }
};

SIZE TextSize(HDC dc, HFONT font, const std::string& text)
{
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return size;
}

TEST(ToolTipTest, TheSizeHoldsTheLabelAndTheDescriptionWithinTheMargins)
{
    testing_support::DibSurface surface(10, 10);
    CLabelledTip tip;
    const SIZE label = TextSize(surface.Dc(), uiGlobals.fontRegular, "Save");
    EXPECT_EQ(tip.CalculateTipSize(surface.Dc()), (SIZE{label.cx + 8, label.cy + 4}));

    CVaroToolTipParams rounded;
    rounded.roundedCorners = TRUE;
    tip.SetParams(&rounded);
    EXPECT_EQ(tip.CalculateTipSize(surface.Dc()), (SIZE{label.cx + 12, label.cy + 8}));

    // With a description the label is bold and the description follows below.
    tip.SetParams(nullptr);
    tip.SetTipDescription("Keeps it");
    const SIZE bold = TextSize(surface.Dc(), uiGlobals.fontBold, "Save");
    const SIZE text = TextSize(surface.Dc(), uiGlobals.fontRegular, "Keeps it");
    EXPECT_EQ(tip.CalculateTipSize(surface.Dc()),
              (SIZE{std::max(bold.cx, text.cx) + 8, bold.cy + text.cy + 2 * 2 + 4}));
    // Without drawing the description it takes no room.
    CVaroToolTipParams plain;
    plain.drawDescription = FALSE;
    tip.SetParams(&plain);
    EXPECT_EQ(tip.CalculateTipSize(surface.Dc()), (SIZE{label.cx + 8, label.cy + 4}));
}

TEST(ToolTipTest, TabsShowAsFourSpaces)
{
    CLabelledTip tip;
    tip.SetTipDescription("a\tb");
    EXPECT_EQ(tip.GetDescription(), "a    b");
}

TEST(ToolTipTest, NearTheBottomTheTipGoesAboveTheCursorAndNearTheRightItMovesLeft)
{
    const RECT work = {0, 0, 800, 600};
    const SIZE size = {100, 40};
    const struct
    {
        const char* name;
        POINT position, cursor;
        BOOL positioned;
        POINT placed;
    } rows[] = {
        {"room everywhere", {300, 320}, {300, 300}, FALSE, {300, 320}},
        {"near the bottom", {300, 570}, {300, 550}, FALSE, {300, 550 - 40 - 1}},
        {"cursor near the bottom", {300, 300}, {300, 560}, FALSE, {300, 560 - 40 - 1}},
        {"near the right edge", {750, 300}, {750, 280}, FALSE, {800 - 100 - 1, 300}},
        {"positioned near the right edge", {750, 300}, {760, 280}, TRUE, {760 - 100 - 1, 300}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const POINT placed = CVaroToolTipCtrl::PlaceTip(row.position, size, row.cursor, 20, work, row.positioned);
        EXPECT_EQ(placed.x, row.placed.x);
        EXPECT_EQ(placed.y, row.placed.y);
    }
}

TEST(ToolTipTest, BorderAndSeparatorArePaintedInTheBorderColour)
{
    CVaroToolTipParams params;
    params.borderColor = RGB(200, 0, 0);
    params.fillColor = RGB(255, 255, 255);
    CLabelledTip tip(&params);
    tip.SetTipDescription("Keeps the recording");
    testing_support::DibSurface surface(160, 60);
    const SIZE size = tip.CalculateTipSize(surface.Dc());
    tip.PaintTip(surface.Dc(), {0, 0, size.cx, size.cy});
    const COLORREF border = RGB(200, 0, 0);
    EXPECT_EQ(surface.Pixel(0, 0), border);
    EXPECT_EQ(surface.Pixel(size.cx - 1, size.cy - 1), border);
    EXPECT_EQ(surface.Pixel(size.cx / 2, 1), RGB(255, 255, 255));
    // The separator: below the label, from the text's left to its right.
    const SIZE bold = TextSize(surface.Dc(), uiGlobals.fontBold, "Save");
    const int y = 2 + bold.cy + 3 * 2 / 2 - 2 / 2;
    EXPECT_EQ(surface.Pixel(4 + 1, y), border);
    EXPECT_EQ(surface.Pixel(size.cx - 4 - 2, y), border);

    // Rounded corners leave the corner pixel to the background.
    params.roundedCorners = TRUE;
    tip.SetParams(&params);
    surface.Fill(RGB(0, 255, 0));
    const SIZE roundedSize = tip.CalculateTipSize(surface.Dc());
    tip.PaintTip(surface.Dc(), {0, 0, roundedSize.cx, roundedSize.cy});
    EXPECT_NE(surface.Pixel(0, 0), border);
    EXPECT_EQ(surface.Pixel(2, 0), border);
    EXPECT_EQ(surface.Pixel(0, 2), border);
}

TEST(ToolTipTest, ABalloonTipLeavesDrawingToTheSystem)
{
    ControlHost host;
    CVaroToolTipParams params;
    params.balloon = TRUE;
    CVaroToolTipCtrl tip(&params);
    ASSERT_TRUE(tip.Create(host.Window()));
    EXPECT_TRUE(tip.GetStyle() & TTS_BALLOON);
    EXPECT_FALSE(tip.GetStyle() & WS_BORDER);
}

} // namespace
