// The colour grid: its columns and rows, the placing of its sections, the
// choice of a colour with the mouse, its tooltips and its pixels.
#include <gtest/gtest.h>

#include "PickersTestSupport.h"
#include "TestSupport.h"
#include "WindowInput.h"
#include "panes/ColorBar.h"
#include "panes/ColorButton.h"
#include "theme/GlobalData.h"

using namespace pickers_testing;

namespace {

constexpr UINT colourCommand = 32900;

std::vector<COLORREF> Greys(int count)
{
    std::vector<COLORREF> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back(RGB(i * 5, i * 5, i * 5));
    return colours;
}

// A stand-alone grid (a torn-off bar) floating in a host window.
struct HostedBar
{
    HostWindow host;
    CVaroColorBar bar;

    explicit HostedBar(std::vector<COLORREF> colours = {}, const char* automatic = nullptr,
                       const char* other = nullptr, COLORREF selected = (COLORREF)-1)
        : bar(colours, selected, automatic, other, nullptr, {}, 0, 0, 0, RGB(0, 0, 0), colourCommand)
    {
        bar.Create(&host, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 1, nullptr);
        bar.SetOwner(&host);
        Fit();
    }
    void Fit()
    {
        const SIZE size = bar.CalcSize(TRUE);
        bar.SetWindowPos(nullptr, 10, 10, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.AdjustLocations();
        testing_support::Pump(30);
    }
    // The cell showing a colour (the current-colour cell only when asked).
    CColorButton* Find(auto test) const
    {
        for (int i = 0; i < bar.GetCount(); ++i)
            if (CColorButton* cell = bar.GetCell(i); cell && test(*cell))
                return cell;
        return nullptr;
    }
};

} // namespace

TEST(ColorBar, AutomaticColumnsFollowTheColourCount)
{
    const struct
    {
        int colours, columns, rows;
    } cases[] = {{20, 5, 4}, {40, 7, 6}, {1, 2, 1}, {16, 5, 4}};
    for (const auto& c : cases) {
        CVaroColorBar bar(Greys(c.colours), (COLORREF)-1, nullptr, nullptr, nullptr, {}, -1, -1, -1, 0, 1);
        EXPECT_EQ(bar.CalcColumnsAndRows(TRUE), std::make_pair(c.columns, c.rows)) << c.colours;
    }
}

TEST(ColorBar, WithoutColoursTheGridShowsTheTwentyStockColours)
{
    HostWindow host;
    CVaroColorBar bar;
    ASSERT_TRUE(bar.Create(&host, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 1, nullptr));
    ASSERT_EQ(bar.colours.size(), 20u);
    EXPECT_EQ(bar.colours[1], RGB(0x80, 0, 0));
    EXPECT_EQ(bar.colours[9], RGB(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(bar.colours[19], RGB(0xFF, 0xFF, 0xFF));
    bar.floating = TRUE;
    EXPECT_EQ(bar.CalcColumnsAndRows(TRUE), std::make_pair(5, 4));
    const SIZE size = bar.CalcSize(TRUE);
    EXPECT_EQ(size.cx, 5 * bar.cellWidth + 8);
    EXPECT_EQ(size.cy, 4 * bar.cellHeight + 8);
}

TEST(ColorBar, CellsFillRowsLeftToRightInsideTheMargins)
{
    HostedBar hosted(Greys(40));
    auto& bar = hosted.bar;
    ASSERT_EQ(bar.GetCount(), 40);
    for (int i : {0, 6, 7, 39}) {
        const RECT expected = {4 + (i % 7) * bar.cellWidth, 4 + (i / 7) * bar.cellHeight,
                               4 + (i % 7 + 1) * bar.cellWidth, 4 + (i / 7 + 1) * bar.cellHeight};
        EXPECT_TRUE(EqualRect(&bar.GetCell(i)->rect, &expected)) << i;
    }
}

TEST(ColorBar, CurrentColourCellShowsOnlyForAColourOutsideTheGrid)
{
    HostedBar hosted(Greys(20), nullptr, "Other...", RGB(5, 5, 5));
    auto& bar = hosted.bar;
    CColorButton* other = hosted.Find([](const CColorButton& c) { return c.other; });
    CColorButton* current = hosted.Find([](const CColorButton& c) { return c.currentColour; });
    ASSERT_TRUE(other && current);
    RECT client;
    bar.GetClientRect(&client);
    // In the grid: the Other button spans the width, the current cell hides.
    EXPECT_TRUE(IsRectEmpty(&current->rect));
    const int fullWidth = other->rect.right - other->rect.left;
    EXPECT_EQ(fullWidth, client.right - 8 - 4);

    bar.SelectColor(RGB(1, 2, 3));
    EXPECT_FALSE(IsRectEmpty(&current->rect));
    EXPECT_EQ(current->colour, RGB(1, 2, 3));
    EXPECT_GE(current->rect.left, other->rect.right);
    EXPECT_EQ(other->rect.right - other->rect.left, fullWidth - bar.cellWidth);
    EXPECT_FALSE(hosted.Find([](const CColorButton& c) { return c.marked && !c.currentColour; }));

    bar.SelectColor(RGB(10, 10, 10));
    EXPECT_TRUE(IsRectEmpty(&current->rect));
    EXPECT_TRUE(hosted.Find([](const CColorButton& c) { return c.marked && c.colour == RGB(10, 10, 10); }));
}

TEST(ColorBar, AutomaticCellIsMarkedWhenNothingIsChosen)
{
    HostedBar hosted(Greys(20), "Automatic", "Other...");
    CColorButton* automatic = hosted.Find([](const CColorButton& c) { return c.automatic; });
    CColorButton* current = hosted.Find([](const CColorButton& c) { return c.currentColour; });
    ASSERT_TRUE(automatic && current);
    EXPECT_TRUE(automatic->marked);
    EXPECT_TRUE(IsRectEmpty(&current->rect));
    EXPECT_EQ(automatic->rect.top, 4);
}

TEST(ColorBar, DockedStandAloneBarHidesTheDocumentColours)
{
    HostWindow host;
    CVaroColorBar popupGrid(Greys(10), (COLORREF)-1, nullptr, nullptr, "Document", {RGB(1, 1, 1), RGB(2, 2, 2)}, 0,
                            0, 0, 0, colourCommand);
    CVaroColorBar bar(popupGrid, colourCommand);
    ASSERT_TRUE(bar.Create(&host, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 1, nullptr));
    bar.SetWindowPos(nullptr, 0, 0, 200, 200, SWP_NOZORDER);
    auto documentCells = [&bar] {
        int shown = 0;
        for (int i = 0; i < bar.GetCount(); ++i)
            if (CColorButton* cell = bar.GetCell(i); cell && cell->documentSection && !IsRectEmpty(&cell->rect))
                ++shown;
        return shown;
    };
    bar.AdjustLocations();
    EXPECT_EQ(documentCells(), 0);
    const int dockedHeight = bar.CalcSize(TRUE).cy;
    bar.floating = TRUE;
    bar.AdjustLocations();
    EXPECT_EQ(documentCells(), 3);
    EXPECT_GT(bar.CalcSize(TRUE).cy, dockedHeight);
}

TEST(ColorBar, TooltipOfAPlainColourIsItsHexadecimalForm)
{
    CColorButton red(RGB(255, 0, 0), FALSE, FALSE, nullptr, FALSE);
    std::string tip;
    ASSERT_TRUE(red.GetCustomToolTipText(tip));
    EXPECT_EQ(tip, "Hex={FF,00,00}");
    CColorButton other((COLORREF)-1, FALSE, TRUE, "More Colors...", FALSE);
    other.GetCustomToolTipText(tip);
    EXPECT_EQ(tip, "More Colors...");
    red.style |= VARO_TBBS_DISABLED;
    red.GetCustomToolTipText(tip);
    EXPECT_EQ(tip, "");
}

TEST(ColorBar, ReleasingOnAnotherCellChoosesThatCell)
{
    HostedBar hosted(Greys(20));
    auto& bar = hosted.bar;
    testing_support::MouseDown(ScreenCentre(bar, bar.GetCell(2)->rect));
    testing_support::MoveMouse(ScreenCentre(bar, bar.GetCell(13)->rect));
    testing_support::MouseUp();
    testing_support::Pump(80);
    EXPECT_EQ(bar.GetColor(), bar.colours[13]);
    EXPECT_EQ(hosted.host.Count(WM_COMMAND, colourCommand), 1);
    EXPECT_TRUE(bar.GetCell(13)->marked);
}

TEST(ColorBar, CellsPaintTheirColourFramedInTheShadowColour)
{
    HostedBar hosted({RGB(255, 0, 0), RGB(0, 0, 255)});
    auto& bar = hosted.bar;
    RECT client;
    bar.GetClientRect(&client);
    testing_support::DibSurface surface(client.right, client.bottom);
    bar.DoPaint(surface.Dc());
    const RECT red = bar.GetCell(0)->rect, blue = bar.GetCell(1)->rect;
    EXPECT_EQ(surface.Pixel((red.left + red.right) / 2, (red.top + red.bottom) / 2), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel((blue.left + blue.right) / 2, (blue.top + blue.bottom) / 2), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(red.left + uiGlobals.doubleBorderX, (red.top + red.bottom) / 2), uiGlobals.colorBarShadow);
}

TEST(ColorBar, ChildControlFitsSquareCellsToItsRectangle)
{
    HostWindow host;
    CVaroColorBar bar;
    ASSERT_TRUE(bar.CreateControl(&host, {10, 10, 130, 106}, 77, 0, nullptr));
    EXPECT_EQ(bar.commandId, 77u);
    EXPECT_EQ(bar.cellWidth, bar.cellHeight);
    RECT client;
    bar.GetClientRect(&client);
    const SIZE size = bar.CalcSize(TRUE);
    EXPECT_LE(size.cx, client.right);
    EXPECT_LE(size.cy, client.bottom);
    // Centred: equal room (to a pixel) on both sides.
    EXPECT_NEAR(bar.contentOffsetX * 2, client.right - size.cx, 1);
    EXPECT_NEAR(bar.contentOffsetY * 2, client.bottom - size.cy, 1);
}
