// The second-order section: the DC high-pass design's coefficients, its
// response at a few frequencies as computed and as measured on a stream, and
// the stream's history.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "filters/IIR2Filter.h"

namespace iir2_filter_test {

// The response at f Hz: z^-1 on the unit circle.
float Magnitude(CIIR2Filter& filter, double f, int rate)
{
    const double angle = -2 * std::numbers::pi * f / rate;
    return std::abs(filter.GetResponse(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))));
}

TEST(IIR2FilterTest, TheDCHighPassHasTheButterworthCoefficients)
{
    struct Case
    {
        int rate;
        double b0, a1, a2;   // b1 = -2 b0, b2 = b0
    };
    // K = tan(pi / rate); b0 = 1 / (K^2 + sqrt2 K + 1); a1 = 2 (K^2 - 1) b0;
    // a2 = (K^2 - sqrt2 K + 1) b0, worked out apart from the program.
    const Case cases[] = {
        {44100, 0.9998992594286386, -1.999798508708614, 0.9997985290059401},
        {48000, 0.9999074442212571, -1.9998148798759416, 0.9998148970090867},
    };
    for (const auto& c : cases) {
        CIIR2Filter filter;
        filter.SetSampleRate(c.rate);
        filter.DesignDCHighPass();
        EXPECT_NEAR(filter.b0, c.b0, 1e-6) << c.rate;
        EXPECT_NEAR(filter.b1, -2 * c.b0, 1e-6) << c.rate;
        EXPECT_NEAR(filter.b2, c.b0, 1e-6) << c.rate;
        EXPECT_NEAR(filter.a1, c.a1, 1e-6) << c.rate;
        EXPECT_NEAR(filter.a2, c.a2, 1e-6) << c.rate;
    }
}

TEST(IIR2FilterTest, TheResponseIsZeroAtDCHalfAtTheCutOffAndOneAbove)
{
    CIIR2Filter filter;
    filter.SetSampleRate(44100);
    filter.DesignDCHighPass();
    EXPECT_NEAR(std::abs(filter.GetResponse(1.0f, 0.0f)), 0.0, 1e-6);           // 0 Hz
    EXPECT_NEAR(std::abs(filter.GetResponse(-1.0f, 0.0f)), 1.0, 1e-6);          // half the rate
    EXPECT_NEAR(Magnitude(filter, 1.0, 44100), std::sqrt(0.5), 1e-3);           // -3 dB at 1 Hz
    EXPECT_NEAR(Magnitude(filter, 0.1, 44100), 0.01, 1e-3);                     // 12 dB per octave
    EXPECT_NEAR(Magnitude(filter, 100.0, 44100), 1.0, 1e-5);

    // The stream agrees: a 100 Hz tone passes, a 0.25 Hz one is cut by 24 dB.
    struct Case
    {
        double frequency, gain;
    };
    for (const Case& c : {Case{100.0, 1.0}, Case{0.25, 1.0 / 16.0}}) {
        filter.Reset();
        double peak = 0.0;
        const int settle = 20 * 44100, measure = 8 * 44100;
        for (int n = 0; n < settle + measure; ++n) {
            const float y = filter.ProcessSample(static_cast<float>(std::sin(2 * std::numbers::pi * c.frequency * n / 44100)));
            if (n >= settle)
                peak = std::max(peak, std::fabs(static_cast<double>(y)));
        }
        EXPECT_NEAR(peak, c.gain, 0.01 * c.gain) << c.frequency;
    }
}

TEST(IIR2FilterTest, TheStreamStartsAfreshAndAConstantDecays)
{
    CIIR2Filter filter;
    EXPECT_EQ(filter.ProcessSample(0.7f), 0.7f);   // a new filter passes samples through
    filter.SetSampleRate(44100);
    filter.DesignDCHighPass();
    filter.ProcessSample(0.3f);
    filter.SetSampleRate(44100);                   // clears the history, keeps the design
    EXPECT_FLOAT_EQ(filter.ProcessSample(0.5f), static_cast<float>(filter.b0 * 0.5));
    float y = 0.0f;
    for (int n = 0; n < 10 * 44100; ++n)
        y = filter.ProcessSample(0.5f);
    EXPECT_LT(std::fabs(y), 1e-6f);

    // Coefficients set by hand: a one-sample delay.
    filter.b0 = 0.0;
    filter.b1 = 1.0;
    filter.b2 = filter.a1 = filter.a2 = 0.0;
    filter.Reset();
    EXPECT_EQ(filter.ProcessSample(0.25f), 0.0f);
    EXPECT_EQ(filter.ProcessSample(0.5f), 0.25f);
    EXPECT_EQ(filter.GetResponse(0.0f, 1.0f), std::complex<float>(0.0f, 1.0f));   // H(w) = w
}

TEST(IIR2FilterTest, NoRateNoDesign)
{
    CIIR2Filter filter;
    filter.SetSampleRate(0);
    filter.DesignDCHighPass();
    EXPECT_EQ(filter.b0, 1.0);
    EXPECT_EQ(filter.ProcessSample(0.5f), 0.5f);
    // At 1 Hz the cut-off stays below half the rate.
    filter.SetSampleRate(1);
    filter.DesignDCHighPass();
    EXPECT_TRUE(std::isfinite(filter.b0) && std::isfinite(filter.a1) && std::isfinite(filter.a2));
}

} // namespace iir2_filter_test
