// The restoration effects' signal processing, measured on generated
// signals through the runner that the COM classes use.

#include "effects/EffectRunner.h"
#include "effects/PhonoFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace audiocore;

namespace {

std::vector<float> Sine(double frequency, int rate, std::size_t frames, int channels, double amplitude)
{
    std::vector<float> samples(frames * std::size_t(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * std::size_t(channels) + std::size_t(c)] =
                float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / rate));
    return samples;
}

// The RMS level in decibels of one channel from frame `from` on.
double LevelDb(const std::vector<float>& samples, int channels, int channel, std::size_t from)
{
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = from * std::size_t(channels) + std::size_t(channel); i < samples.size();
         i += std::size_t(channels), ++count)
        sum += double(samples[i]) * samples[i];
    return 10.0 * std::log10(sum / double(count));
}

std::vector<float> RunWhole(EffectRunner& runner, std::vector<float> samples)
{
    std::vector<float> out;
    bool replaced = false;
    EXPECT_EQ(runner.Process(samples, out, replaced), RunStatus::Ok);
    if (replaced)
        samples = out;
    EXPECT_EQ(runner.Flush(out), RunStatus::Ok);
    samples.insert(samples.end(), out.begin(), out.end());
    return samples;
}

// The RIAA playback curve at 100 Hz, 1 kHz and 10 kHz, measured on sines
// at every usual rate (both channels alike).
TEST(PhonoFilter, FollowsTheRiaaCurveAtEveryRate)
{
    for (int rate : {44100, 48000, 88200, 96000, 192000}) {
        for (auto [frequency, expected] : {std::pair{100.0, 13.09}, {1000.0, 0.0}, {10000.0, -13.73}}) {
            EffectRunner runner(std::make_unique<PhonoFilter>());
            ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
            const std::size_t frames = std::size_t(rate);
            const auto output = RunWhole(runner, Sine(frequency, rate, frames, 2, 0.1));
            const double input = LevelDb(Sine(frequency, rate, frames, 1, 0.1), 1, 0, 0);
            for (int c = 0; c < 2; ++c)
                EXPECT_NEAR(LevelDb(output, 2, c, frames / 2) - input, expected, 0.05)
                    << rate << " Hz, " << frequency << " Hz, channel " << c;
        }
    }
}

// The whole band, from the design: the table rates within 0.02 dB, any
// other rate within the curve's own tolerance of 0.3 dB.
TEST(PhonoFilter, DesignStaysOnTheCurveFrom20HzTo20kHz)
{
    for (int rate : {32000, 44100, 48000, 50000, 64000, 88200, 96000, 176400, 192000}) {
        PhonoFilter filter;
        ASSERT_TRUE(filter.Configure(rate, 1));
        const double tolerance = (rate == 50000 || rate == 64000) ? 0.3 : 0.02;
        const double top = std::min(20000.0, 0.45 * rate);
        double worst = 0.0;
        for (int i = 0; i <= 300; ++i) {
            const double f = 20.0 * std::pow(top / 20.0, i / 300.0);
            worst = std::max(worst, std::abs(filter.ResponseDecibels(f) - PhonoFilter::CurveDecibels(f)));
        }
        EXPECT_LT(worst, tolerance) << rate;
        EXPECT_NEAR(filter.ResponseDecibels(1000.0), 0.0, 1e-9);
    }
}

TEST(PhonoFilter, GainMovesTheWholeCurve)
{
    EffectRunner runner(std::make_unique<PhonoFilter>());
    ASSERT_EQ(runner.Init(44100, 1), RunStatus::Ok);
    ASSERT_TRUE(runner.GetEffect().SetParameter(PhonoFilter::Gain, -6.0f));
    const auto output = RunWhole(runner, Sine(1000.0, 44100, 44100, 1, 0.1));
    EXPECT_NEAR(LevelDb(output, 1, 0, 22050) - LevelDb(Sine(1000.0, 44100, 44100, 1, 0.1), 1, 0, 0), -6.0, 0.05);
}

} // namespace
