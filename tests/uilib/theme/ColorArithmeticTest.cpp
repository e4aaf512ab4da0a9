#include <gtest/gtest.h>

#include "theme/DrawManager.h"

namespace {

using DM = CVaroDrawManager;

TEST(ColorArithmetic, PercentAndFactorScalingCapAt255)
{
    EXPECT_EQ(DM::ScaleColorPercent(RGB(200, 100, 0), 150), RGB(255, 150, 0));
    EXPECT_EQ(DM::ScaleColorPercent(RGB(99, 50, 1), 67), RGB(66, 33, 0));
    EXPECT_EQ(DM::ScaleColorFactor(RGB(0, 100, 200), 1.2), RGB(51, 120, 240));
    // A black channel still brightens; any other channel rounds its product.
    EXPECT_EQ(DM::ScaleChannelFactor(0, 1.5), 128);
    EXPECT_EQ(DM::ScaleChannelFactor(0, 0.5), 0);
    EXPECT_EQ(DM::ScaleChannelFactor(250, 1.1), 255);
    EXPECT_EQ(DM::ScaleColorFactor(RGB(100, 100, 100), 0.5, 1.0, 2.0), RGB(50, 100, 200));
}

TEST(ColorArithmetic, BlendColorsWeighsTheFirstColourByPercent)
{
    EXPECT_EQ(DM::BlendColors(RGB(255, 255, 255), RGB(0, 0, 0), 25), RGB(63, 63, 63));
    EXPECT_EQ(DM::BlendColors(RGB(255, 0, 0), RGB(0, 0, 255), 100), RGB(255, 0, 0));
    EXPECT_EQ(DM::BlendColors(RGB(255, 0, 0), RGB(0, 0, 255), 0), RGB(0, 0, 255));
}

TEST(ColorArithmetic, HlsConversionsOnBothHueScales)
{
    double h, s, l;
    DM::RgbToHls(RGB(255, 0, 0), h, s, l);
    EXPECT_DOUBLE_EQ(h, 0.0);
    EXPECT_DOUBLE_EQ(s, 1.0);
    EXPECT_DOUBLE_EQ(l, 0.5);
    DM::RgbToHls(RGB(0, 0, 255), h, s, l);
    EXPECT_NEAR(h, 2.0 / 3.0, 1e-12);
    DM::RgbToHls(RGB(128, 128, 128), h, s, l);
    EXPECT_DOUBLE_EQ(s, 0.0);
    EXPECT_DOUBLE_EQ(h, 0.0);

    EXPECT_EQ(DM::HlsToRgbUnit(0.0, 0.5, 1.0), RGB(255, 0, 0));
    EXPECT_EQ(DM::HlsToRgbUnit(2.0 / 3.0, 0.25, 1.0), RGB(0, 0, 127));
    // Without saturation the grey is the lightness truncated.
    EXPECT_EQ(DM::HlsToRgbUnit(0.3, 0.5, 0.0), RGB(127, 127, 127));
    EXPECT_EQ(DM::HlsToRgbDegrees(120.0, 0.5, 1.0), RGB(0, 255, 0));
    EXPECT_EQ(DM::HlsToRgbDegrees(0.0, 0.5, 1.0), RGB(255, 0, 0));
}

TEST(ColorArithmetic, HsvOfGreyBlackAndPrimaries)
{
    double h, s, v;
    DM::RgbToHsv(RGB(128, 128, 128), h, s, v);
    EXPECT_DOUBLE_EQ(h, 60.0);
    EXPECT_DOUBLE_EQ(s, 0.0);
    DM::RgbToHsv(RGB(0, 0, 0), h, s, v);
    EXPECT_DOUBLE_EQ(h, -1.0);
    DM::RgbToHsv(RGB(255, 0, 128), h, s, v);
    EXPECT_GT(h, 300.0);
    EXPECT_LT(h, 360.0);

    EXPECT_EQ(DM::HsvToRgb(0.0, 1.0, 1.0), RGB(255, 0, 0));
    EXPECT_EQ(DM::HsvToRgb(240.0, 1.0, 1.0), RGB(0, 0, 255));
    EXPECT_EQ(DM::HsvToRgb(300.0, 1.0, 1.0), RGB(255, 0, 255));
    EXPECT_EQ(DM::HsvToRgb(77.0, 0.0, 0.5), RGB(128, 128, 128));
}

TEST(ColorArithmetic, MixColorsHsv)
{
    EXPECT_EQ(DM::MixColorsHsv(RGB(10, 20, 30), RGB(200, 100, 50), 1.0, 0, 0), RGB(0, 0, 0));
    // A colour mixed with itself keeps hue, saturation and value.
    EXPECT_EQ(DM::MixColorsHsv(RGB(0, 0, 255), RGB(0, 0, 255), 1.0, 1, 1), RGB(0, 0, 255));
    // The lightness ratio scales the HLS lightness of the result.
    EXPECT_EQ(DM::MixColorsHsv(RGB(0, 0, 255), RGB(0, 0, 255), 0.5, 1, 1), RGB(0, 0, 127));
    // The value comes from the second colour alone.
    double h, s, v;
    DM::RgbToHsv(DM::MixColorsHsv(RGB(255, 0, 0), RGB(0, 0, 100), 1.0, 3, 1), h, s, v);
    EXPECT_NEAR(v, 100 / 255.0, 0.005);
}

TEST(ColorArithmetic, WorkingImagesAreBottomUp32BitSections)
{
    DWORD* bits = nullptr;
    EXPECT_EQ(DM::CreateBitmap32({0, 5}, &bits), nullptr);
    EXPECT_EQ(DM::CreateBitmap32({5, 0}, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
    HBITMAP bitmap = DM::CreateBitmap32({3, 2}, &bits);
    ASSERT_NE(bitmap, nullptr);
    DIBSECTION section = {};
    ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), (int)sizeof section);
    EXPECT_EQ(section.dsBmih.biBitCount, 32);
    EXPECT_EQ(section.dsBmih.biHeight, 2);
    EXPECT_EQ(section.dsBm.bmBits, bits);
    DeleteObject(bitmap);
}

} // namespace
