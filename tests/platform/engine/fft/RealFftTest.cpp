#include "fft/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

using namespace audiocore;

namespace {

// A full-scale sine centred on bin k comes out at 1.0 once the magnitude is
// scaled by sqrt(N/2) / sum(window), with little leaking elsewhere.
TEST(RealFft, FullScaleSineReachesOne)
{
    for (std::size_t n : {std::size_t(2048), std::size_t(65536)}) {
        RealFft fft;
        ASSERT_TRUE(fft.setLength(n));
        std::vector<float> window(n), buffer(n + 2), magnitudes(n / 2 + 1);
        ASSERT_TRUE(RealFft::fillWindow(5, window.data(), n, 8.0));
        const double windowSum = std::accumulate(window.begin(), window.end(), 0.0);
        const std::size_t bin = n / 16;
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = float(std::sin(2.0 * std::numbers::pi * double(bin) * double(i) / double(n)));
        RealFft::multiply(buffer.data(), window.data(), buffer.data(), n);
        fft.transform(buffer.data());
        fft.magnitudes(buffer.data(), magnitudes.data(), magnitudes.size());

        const double scale = std::sqrt(double(n) / 2.0) / windowSum;
        EXPECT_NEAR(magnitudes[bin] * scale, 1.0, 1e-3) << n;
        EXPECT_LT(magnitudes[bin + 20] * scale, 1e-4) << n;
        EXPECT_LT(magnitudes[0] * scale, 1e-4) << n;
    }
}

TEST(RealFft, ImpulseHasAFlatSpectrum)
{
    RealFft fft;
    ASSERT_TRUE(fft.setLength(1024));
    std::vector<float> buffer(1026, 0.0f), magnitudes(513);
    buffer[0] = 1.0f;
    fft.transform(buffer.data());
    fft.magnitudes(buffer.data(), magnitudes.data(), magnitudes.size());
    for (float m : magnitudes)
        ASSERT_NEAR(m, magnitudes[0], 1e-6f);
    EXPECT_NEAR(magnitudes[0], 2.0 / std::sqrt(512.0), 1e-6);
}

TEST(RealFft, RefusesLengthsItCannotDo)
{
    RealFft fft;
    EXPECT_TRUE(fft.setLength(2048));
    for (std::size_t bad : {std::size_t(0), std::size_t(1), std::size_t(2047), std::size_t(65538)})
        EXPECT_FALSE(fft.setLength(bad)) << bad;
    EXPECT_EQ(fft.length(), 2048u);
}

TEST(RealFft, Windows)
{
    std::vector<float> w(2049);
    ASSERT_TRUE(RealFft::fillWindow(1, w.data(), w.size(), 1.0));
    EXPECT_NEAR(w.front(), 0.08f, 1e-6f);
    EXPECT_NEAR(w[1024], 1.0f, 1e-6f);
    EXPECT_NEAR(w.back(), 0.08f, 1e-6f);

    ASSERT_TRUE(RealFft::fillWindow(5, w.data(), w.size(), 8.0));
    EXPECT_NEAR(w[1024], 1.0f, 1e-6f);
    EXPECT_NEAR(w.front(), 1.0 / 427.564, 1e-5);   // 1 / I0(8)
    for (std::size_t i = 0; i < w.size(); ++i)
        ASSERT_NEAR(w[i], w[w.size() - 1 - i], 1e-6f);

    EXPECT_FALSE(RealFft::fillWindow(3, w.data(), w.size(), 1.0));
}

} // namespace
