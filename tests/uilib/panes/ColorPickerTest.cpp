// The colour picker control: its hexagon cells against Python's colorsys,
// the grey row's snapping, the byte conversions of the Custom page, the
// preview's pixels and its keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "PickersTestSupport.h"
#include "TestSupport.h"
#include "WindowInput.h"
#include "panes/ColorPickerCtrl.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"

using namespace pickers_testing;

namespace {

constexpr UINT pickerId = 300;

// A picker of the given form filling a rectangle of a host window.
struct HostedPicker
{
    HostWindow host;
    CVaroColorPickerCtrl picker;

    HostedPicker(int type, RECT place)
    {
        picker.SetType(type);
        picker.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place, &host, pickerId);
        testing_support::Pump(30);
    }
    int Clicks() const { return host.Count(WM_COMMAND, MAKEWPARAM(pickerId, BN_CLICKED)); }
};

} // namespace

TEST(ColorPicker, HexagonOf130PixelsHas127CellsOfSize11AroundWhite)
{
    const auto cells = CVaroColorPickerCtrl::MakeColourHexagon({0, 0, 130, 130}, nullptr);
    ASSERT_EQ(cells.size(), 127u);
    EXPECT_EQ(cells[0]->size, 11);
    EXPECT_EQ(cells[0]->colour, RGB(255, 255, 255));
    EXPECT_EQ(cells[0]->x, 65);
    EXPECT_EQ(cells[0]->y, 65);
    // Points at top and bottom: half of 11 across, trunc(11 / sqrt 3) / 2 at the sides.
    const std::array<POINT, 6> expected = {{{60, 62}, {65, 60}, {70, 62}, {70, 68}, {65, 70}, {60, 68}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(cells[0]->vertices[i].x, expected[i].x) << i;
        EXPECT_EQ(cells[0]->vertices[i].y, expected[i].y) << i;
    }
    // The first ring starts right of the centre and closes where it began.
    EXPECT_EQ(cells[1]->x, 65 + 11);
    EXPECT_EQ(cells[1]->y, 65);
    EXPECT_TRUE(cells[0]->Contains({65, 65}));
    EXPECT_FALSE(cells[0]->Contains({60, 60}));
}

TEST(ColorPicker, HexagonColoursAreColorsysValuesSnapped)
{
    const RECT client = {0, 0, 200, 160};
    const auto cells = CVaroColorPickerCtrl::MakeColourHexagon(client, nullptr);
    // Ring r holds cells 1 + 3r(r - 1) up to 3r(r + 1).
    auto ringOf = [](size_t index) {
        int ring = 0;
        while (index > static_cast<size_t>(3 * ring * (ring + 1)))
            ++ring;
        return ring;
    };
    std::vector<std::string> input;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int ring = ringOf(i);
        input.push_back(std::to_string(cells[i]->x) + " " + std::to_string(cells[i]->y) + " " +
                        std::to_string(cells[0]->x) + " " + std::to_string(cells[0]->y) + " " + std::to_string(ring));
    }
    const std::vector<std::string> expected = RunPeer("hexagon {IN} {OUT}", input);
    ASSERT_EQ(expected.size(), cells.size());
    // The cell may have truncated where Python keeps the fraction: any value
    // within one step of Python's, snapped by 16, is the cell's channel.
    auto matches = [](double python, int channel) {
        for (int v = static_cast<int>(python) - 1; v <= static_cast<int>(python) + 2; ++v)
            if (v >= 0 && v <= 255 && CCellObj::SnapChannel(v, 16) == channel)
                return true;
        return false;
    };
    for (size_t i = 1; i < cells.size(); ++i) {
        std::istringstream line(expected[i]);
        double r = 0, g = 0, b = 0;
        line >> r >> g >> b;
        const COLORREF c = cells[i]->colour;
        EXPECT_TRUE(matches(r, GetRValue(c)) && matches(g, GetGValue(c)) && matches(b, GetBValue(c)))
            << "cell " << i << ": " << expected[i] << " against " << int(GetRValue(c)) << " " << int(GetGValue(c))
            << " " << int(GetBValue(c));
    }
}

TEST(ColorPicker, GreyRowSnapsOnlyTheLevelsNearRoundValues)
{
    const auto cells = CVaroColorPickerCtrl::MakeGreyHexagons({0, 0, 260, 40}, nullptr);
    ASSERT_EQ(cells.size(), 17u);
    EXPECT_EQ(cells.front()->colour, RGB(255, 255, 255));
    EXPECT_EQ(cells.back()->colour, RGB(0, 0, 0));
    for (int i = 0; i < 15; ++i) {
        const int level = 240 - 15 * i;
        // 195 lies within 7 of 192; 135 is exactly 7 from 128 and stays.
        const int stored = level == 195 ? 192 : level;
        EXPECT_EQ(cells[i + 1]->colour, RGB(stored, stored, stored)) << level;
    }
    // Alternating rows, upper first.
    EXPECT_LT(cells[1]->y, cells[2]->y);
    EXPECT_GT(cells[2]->y, cells[3]->y);
}

TEST(ColorPicker, ByteConversionsRoundAndClampBothWays)
{
    const struct
    {
        double unit;
        int byte;
    } cases[] = {{-0.5, 0}, {0, 0}, {0.5, 128}, {0.997, 254}, {0.999, 255}, {1, 255}, {1.5, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(CVaroColorPickerCtrl::UnitToByte(c.unit), c.byte) << c.unit;
    EXPECT_DOUBLE_EQ(CVaroColorPickerCtrl::ByteToUnit(255), 1.0);
    EXPECT_DOUBLE_EQ(CVaroColorPickerCtrl::ByteToUnit(0), 0.5 / 255);
}

TEST(ColorPicker, HueLightnessSaturationBytesMatchColorsys)
{
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(12, 200, 99), RGB(250, 250, 10),
                                RGB(1, 2, 3), RGB(128, 128, 128), RGB(90, 20, 220)};
    std::vector<std::string> input;
    for (COLORREF c : colours)
        input.push_back(std::to_string(GetRValue(c)) + " " + std::to_string(GetGValue(c)) + " " +
                        std::to_string(GetBValue(c)));
    const std::vector<std::string> expected = RunPeer("hls {IN} {OUT}", input);
    ASSERT_EQ(expected.size(), std::size(colours));
    for (size_t i = 0; i < std::size(colours); ++i) {
        double hue = 0, lightness = 0, saturation = 0;
        CVaroDrawManager::RgbToHls(colours[i], hue, saturation, lightness);
        std::istringstream line(expected[i]);
        int h = 0, l = 0, s = 0;
        line >> h >> l >> s;
        EXPECT_NEAR(CVaroColorPickerCtrl::UnitToByte(hue), h, 1) << expected[i];
        EXPECT_NEAR(CVaroColorPickerCtrl::UnitToByte(lightness), l, 1) << expected[i];
        EXPECT_NEAR(CVaroColorPickerCtrl::UnitToByte(saturation), s, 1) << expected[i];
    }
    // Red exactly: hue 0, lightness 128, saturation 255.
    double hue = 0, lightness = 0, saturation = 0;
    CVaroDrawManager::RgbToHls(RGB(255, 0, 0), hue, saturation, lightness);
    EXPECT_EQ(CVaroColorPickerCtrl::UnitToByte(hue), 0);
    EXPECT_EQ(CVaroColorPickerCtrl::UnitToByte(lightness), 128);
    EXPECT_EQ(CVaroColorPickerCtrl::UnitToByte(saturation), 255);
}

TEST(ColorPicker, PreviewShowsTheNewColourOverTheCurrentOneInAFrame)
{
    HostedPicker hosted(CVaroColorPickerCtrl::Preview, {10, 10, 70, 70});
    hosted.picker.SetColor(RGB(255, 0, 0));
    hosted.picker.SetCurrentColor(RGB(0, 0, 255));
    testing_support::DibSurface surface(60, 60);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = hosted.picker.m_hWnd;
    item.hDC = surface.Dc();
    item.rcItem = {0, 0, 60, 60};
    hosted.picker.DrawItem(&item);
    EXPECT_EQ(surface.Pixel(30, 10), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(30, 50), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(0, 30), uiGlobals.colorButtonDarkShadow);
}

TEST(ColorPicker, HexagonMarksOnlyACellThatHoldsTheColour)
{
    HostedPicker hosted(CVaroColorPickerCtrl::ColourHexagon, {10, 10, 140, 140});
    hosted.picker.SetColor(RGB(255, 255, 255));
    ASSERT_NE(hosted.picker.FindMarkedCell(), nullptr);
    EXPECT_EQ(hosted.picker.FindMarkedCell(), hosted.picker.GetCells().front().get());
    hosted.picker.SetColor(RGB(1, 2, 3));
    EXPECT_EQ(hosted.picker.FindMarkedCell(), nullptr);
}

TEST(ColorPicker, LuminanceKeysStopAtTheEndsAndReportEachChange)
{
    HostedPicker hosted(CVaroColorPickerCtrl::LuminanceBar, {10, 10, 40, 150});
    hosted.picker.SetHLS(0, 1, 1, FALSE);
    hosted.picker.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(hosted.Clicks(), 0);
    hosted.picker.SendMessage(WM_KEYDOWN, VK_DOWN);
    double lightness = 0;
    hosted.picker.GetHLS(nullptr, &lightness, nullptr);
    EXPECT_NEAR(lightness, 0.95, 1e-9);
    EXPECT_EQ(hosted.Clicks(), 1);
}

TEST(ColorPicker, CtrlDragOnTheFieldChangesOnlyTheSaturation)
{
    HostedPicker hosted(CVaroColorPickerCtrl::HueSaturationField, {10, 10, 210, 110});
    hosted.picker.SetHLS(0.25, 0.5, 0.5, TRUE);
    POINT start = {150, 20};
    ::ClientToScreen(hosted.picker.m_hWnd, &start);
    CtrlDrag(hosted.picker.m_hWnd, start, {start.x - 60, start.y + 40});
    double hue = 0, saturation = 0;
    hosted.picker.GetHLS(&hue, nullptr, &saturation);
    EXPECT_NEAR(hue, 0.25, 0.01);
    EXPECT_NEAR(saturation, 1 - 60.0 / 100, 0.02);
    EXPECT_GE(hosted.Clicks(), 1);
}
