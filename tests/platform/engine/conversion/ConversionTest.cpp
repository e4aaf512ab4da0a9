#include "conversion/ChannelMixer.h"
#include "conversion/FormatConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>
#include <vector>

using namespace audiocore;

namespace {

std::vector<float> sine(double frequency, long rate, std::size_t frames, double amplitude = 0.5)
{
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / double(rate)));
    return out;
}

// Pushes the input in blocks of the given size, one pull each; the end of
// the stream only with latency, where it is owed.
std::vector<float> convertInBlocks(FormatConversion& conversion, const std::vector<float>& in, std::size_t blockFrames,
                                   Latency latency = Latency::None)
{
    std::vector<float> out;
    const std::size_t ch = std::size_t(conversion.inChannels());
    for (std::size_t first = 0; first < in.size() / ch; first += blockFrames) {
        std::size_t n = std::min(blockFrames, in.size() / ch - first);
        conversion.process(in.data() + first * ch, n, out);
    }
    if (latency == Latency::Allowed)
        conversion.finish(out);
    return out;
}

struct RateCase {
    long inRate, outRate;
    double frequency;
    std::size_t blockFrames;
    std::size_t inFrames = 100000;
};

class Resampling : public ::testing::TestWithParam<std::tuple<RateCase, Latency>> {};

// The output has exactly the due number of frames (without latency after
// every block, with it after the end) and, apart from the very first and
// last milliseconds, is the same sine at the new rate: same frequency, level
// and phase, block boundaries included.
TEST_P(Resampling, KeepsFrequencyLevelAndTiming)
{
    const auto& [c, latency] = GetParam();
    const std::size_t inFrames = c.inFrames;
    FormatConversion conversion(c.inRate, c.outRate, 1, 1, latency);
    std::vector<float> out =
        convertInBlocks(conversion, sine(c.frequency, c.inRate, inFrames), c.blockFrames, latency);

    ASSERT_EQ(out.size(), inFrames * std::size_t(c.outRate) / std::size_t(c.inRate));
    std::vector<float> expected = sine(c.frequency, c.outRate, out.size());
    const std::size_t margin = std::size_t(c.outRate / 200);
    double errorPower = 0.0, signalPower = 0.0;
    for (std::size_t i = margin; i < out.size() - margin; ++i) {
        errorPower += std::pow(double(out[i]) - expected[i], 2.0);
        signalPower += std::pow(double(expected[i]), 2.0);
    }
    const double snr = 10.0 * std::log10(signalPower / errorPower);
    EXPECT_GT(snr, c.frequency < 5000 ? 70.0 : 40.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, Resampling, ::testing::Combine(::testing::Values(
    RateCase{44100, 48000, 1000.0, 16384},
    RateCase{48000, 44100, 1000.0, 16384},
    RateCase{44100, 48000, 1000.0, 7, 20000},
    RateCase{22050, 44100, 3000.0, 4096},
    RateCase{44100, 48000, 12000.0, 16384},
    RateCase{96000, 8000, 500.0, 1000},
    // Shorter than the resampler's look-ahead: all of it comes at the end.
    RateCase{44100, 48000, 1000.0, 100, 1000}), ::testing::Values(Latency::None, Latency::Allowed)));

TEST(Resampling, EqualRatesPassSamplesThrough)
{
    FormatConversion conversion(44100, 44100, 1, 1);
    std::vector<float> in = sine(440.0, 44100, 1000);
    EXPECT_EQ(convertInBlocks(conversion, in, 300), in);
}

TEST(ChannelMixer, MapsChannelCounts)
{
    struct Case {
        int inChannels, outChannels;
        std::vector<float> in, out;
    };
    const float k = 0.70710678f, norm = 1.0f / (1.0f + 2.0f * k);
    const Case cases[] = {
        {1, 2, {0.5f}, {0.5f, 0.5f}},
        {2, 1, {0.2f, 0.6f}, {0.4f}},
        {6, 1, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f}, {0.6f}},
        {2, 6, {0.2f, 0.6f}, {0.2f, 0.6f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {6, 2, {1.0f, 0.0f, 0.5f, 0.9f, 0.2f, 0.0f},
         {(1.0f + k * 0.5f + k * 0.2f) * norm, (k * 0.5f) * norm}},
        {8, 6, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        std::vector<float> out(c.out.size());
        mixChannels(c.in.data(), c.inChannels, out.data(), c.outChannels, 1);
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.out[i], 1e-6f) << c.inChannels << " to " << c.outChannels << ", channel " << i;
    }
}

TEST(FormatConversion, ChangesRateAndChannelsTogether)
{
    std::vector<float> stereo(2 * 44100);
    std::vector<float> tone = sine(1000.0, 44100, 44100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        stereo[2 * i] = stereo[2 * i + 1] = tone[i];
    FormatConversion conversion(44100, 22050, 2, 1);
    std::vector<float> out = convertInBlocks(conversion, stereo, 16384);
    ASSERT_EQ(out.size(), 22050u);
    std::vector<float> expected = sine(1000.0, 22050, 22050);
    for (std::size_t i = 200; i < out.size() - 200; ++i)
        ASSERT_NEAR(out[i], expected[i], 1e-3f) << i;
}

// A different tone on each channel.
std::vector<float> tones(int channels, long rate, std::size_t frames)
{
    std::vector<float> out(frames * std::size_t(channels));
    for (int c = 0; c < channels; ++c) {
        const std::vector<float> tone = sine(300.0 + 170.0 * c, rate, frames, 0.4);
        for (std::size_t i = 0; i < frames; ++i)
            out[i * std::size_t(channels) + std::size_t(c)] = tone[i];
    }
    return out;
}

// The channels are converted side by side: whatever the number of threads,
// the result is the same to the bit, dither included, for blocks of any
// size; with latency also whatever the block sizes. Upmixed channels are
// dithered silence, as long as the others.
TEST(FormatConversion, SameToTheBitOnAnyNumberOfThreads)
{
    struct Format {
        long inRate, outRate;
        int inChannels, outChannels;
    };
    for (const Latency latency : {Latency::None, Latency::Allowed}) {
        for (const Format& f : {Format{44100, 48000, 2, 2}, Format{48000, 44100, 1, 2}, Format{44100, 22050, 6, 2},
                                Format{22050, 22050, 2, 2}, Format{44100, 48000, 2, 4}}) {
            const std::vector<float> in = tones(f.inChannels, f.inRate, std::size_t(f.inRate));
            std::vector<float> firstBlocks;
            for (std::size_t block : {777, 16384, 65536}) {
                auto convert = [&](std::size_t threads) {
                    FormatConversion conversion(f.inRate, f.outRate, f.inChannels, f.outChannels, latency);
                    conversion.setResolution(24, 2);
                    conversion.setThreadCount(threads);
                    return convertInBlocks(conversion, in, block, latency);
                };
                const std::vector<float> expected = convert(1);
                ASSERT_EQ(expected.size(), in.size() / std::size_t(f.inChannels) * std::size_t(f.outRate) /
                                               std::size_t(f.inRate) * std::size_t(f.outChannels));
                for (std::size_t threads = 2; threads <= 8; ++threads)
                    ASSERT_EQ(convert(threads), expected)
                        << f.inRate << " Hz, " << f.inChannels << " to " << f.outChannels << " channels, " << threads
                        << " threads, blocks of " << block << ", latency " << int(latency);
                if (latency == Latency::Allowed && !firstBlocks.empty())
                    EXPECT_EQ(expected, firstBlocks) << f.inRate << " Hz, blocks of " << block;
                firstBlocks = expected;
                if (f.inChannels > 1 && f.outChannels > f.inChannels) {
                    const std::size_t ch = std::size_t(f.outChannels);
                    float loudest = 0.0f;
                    for (std::size_t i = 0; i < expected.size(); i += ch)
                        loudest = std::max(loudest, std::fabs(expected[i + ch - 1]));
                    EXPECT_GT(loudest, 0.0f);
                    EXPECT_LE(loudest, 3.0f / 8388608.0f);
                }
            }
        }
    }
}

// Every channel lands on the grid of the resolution, each with a dither of
// its own: a mono source made stereo differs between the sides only by the
// dither.
TEST(FormatConversion, ReducesEachChannelToTheResolution)
{
    FormatConversion conversion(44100, 48000, 1, 2);
    conversion.setResolution(16, 2);
    const std::vector<float> out = convertInBlocks(conversion, sine(1000.0, 44100, 44100), 4096);
    bool sidesDiffer = false;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        for (std::size_t c = 0; c < 2; ++c) {
            const float level = out[i + c] * 32768.0f;
            ASSERT_EQ(level, std::nearbyint(level)) << "frame " << i / 2 << ", channel " << c;
        }
        ASSERT_LE(std::fabs(out[i] - out[i + 1]) * 32768.0f, 4.0f) << "frame " << i / 2;
        sidesDiffer = sidesDiffer || out[i] != out[i + 1];
    }
    EXPECT_TRUE(sidesDiffer);
}

} // namespace
