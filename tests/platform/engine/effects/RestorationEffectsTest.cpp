// The restoration effects' signal processing, measured on generated
// signals through the runner that the COM classes use.

#include "effects/EffectRunner.h"
#include "effects/ArModel.h"
#include "effects/ClickFilter.h"
#include "effects/DecayingClick.h"
#include "effects/Declipper.h"
#include "effects/FrequencyRebirth.h"
#include "effects/NoiseReduction.h"
#include "effects/NoiseTracker.h"
#include "effects/PaddedRealFft.h"
#include "effects/PhonoFilter.h"
#include "effects/SegmentStream.h"
#include "effects/SharedDecay.h"
#include "effects/ShortBump.h"
#include "effects/WorkerPool.h"
#include "effects/Biquad.h"
#include "fft/RealFft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <span>
#include <stdexcept>
#include <thread>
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

// The whole band, from the design: the usual rates within a tenth of a
// decibel or closer, any other rate within the curve's own tolerance of 0.3 dB.
TEST(PhonoFilter, DesignStaysOnTheCurveFrom20HzTo20kHz)
{
    for (const auto& [rate, tolerance] : {std::pair{8000, 0.02}, {11025, 0.02}, {16000, 0.1}, {22050, 0.1},
                                         {24000, 0.1}, {32000, 0.02}, {44100, 0.02}, {48000, 0.02}, {50000, 0.3},
                                         {64000, 0.3}, {88200, 0.02}, {96000, 0.02}, {176400, 0.02}, {192000, 0.02}}) {
        PhonoFilter filter;
        ASSERT_TRUE(filter.Configure(rate, 1));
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

// The curve lifts a DC offset by about 20 dB; the rumble filter, off by
// default, takes it out and leaves the music above 50 Hz as it was.
TEST(PhonoFilter, RumbleFilterTakesOutADCOffset)
{
    const int rate = 44100;
    for (const bool rumble : {false, true}) {
        SCOPED_TRACE(rumble ? "rumble filter on" : "off");
        EffectRunner runner(std::make_unique<PhonoFilter>());
        ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
        EXPECT_EQ(runner.GetEffect().Parameter(PhonoFilter::RumbleFilter), 0.0f) << "off by default";
        ASSERT_TRUE(runner.GetEffect().SetParameter(PhonoFilter::RumbleFilter, rumble ? 1.0f : 0.0f));
        std::vector<float> input = Sine(1000.0, rate, 2 * rate, 1, 0.1);
        for (float& x : input)
            x += 0.01f;
        const auto output = RunWhole(runner, input);
        double mean = 0.0;
        for (std::size_t i = rate; i < 2 * std::size_t(rate); ++i)
            mean += output[i];
        mean /= rate;
        if (!rumble) {
            EXPECT_GT(mean, 0.05);
            continue;
        }
        EXPECT_LT(std::abs(mean), 1e-4);
        EXPECT_NEAR(LevelDb(output, 1, 0, rate) - LevelDb(Sine(1000.0, rate, rate, 1, 0.1), 1, 0, 0), 0.0, 0.05);
    }
    PhonoFilter filter;
    ASSERT_TRUE(filter.Configure(rate, 1));
    EXPECT_NEAR(filter.ResponseDecibels(20.0), PhonoFilter::CurveDecibels(20.0), 0.02) << "the curve holds when off";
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

namespace {

// Music-like material: plucked notes (decaying harmonics) over each other.
std::vector<float> Plucks(int rate, std::size_t frames, int channels, unsigned seed = 3)
{
    std::vector<float> samples(frames * std::size_t(channels), 0.0f);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> pitch(110.0, 880.0);
    for (std::size_t onset = 0; onset < frames; onset += std::size_t(rate / 5)) {
        const double f0 = pitch(random);
        for (std::size_t i = onset; i < frames; ++i) {
            const double t = double(i - onset) / rate;
            double value = 0.0;
            for (int h = 1; h <= 6; ++h)
                value += std::sin(2.0 * std::numbers::pi * f0 * h * t) * std::exp(-t * (2.0 + h)) / h;
            for (int c = 0; c < channels; ++c)
                samples[i * std::size_t(channels) + std::size_t(c)] += float(0.08 * value * (c ? 0.8 : 1.0));
        }
    }
    return samples;
}

// Clicks of 1 to 20 samples, four a second, of random sign and size.
std::vector<float> WithClicks(std::vector<float> samples, int rate, int channels, std::size_t shortest,
                              std::size_t longest, double perSecond, double size, unsigned seed = 11)
{
    std::mt19937 random(seed);
    const std::size_t frames = samples.size() / std::size_t(channels);
    std::uniform_int_distribution<std::size_t> where(0, frames - 64), length(shortest, longest);
    std::uniform_real_distribution<double> amplitude(0.3 * size, size);
    const auto count = std::size_t(perSecond * double(frames) / rate);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = where(random), len = length(random);
        const double a = amplitude(random) * (random() % 2 ? 1.0 : -1.0);
        for (std::size_t i = 0; i < len; ++i)
            for (int c = 0; c < channels; ++c)
                samples[(at + i) * std::size_t(channels) + std::size_t(c)] +=
                    float(a * std::sin(std::numbers::pi * (double(i) + 0.5) / double(len)));
    }
    return samples;
}

double SnrDb(const std::vector<float>& clean, const std::vector<float>& processed)
{
    double signal = 0.0, noise = 0.0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        signal += double(clean[i]) * clean[i];
        noise += (double(processed[i]) - clean[i]) * (double(processed[i]) - clean[i]);
    }
    return 10.0 * std::log10(signal / std::max(noise, 1e-30));
}

// A click in both channels of a stereo stretch at frame `at`, of `length`
// frames, decaying as e^(-i/4) from `amplitude`, as a record's clicks do.
void AddDecayingClick(std::vector<float>& stereo, std::size_t at, std::size_t length, double amplitude)
{
    for (std::size_t i = 0; i < length; ++i)
        for (std::size_t c = 0; c < 2; ++c)
            stereo[(at + i) * 2 + c] += float(amplitude * std::exp(-double(i) / 4.0));
}

std::vector<float> RunInBlocks(EffectRunner& runner, const std::vector<float>& input, std::size_t frames)
{
    std::vector<float> output, out;
    const std::size_t step = frames * std::size_t(runner.Channels());
    for (std::size_t first = 0; first < input.size(); first += step) {
        std::vector<float> block(input.begin() + std::ptrdiff_t(first),
                                 input.begin() + std::ptrdiff_t(std::min(input.size(), first + step)));
        bool replaced = false;
        EXPECT_EQ(runner.Process(block, out, replaced), RunStatus::Ok);
        const auto& produced = replaced ? out : block;
        output.insert(output.end(), produced.begin(), produced.end());
    }
    EXPECT_EQ(runner.Flush(out), RunStatus::Ok);
    output.insert(output.end(), out.begin(), out.end());
    return output;
}

TEST(ClickFilter, RepairsClicksAndLeavesCleanMusicAlone)
{
    const int rate = 44100;
    const auto clean = Plucks(rate, 4 * rate, 2);
    const auto clicked = WithClicks(clean, rate, 2, 1, 20, 4.0, 0.3);
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Declick, 0.5f));
    const auto repaired = RunInBlocks(runner, clicked, 16384);
    ASSERT_EQ(repaired.size(), clean.size());
    const double before = SnrDb(clean, clicked), after = SnrDb(clean, repaired);
    EXPECT_GT(after - before, 15.0) << before << " -> " << after;

    runner.Reset();
    const auto untouched = RunInBlocks(runner, clean, 4096);
    EXPECT_GT(SnrDb(clean, untouched), 40.0);
}

// Clicks as records have them: a jump that decays as e^(-k/4) over 1 to
// 20 samples, of 0.3 to 0.9, four a second, the same in both channels.
std::vector<float> WithDecayingClicks(std::vector<float> samples, int rate, unsigned seed)
{
    std::mt19937 random(seed);
    const std::size_t frames = samples.size() / 2;
    std::uniform_int_distribution<std::size_t> where(0, frames - 64), length(1, 20);
    std::uniform_real_distribution<double> amplitude(0.3, 0.9);
    const auto count = std::size_t(4.0 * double(frames) / rate);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = where(random), len = length(random);
        const double a = amplitude(random) * (random() % 2 ? 1.0 : -1.0);
        AddDecayingClick(samples, at, len, a);
    }
    return samples;
}

// At the shipped settings, decaying clicks in music and in a stretch of
// digital silence are rebuilt whole: tails and all, and to silence there.
TEST(ClickFilter, RepairsDecayingClicksInMusicAndInDigitalSilence)
{
    const int rate = 44100;
    auto clean = Plucks(rate, 6 * rate, 2, 31);
    std::fill(clean.begin() + 2 * 2 * rate, clean.begin() + 2 * 4 * rate, 0.0f);
    for (unsigned seed : {1u, 2u, 3u}) {
        const auto clicked = WithDecayingClicks(clean, rate, seed);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        EXPECT_GT(SnrDb(clean, repaired) - SnrDb(clean, clicked), 15.0) << seed;
        // The silence, away from the music's abrupt ends around it.
        float left = 0.0f;
        for (std::size_t i = 2 * (2 * rate + 200); i < 2 * (4 * std::size_t(rate) - 200); ++i)
            left = std::max(left, std::fabs(repaired[i]));
        EXPECT_LT(left, 1e-4f) << seed;
    }
}

// Words between pauses of digital silence: a voice of 140 Hz with its
// harmonics, 0.3 s long, faded in and out, after a pause of 0.3 s. A large
// click a little into a word decays over 9 samples. Segments that hold
// more of the pause than of the word still measure the click against the
// word's errors: each click goes, tail and all, whichever part of a
// segment it falls in. The first word starts at once, out of the silence,
// and holds no click: its attack stays as it was.
TEST(ClickFilter, RepairsALargeClickOnAWordAfterDigitalSilence)
{
    const int rate = 44100;
    const std::size_t pause = std::size_t(rate) * 3 / 10, word = pause, frames = 12 * pause;
    std::vector<float> clean(2 * frames, 0.0f);
    std::vector<std::size_t> clicks;
    for (std::size_t onset = pause, k = 0; onset + word <= frames; onset += pause + word, ++k) {
        for (std::size_t i = 0; i < word; ++i) {
            const double t = double(i) / rate;
            const double fade = std::min({1.0, k == 0 ? 1.0 : double(i) / 400.0, double(word - i) / 400.0});
            double value = 0.0;
            for (int h = 1; h <= 12; ++h)
                value += std::sin(2.0 * std::numbers::pi * 140.0 * h * t + h) / (1.0 + std::abs(h - 4));
            clean[2 * (onset + i)] = clean[2 * (onset + i) + 1] = float(0.02 * fade * value);
        }
        // From 100 to 200 samples into the word, where the segments fall.
        if (k > 0)
            clicks.push_back(onset + 100 + 20 * k);
    }
    auto clicked = clean;
    for (std::size_t at : clicks)
        AddDecayingClick(clicked, at, 9, -0.8);
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    const auto repaired = RunInBlocks(runner, clicked, 16384);
    ASSERT_EQ(repaired.size(), clean.size());
    for (std::size_t at : clicks) {
        float left = 0.0f;
        for (std::size_t i = 2 * at; i < 2 * (at + 9); ++i)
            left = std::max(left, std::fabs(repaired[i] - clean[i]));
        EXPECT_LT(left, 0.02f) << at;
    }
    EXPECT_GT(SnrDb(clean, repaired) - SnrDb(clean, clicked), 30.0);
    const auto attack = [&](const std::vector<float>& samples) {
        return std::vector<float>(samples.begin() + std::ptrdiff_t(2 * pause),
                                  samples.begin() + std::ptrdiff_t(2 * (pause + 200)));
    };
    EXPECT_GT(SnrDb(attack(clean), attack(repaired)), 40.0);
}

// A tone of three partials gliding up four octaves, as a piano-like sweep.
std::vector<float> Glide(int rate, std::size_t frames)
{
    std::vector<float> samples(2 * frames);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / double(frames);
        phase += 2.0 * std::numbers::pi * 110.0 * std::pow(16.0, t) / rate;
        const auto value = float(0.5 * std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase));
        samples[2 * i] = samples[2 * i + 1] = value;
    }
    return samples;
}

// On tonal music the clicks' own errors outweigh the music's in the model
// they are found with, and their tails hid under the scale of errors they
// raised: each is rebuilt tails and all, whatever its size against the
// music (the clicks are 0.3 to 0.9 on a tone peaking near 0.8).
TEST(ClickFilter, RepairsWholeDecayingClicksOnTonalMusic)
{
    const int rate = 44100;
    const auto clean = Glide(rate, 4 * std::size_t(rate));
    for (unsigned seed : {1u, 3u}) {
        const auto clicked = WithDecayingClicks(clean, rate, seed);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        EXPECT_GT(SnrDb(clean, repaired) - SnrDb(clean, clicked), 15.0) << seed;
    }
}

// Whether a repair moved the samples as far as a click does is weighed
// against the errors' typical size too: the click's own errors must not
// raise that size, or a click smaller than the tone's swing is taken for
// crackle and its tail left in place.
TEST(ClickFilter, RepairsClicksSmallerThanAToneAsClicks)
{
    const int rate = 44100;
    const auto clean = Glide(rate, 4 * std::size_t(rate));
    const auto clicked = WithDecayingClicks(clean, rate, 1);
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    const auto repaired = RunInBlocks(runner, clicked, 16384);
    ASSERT_EQ(repaired.size(), clean.size());
    EXPECT_GT(SnrDb(clean, repaired) - SnrDb(clean, clicked), 30.0);
}

// Two clicks of opposite sign a few samples apart on a loud tone are found
// as one burst that moves the samples by less than the tone's swing: the
// second click's tail, beyond the burst, must go too, or the repair bridges
// to it and leaves a swing larger than the clicks were.
TEST(ClickFilter, RepairsTheTailOfTheSecondOfTwoNearbyClicksOnALoudTone)
{
    const int rate = 44100;
    const auto clean = Glide(rate, 2 * std::size_t(rate));
    for (const std::size_t at : {std::size_t(30000), std::size_t(51000), std::size_t(70000)}) {
        auto clicked = clean;
        AddDecayingClick(clicked, at, 5, 0.59);
        AddDecayingClick(clicked, at + 14, 13, -0.59);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        EXPECT_GT(SnrDb(clean, repaired) - SnrDb(clean, clicked), 15.0) << at;
    }
}

// A loud, dense band: bright chords of many harmonics struck four times a
// second and held over each other, each beat with a burst of noise (a
// cymbal), stereo, peaking near full scale. Its prediction errors are large
// everywhere, and a click's decaying tail hides among them.
std::vector<float> DenseBand(int rate, std::size_t frames, unsigned seed)
{
    std::vector<float> samples(frames * 2, 0.0f);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> pitch(82.0, 330.0);
    std::normal_distribution<double> noise(0.0, 1.0);
    const std::size_t beat = std::size_t(rate / 4);
    for (std::size_t onset = 0; onset < frames; onset += beat) {
        const double f0 = pitch(random);
        for (std::size_t i = onset; i < std::min(frames, onset + 4 * beat); ++i) {
            const double t = double(i - onset) / rate;
            double value = 0.0;
            for (int h = 1; h <= 24; ++h)
                value += std::sin(2.0 * std::numbers::pi * f0 * h * t + h) * std::exp(-t * (1.0 + 0.3 * h)) / h;
            value *= std::min(1.0, t / 0.005);
            const double cymbal = i < onset + beat / 2 ? noise(random) * std::exp(-t / 0.03) * std::min(1.0, t / 0.002) : 0.0;
            for (std::size_t c = 0; c < 2; ++c)
                samples[i * 2 + c] += float(0.12 * value * (c ? 0.9 : 1.0) + 0.03 * cymbal);
        }
    }
    float peak = 0.0f;
    for (float x : samples)
        peak = std::max(peak, std::fabs(x));
    for (float& x : samples)
        x *= 0.9f / peak;
    return samples;
}

// In loud, dense music a click's tail is predicted well backwards from
// itself, so only its head stands out of the errors: the filter still
// rebuilds tails and all at the shipped settings, and leaves the music
// alone where it holds no click.
TEST(ClickFilter, RepairsDecayingClicksInLoudDenseMusic)
{
    const int rate = 44100;
    const auto clean = DenseBand(rate, 6 * rate, 7);
    // Some clicks hide wholly in the music: the gain is the mean over four
    // draws of clicks.
    double gain = 0.0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        const auto clicked = WithDecayingClicks(clean, rate, seed);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        gain += (SnrDb(clean, repaired) - SnrDb(clean, clicked)) / 4.0;
    }
    EXPECT_GT(gain, 6.0);
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    EXPECT_GT(SnrDb(clean, RunInBlocks(runner, clean, 4096)), 45.0);
}

// A record's click is in both channels at the same instant. In loud,
// dense music a small one stands out of either channel's errors too little
// to be told from the music's own outbursts, but both channels together
// show it where they hold partly different music.
TEST(ClickFilter, FindsSmallClicksInLoudDenseMusicByBothChannelsAtOnce)
{
    const int rate = 44100;
    auto clean = DenseBand(rate, 6 * rate, 5);
    const auto other = DenseBand(rate, 6 * rate, 6);
    for (std::size_t i = 1; i < clean.size(); i += 2)
        clean[i] = 0.3f * clean[i] + 0.7f * other[i];
    auto clicked = clean;
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> where(0, 6 * std::size_t(rate) - 64), length(1, 12);
    std::uniform_real_distribution<double> amplitude(0.1, 0.2);
    for (int k = 0; k < 30; ++k) {
        const std::size_t at = where(random), len = length(random);
        const double a = amplitude(random) * (random() % 2 ? 1.0 : -1.0);
        AddDecayingClick(clicked, at, len, a);
    }
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    const auto repaired = RunInBlocks(runner, clicked, 16384);
    ASSERT_EQ(repaired.size(), clean.size());
    // Each channel repaired alone, as a mono file.
    std::vector<float> alone(clicked.size());
    for (std::size_t c = 0; c < 2; ++c) {
        std::vector<float> mono(clicked.size() / 2);
        for (std::size_t i = 0; i < mono.size(); ++i)
            mono[i] = clicked[i * 2 + c];
        EffectRunner one(std::make_unique<ClickFilter>());
        ASSERT_EQ(one.Init(rate, 1), RunStatus::Ok);
        const auto out = RunInBlocks(one, mono, 16384);
        for (std::size_t i = 0; i < mono.size(); ++i)
            alone[i * 2 + c] = out[i];
    }
    EXPECT_GT(SnrDb(clean, repaired), SnrDb(clean, alone) + 1.0);
    EXPECT_GT(SnrDb(clean, repaired) - SnrDb(clean, clicked), 2.5);
}

// The error a repair left around clicks against the clicks' own, in dB
// (how far the repair lowered it), over the frames of every channel.
double ClickErrorDropDb(const std::vector<float>& clean, const std::vector<float>& clicked,
                        const std::vector<float>& repaired)
{
    double damage = 0.0, left = 0.0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        damage += std::pow(double(clicked[i]) - clean[i], 2);
        left += std::pow(double(repaired[i]) - clean[i], 2);
    }
    return 10.0 * std::log10(damage / std::max(left, 1e-30));
}

// A record's hiss between two tracks: a click whose head stands out of it
// less than a head alone must (at the shipped setting, 12.9 times the
// hiss) is still one, its decaying tail adding half as much again; the
// hiss alone stays as it was.
TEST(ClickFilter, FindsClicksWhoseHeadsHideInTheErrorsByTheirTails)
{
    const int rate = 44100;
    std::vector<float> clean(4 * std::size_t(rate));
    std::mt19937 random(5);
    std::normal_distribution<double> hiss(0.0, 0.01);
    for (float& x : clean)
        x = float(hiss(random));
    for (const double head : {12.0}) {
        auto clicked = clean;
        for (std::size_t at = 5000; at + 100 < clicked.size(); at += 11025)
            for (std::size_t i = 0; i < 20; ++i)
                clicked[at + i] += float((at % 2 ? -1.0 : 1.0) * head * 0.01 * std::exp(-double(i) / 4.0));
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        EXPECT_GT(ClickErrorDropDb(clean, clicked, repaired), 12.0) << head;
    }
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
    EXPECT_GT(SnrDb(clean, RunInBlocks(runner, clean, 16384)), 45.0);
}

// A record's hiss: once eight large clicks have told the filter the decay
// its clicks share, a click whose head stands out of the hiss five to seven
// times (under what a head alone, or a head weighed with its tail, must) is
// found by its whole shape in every channel at once and goes; a spike of
// two samples as high, whose shape is no click's, stays, and so does the
// same small click where no click has told the decay before it. Two such
// clicks a few hundred samples apart do not hide each other, and a mono
// recording played on both channels (whose channels confirm nothing) has
// its small click found the same way.
TEST(ClickFilter, FindsASmallClickByTheDecayTheRecordsClicksShare)
{
    const int rate = 44100;
    const double hiss = 0.01;
    const std::size_t frames = 4 * std::size_t(rate), small = 2 * std::size_t(rate) + 300,
                      spike = 3 * std::size_t(rate) + 500;
    struct Case
    {
        const char* name;
        bool mono, told;
        std::vector<std::size_t> smalls;
        double size; // in the hiss's spreads
    };
    const Case cases[] = {
        {"stereo", false, true, {small}, 5.0},
        {"no decay told", false, false, {small}, 5.0},
        {"two close together", false, true, {small, small + 400}, 7.0},
        {"mono", true, true, {small}, 5.0},
    };
    for (const Case& test : cases) {
        std::vector<float> clean(2 * frames);
        std::mt19937 random(3);
        std::normal_distribution<double> normal(0.0, hiss);
        for (std::size_t i = 0; i < clean.size(); ++i)
            clean[i] = test.mono && i % 2 ? clean[i - 1] : float(normal(random));
        auto clicked = clean;
        if (test.told)
            for (std::size_t k = 0; k < 8; ++k)
                AddDecayingClick(clicked, 4000 + 5000 * k, 20, (k % 2 ? -30.0 : 30.0) * hiss);
        for (std::size_t at : test.smalls)
            AddDecayingClick(clicked, at, 20, test.size * hiss);
        for (std::size_t i = spike; i < spike + 2; ++i)
            for (std::size_t c = 0; c < 2; ++c)
                clicked[i * 2 + c] += float(5.0 * hiss);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        const auto stretch = [](const std::vector<float>& samples, std::size_t at) {
            return std::vector<float>(samples.begin() + std::ptrdiff_t(2 * (at - 64)),
                                      samples.begin() + std::ptrdiff_t(2 * (at + 64)));
        };
        for (std::size_t at : test.smalls) {
            const auto clickClean = stretch(clean, at), clickDamaged = stretch(clicked, at);
            const auto clickRepaired = stretch(repaired, at);
            if (test.told)
                EXPECT_GT(ClickErrorDropDb(clickClean, clickDamaged, clickRepaired), 10.0) << test.name << " " << at;
            else
                EXPECT_EQ(clickRepaired, clickDamaged) << test.name;
        }
        EXPECT_EQ(stretch(repaired, spike), stretch(clicked, spike)) << test.name;
    }
}

// A record's click is in both channels at once. Where one channel's
// music is loud enough that a click's head stands out of it less than a
// click's must (hiss 0.07 against clicks of 0.5), the click the quieter
// channel takes away as its decaying shape is taken away there too; a
// click in the quiet channel alone leaves the loud one as it was.
TEST(ClickFilter, TakesAwayInEveryChannelAClickOneChannelTookAway)
{
    const int rate = 44100;
    const std::size_t frames = 3 * std::size_t(rate);
    std::vector<float> clean(2 * frames);
    std::mt19937 random(3);
    std::normal_distribution<double> normal(0.0, 1.0);
    for (std::size_t f = 0; f < frames; ++f) {
        clean[2 * f] = float(0.07 * normal(random));
        clean[2 * f + 1] = float(0.02 * normal(random));
    }
    auto clicked = clean;
    std::vector<std::size_t> both;
    for (std::size_t k = 0; k < 10; ++k) {
        both.push_back(20000 + 11025 * k);
        AddDecayingClick(clicked, both.back(), 16, k % 2 ? -0.5 : 0.5);
    }
    const std::size_t alone = 25000;
    for (std::size_t i = 0; i < 16; ++i)
        clicked[(alone + i) * 2 + 1] += float(0.5 * std::exp(-double(i) / 4.0));
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    const auto repaired = RunInBlocks(runner, clicked, 16384);
    ASSERT_EQ(repaired.size(), clean.size());
    double made = 0.0, left = 0.0;
    for (std::size_t at : both)
        for (std::size_t f = at - 32; f < at + 48; ++f) {
            made += std::pow(double(clicked[2 * f]) - clean[2 * f], 2);
            left += std::pow(double(repaired[2 * f]) - clean[2 * f], 2);
        }
    EXPECT_GT(10.0 * std::log10(made / left), 15.0);
    for (std::size_t f = alone - 64; f < alone + 64; ++f)
        EXPECT_EQ(repaired[2 * f], clicked[2 * f]) << f;
}

// A recording that starts out of digital silence with a soft first
// moment, its music loud after it: a click a few samples into the music
// rises far above what the music did before it, as no attack does, and
// goes, though it is no larger than the music that follows. The same
// start without the click is left alone.
TEST(ClickFilter, RepairsAClickAFewSamplesIntoMusicAfterDigitalSilence)
{
    const int rate = 44100;
    const std::size_t onset = std::size_t(rate) / 2, frames = 2 * std::size_t(rate);
    std::vector<float> clean(2 * frames, 0.0f);
    for (std::size_t i = onset; i < frames; ++i) {
        const double t = double(i - onset) / rate;
        double value = 0.0;
        for (int h = 1; h <= 12; ++h)
            value += std::sin(2.0 * std::numbers::pi * 110.0 * h * t + h) / h;
        const double fade = std::min(1.0, double(i - onset) / 64.0);
        clean[2 * i] = float(0.3 * fade * value);
        clean[2 * i + 1] = float(0.25 * fade * value);
    }
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    EXPECT_GT(SnrDb(clean, RunInBlocks(runner, clean, 16384)), 45.0);
    for (const std::size_t into : {6u, 9u, 13u}) {
        auto clicked = clean;
        AddDecayingClick(clicked, onset + into, 12, -0.7);
        runner.Reset();
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        EXPECT_GT(ClickErrorDropDb(clean, clicked, repaired), 10.0) << into;
    }
}

// A loud stereo tone of 700 Hz and two overtones, peaking near 0.8.
std::vector<float> LoudTone(int rate, std::size_t frames)
{
    std::vector<float> samples(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * 700.0 * double(i) / rate;
        samples[2 * i] = samples[2 * i + 1] =
            float(0.55 * std::sin(phase) + 0.27 * std::sin(2.0 * phase) + 0.14 * std::sin(3.0 * phase));
    }
    return samples;
}

// A decaying click on a loud tone of three partials, its head at every
// phase of a period in turn: its repair is measured against the music
// around it, which its own tail (beyond the tone's peaks) is not. Each is
// taken away tail and all, at the shipped settings.
TEST(ClickFilter, TakesAwayAClickWhoseTailRisesAboveTheMusic)
{
    const int rate = 44100;
    const auto clean = LoudTone(rate, std::size_t(rate) / 2);
    for (std::size_t phase = 0; phase < 63 * 2; phase += 7) {
        auto clicked = clean;
        const std::size_t at = 10000 + phase % 63;
        const double size = phase < 63 ? 0.65 : 0.4;
        AddDecayingClick(clicked, at, 9, -size);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        EXPECT_GT(ClickErrorDropDb(clean, clicked, repaired), 20.0) << size << " at " << at;
    }
}

// The filter works on the audio in stretches of 1024 frames, each seeing
// the next 124 frames too. A click just past a stretch's end, too near the
// end of what that stretch sees for its tail to be weighed there, is taken
// away tail and all by the next stretch; so is one too long to be repaired
// there at all, which the decrackler must leave whole too (it had taken
// its head, and the rest was no longer found as a click).
TEST(ClickFilter, TakesAwayAClickJustPastAStretchsEndTailAndAll)
{
    const int rate = 44100;
    const auto clean = LoudTone(rate, std::size_t(rate) / 4);
    struct Case
    {
        std::size_t past, length;
    };
    std::vector<Case> cases;
    for (std::size_t past = 40; past <= 110; past += 3)
        cases.push_back({past, 20});
    for (std::size_t past = 79; past <= 82; ++past)
        cases.push_back({past, 24});
    for (const Case& c : cases) {
        auto clicked = clean;
        const std::size_t at = 4 * 1024 + c.past;
        AddDecayingClick(clicked, at, c.length, 0.65);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        EXPECT_GT(ClickErrorDropDb(clean, clicked, repaired), 20.0) << c.length << " samples at " << at;
    }
}

// In dense music the samples a click covers cannot be rebuilt from the
// music around them without losing much of the music there: a click taken
// away as the decaying shape it has keeps it.
TEST(ClickFilter, KeepsTheDenseMusicUnderADecayingClick)
{
    const int rate = 44100;
    const auto clean = DenseBand(rate, 2 * std::size_t(rate), 11);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> size(0.4, 0.8);
    auto clicked = clean;
    // Clicks between the beats, where the music is steady, of 8 to 20
    // samples.
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t at = 5000 + k * 13000, length = 8 + 2 * k;
        const double amplitude = size(random) * (k % 2 ? 1.0 : -1.0);
        AddDecayingClick(clicked, at, length, amplitude);
    }
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    const auto repaired = RunInBlocks(runner, clicked, 16384);
    ASSERT_EQ(repaired.size(), clean.size());
    EXPECT_GT(ClickErrorDropDb(clean, clicked, repaired), 12.0);
}

// Two clicks a little more than the model's order apart on dense music,
// the first the smaller: the first's tail is weighed by prediction errors
// that must not reach the second's, which would draw it into a long shape
// taking the music between them away (the error left was more than half
// the clicks'). The first's tail, cut short there, is still left in part.
TEST(ClickFilter, KeepsTheMusicBetweenTwoNearbyClicks)
{
    const int rate = 44100;
    const auto clean = DenseBand(rate, 2 * std::size_t(rate), 11);
    auto clicked = clean;
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t at = 5000 + k * 13000;
        const double sign = k % 2 ? 1.0 : -1.0;
        AddDecayingClick(clicked, at, 6, 0.4 * sign);
        AddDecayingClick(clicked, at + 23 + k % 3, 13, 0.8 * sign);
    }
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    const auto repaired = RunInBlocks(runner, clicked, 16384);
    ASSERT_EQ(repaired.size(), clean.size());
    EXPECT_GT(ClickErrorDropDb(clean, clicked, repaired), 8.0);
}

// A click under half the loud, dense music's peak, with a tail of 17 to 20
// samples: its errors stand out as a click's, but the samples marked end
// before its tail does, and their rebuild, bridging to the tail left beside
// it, moves them less than the click is large, no further against the
// errors' size than crackle may. It is still a click: it goes tail and all
// (the rebuild alone had left a third to two thirds of its error).
TEST(ClickFilter, RepairsTheTailOfAClickWhoseRebuildMovesLittle)
{
    const int rate = 44100;
    const auto clean = DenseBand(rate, 4 * std::size_t(rate), 22);
    struct Case
    {
        std::size_t at, length;
        double amplitude;
    };
    for (const Case& c : {Case{71864, 17, -0.4}, Case{71864, 20, 0.4}, Case{71868, 17, -0.4}, Case{71868, 20, 0.4},
                          Case{71872, 20, -0.4}}) {
        auto clicked = clean;
        AddDecayingClick(clicked, c.at, c.length, c.amplitude);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        const auto aroundClick = [&](const std::vector<float>& samples) {
            return std::vector<float>(samples.begin() + std::ptrdiff_t(2 * (c.at - 64)),
                                      samples.begin() + std::ptrdiff_t(2 * (c.at + 64)));
        };
        EXPECT_GT(ClickErrorDropDb(aroundClick(clean), aroundClick(clicked), aroundClick(repaired)), 15.0)
            << c.length << " samples of " << c.amplitude << " at " << c.at;
    }
}

// Two clicks of 8 and 11 samples, the second 15 or 19 samples after the
// first, closer than the model's order: their errors and the music's between
// them form one run of marks, and rebuilding it whole lost the music between
// (left 2 to 9 dB under it). The music between stays, and both clicks go.
TEST(ClickFilter, KeepsTheMusicBetweenTwoClicksCloserThanTheModelsOrder)
{
    const int rate = 44100;
    const auto clean = DenseBand(rate, 4 * std::size_t(rate), 11);
    struct Case
    {
        std::size_t at, gap;
        double first, second;
    };
    for (const Case& c : {Case{47000, 15, -0.6, -0.85}, Case{47000, 19, -0.6, -0.85}, Case{47000, 15, 0.6, 0.85},
                          Case{47000, 19, 0.6, 0.85}, Case{55000, 15, -0.6, -0.85}, Case{55000, 19, 0.6, 0.85}}) {
        auto clicked = clean;
        AddDecayingClick(clicked, c.at, 8, c.first);
        AddDecayingClick(clicked, c.at + c.gap, 11, c.second);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        const auto frames = [](const std::vector<float>& samples, std::size_t first, std::size_t end) {
            return std::vector<float>(samples.begin() + std::ptrdiff_t(2 * first),
                                      samples.begin() + std::ptrdiff_t(2 * end));
        };
        SCOPED_TRACE(testing::Message() << "clicks at " << c.at << " and " << c.gap << " later");
        const std::size_t between = c.at + 8, second = c.at + c.gap;
        EXPECT_GT(SnrDb(frames(clean, between, second), frames(repaired, between, second)), 30.0);
        const std::size_t first = c.at - 64, end = second + 64;
        const auto around = [&](const std::vector<float>& samples) { return frames(samples, first, end); };
        EXPECT_GT(ClickErrorDropDb(around(clean), around(clicked), around(repaired)), 20.0);
    }
}

// A selection starts and ends wherever the user put it, mid-note: the
// filter has no music before its first sample nor after its last, and
// must not take the edges for clicks. Every sample away from the one click
// stays as it was, bit for bit, however the selection is cut into blocks,
// at the shipped settings and at full.
TEST(ClickFilter, LeavesTheEdgesOfASelectionAlone)
{
    const int rate = 44100;
    const std::size_t frames = 10000, click = 5000;
    struct Case
    {
        const char* name;
        std::vector<float> music;
        float declick, decrackle;
    };
    // The decrackler takes the odd sample of a pluck's attack for crackle
    // wherever it lies: the plucks are declicked only.
    const std::vector<Case> cases = {
        {"sine", Sine(440.0, rate, 40000, 2, 0.3), 0.3f, 0.2f},
        {"sine", Sine(440.0, rate, 40000, 2, 0.3), 1.0f, 1.0f},
        {"plucks", Plucks(rate, 40000, 2), 0.3f, 0.0f},
        {"plucks", Plucks(rate, 40000, 2), 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Cut out of the middle of the music, a click in the middle of the cut.
        std::vector<float> selection(c.music.begin() + 2 * 7333, c.music.begin() + std::ptrdiff_t(2 * (7333 + frames)));
        for (std::size_t i = click; i < click + 10; ++i)
            selection[2 * i] = selection[2 * i + 1] = 0.9f;
        for (std::size_t block : {std::size_t(16384), std::size_t(1000)}) {
            EffectRunner runner(std::make_unique<ClickFilter>());
            ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
            ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Declick, c.declick));
            ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Decrackle, c.decrackle));
            const auto repaired = RunInBlocks(runner, selection, block);
            ASSERT_EQ(repaired.size(), selection.size());
            std::vector<std::size_t> changed;
            for (std::size_t i = 0; i < 2 * frames; ++i)
                if (repaired[i] != selection[i] && (i / 2 + 300 < click || i / 2 >= click + 300))
                    changed.push_back(i / 2);
            EXPECT_TRUE(changed.empty()) << c.name << " at " << c.declick << "/" << c.decrackle << ", blocks of "
                                         << block << ": frames " << changed.front() << " to " << changed.back();
            EXPECT_NE(repaired[2 * click], selection[2 * click]) << c.name;
        }
    }
    // A selection too short for the model comes back as it was.
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    const std::vector<float> tiny(cases[0].music.begin(), cases[0].music.begin() + 2 * 50);
    EXPECT_EQ(RunInBlocks(runner, tiny, 7), tiny);
}

// Crackle as loud as half the music's peaks, and crackle a fifth of them,
// which hides among the music's own prediction errors.
TEST(ClickFilter, DecracklingRemovesManySmallShortClicks)
{
    const int rate = 44100;
    const auto clean = Plucks(rate, 3 * rate, 1, 5);
    for (const double size : {0.05, 0.02}) {
        const auto crackled = WithClicks(clean, rate, 1, 1, 3, 300.0, size, 17);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
        ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Declick, 0.0f));
        ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Decrackle, 0.6f));
        const auto repaired = RunInBlocks(runner, crackled, 1000);
        const double before = SnrDb(clean, crackled), after = SnrDb(clean, repaired);
        EXPECT_GT(after - before, 8.0) << "size " << size << ": " << before << " -> " << after;
    }
}

// Sharp single-sample crackle in both channels, declicking off, on phrases
// between pauses of digital silence, as speech has them: no model's errors
// show the crackle in a pause, and the decrackler takes it there too (left,
// it held every amount to the same few dB).
TEST(ClickFilter, DecracklingAloneTakesCrackleOutOfPauses)
{
    const int rate = 44100;
    auto clean = Plucks(rate, 4 * rate, 2, 7);
    for (std::size_t i = 0; i < clean.size(); ++i)
        if ((i / 2) % std::size_t(rate / 2) >= std::size_t(rate / 4))
            clean[i] = 0.0f;
    const auto crackled = WithClicks(clean, rate, 2, 1, 1, 300.0, 0.12, 5);
    for (const float amount : {0.3f, 0.9f}) {
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Declick, 0.0f));
        ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Decrackle, amount));
        const auto repaired = RunInBlocks(runner, crackled, 4096);
        EXPECT_GT(SnrDb(clean, repaired) - SnrDb(clean, crackled), 8.0) << "decrackling " << amount;
    }
}

// Loud, dense music turns unpredictable at every attack, where rebuilding
// samples as crackle would smooth the attack: the decrackler leaves such
// music as it is at any amount, and crackle on it comes out smaller, the
// faint crackle too, which the higher amounts look for among the attacks
// (rebuilt whole, the 24 samples of an attack had moved by up to 0.4 and
// left that music 7 dB worse than its crackle had).
TEST(ClickFilter, DecracklingLeavesLoudDenseMusicAloneAndLowersTheCrackleOnIt)
{
    const int rate = 44100;
    const auto clean = DenseBand(rate, 4 * rate, 3);
    for (const float amount : {0.2f, 0.5f, 0.8f}) {
        SCOPED_TRACE(testing::Message() << "decrackling " << amount);
        const auto run = [&](const std::vector<float>& input) {
            EffectRunner runner(std::make_unique<ClickFilter>());
            EXPECT_EQ(runner.Init(rate, 2), RunStatus::Ok);
            EXPECT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Declick, 0.0f));
            EXPECT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Decrackle, amount));
            return RunInBlocks(runner, input, 4096);
        };
        EXPECT_GT(SnrDb(clean, run(clean)), 60.0);
        for (const auto& [size, least] : {std::pair{0.05, 2.5}, {0.02, 2.0}}) {
            const auto crackled = WithClicks(clean, rate, 2, 1, 3, 200.0, size, 17);
            EXPECT_GT(SnrDb(clean, run(crackled)) - SnrDb(clean, crackled), least) << "crackle up to " << size;
        }
    }
}

// Crackle with declicking on as shipped: no crackle is taken for a click
// and taken away as a decaying shape, which fits it worse than the
// decrackler's repair.
TEST(ClickFilter, LeavesCrackleToTheDecracklerWhenDeclicking)
{
    const int rate = 44100;
    const auto clean = Plucks(rate, 3 * rate, 1, 5);
    const auto crackled = WithClicks(clean, rate, 1, 1, 3, 300.0, 0.05, 17);
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
    ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Decrackle, 0.6f));
    const auto repaired = RunInBlocks(runner, crackled, 1000);
    EXPECT_GT(SnrDb(clean, repaired) - SnrDb(clean, crackled), 10.0);
}

// Two crackles closer together than the model's memory look like one long
// click: both are repaired, the music between them stays as it was rather
// than being rebuilt along with them, and no repair swings beyond the
// music around it.
TEST(ClickFilter, KeepsTheMusicBetweenTwoNearbyCrackles)
{
    const int rate = 44100;
    struct Case
    {
        unsigned seed;
        std::size_t first, step, gap;
    };
    for (const Case& test : {Case{4, 3000, 2111, 16}, Case{7, 2500, 1056, 10}}) {
        const auto clean = Plucks(rate, rate, 1, test.seed);
        auto damaged = clean;
        std::vector<std::size_t> pairs;
        for (std::size_t at = test.first; at + 40 < clean.size(); at += test.step) {
            pairs.push_back(at);
            damaged[at] += 0.05f;
            damaged[at + 1] -= 0.04f;
            damaged[at + test.gap] -= 0.05f;
            damaged[at + test.gap + 1] += 0.03f;
        }
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
        ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Declick, 0.5f));
        ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Decrackle, 0.5f));
        const auto repaired = RunWhole(runner, damaged);
        double between = 0.0, music = 0.0, left = 0.0, damage = 0.0, swing = 0.0;
        for (std::size_t at : pairs) {
            for (std::size_t i = at + 4; i + 2 < at + test.gap; ++i) {
                between += std::pow(repaired[i] - clean[i], 2);
                music += std::pow(clean[i], 2);
            }
            for (std::size_t i : {at, at + 1, at + test.gap, at + test.gap + 1}) {
                left += std::pow(repaired[i] - clean[i], 2);
                damage += std::pow(damaged[i] - clean[i], 2);
            }
            float cleanPeak = 0.0f, repairedPeak = 0.0f;
            for (std::size_t i = at - 30; i < at + test.gap + 30; ++i) {
                cleanPeak = std::max(cleanPeak, std::fabs(clean[i]));
                repairedPeak = std::max(repairedPeak, std::fabs(repaired[i]));
            }
            swing = std::max(swing, double(repairedPeak / cleanPeak));
        }
        SCOPED_TRACE(testing::Message() << "seed " << test.seed << ", crackles " << test.gap << " apart");
        EXPECT_GT(10.0 * std::log10(music / std::max(between, 1e-30)), 30.0);
        EXPECT_LT(left, 0.01 * damage);
        EXPECT_LT(swing, 1.25);
    }
}

// Plucked strings as a string model makes them: a burst of noise that
// circulates through a delay of one period, softened a little each time.
std::vector<float> PluckedStrings(int rate, std::size_t frames, std::initializer_list<double> frequencies,
                                  unsigned seed)
{
    std::vector<float> samples(frames, 0.0f);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    for (const double frequency : frequencies) {
        const auto period = std::size_t(std::lround(rate / frequency));
        // Noise of a soft pluck: its highs already taken off.
        std::vector<double> line(period);
        double soft = 0.0;
        for (double& value : line)
            value = soft += 0.1 * (noise(random) - soft);
        for (std::size_t i = 0; i < frames; ++i) {
            const std::size_t at = i % period;
            const double next = line[(at + 1) % period];
            samples[i] += float(0.15 * line[at]);
            line[at] = 0.498 * (line[at] + next);
        }
    }
    return samples;
}

// Crackle in pairs a little closer than the model's memory over the noisy
// first periods of plucked strings, which no short model follows: rebuilt
// whole, the music between the two crackles of a pair would come out
// flattened or turned over, and the recording worse than the crackle left
// it.
TEST(ClickFilter, KeepsTheNoisyStartOfPluckedStringsBetweenTwoCrackles)
{
    const int rate = 44100;
    const auto clean = PluckedStrings(rate, std::size_t(rate), {82.41, 98.0, 123.47}, 21);
    auto damaged = clean;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> size(0.01, 0.05);
    for (std::size_t at = 1500; at + 40 < clean.size(); at += 700)
        for (const std::size_t crackle : {at, at + 15}) {
            const double amplitude = size(random) * (random() % 2 ? 1.0 : -1.0);
            damaged[crackle] += float(amplitude);
            damaged[crackle + 1] += float(0.5 * amplitude);
        }
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
    ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Declick, 0.5f));
    ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Decrackle, 0.5f));
    const auto repaired = RunWhole(runner, damaged);
    const double before = SnrDb(clean, damaged), after = SnrDb(clean, repaired);
    EXPECT_GT(after - before, 8.0) << before << " -> " << after;
}

// Two clicks of opposite sign a little closer than the model's order in
// loud dense music: once the recording's clicks have told their decay, the
// pair is taken away as two clicks of that decay, the music between them
// kept, where the first look rebuilt it as one stretch and left the second
// one's tail beside it (or made the music worse than the clicks had).
TEST(ClickFilter, TakesAwayTwoClicksOfOppositeSignAsTwoOnceTheirDecayIsKnown)
{
    const int rate = 44100;
    const auto clean = DenseBand(rate, 4 * std::size_t(rate), 11);
    struct Case
    {
        std::size_t at, gap;
    };
    for (const Case& c : {Case{110550, 12}, Case{122175, 14}}) {
        const std::size_t at = c.at, gap = c.gap;
        auto clicked = clean;
        for (std::size_t k = 0; k < 8; ++k)
            AddDecayingClick(clicked, 8000 + 9000 * k, 20, k % 2 ? -0.6 : 0.6);
        AddDecayingClick(clicked, at, 5, 0.7);
        AddDecayingClick(clicked, at + gap, 13, -0.7);
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        const auto repaired = RunInBlocks(runner, clicked, 16384);
        ASSERT_EQ(repaired.size(), clean.size());
        const auto around = [&](const std::vector<float>& samples) {
            return std::vector<float>(samples.begin() + std::ptrdiff_t(2 * (at - 64)),
                                      samples.begin() + std::ptrdiff_t(2 * (at + gap + 64)));
        };
        EXPECT_GT(ClickErrorDropDb(around(clean), around(clicked), around(repaired)), 12.0) << at;
    }
}

// Dense crackle on plucked notes: where the model rings across a repaired
// stretch, the rebuilt samples must not come out far beyond the damaged
// samples and the music right beside them.
TEST(ClickFilter, NoRepairSwingsFarBeyondTheMusicBesideIt)
{
    const int rate = 44100;
    const auto clean = Plucks(rate, 2 * std::size_t(rate), 1, 7);
    auto damaged = clean;
    std::mt19937 random(107);
    std::uniform_int_distribution<std::size_t> where(100, clean.size() - 100), length(1, 3);
    std::uniform_real_distribution<double> size(0.01, 0.05);
    for (int k = 0; k < 400; ++k) {
        const std::size_t at = where(random), samples = length(random);
        const double amplitude = size(random) * (random() % 2 ? 1.0 : -1.0);
        for (std::size_t i = 0; i < samples; ++i)
            damaged[at + i] += float(amplitude * std::sin(std::numbers::pi * (double(i) + 0.5) / double(samples)));
    }
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
    ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Declick, 0.5f));
    ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Decrackle, 0.5f));
    const auto repaired = RunWhole(runner, damaged);
    double worst = 0.0;
    std::size_t at = 0;
    for (std::size_t i = 10; i + 10 < clean.size(); ++i) {
        if (repaired[i] == damaged[i])
            continue;
        float beside = 0.0f;
        for (std::size_t j = i - 10; j <= i + 10; ++j)
            beside = std::max(beside, std::fabs(damaged[j]));
        if (std::fabs(repaired[i] - clean[i]) > worst * beside) {
            worst = std::fabs(repaired[i] - clean[i]) / beside;
            at = i;
        }
    }
    EXPECT_LT(worst, 1.0) << "at frame " << at;
    EXPECT_GT(SnrDb(clean, repaired) - SnrDb(clean, damaged), 15.0);
}

// The autocorrelation of a model's coefficients, from lag 0 to its order.
std::vector<double> Lobes(const std::vector<double>& a)
{
    const std::size_t p = a.size() - 1;
    std::vector<double> lobes(p + 1, 0.0);
    for (std::size_t d = 0; d <= p; ++d)
        for (std::size_t k = 0; k + d <= p; ++k)
            lobes[d] += a[k] * a[k + d];
    return lobes;
}

// Damage through the model's prediction errors and the filter matched to
// them (the errors run backwards through the model).
std::vector<float> MatchedOutputs(const std::vector<double>& a, const std::vector<double>& damage)
{
    const std::size_t p = a.size() - 1, n = damage.size();
    std::vector<double> errors(n, 0.0);
    for (std::size_t i = p; i < n; ++i)
        for (std::size_t k = 0; k <= p; ++k)
            errors[i] += a[k] * damage[i - k];
    std::vector<float> matched(n, 0.0f);
    for (std::size_t i = 0; i + p < n; ++i)
        for (std::size_t k = 0; k <= p; ++k)
            matched[i] += float(a[k] * errors[i + k]);
    return matched;
}

// A lone bump of each shape through the model's prediction errors and the
// matched filter: its shape's filter gives its size back, and its response
// foretells what every shape's filter shows around it.
TEST(ShortBump, GivesBackABumpsSizeAndWhatItShowsAround)
{
    ArModel model;
    ASSERT_TRUE(model.Estimate(Plucks(44100, 8192, 1, 5), 20));
    const auto& a = model.Coefficients();
    const std::size_t p = model.Order(), n = 256, at = 120;
    ShortBump bump;
    ASSERT_TRUE(bump.Prepare(Lobes(a)));
    for (std::size_t s = 0; s < ShortBump::kShapes; ++s)
        for (const double size : {0.03, -0.4}) {
            SCOPED_TRACE(testing::Message() << "shape " << s << ", size " << size);
            std::vector<double> damage(n, 0.0);
            for (std::size_t l = 0; l < ShortBump::Width(s); ++l)
                damage[at + l] = size * ShortBump::Sample(s, l);
            const std::vector<float> matched = MatchedOutputs(a, damage);
            const double output = ShortBump::Output(s, matched, at);
            EXPECT_NEAR(bump.Size(s, output), size, 1e-4 * std::fabs(size));
            // Every filter's outputs around it, taken over a stretch whose
            // length is no multiple of four.
            const std::size_t first = at - p - 2, end = at + p + 3;
            std::vector<float> outputs(n, 0.0f);
            for (std::size_t t = 0; t < ShortBump::kShapes; ++t) {
                ShortBump::Outputs(t, matched, first, end, outputs.data());
                for (std::size_t i = first; i < end; ++i)
                    EXPECT_NEAR(bump.Response(s, at, output, t, i), outputs[i], 1e-4 * std::fabs(output))
                        << "shape " << t << " at " << i;
            }
        }
    // A flat model's errors test nothing.
    EXPECT_FALSE(bump.Prepare(std::vector<double>{}));
    EXPECT_FALSE(bump.Prepare(std::vector<double>{0.0}));
}

// Bumps closer together than the model's memory show in each other's
// filter outputs: sized alone, each counts a share of the other's as its
// own; sized together, both come back near their own sizes. A bump too far
// away to be seen by the others is sized exactly.
TEST(ShortBump, SizesBumpsNearOneAnotherTogether)
{
    ArModel model;
    ASSERT_TRUE(model.Estimate(Plucks(44100, 8192, 1, 5), 20));
    const auto& a = model.Coefficients();
    const std::size_t n = 400;
    ShortBump bump;
    ASSERT_TRUE(bump.Prepare(Lobes(a)));
    std::vector<ShortBump::Found> bumps = {{100, 1}, {104, 2}, {300, 0}};
    const double sizes[] = {0.03, -0.02, 0.04};
    std::vector<double> damage(n, 0.0);
    for (std::size_t b = 0; b < bumps.size(); ++b)
        for (std::size_t l = 0; l < ShortBump::Width(bumps[b].shape); ++l)
            damage[bumps[b].at + l] += sizes[b] * ShortBump::Sample(bumps[b].shape, l);
    const std::vector<float> matched = MatchedOutputs(a, damage);
    for (ShortBump::Found& found : bumps)
        found.output = ShortBump::Output(found.shape, matched, found.at);
    double aloneMiss = 0.0;
    for (std::size_t b = 0; b < 2; ++b)
        aloneMiss = std::max(aloneMiss, std::fabs(bump.Size(bumps[b].shape, bumps[b].output) - sizes[b]));
    bump.FitSizes(bumps);
    double togetherMiss = 0.0;
    for (std::size_t b = 0; b < 2; ++b)
        togetherMiss = std::max(togetherMiss, std::fabs(bumps[b].size - sizes[b]));
    EXPECT_LT(togetherMiss, 0.5 * aloneMiss);
    EXPECT_NEAR(bumps[2].size, sizes[2], 1e-4 * sizes[2]);
}

// Crackle as a needle makes it, bumps of two and three samples, on music
// whose highs are soft: the filter matched to a lone sample sees only the
// little of a smooth bump that the model cannot predict, the filters matched
// to the bumps' shapes all of it. Found at the shipped amounts, most of it
// goes.
TEST(ClickFilter, DecracklingFindsBumpsOfTwoAndThreeSamples)
{
    const int rate = 44100;
    const auto clean = Plucks(rate, 3 * rate, 1, 5);
    const auto crackled = WithClicks(clean, rate, 1, 2, 3, 200.0, 0.05, 17);
    EffectRunner runner(std::make_unique<ClickFilter>());
    ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
    const auto repaired = RunInBlocks(runner, crackled, 4096);
    const double before = SnrDb(clean, crackled), after = SnrDb(clean, repaired);
    EXPECT_GT(after - before, 14.0) << before << " -> " << after;
}

// A dense mix has sharp spikes of its own, two samples as large as half the
// music, in one channel alone: as far as the filters matched to bumps see
// them they could be crackle, but crackle of that size is in every channel
// at once. The decrackler leaves them, and takes the same spikes in both
// channels away as crackle.
TEST(ClickFilter, DecracklingLeavesTheMusicsOwnSharpSpikesInOneChannel)
{
    const int rate = 44100;
    const auto clean = DenseBand(rate, 2 * rate, 9);
    for (const std::size_t channels : {1u, 2u}) {
        SCOPED_TRACE(testing::Message() << "spikes in " << channels << " channels");
        auto spiked = clean;
        for (std::size_t at = 5000; at + 10 < clean.size() / 2; at += 7919)
            for (std::size_t c = 0; c < channels; ++c) {
                const float spike = clean[at * 2] > 0.0f ? -0.45f : 0.45f;
                spiked[at * 2 + c] += spike;
                spiked[(at + 1) * 2 + c] += 0.8f * spike;
            }
        EffectRunner runner(std::make_unique<ClickFilter>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Declick, 0.0f));
        const auto repaired = RunInBlocks(runner, spiked, 4096);
        ASSERT_EQ(repaired.size(), spiked.size());
        if (channels == 1) {
            const auto changed = std::mismatch(spiked.begin(), spiked.end(), repaired.begin()).first;
            EXPECT_EQ(changed, spiked.end()) << "frame " << (changed - spiked.begin()) / 2;
        } else {
            EXPECT_GT(SnrDb(clean, repaired) - SnrDb(clean, spiked), 5.0);
        }
    }
}

// Spikes of the mix in one channel, each with a crackle a few samples after
// it in the other: whichever channel holds the spikes, the crackle beside
// them confirms them alike. Swapping the channels swaps the sound, to the
// bit.
TEST(ClickFilter, SoundsTheSameWithItsChannelsSwapped)
{
    const int rate = 44100;
    const auto swapped = [](std::vector<float> stereo) {
        for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
            std::swap(stereo[i], stereo[i + 1]);
        return stereo;
    };
    const struct {
        std::size_t after;
        float size;
    } crackles[] = {{2, 0.2f}, {3, 0.1f}};
    for (const auto& crackle : crackles) {
        SCOPED_TRACE(testing::Message() << "crackle " << crackle.after << " samples after");
        auto damaged = DenseBand(rate, rate, 9);
        for (std::size_t at = 3000; at + 10 < damaged.size() / 2; at += 3001) {
            const float spike = damaged[at * 2] > 0.0f ? -0.45f : 0.45f;
            damaged[at * 2] += spike;
            damaged[(at + 1) * 2] += 0.8f * spike;
            damaged[(at + crackle.after) * 2 + 1] += crackle.size;
        }
        std::vector<float> outputs[2];
        for (int order = 0; order < 2; ++order) {
            EffectRunner runner(std::make_unique<ClickFilter>());
            ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
            ASSERT_TRUE(runner.GetEffect().SetParameter(ClickFilter::Declick, 0.0f));
            outputs[order] = RunInBlocks(runner, order == 0 ? damaged : swapped(damaged), 4096);
        }
        ASSERT_NE(outputs[0], damaged);
        const auto back = swapped(outputs[1]);
        const auto differ = std::mismatch(outputs[0].begin(), outputs[0].end(), back.begin()).first;
        EXPECT_EQ(differ, outputs[0].end()) << "frame " << (differ - outputs[0].begin()) / 2;
    }
}

// Long blocks run their channels on workers side by side, short ones one
// after another: the sound is the same to the bit.
TEST(RestorationEffects, ChannelsOnWorkersSoundAsOneAfterAnother)
{
    const int rate = 44100;
    auto damaged = WithClicks(Plucks(rate, 2 * rate, 2, 6), rate, 2, 1, 20, 20.0, 0.3);
    for (float& x : damaged)
        x = std::clamp(x, -0.12f, 0.12f);
    const std::vector<std::function<std::unique_ptr<Effect>()>> makers = {
        [] { return std::make_unique<ClickFilter>(); },
        [] { return std::make_unique<NoiseReduction>(); },
        [] { return std::make_unique<Declipper>(); },
    };
    for (const auto& make : makers) {
        EffectRunner together(make()), apart(make());
        ASSERT_EQ(together.Init(rate, 2), RunStatus::Ok);
        ASSERT_EQ(apart.Init(rate, 2), RunStatus::Ok);
        const auto threaded = RunInBlocks(together, damaged, 16384), serial = RunInBlocks(apart, damaged, 1000);
        ASSERT_EQ(threaded.size(), serial.size());
        for (std::size_t i = 0; i < threaded.size(); ++i)
            ASSERT_EQ(threaded[i], serial[i]) << together.GetEffect().StateKey() << " sample " << i;
    }
}

// The Interpolate command: a range of up to a tenth of a second, rebuilt
// from the window around it, on the masked channels only.
TEST(ClickFilter, InterpolatesAGivenRangeOnTheMaskedChannels)
{
    const int rate = 44100;
    const auto clean = Plucks(rate, 10 * 441, 2, 9);
    for (auto [first, end] : {std::pair<std::size_t, std::size_t>{2000, 2001}, {1980, 2020}, {1800, 2241}}) {
        auto damaged = clean;
        for (std::size_t i = first; i < end; ++i) {
            damaged[2 * i] = 0.9f;
            damaged[2 * i + 1] = -0.9f;
        }
        ASSERT_TRUE(ClickFilter::InterpolateFrames(damaged, 2, first, end, 1));
        double error = 0.0, energy = 0.0;
        for (std::size_t i = first; i < end; ++i) {
            error += std::pow(damaged[2 * i] - clean[2 * i], 2);
            energy += std::pow(clean[2 * i], 2);
            EXPECT_EQ(damaged[2 * i + 1], -0.9f);   // not in the mask
        }
        EXPECT_LT(error, 0.1 * energy + 1e-6) << first << " " << end;
    }
    std::vector<float> block(100, 0.0f);
    EXPECT_FALSE(ClickFilter::InterpolateFrames(block, 2, 10, 10, 3));
    EXPECT_FALSE(ClickFilter::InterpolateFrames(block, 2, 10, 51, 3));
    EXPECT_FALSE(ClickFilter::InterpolateFrames(block, 3, 0, 1, 1));
}

// A model keeps what it worked out for earlier repairs only while it is
// the same model: repairs after a new estimate, of gaps longer and shorter
// than before and with samples kept inside, match a fresh model's.
TEST(ArModel, RepairsAsAFreshModelWhateverItRepairedBefore)
{
    const auto first = Plucks(44100, 4000, 1, 9), second = Plucks(44100, 4000, 1, 4);
    struct Gap
    {
        std::size_t first, end;
        std::vector<bool> known;   // empty: none kept
    };
    const std::vector<Gap> gaps = {{1000, 1070, {}},
                                   {1000, 1004, {}},
                                   {1000, 1040, {}},
                                   {2000, 2012, {false, false, true, true, true, false, false, true, true, true, false, false}},
                                   {3000, 3100, {}}};
    const auto repair = [](const ArModel& model, std::vector<float> samples, const Gap& gap) {
        std::fill(samples.begin() + std::ptrdiff_t(gap.first), samples.begin() + std::ptrdiff_t(gap.end), 0.5f);
        const bool repaired = gap.known.empty() ? model.Interpolate(samples, gap.first, gap.end)
                                                : model.Interpolate(samples, gap.first, gap.end, gap.known);
        EXPECT_TRUE(repaired) << gap.first << " " << gap.end;
        return samples;
    };
    ArModel reused;
    ASSERT_TRUE(reused.Estimate(first, 20));
    repair(reused, first, {500, 600, {}});
    ASSERT_TRUE(reused.Estimate(second, 20));
    for (const Gap& gap : gaps) {
        ArModel fresh;
        ASSERT_TRUE(fresh.Estimate(second, 20));
        const auto expected = repair(fresh, second, gap);
        EXPECT_EQ(repair(reused, second, gap), expected) << gap.first << " " << gap.end;
    }
}

// The variance of the model's forward errors on `samples` past its order.
double ForwardErrorVariance(const ArModel& model, const std::vector<float>& samples)
{
    std::vector<float> forward, backward;
    model.Errors(samples, forward, backward);
    double variance = 0.0;
    for (std::size_t i = 20; i < forward.size(); ++i)
        variance += double(forward[i]) * forward[i] / double(forward.size() - 20);
    return variance;
}

// Plucked notes with the model fitted to them and its errors' variance: the
// music the decaying-click cases put their clicks on.
struct PluckedMusic
{
    std::vector<float> clean = Plucks(44100, 3000, 1, 5);
    ArModel model;
    double variance = 0.0;

    bool Fit()
    {
        if (!model.Estimate(clean, 20))
            return false;
        variance = ForwardErrorVariance(model, clean);
        return true;
    }
};

// Decay times a fifth apart from `shortest` up to 1 ms at 44.1 kHz, as the
// click filter tries them.
std::vector<double> DecayTimesFrom(double shortest)
{
    std::vector<double> times;
    for (double tau = shortest; tau <= 44.1; tau *= 1.2)
        times.push_back(tau);
    return times;
}

// The share of a click's damage over [from, to) that is left once `fit`
// takes it away.
double DamageLeft(const DecayingClick& fit, const std::vector<float>& clicked, const std::vector<float>& clean,
                  std::size_t from, std::size_t to)
{
    auto repaired = clicked;
    fit.Remove(repaired);
    double error = 0.0, damage = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        error += std::pow(double(repaired[i]) - clean[i], 2);
        damage += std::pow(double(clicked[i]) - clean[i], 2);
    }
    return error / damage;
}

// A click of the decaying shape on music is taken away whole, whichever
// of the decay times tried it has and however many are tried, also by a
// fit that tried more shapes before.
TEST(DecayingClick, TakesAwayAClickOfAnyOfTheDecayTimesTried)
{
    PluckedMusic music;
    ASSERT_TRUE(music.Fit());
    const std::size_t at = 1500, length = 24;
    const double tau = 3.0;
    auto clicked = music.clean;
    for (std::size_t i = 0; i < length; ++i)
        clicked[at + i] += float(0.4 * std::exp(-double(i) / tau));
    const std::vector<std::vector<double>> tried = {
        {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0}, {3.0}, {1.5, 3.0}, {1.0, 1.5, 2.0, 3.0}, {1.0, 1.5, 2.0, 2.5, 3.0}};
    DecayingClick click;
    for (const auto& times : tried) {
        ASSERT_TRUE(click.Fit(music.model, clicked, at - 2, at + 2, at + length + 8, times, music.variance));
        EXPECT_LT(DamageLeft(click, clicked, music.clean, at - 2, at + length + 8), 0.01) << times.size();
        EXPECT_NEAR(click.Peak(), 0.4, 0.04) << times.size();
    }
}

// A large click on music whose decay time falls between two of the times
// tried leaves no doubt of its shape, and the time is found between them:
// what is left of the click lies more than 40 dB below it, where the
// nearer time tried leaves its tail 24 dB below it.
TEST(DecayingClick, FindsADecayTimeBetweenTheTimesTried)
{
    PluckedMusic music;
    ASSERT_TRUE(music.Fit());
    const auto times = DecayTimesFrom(0.7056);
    struct Click
    {
        double tau, amplitude;
        std::size_t length;
    };
    // Each halfway between two times tried (by their logarithms).
    const Click clicks[] = {{4.0, 0.6, 20}, {1.92, -0.5, 8}, {6.89, 0.4, 28}};
    const std::size_t at = 1500;
    for (const Click& click : clicks) {
        auto clicked = music.clean;
        for (std::size_t i = 0; i < click.length; ++i)
            clicked[at + i] += float(click.amplitude * std::exp(-double(i) / click.tau));
        DecayingClick fit;
        ASSERT_TRUE(fit.Fit(music.model, clicked, at - 2, at + 2, at + click.length + 8, times, music.variance));
        EXPECT_LT(DamageLeft(fit, clicked, music.clean, at - 2, at + click.length + 8), 1e-4) << click.tau;
    }
}

// Two clicks closer than the model's order on music, each of its own size
// and decay: fitted in turn, each with the other taken away, both go
// whole, where a fit of the earlier one alone is drawn by the later one's
// errors just past it.
TEST(DecayingClick, TakesAwayTwoClicksCloserThanTheModelsOrderTogether)
{
    PluckedMusic music;
    ASSERT_TRUE(music.Fit());
    const auto times = DecayTimesFrom(0.7);
    struct Click
    {
        std::size_t at, length;
        double amplitude, tau;
    };
    const std::array<std::array<Click, 2>, 3> pairs = {{{{{1500, 8, -0.5, 4.0}, {1519, 11, -0.8, 4.0}}},
                                                          {{{1500, 10, 0.4, 6.0}, {1512, 10, -0.6, 3.0}}},
                                                          {{{1500, 14, 0.3, 8.0}, {1516, 16, 0.5, 4.0}}}}};
    for (const auto& pair : pairs) {
        auto clicked = music.clean;
        for (const Click& click : pair)
            for (std::size_t i = 0; i < click.length; ++i)
                clicked[click.at + i] += float(click.amplitude * std::exp(-double(i) / click.tau));
        const std::size_t first = pair[0].at - 2, second = pair[1].at - 2, lastEnd = pair[1].at + 24;
        const auto left = [&](const DecayingClick& fit, std::size_t from, std::size_t to) {
            return DamageLeft(fit, clicked, music.clean, from, to);
        };
        DecayingClick both, earlier;
        ASSERT_TRUE(both.FitPair(music.model, clicked, first, first + 4, second, second + 4, lastEnd, times,
                                 music.variance));
        EXPECT_LT(left(both, first, second), 0.03) << pair[1].at << ": the earlier click";
        EXPECT_LT(left(both, second, lastEnd), 0.03) << pair[1].at << ": the later click";
        ASSERT_TRUE(earlier.Fit(music.model, clicked, first, first + 4, second, times, music.variance));
        EXPECT_GT(left(earlier, first, second), 3.0 * left(both, first, second)) << pair[1].at << ": alone";
    }
}

// Clicks of one decay, 4 samples (halfway between two of the times tried),
// small in plucked music with a little hiss: the errors of each leave doubt
// of its decay, and each fit alone takes a time of the grid. The time their
// fits agree on is found close to 4, and fits that take it leave about half
// as much of the clicks. Bumps of crackle, which no decay fits, agree on
// none.
TEST(SharedDecay, ClicksOfOneDecayAgreeOnItAndAreTakenAwayCloser)
{
    auto music = Plucks(44100, 5000, 1, 5);
    std::mt19937 random(7);
    std::normal_distribution<double> hiss(0.0, 0.015);
    for (float& x : music)
        x += float(hiss(random));
    ArModel model;
    ASSERT_TRUE(model.Estimate(music, 20));
    const double variance = ForwardErrorVariance(model, music);
    const auto times = DecayTimesFrom(0.7056);
    const std::size_t length = 20;
    const auto clicked = [&](std::size_t k, bool decaying) {
        auto samples = music;
        const double amplitude = k % 2 != 0 ? -0.15 : 0.15;
        const std::size_t at = 200 + 300 * k, extent = decaying ? length : 1 + k % 3;
        for (std::size_t i = 0; i < extent; ++i)
            samples[at + i] += float(decaying ? amplitude * std::exp(-double(i) / 4.0) : amplitude);
        return samples;
    };
    const std::size_t clicks = 16;
    // The damage the fits leave over all the clicks, as a share of it.
    const auto left = [&](bool decaying, double shared, SharedDecay* agreed) {
        double error = 0.0, damage = 0.0;
        for (std::size_t k = 0; k < clicks; ++k) {
            const std::size_t at = 200 + 300 * k, to = at + length + 8;
            const auto samples = clicked(k, decaying);
            DecayingClick fit;
            fit.ShareDecay(shared);
            EXPECT_TRUE(fit.Fit(model, samples, at - 2, at + 2, to, times, variance)) << k;
            EXPECT_FALSE(fit.DecayEvidence().certain) << k;
            if (agreed)
                agreed->Add(fit.DecayEvidence());
            auto repaired = samples;
            fit.Remove(repaired);
            for (std::size_t i = at - 2; i < to; ++i) {
                error += std::pow(double(repaired[i]) - music[i], 2);
                damage += std::pow(double(samples[i]) - music[i], 2);
            }
        }
        return error / damage;
    };
    SharedDecay clicksAgree, bumpsAgree;
    clicksAgree.Reset(times);
    bumpsAgree.Reset(times);
    const double alone = left(true, 0.0, &clicksAgree);
    EXPECT_NEAR(clicksAgree.Time(), 4.0, 0.5);
    EXPECT_LT(left(true, clicksAgree.Time(), nullptr), 0.6 * alone) << alone;
    left(false, 0.0, &bumpsAgree);
    EXPECT_EQ(bumpsAgree.Time(), 0.0);
}

// In white errors of size s a click A e^(-k/4) stands out of them by A / s
// at its head and by A / s sqrt(1 / (1 - e^(-1/2))), 1.59 times as far,
// head and tail together; where there is no click, by no more than the
// errors' own outliers.
TEST(DecayingClick, EvidenceAddsAClicksTailToItsHead)
{
    const double size = 0.01;
    std::mt19937 random(7);
    std::normal_distribution<double> normal(0.0, size);
    std::vector<float> samples(4000);
    for (float& x : samples)
        x = float(normal(random));
    const std::size_t at = 2000, length = 32;
    for (std::size_t i = 0; i < length; ++i)
        samples[at + i] += float(6.0 * size * std::exp(-double(i) / 4.0));
    ArModel model;
    ASSERT_TRUE(model.Estimate(samples, 20));
    std::vector<float> forward, backward;
    model.Errors(samples, forward, backward);
    std::vector<double> times;
    for (double tau = 0.7; tau <= 44.1; tau *= 1.2)
        times.push_back(tau);
    const auto evidence = [&](std::size_t start) {
        return DecayingClick::Weigh(model, forward, start, start + length, times, size * size);
    };
    EXPECT_NEAR(evidence(at).standOut, 6.0 * 1.59, 1.2);
    EXPECT_GT(evidence(at).standOut, 1.3 * std::fabs(forward[at]) / size);
    EXPECT_NEAR(evidence(at).amplitude, 6.0 * size, 1.5 * size);
    for (std::size_t start : {500u, 1000u, 3000u, 3500u})
        EXPECT_LT(evidence(start).standOut, 4.5) << start;
    EXPECT_EQ(DecayingClick::Weigh(model, forward, 3990, 4000, times, size * size).standOut, 0.0) << "no room for it";
}

} // namespace

namespace {

std::vector<float> WhiteNoise(std::size_t count, double rms, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> normal(0.0f, float(rms));
    std::vector<float> samples(count);
    for (float& x : samples)
        x = normal(random);
    return samples;
}

// The noise analysis's average form: mean Hamming-windowed magnitude
// (|X| x 2 / sqrt(N / 2)) of 2048-point frames a hop of 1024 apart.
std::vector<float> AverageProfile(const std::vector<float>& mono)
{
    RealFft fft;
    fft.setLength(2048);
    std::vector<float> window(2048), buffer(2050), magnitudes(1025), profile(1025, 0.0f);
    RealFft::fillWindow(1, window.data(), 2048, 1.0);
    std::size_t frames = 0;
    for (std::size_t at = 0; at + 2048 <= mono.size(); at += 1024, ++frames) {
        for (std::size_t n = 0; n < 2048; ++n)
            buffer[n] = mono[at + n] * window[n];
        fft.transform(buffer.data());
        fft.magnitudes(buffer.data(), magnitudes.data(), 1025);
        for (std::size_t k = 0; k < 1025; ++k)
            profile[k] += magnitudes[k];
    }
    for (float& value : profile)
        value /= float(frames);
    return profile;
}

// How much of the output is the tone (its level change in dB) and how
// much noise is left (its level against the noise put in, in dB), over the
// last half of the output.
std::pair<double, double> ToneAndNoise(const std::vector<float>& output, const std::vector<float>& tone,
                                       const std::vector<float>& noise)
{
    const std::size_t from = output.size() / 2;
    double projection = 0.0, toneEnergy = 0.0;
    for (std::size_t i = from; i < output.size(); ++i) {
        projection += double(output[i]) * tone[i];
        toneEnergy += double(tone[i]) * tone[i];
    }
    const double gain = projection / toneEnergy;
    double left = 0.0, put = 0.0;
    for (std::size_t i = from; i < output.size(); ++i) {
        left += std::pow(output[i] - gain * tone[i], 2);
        put += double(noise[i]) * noise[i];
    }
    return {20.0 * std::log10(gain), 10.0 * std::log10(left / put)};
}

// Stereo hiss (independent in each channel) under a tone that comes and
// goes, as music does: the tracker alone, a profile of the noise analysis's
// average form (the channels' mean) and one of its automatic form (the
// channels' sum, 3.2 dB under the noise's mean magnitude, as the Cleaning
// Wizard hands it over) all lower the hiss and keep the tone. The tracker
// alone errs on the side of the music (see
// LeavesLoudDenseMusicAloneWithoutAProfile) and takes less of the hiss.
TEST(NoiseReduction, LowersTheNoiseAndKeepsTheToneWithEitherProfileOrNone)
{
    const int rate = 44100;
    const std::size_t frames = 6 * rate;
    auto tone = Sine(1000.0, rate, frames, 1, 0.1);
    for (std::size_t i = 0; i < frames; ++i)
        if ((i / std::size_t(rate / 2)) % 2 == 1)
            tone[i] = 0.0f;
    const auto left = WhiteNoise(frames, 0.003, 21), right = WhiteNoise(frames, 0.003, 22);
    std::vector<float> noisy(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        noisy[2 * i] = tone[i] + left[i];
        noisy[2 * i + 1] = tone[i] + right[i];
    }
    // Profiles from another stretch of the same hiss.
    const auto otherLeft = WhiteNoise(rate, 0.003, 5), otherRight = WhiteNoise(rate, 0.003, 6);
    std::vector<float> mean(rate), sum(rate);
    for (std::size_t i = 0; i < std::size_t(rate); ++i) {
        mean[i] = 0.5f * (otherLeft[i] + otherRight[i]);
        sum[i] = otherLeft[i] + otherRight[i];
    }
    auto automatic = AverageProfile(sum);
    for (float& value : automatic)
        value *= float(std::pow(10.0, -3.2 / 20.0));
    const struct
    {
        const char* name;
        std::vector<float> profile;
        double mostNoiseDb;
    } cases[] = {{"none", {}, -3.0}, {"average", AverageProfile(mean), -10.0}, {"automatic", automatic, -10.0}};
    for (const auto& c : cases) {
        auto effect = std::make_unique<NoiseReduction>();
        if (!c.profile.empty()) {
            ASSERT_TRUE(effect->SetProfile(c.profile));
        }
        EffectRunner runner(std::move(effect));
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        ASSERT_TRUE(runner.GetEffect().SetParameter(NoiseReduction::Amount, 0.6f));
        const auto output = RunInBlocks(runner, noisy, 16384);
        ASSERT_EQ(output.size(), noisy.size());
        for (int channel = 0; channel < 2; ++channel) {
            std::vector<float> one(frames);
            for (std::size_t i = 0; i < frames; ++i)
                one[i] = output[2 * i + std::size_t(channel)];
            const auto [toneDb, noiseDb] = ToneAndNoise(one, tone, channel == 0 ? left : right);
            EXPECT_NEAR(toneDb, 0.0, 0.5) << c.name << ", channel " << channel;
            EXPECT_LT(noiseDb, c.mostNoiseDb) << c.name << ", channel " << channel;
        }
    }
}

// Noise of a flat spectrum up to `top` Hz and none above, `rms` high: a
// tile of 65536 frames, repeated.
std::vector<float> BandNoise(int rate, std::size_t frames, double top, double rms, unsigned seed)
{
    constexpr std::size_t kTile = 65536;
    RealFft fft;
    fft.setLength(kTile);
    std::vector<float> bins(kTile + 2, 0.0f);
    std::mt19937 random(seed);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    for (std::size_t k = 1; double(k) * rate / kTile < top; ++k) {
        bins[2 * k] = normal(random);
        bins[2 * k + 1] = normal(random);
    }
    fft.inverse(bins.data());
    double power = 0.0;
    for (std::size_t i = 0; i < kTile; ++i)
        power += double(bins[i]) * bins[i];
    const auto scale = float(rms / std::sqrt(power / kTile));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = bins[i % kTile] * scale;
    return samples;
}

// The power of one channel of a stereo stretch between two frequencies,
// over its last 65536 frames.
double BandPower(const std::vector<float>& stereo, std::size_t channel, int rate, double low, double high)
{
    constexpr std::size_t kLength = 65536;
    RealFft fft;
    fft.setLength(kLength);
    std::vector<float> window(kLength), buffer(kLength + 2);
    RealFft::fillWindow(1, window.data(), kLength, 1.0);
    const std::size_t first = stereo.size() / 2 - kLength;
    for (std::size_t n = 0; n < kLength; ++n)
        buffer[n] = stereo[(first + n) * 2 + channel] * window[n];
    fft.transform(buffer.data());
    double sum = 0.0;
    for (std::size_t k = std::size_t(low * kLength / rate); k <= std::size_t(high * kLength / rate); ++k)
        sum += double(buffer[2 * k]) * buffer[2 * k] + double(buffer[2 * k + 1]) * buffer[2 * k + 1];
    return sum;
}

// Music that both channels share (silent for the first second) under hiss
// of 0.003 RMS, independent in each channel, through Noise Reduction with a
// profile of the first second (the noise analysis's average form of the
// channels' mean) at the amount given.
struct HissUnderMusic
{
    std::vector<float> music, hiss, noisy, output;
};

HissUnderMusic ReduceHissUnderCentredMusic(std::vector<float> mono, float amount)
{
    const int rate = 44100;
    const std::size_t frames = mono.size();
    std::fill(mono.begin(), mono.begin() + rate, 0.0f);
    const auto left = WhiteNoise(frames, 0.003, 41), right = WhiteNoise(frames, 0.003, 42);
    HissUnderMusic result;
    result.music.resize(2 * frames);
    result.hiss.resize(2 * frames);
    std::vector<float> leadIn(rate);
    for (std::size_t i = 0; i < frames; ++i) {
        result.music[2 * i] = result.music[2 * i + 1] = mono[i];
        result.hiss[2 * i] = left[i];
        result.hiss[2 * i + 1] = right[i];
        if (i < std::size_t(rate))
            leadIn[i] = 0.5f * (left[i] + right[i]);
    }
    result.noisy = result.music;
    std::transform(result.noisy.begin(), result.noisy.end(), result.hiss.begin(), result.noisy.begin(),
                   std::plus<float>());
    auto effect = std::make_unique<NoiseReduction>();
    EXPECT_TRUE(effect->SetProfile(AverageProfile(leadIn)));
    EffectRunner runner(std::move(effect));
    EXPECT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    EXPECT_TRUE(runner.GetEffect().SetParameter(NoiseReduction::Amount, amount));
    result.output = RunInBlocks(runner, result.noisy, 16384);
    EXPECT_EQ(result.output.size(), result.noisy.size());
    return result;
}

// Loud music over most of the spectrum from the second second on hides the
// hiss in most bins: the profile's level still holds, and the hiss above
// the music goes down by nearly what the amount promises (18 dB at 50 %)
// while the music keeps its level.
TEST(NoiseReduction, TakesTheHissAtTheProfilesLevelUnderDenseMusic)
{
    const int rate = 44100;
    const auto reduced = ReduceHissUnderCentredMusic(BandNoise(rate, 8 * std::size_t(rate), 12000.0, 0.1, 43), 0.5f);
    for (std::size_t channel = 0; channel < 2; ++channel) {
        const double left = BandPower(reduced.output, channel, rate, 15000.0, 20000.0),
                     put = BandPower(reduced.hiss, channel, rate, 15000.0, 20000.0);
        EXPECT_LT(10.0 * std::log10(left / put), -12.0) << "channel " << channel;
        const double music = BandPower(reduced.music, channel, rate, 100.0, 11000.0),
                     kept = BandPower(reduced.output, channel, rate, 100.0, 11000.0);
        EXPECT_NEAR(10.0 * std::log10(kept / music), 0.0, 0.1) << "channel " << channel;
    }
}

// Music 6 dB above the hiss in every bin, the same in both channels: one
// channel's Wiener filter, even knowing the music's power exactly, gains
// 1 dB on it (the error left is 4/5 of the hiss). Adding the channels
// where they agree gains twice that and more.
TEST(NoiseReduction, GainsMoreThanOneChannelCouldWhereTheChannelsShareTheMusic)
{
    const int rate = 44100;
    const auto reduced = ReduceHissUnderCentredMusic(WhiteNoise(6 * std::size_t(rate), 0.006, 44), 1.0f);
    // From the third second on, where the filter has settled on the music.
    const std::size_t from = 4 * std::size_t(rate);
    const std::vector<float> music(reduced.music.begin() + std::ptrdiff_t(from), reduced.music.end()),
        noisy(reduced.noisy.begin() + std::ptrdiff_t(from), reduced.noisy.end()),
        output(reduced.output.begin() + std::ptrdiff_t(from), reduced.output.end());
    EXPECT_GT(SnrDb(music, output) - SnrDb(music, noisy), 2.0);
}

// A channel without a partner (mono, the third of three) goes through the
// same filter with its own powers alone: its hiss goes down as a pair's
// does and its tone stays.
TEST(NoiseReduction, LowersTheHissOfAChannelAloneWithAProfile)
{
    const int rate = 44100;
    const std::size_t frames = 6 * rate;
    const auto tone = Sine(1000.0, rate, frames, 1, 0.1);
    for (int channels : {1, 3}) {
        std::vector<std::vector<float>> hiss;
        std::vector<float> noisy(frames * std::size_t(channels)), leadIn(rate, 0.0f);
        for (int c = 0; c < channels; ++c) {
            hiss.push_back(WhiteNoise(frames, 0.003, 50 + unsigned(c)));
            for (std::size_t i = 0; i < frames; ++i)
                noisy[i * std::size_t(channels) + std::size_t(c)] = tone[i] + hiss.back()[i];
            // The profile from another stretch of the same hiss.
            const auto other = WhiteNoise(rate, 0.003, 60 + unsigned(c));
            for (std::size_t i = 0; i < std::size_t(rate); ++i)
                leadIn[i] += other[i] / float(channels);
        }
        auto effect = std::make_unique<NoiseReduction>();
        ASSERT_TRUE(effect->SetProfile(AverageProfile(leadIn)));
        EffectRunner runner(std::move(effect));
        ASSERT_EQ(runner.Init(rate, channels), RunStatus::Ok);
        ASSERT_TRUE(runner.GetEffect().SetParameter(NoiseReduction::Amount, 0.6f));
        const auto output = RunInBlocks(runner, noisy, 16384);
        ASSERT_EQ(output.size(), noisy.size());
        for (int c = 0; c < channels; ++c) {
            std::vector<float> one(frames);
            for (std::size_t i = 0; i < frames; ++i)
                one[i] = output[i * std::size_t(channels) + std::size_t(c)];
            const auto [toneDb, noiseDb] = ToneAndNoise(one, tone, hiss[std::size_t(c)]);
            EXPECT_NEAR(toneDb, 0.0, 0.5) << channels << " channels, channel " << c;
            EXPECT_LT(noiseDb, -10.0) << channels << " channels, channel " << c;
        }
    }
}

TEST(NoiseReduction, AmountZeroChangesNothingAndBadProfilesAreRefused)
{
    const int rate = 44100;
    const auto input = WhiteNoise(3 * 8192, 0.1, 3);
    EffectRunner runner(std::make_unique<NoiseReduction>());
    ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
    ASSERT_TRUE(runner.GetEffect().SetParameter(NoiseReduction::Amount, 0.0f));
    const auto output = RunInBlocks(runner, input, 1000);
    ASSERT_EQ(output.size(), input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR(output[i], input[i], 1e-5) << i;

    auto& effect = static_cast<NoiseReduction&>(runner.GetEffect());
    EXPECT_FALSE(effect.SetProfile(std::vector<float>(1024, 0.1f)));
    std::vector<float> poisoned(1025, 0.1f);
    poisoned[7] = std::nanf("");
    EXPECT_FALSE(effect.SetProfile(poisoned));
    poisoned[7] = -1.0f;
    EXPECT_FALSE(effect.SetProfile(poisoned));
    EXPECT_FALSE(effect.HasProfile());
}

// The tracker on frames of noise's powers (exponential, of a known mean)
// at 44.1 kHz's hop: it settles just under the mean, follows the noise up
// and down, keeps its estimate through digital silence, and never takes a
// tone held for seconds (from the start or from later) for noise.
TEST(NoiseTracker, FollowsTheNoiseAndNotAHeldTone)
{
    constexpr std::size_t kBins = 513, kTone = 100;
    const double hop = 1024.0 / 44100.0;
    NoiseTracker tracker;
    tracker.Configure(kBins, hop);
    std::mt19937 random(5);
    std::exponential_distribution<float> exponential(1.0f);
    std::vector<float> power(kBins);
    const auto run = [&](double seconds, float mean, float tone) {
        for (int frame = 0; frame < int(seconds / hop); ++frame) {
            for (float& p : power)
                p = mean * exponential(random);
            power[kTone] += tone;
            tracker.Update(power.data());
        }
    };
    // The estimate's level in dB over the bins without the tone.
    const auto level = [&] {
        double sum = 0.0;
        for (std::size_t k = 0; k < kBins; ++k)
            sum += k == kTone ? 0.0 : tracker.Noise()[k];
        return 10.0 * std::log10(sum / double(kBins - 1));
    };
    const auto toneBin = [&] { return 10.0 * std::log10(tracker.Noise()[kTone]); };

    run(6.0, 1.0f, 100.0f);   // a tone 20 dB up from the first frame on
    EXPECT_NEAR(level(), -1.5, 1.0);
    EXPECT_LT(toneBin(), 20.0 - 12.0);
    run(3.0, 1.0f, 0.0f);
    run(6.0, 1.0f, 100.0f);   // and from later
    EXPECT_LT(toneBin(), 1.0);
    run(10.0, 10.0f, 0.0f);
    EXPECT_NEAR(level(), 10.0 - 1.5, 1.0);
    run(6.0, 0.1f, 0.0f);
    EXPECT_NEAR(level(), -10.0 - 1.5, 1.0);
    run(2.0, 0.0f, 0.0f);
    EXPECT_NEAR(level(), -10.0 - 1.5, 1.0);
}

// Noise Reduction without a profile at every usual rate: a note held for
// five seconds under hiss keeps its level while the hiss goes down (by less
// than a profile would take: see LeavesLoudDenseMusicAloneWithoutAProfile).
TEST(NoiseReduction, KeepsAHeldNoteAndLowersTheHissAtEveryRate)
{
    for (int rate : {22050, 44100, 48000, 96000, 192000}) {
        const std::size_t frames = 6 * std::size_t(rate);
        auto tone = Sine(440.0, rate, frames, 1, 0.1);
        std::fill(tone.begin(), tone.begin() + rate, 0.0f);
        const auto noise = WhiteNoise(frames, 0.003, 7);
        std::vector<float> noisy(frames);
        std::transform(tone.begin(), tone.end(), noise.begin(), noisy.begin(), std::plus<float>());
        EffectRunner runner(std::make_unique<NoiseReduction>());
        ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
        const auto output = RunInBlocks(runner, noisy, 16384);
        ASSERT_EQ(output.size(), noisy.size());
        const auto [toneDb, noiseDb] = ToneAndNoise(output, tone, noise);
        EXPECT_NEAR(toneDb, 0.0, 0.1) << rate;
        EXPECT_LT(noiseDb, -2.5) << rate;
    }
}

// Each restoration effect at its shipped settings (Noise Reduction without
// a profile) changes clean music by at most 0.1 dB of SNR (2.3 % of its
// energy) at every usual rate, in 16 and 24 bits. The music holds a low
// hum, whose round peaks a declipper must not take for flattened ones.
TEST(RestorationEffects, LeaveCleanMusicAloneAtEveryRateAndDepth)
{
    const std::vector<std::function<std::unique_ptr<Effect>()>> makers = {
        [] { return std::make_unique<ClickFilter>(); },
        [] { return std::make_unique<NoiseReduction>(); },
        [] { return std::make_unique<Declipper>(); },
    };
    const double leastSnr = -10.0 * std::log10(1.0 - std::pow(10.0, -0.01));
    for (int rate : {22050, 44100, 48000, 96000, 192000}) {
        auto music = Plucks(rate, 3 * std::size_t(rate), 2, 23);
        const auto hum = Sine(50.0, rate, 3 * std::size_t(rate), 2, 0.05);
        std::transform(music.begin(), music.end(), hum.begin(), music.begin(), std::plus<float>());
        for (int bits : {16, 24}) {
            const double step = std::ldexp(1.0, 1 - bits);
            std::vector<float> clean(music.size());
            std::transform(music.begin(), music.end(), clean.begin(),
                           [&](float x) { return float(std::round(x / step) * step); });
            for (const auto& make : makers) {
                EffectRunner runner(make());
                ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
                const double snr = SnrDb(clean, RunInBlocks(runner, clean, 16384));
                EXPECT_GT(snr, leastSnr) << runner.GetEffect().StateKey() << " at " << rate << " Hz, " << bits << " bits";
            }
        }
    }
}

// Rock as it is recorded loud: power chords of a sawtooth driven hard into
// saturation, which fills the spectrum between the harmonics, a new chord
// every half second, and a hi-hat eight times a second; stereo, peaking
// near full scale.
std::vector<float> DistortedBand(int rate, std::size_t frames, unsigned seed)
{
    std::vector<float> samples(frames * 2);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> root(82.0, 165.0);
    std::normal_distribution<double> noise(0.0, 1.0);
    const std::size_t bar = std::size_t(rate / 2), tick = std::size_t(rate / 8);
    double f0 = root(random), phase[3] = {};
    for (std::size_t i = 0; i < frames; ++i) {
        if (i % bar == 0)
            f0 = root(random);
        double guitar = 0.0;
        for (int n = 0; n < 3; ++n) {
            phase[n] = std::fmod(phase[n] + f0 * std::array{1.0, 1.5, 2.0}[std::size_t(n)] / rate, 1.0);
            guitar += 2.0 * phase[n] - 1.0;
        }
        const double t = double(i % tick) / rate;
        const double hat = noise(random) * std::exp(-t / 0.04);
        for (std::size_t c = 0; c < 2; ++c)
            samples[i * 2 + c] = float(0.6 * std::tanh(4.0 * guitar) * (c ? 0.9 : 1.0) + 0.15 * hat);
    }
    return samples;
}

// Loud, dense music for many seconds, from its first sample on and without
// a note of hiss: Noise Reduction without a profile has nothing to tell it
// where the noise lies, and the music's quietest moments must not be taken
// for it.
TEST(NoiseReduction, LeavesLoudDenseMusicAloneWithoutAProfile)
{
    const double leastSnr = -10.0 * std::log10(1.0 - std::pow(10.0, -0.01));
    for (int rate : {44100, 96000}) {
        const auto music = DistortedBand(rate, 20 * std::size_t(rate), 31);
        EffectRunner runner(std::make_unique<NoiseReduction>());
        ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
        EXPECT_GT(SnrDb(music, RunInBlocks(runner, music, 16384)), leastSnr) << rate;
    }
}

// The click filter's segments and the effects' channels (Noise
// Reduction's pairs of channels with a profile) run side by side: the sound
// is the same to the bit whatever the number of threads and the size of
// the blocks. The material has hiss throughout,
// clicks whose repairs change the windows of the segments after them,
// decaying clicks whose decay time the segments share, small ones that only
// that decay shows, and
// a second of crackle dense enough that the segments run one after another
// for a while.
TEST(RestorationEffects, SoundTheSameOnAnyNumberOfThreadsAndBlockSize)
{
    const int rate = 44100;
    auto damaged = WithDecayingClicks(WithClicks(Plucks(rate, 4 * std::size_t(rate), 2, 8), rate, 2, 1, 20, 4.0, 0.3),
                                      rate, 9);
    for (std::size_t at = std::size_t(rate) / 2; at < 4 * std::size_t(rate); at += std::size_t(rate) / 3)
        AddDecayingClick(damaged, at, 20, 0.03);
    const auto crackle = WithClicks(std::vector<float>(2 * std::size_t(rate), 0.0f), rate, 2, 1, 3, 300.0, 0.05, 12);
    std::transform(crackle.begin(), crackle.end(), damaged.begin() + 2 * rate, damaged.begin() + 2 * rate,
                   std::plus<float>());
    const auto hiss = WhiteNoise(damaged.size(), 0.003, 13);
    std::transform(hiss.begin(), hiss.end(), damaged.begin(), damaged.begin(), std::plus<float>());

    const std::vector<std::function<std::unique_ptr<Effect>(std::size_t)>> makers = {
        [](std::size_t threads) {
            auto effect = std::make_unique<ClickFilter>();
            effect->SetParameter(ClickFilter::Declick, 0.5f);
            effect->SetParameter(ClickFilter::Decrackle, 0.5f);
            effect->SetThreadCount(threads);
            return std::unique_ptr<Effect>(std::move(effect));
        },
        [](std::size_t threads) {
            auto effect = std::make_unique<NoiseReduction>();
            effect->SetParameter(NoiseReduction::Amount, 0.7f);
            effect->SetThreadCount(threads);
            return std::unique_ptr<Effect>(std::move(effect));
        },
        [](std::size_t threads) {
            auto effect = std::make_unique<NoiseReduction>();
            effect->SetParameter(NoiseReduction::Amount, 0.7f);
            effect->SetProfile(AverageProfile(WhiteNoise(44100, 0.003, 14)));
            effect->SetThreadCount(threads);
            return std::unique_ptr<Effect>(std::move(effect));
        },
    };
    for (const auto& make : makers) {
        EffectRunner reference(make(1));
        ASSERT_EQ(reference.Init(rate, 2), RunStatus::Ok);
        const auto expected = RunInBlocks(reference, damaged, 4096);
        ASSERT_NE(expected, damaged);
        for (const auto& [threads, block] :
             {std::pair<std::size_t, std::size_t>{8, 1}, {8, 333}, {3, 4096}, {8, 4096}, {5, 65536}}) {
            EffectRunner runner(make(threads));
            ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
            EXPECT_EQ(RunInBlocks(runner, damaged, block), expected)
                << reference.GetEffect().StateKey() << ": " << threads << " threads, blocks of " << block;
        }
    }
}

} // namespace

namespace {

std::vector<float> Clipped(std::vector<float> samples, double share)
{
    float peak = 0.0f;
    for (float x : samples)
        peak = std::max(peak, std::fabs(x));
    const auto level = float(peak * share);
    for (float& x : samples)
        x = std::clamp(x, -level, level);
    return samples;
}

// Plucks that start with a burst of noise, as a plucked string or a hammer
// does, over the tone that follows.
std::vector<float> StruckPlucks(int rate, std::size_t frames, unsigned seed)
{
    auto samples = Plucks(rate, frames, 1, seed);
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    for (std::size_t onset = 0; onset < frames; onset += std::size_t(rate / 5)) {
        double smooth = 0.0;
        for (std::size_t i = onset; i < std::min(frames, onset + std::size_t(rate / 50)); ++i) {
            smooth = 0.6 * smooth + 0.4 * normal(random);
            samples[i] += float(0.25 * smooth * std::exp(-double(i - onset) / (0.004 * rate)));
        }
    }
    return samples;
}

// Clipped at 30 % and 50 % of the peak: the rebuilt signal comes closer to
// the original, and no sample stays below the level it was clipped at. The
// noisy attacks need more than the sparsest spectrum, which leaves them on
// the clip level.
TEST(Declipper, RebuildsClippedPeaksBeyondTheClipLevel)
{
    const int rate = 44100;
    const struct
    {
        const char* name;
        std::vector<float> clean;
        int channels;
        double share, gain;
    } cases[] = {
        {"plucks", Plucks(rate, 3 * rate, 2, 13), 2, 0.3, 3.0},
        {"plucks", Plucks(rate, 3 * rate, 2, 13), 2, 0.5, 3.0},
        {"struck plucks", StruckPlucks(rate, std::size_t(rate), 5), 1, 0.3, 3.5},
    };
    for (const auto& test : cases) {
        const auto clipped = Clipped(test.clean, test.share);
        EffectRunner runner(std::make_unique<Declipper>());
        ASSERT_EQ(runner.Init(rate, test.channels), RunStatus::Ok);
        const auto rebuilt = RunInBlocks(runner, clipped, 16384);
        ASSERT_EQ(rebuilt.size(), test.clean.size());
        const double before = SnrDb(test.clean, clipped), after = SnrDb(test.clean, rebuilt);
        EXPECT_GT(after - before, test.gain) << test.name << " at " << test.share << ": " << before << " -> " << after;
        for (std::size_t i = 0; i < clipped.size(); ++i) {
            if (clipped[i] != test.clean[i]) {
                ASSERT_GE(std::fabs(rebuilt[i]), std::fabs(clipped[i]) - 1e-6f) << test.name << " " << i;
            }
        }
    }
}

// Dense recordings are noise-like over a frame: clipped at 30 % of their
// peak, no spectrum as sparse as a tone's fits what is left, and the more
// partials the search lets in, the further the rebuilt peaks stray while
// the known samples still fit. Here low-passed noise, its second channel
// smoother still. Its expected values spread wider than the peaks of such
// music reach: no rebuilt run rises beyond two and a half times the clip
// level.
TEST(Declipper, RebuildsNoiseLikeMusicClippedDeeply)
{
    const int rate = 44100;
    std::vector<float> clean(4 * std::size_t(rate));
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0.0, 0.1);
    double left = 0.0, right = 0.0;
    for (std::size_t i = 0; i < clean.size(); i += 2) {
        left = 0.9 * left + noise(random);
        right = 0.7 * right + 0.3 * left;
        clean[i] = float(left);
        clean[i + 1] = float(right);
    }
    const auto clipped = Clipped(clean, 0.3);
    EffectRunner runner(std::make_unique<Declipper>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    const auto rebuilt = RunInBlocks(runner, clipped, 8192);
    ASSERT_EQ(rebuilt.size(), clean.size());
    const double before = SnrDb(clean, clipped), after = SnrDb(clean, rebuilt);
    EXPECT_GT(after - before, 4.5) << before << " -> " << after;
    const float level = *std::max_element(clipped.begin(), clipped.end());
    const float highest = std::fabs(*std::max_element(rebuilt.begin(), rebuilt.end(), [](float a, float b) {
        return std::fabs(a) < std::fabs(b);
    }));
    EXPECT_LE(highest, 2.5001f * level);
    EXPECT_GT(highest, 2.0f * level);
}

// A tone of three partials gliding up four octaves, clipped at 30 % of its
// peak: the runs come back round, none of them flat on top (clipped anew at
// some height of the declipper's own), and the glide close to the original.
TEST(Declipper, RebuildsAClippedGlideRoundAndWithoutNewClipping)
{
    const int rate = 44100;
    const auto stereo = Glide(rate, 3 * std::size_t(rate));
    std::vector<float> clean(stereo.size() / 2);
    for (std::size_t i = 0; i < clean.size(); ++i)
        clean[i] = stereo[2 * i];
    const auto clipped = Clipped(clean, 0.3);
    EffectRunner runner(std::make_unique<Declipper>());
    ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
    const auto rebuilt = RunInBlocks(runner, clipped, 4096);
    ASSERT_EQ(rebuilt.size(), clean.size());
    const double before = SnrDb(clean, clipped), after = SnrDb(clean, rebuilt);
    EXPECT_GT(after - before, 10.0) << before << " -> " << after;
    const float level = *std::max_element(clipped.begin(), clipped.end());
    for (std::size_t i = 2; i < rebuilt.size(); ++i) {
        const bool flat = rebuilt[i] == rebuilt[i - 1] && rebuilt[i] == rebuilt[i - 2];
        ASSERT_FALSE(flat && std::fabs(rebuilt[i]) > 1.01f * level) << "flat at " << rebuilt[i] << ", sample " << i;
    }
}

// A steady tone of three partials clipped at half its peak comes back
// close to the original, not merely a little rounder.
// At every usual rate (88200 samples of each).
TEST(Declipper, RebuildsAClippedToneClosely)
{
    for (int rate : {44100, 96000, 192000}) {
        std::vector<float> clean(2 * 44100);
        for (std::size_t i = 0; i < clean.size(); ++i) {
            const double t = 2.0 * std::numbers::pi * 330.0 * double(i) / rate;
            clean[i] = float(0.5 * std::sin(t) + 0.25 * std::sin(2.0 * t + 1.0) + 0.12 * std::sin(3.0 * t + 2.0));
        }
        const auto clipped = Clipped(clean, 0.5);
        EffectRunner runner(std::make_unique<Declipper>());
        ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
        const auto rebuilt = RunInBlocks(runner, clipped, 4096);
        ASSERT_EQ(rebuilt.size(), clean.size());
        const double before = SnrDb(clean, clipped), after = SnrDb(clean, rebuilt);
        EXPECT_GT(after - before, 20.0) << rate << " Hz: " << before << " -> " << after;
    }
}

// Clipped at 30 % of its peak, a steady tone keeps only the samples near
// its zero crossings: the peaks come back round and close to their height,
// not bent by partials that the tone does not have.
TEST(Declipper, RebuildsADeeplyClippedSteadyTone)
{
    const int rate = 44100;
    const auto clean = Sine(440.0, rate, std::size_t(rate), 1, 0.9);
    const auto clipped = Clipped(clean, 0.3);
    EffectRunner runner(std::make_unique<Declipper>());
    ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
    const auto rebuilt = RunInBlocks(runner, clipped, 4096);
    ASSERT_EQ(rebuilt.size(), clean.size());
    const double before = SnrDb(clean, clipped), after = SnrDb(clean, rebuilt);
    EXPECT_GT(after - before, 12.5) << before << " -> " << after;
}

// The round peaks of low tones come close to flat over a few samples;
// they are not clipping, and not a sample changes.
// A low tone's round peak holds still for a few samples, longer the higher
// the rate: not for as long as clipping does at any rate. In 16 bits a
// peak below about 55 Hz (at 44.1 kHz) repeats its value as clipping does.
TEST(Declipper, LeavesTheRoundPeaksOfLowTonesExactlyAlone)
{
    for (int rate : {44100, 96000, 192000}) {
        for (int bits : {16, 24}) {
            for (double frequency : {40.0, 80.0, 110.0, 220.0}) {
                if (bits == 16 && frequency < 55.0)
                    continue;
                const double step = std::ldexp(1.0, 1 - bits);
                auto tone = Sine(frequency, rate, std::size_t(rate), 1, 0.9);
                for (float& x : tone)
                    x = float(std::round(x / step) * step);
                EffectRunner runner(std::make_unique<Declipper>());
                ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
                EXPECT_EQ(RunInBlocks(runner, tone, 4096), tone) << rate << " Hz, " << bits << " bits, " << frequency;
            }
        }
    }
}

// Clipped plucks beside rock flattened before its clipping, three
// channels: the rock's two channels decide together which of their
// stretches stay as they are, and the plucks' are rebuilt.
std::vector<float> PlucksBesideFlattenedRock(int rate, std::size_t frames)
{
    const auto plucks = Clipped(Plucks(rate, frames, 1, 7), 0.3);
    const auto rock = Clipped(DistortedBand(rate, frames, 31), 0.5);
    std::vector<float> samples(3 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[3 * i] = plucks[i];
        samples[3 * i + 1] = rock[2 * i];
        samples[3 * i + 2] = rock[2 * i + 1];
    }
    return samples;
}

// The frames of a clipped stretch are rebuilt on threads side by side, and
// so are the channels: the sound is the same to the bit whatever their
// number and the block size.
TEST(Declipper, SoundsTheSameOnAnyNumberOfThreads)
{
    const int rate = 44100;
    const std::size_t frames = std::size_t(rate) / 2;
    const std::pair<int, std::vector<float>> cases[] = {
        {1, Clipped(StruckPlucks(rate, frames, 7), 0.3)},
        {3, PlucksBesideFlattenedRock(rate, frames)},
    };
    for (const auto& [channels, clipped] : cases) {
        std::vector<float> first;
        for (const auto& [threads, block] : {std::pair<std::size_t, std::size_t>{1, 16384}, {3, 777}, {8, 1}}) {
            auto declipper = std::make_unique<Declipper>();
            declipper->SetThreadCount(threads);
            EffectRunner runner(std::move(declipper));
            ASSERT_EQ(runner.Init(rate, channels), RunStatus::Ok);
            const auto rebuilt = RunInBlocks(runner, clipped, block);
            if (first.empty()) {
                ASSERT_NE(rebuilt, clipped);
                first = rebuilt;
            }
            EXPECT_EQ(rebuilt, first) << channels << " channels, " << threads << " threads, blocks of " << block;
        }
    }
}

// The transform of a padded frame (the declipper's) and of an unpadded one
// (noise reduction's) gives the bins of the ordinary one, and its inverse
// the frame back (scaled by the transform's length), on the smallest frame
// and on one of each radix at the end.
TEST(PaddedRealFft, MatchesTheOrdinaryTransformBothWays)
{
    std::mt19937 random(3);
    std::normal_distribution<float> noise;
    const struct
    {
        bool padded;
        std::size_t frame;
    } cases[] = {{true, 16}, {true, 2048}, {true, 4096}, {false, 32}, {false, 2048}, {false, 4096}};
    for (const auto [padded, frame] : cases) {
        const std::size_t length = padded ? 2 * frame : frame, half = length / 2, read = frame / 2;
        std::vector<float> even(half, 0.0f), odd(half, 0.0f), reference(length + 2, 0.0f);
        for (std::size_t j = 0; j < read; ++j) {
            even[j] = reference[2 * j] = noise(random);
            odd[j] = reference[2 * j + 1] = noise(random);
        }
        RealFft fft;
        ASSERT_TRUE(fft.setLength(length));
        fft.transform(reference.data());
        PaddedRealFft transform;
        if (padded)
            transform.Configure(frame);
        else
            transform.ConfigureUnpadded(frame);
        ASSERT_EQ(transform.Bins(), half + 1);
        std::vector<float> re(half + 1), im(half + 1);
        transform.Forward(even.data(), odd.data(), re.data(), im.data());
        const float tolerance = 2e-6f * float(length);
        for (std::size_t k = 0; k <= half; ++k) {
            ASSERT_NEAR(re[k], reference[2 * k], tolerance) << padded << " " << frame << " bin " << k;
            ASSERT_NEAR(im[k], reference[2 * k + 1], tolerance) << padded << " " << frame << " bin " << k;
        }
        std::vector<float> evenBack(half), oddBack(half);
        transform.Inverse(re.data(), im.data(), evenBack.data(), oddBack.data());
        for (std::size_t j = 0; j < read; ++j) {
            ASSERT_NEAR(evenBack[j] / float(length), even[j], 1e-5f) << padded << " " << frame << " sample " << 2 * j;
            ASSERT_NEAR(oddBack[j] / float(length), odd[j], 1e-5f) << padded << " " << frame << " sample " << 2 * j + 1;
        }
    }
}

// Quiet plucks with a loud passage clipped in the middle: only the samples
// at the clip level change (and those just under it, which worn clipping
// leaves there); every other sample, before, after and between the clipped
// runs, comes out the same to the bit.
TEST(Declipper, ChangesOnlyTheClippedSamples)
{
    const int rate = 44100;
    auto music = Plucks(rate, 3 * std::size_t(rate), 2, 23);
    const float peak = std::fabs(*std::max_element(music.begin(), music.end(), [](float a, float b) {
        return std::fabs(a) < std::fabs(b);
    }));
    const std::size_t from = 2 * std::size_t(rate * 6 / 5), to = 2 * std::size_t(rate * 3 / 2);
    for (std::size_t i = 0; i < music.size(); ++i)
        music[i] = std::clamp(music[i] * (i >= from && i < to ? 1.5f : 0.5f) / peak, -0.9f, 0.9f);
    EffectRunner runner(std::make_unique<Declipper>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    const auto rebuilt = RunInBlocks(runner, music, 4096);
    ASSERT_EQ(rebuilt.size(), music.size());
    std::size_t clipped = 0;
    for (std::size_t i = 0; i < music.size(); ++i) {
        if (std::fabs(music[i]) < 0.85f) {
            ASSERT_EQ(rebuilt[i], music[i]) << "sample " << i;
        } else if (std::fabs(music[i]) == 0.9f) {
            ++clipped;
            ASSERT_GE(std::fabs(rebuilt[i]), 0.9f) << "sample " << i;
        }
    }
    EXPECT_GT(clipped, 100u);
    EXPECT_NE(rebuilt, music);
}

// The SNR at the gain that best matches the processed signal to the clean
// one: clipping leaves a recording quieter, and its listener sets the
// level again.
double LevelMatchedSnrDb(const std::vector<float>& clean, const std::vector<float>& processed)
{
    double cross = 0.0, power = 0.0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        cross += double(clean[i]) * processed[i];
        power += double(processed[i]) * processed[i];
    }
    const double gain = power > 0.0 ? cross / power : 0.0;
    std::vector<float> matched(processed.size());
    std::transform(processed.begin(), processed.end(), matched.begin(), [&](float x) { return float(gain * x); });
    return SnrDb(clean, matched);
}

// Loud rock whose chords were driven flat before it was clipped: the
// clipping only lowered tops that were already flat, and no sparse
// spectrum fits what is left. Rebuilt round, the tops would lie further
// from the music than the clipped ones; the declipper never leaves it
// worse than the clipping did, at either rate (44100 frames of each).
// Clipped at half its peak, the quieter channel's flat tops sit right at
// the clip level, so that under half of its stretches is clipped.
TEST(Declipper, NeverLeavesMusicFlattenedBeforeTheClippingWorse)
{
    for (int rate : {44100, 96000})
        for (double share : {0.3, 0.5}) {
            const auto clean = DistortedBand(rate, 44100, 31);
            const auto clipped = Clipped(clean, share);
            EffectRunner runner(std::make_unique<Declipper>());
            ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
            const auto rebuilt = RunInBlocks(runner, clipped, 16384);
            ASSERT_EQ(rebuilt.size(), clean.size());
            EXPECT_GE(LevelMatchedSnrDb(clean, rebuilt), LevelMatchedSnrDb(clean, clipped) - 0.01)
                << rate << " Hz, clipped at " << share;
        }
}

// Flattened music lasts: once it is found, its later stretches stay as
// clipped also where the clipped share wavers about a half (this seed
// clipped at half its peak), which rebuilt round came out 0.9 dB worse.
TEST(Declipper, LeavesFlattenedMusicAsClippedThroughout)
{
    const int rate = 44100;
    const auto clipped = Clipped(DistortedBand(rate, 44100, 33), 0.5);
    EffectRunner runner(std::make_unique<Declipper>());
    ASSERT_EQ(runner.Init(rate, 2), RunStatus::Ok);
    const auto rebuilt = RunInBlocks(runner, clipped, 16384);
    ASSERT_EQ(rebuilt.size(), clipped.size());
    // The first twentieth of a second follows nothing flattened.
    const std::size_t from = 2 * 2048;
    EXPECT_TRUE(std::equal(rebuilt.begin() + from, rebuilt.end(), clipped.begin() + from));
}

// Where one channel's stretch is flattened music, a channel beside it
// whose clipped peaks a sparse spectrum fits is still rebuilt, to the bit
// as on its own, and the music's channels come out no worse than clipped.
TEST(Declipper, RebuildsAChannelBesideFlattenedMusicAsOnItsOwn)
{
    const int rate = 44100;
    const std::size_t frames = std::size_t(rate);
    const auto clipped = PlucksBesideFlattenedRock(rate, frames);
    EffectRunner together(std::make_unique<Declipper>()), alone(std::make_unique<Declipper>());
    ASSERT_EQ(together.Init(rate, 3), RunStatus::Ok);
    ASSERT_EQ(alone.Init(rate, 1), RunStatus::Ok);
    const auto rebuilt = RunInBlocks(together, clipped, 16384);
    const auto channel = [&](const std::vector<float>& samples, std::size_t c) {
        std::vector<float> row(frames);
        for (std::size_t i = 0; i < frames; ++i)
            row[i] = samples[3 * i + c];
        return row;
    };
    const auto plucks = channel(clipped, 0);
    const auto plucksAlone = RunInBlocks(alone, plucks, 16384);
    ASSERT_NE(plucksAlone, plucks);
    // Where the audio stops dead in a clipped peak, the plucks' last
    // peaks fit no sparse spectrum either and stay with the rock's.
    const auto head = [&](const std::vector<float>& row) { return std::vector(row.begin(), row.end() - 2048); };
    EXPECT_EQ(head(channel(rebuilt, 0)), head(plucksAlone));
    const auto rock = DistortedBand(rate, frames, 31);
    for (std::size_t c : {1, 2}) {
        std::vector<float> clean(frames);
        for (std::size_t i = 0; i < frames; ++i)
            clean[i] = rock[2 * i + c - 1];
        EXPECT_GE(LevelMatchedSnrDb(clean, channel(rebuilt, c)), LevelMatchedSnrDb(clean, channel(clipped, c)) - 0.01)
            << "channel " << c;
    }
}

// White noise clipped at 40 % of its peak, where most runs are a sample or
// two long: the best guess of a clipped sample is the mean of its
// distribution beyond the clip level, which is narrow where its neighbours
// are known. Rebuilt wider, the runs come out further from the noise than
// the clipping left them.
TEST(Declipper, NeverLeavesClippedNoiseWorse)
{
    for (unsigned seed : {3u, 4u}) {
        std::vector<float> clean(44100);
        std::mt19937 random(seed);
        std::normal_distribution<float> normal(0.0f, 0.1f);
        for (float& x : clean)
            x = normal(random);
        const auto clipped = Clipped(clean, 0.4);
        EffectRunner runner(std::make_unique<Declipper>());
        ASSERT_EQ(runner.Init(44100, 1), RunStatus::Ok);
        const auto rebuilt = RunInBlocks(runner, clipped, 8192);
        ASSERT_EQ(rebuilt.size(), clean.size());
        ASSERT_NE(rebuilt, clipped) << seed;
        EXPECT_GT(LevelMatchedSnrDb(clean, rebuilt), LevelMatchedSnrDb(clean, clipped)) << "seed " << seed;
    }
}

TEST(Declipper, LeavesUnclippedAudioAlone)
{
    const int rate = 44100;
    const auto clean = Plucks(rate, 2 * rate, 1, 19);
    EffectRunner runner(std::make_unique<Declipper>());
    ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
    EXPECT_GT(SnrDb(clean, RunInBlocks(runner, clean, 5000)), 50.0);
}

} // namespace

namespace {

// The power of one channel in a band, from one long FFT.
double BandPower(const std::vector<float>& mono, int rate, double low, double high)
{
    const std::size_t n = 32768;
    RealFft fft;
    fft.setLength(n);
    std::vector<float> buffer(n + 2, 0.0f);
    std::copy(mono.end() - std::ptrdiff_t(n), mono.end(), buffer.begin());
    fft.transform(buffer.data());
    double sum = 0.0;
    for (std::size_t k = std::size_t(low * n / rate); k <= std::size_t(high * n / rate); ++k)
        sum += double(buffer[2 * k]) * buffer[2 * k] + double(buffer[2 * k + 1]) * buffer[2 * k + 1];
    return sum;
}

// Music cut off at 8 kHz gets a band above the cutoff again, at about the
// level the slope below it leads to, and nothing changes below.
TEST(FrequencyRebirth, MakesTheLostBandAtTheSlopesLevel)
{
    const int rate = 44100;
    // Rich material under the cutoff: plucks and a little noise, low-passed
    // at 8 kHz.
    std::vector<float> source = Plucks(rate, 2 * rate, 1, 23);
    const auto noise = WhiteNoise(source.size(), 0.01, 29);
    Biquad cut[4];
    for (auto& section : cut) {
        section.SetChannels(1);
        section.SetCoefficients(BiquadCoefficients::LowPass(8000.0, 0.7071, rate));
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        double x = source[i] + noise[i];
        for (auto& section : cut)
            x = section.Run(x, 0);
        source[i] = float(x);
    }
    EffectRunner runner(std::make_unique<FrequencyRebirth>());
    ASSERT_EQ(runner.Init(rate, 1), RunStatus::Ok);
    ASSERT_TRUE(runner.GetEffect().SetParameter(FrequencyRebirth::Cutoff, 8000.0f));
    ASSERT_TRUE(runner.GetEffect().SetParameter(FrequencyRebirth::Amount, 1.0f));
    const auto output = RunInBlocks(runner, source, 4096);
    const double below = BandPower(output, rate, 4000, 7000) / BandPower(source, rate, 4000, 7000);
    EXPECT_NEAR(10.0 * std::log10(below), 0.0, 1.0);
    const double madeDb = 10.0 * std::log10(BandPower(output, rate, 9000, 15000) / BandPower(output, rate, 4000, 7000));
    const double lostDb = 10.0 * std::log10(BandPower(source, rate, 9000, 15000) / BandPower(source, rate, 4000, 7000));
    EXPECT_GT(madeDb, lostDb + 15.0);
    EXPECT_LT(madeDb, 3.0);
    for (float x : output)
        ASSERT_TRUE(std::isfinite(x));
}

} // namespace

namespace {

// Segments that carry how many loud samples the segments before them met
// and lift their samples by as many thousandths.
class LoudCount final : public SegmentStream::Carry
{
public:
    void Segment(std::size_t k, std::span<float> window, std::size_t start)
    {
        m_ran[k] = 1;
        m_used[k] = m_count;
        m_met[k] = 0;
        for (std::size_t i = start; i < std::min(window.size(), start + 64); ++i) {
            m_met[k] += window[i] > 1.0f ? 1 : 0;
            window[i] += 0.001f * float(m_count);
        }
    }
    void Expect(std::size_t segments) override
    {
        m_ran.assign(segments, 0);
        m_used.assign(segments, 0);
        m_met.assign(segments, 0);
    }
    bool Holds(std::size_t k) const override { return !m_ran[k] || m_used[k] == m_count; }
    void Pass(std::size_t k) override { m_count += m_met[k]; }

private:
    // Side by side, each thread writes its own segments' entries.
    std::vector<std::uint8_t> m_ran;
    std::vector<std::size_t> m_used, m_met;
    std::size_t m_count = 0;
};

// A stream whose segments lower loud samples and spill part of them onto
// the samples ahead, reading the final context behind: run side by side
// on any number of threads and in blocks of any size, it gives what one
// segment after another gives, through sparse spills (most guesses hold)
// and a dense stretch (the segments run one after another for a while),
// also where the segments carry what they met to the next (a guess made
// before a loud sample's count reached it is made again).
TEST(SegmentStream, SideBySideGivesWhatOneAfterAnotherGives)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    std::vector<float> input(20000);
    for (float& x : input)
        x = uniform(random);
    for (std::size_t i = 0; i < input.size(); i += i > 8000 && i < 11000 ? 7 : 997)
        input[i] = 2.0f;
    const SegmentStream::SpreadSegment spill = [](std::size_t, std::span<float> window, std::size_t start) {
        for (std::size_t i = std::max<std::size_t>(start, 1); i < std::min(window.size(), start + 64); ++i)
            if (window[i] > 1.0f) {
                const float loud = window[i];
                window[i] = 0.5f * window[i - 1];
                for (std::size_t j = i + 1; j < std::min(window.size(), i + 20); ++j)
                    window[j] = j % 3 == 0 ? window[j] + 0.01f * loud : window[j];
            }
    };
    const auto run = [&](std::size_t threads, std::size_t block, bool carrying) {
        WorkerPool pool;
        pool.SetThreadCount(threads);
        SegmentStream stream;
        stream.Configure(64, 16, 24);
        LoudCount count;
        std::vector<float> output = input;
        output.resize(input.size() + stream.Latency(), 0.0f);
        const auto feed = [&](std::size_t from, std::size_t end) {
            for (std::size_t at = from; at < end; at += block) {
                const std::size_t samples = std::min(block, end - at);
                if (carrying)
                    stream.Process(output.data() + at, samples, pool, count,
                                   [&](std::size_t slot, std::size_t k, std::span<float> window, std::size_t start) {
                                       count.Segment(k, window, start);
                                       spill(slot, window, start);
                                   });
                else
                    stream.Process(output.data() + at, samples, pool, spill);
            }
        };
        feed(0, input.size());
        stream.EndInput();
        feed(input.size(), output.size());
        return std::vector<float>(output.begin() + std::ptrdiff_t(stream.Latency()), output.end());
    };
    for (const bool carrying : {false, true}) {
        const auto expected = run(1, 4096, carrying);
        ASSERT_NE(expected, input);
        for (const auto& [threads, block] :
             {std::pair<std::size_t, std::size_t>{1, 1}, {8, 1}, {8, 333}, {3, 4096}, {8, 4096}, {5, 20000}})
            EXPECT_EQ(run(threads, block, carrying), expected)
                << threads << " threads, blocks of " << block << (carrying ? ", carrying" : "");
    }
}

// Each channel's function gets that channel's samples and what it leaves
// there goes back to that channel, for stereo (four frames at a time and
// the rest) and other counts, on workers and one after another.
TEST(ChannelRunner, HandsEachChannelItsOwnSamplesAndPutsThemBack)
{
    WorkerPool pool;
    ChannelRunner runner(pool);
    for (const std::size_t channels : {2, 3})
        for (const std::size_t frames : {7, 5003}) {
            std::vector<float> interleaved(frames * channels);
            for (std::size_t i = 0; i < frames; ++i)
                for (std::size_t c = 0; c < channels; ++c)
                    interleaved[i * channels + c] = float(c * 10000 + i);
            std::atomic<std::size_t> wrong = 0;
            runner.Run(interleaved.data(), frames, channels, [&](std::size_t c, float* samples, std::size_t count) {
                for (std::size_t i = 0; i < count; ++i) {
                    wrong += samples[i] == float(c * 10000 + i) ? 0 : 1;
                    samples[i] = -samples[i];
                }
            });
            EXPECT_EQ(wrong, 0u) << channels << " channels, " << frames << " frames";
            for (std::size_t i = 0; i < frames; ++i)
                for (std::size_t c = 0; c < channels; ++c)
                    ASSERT_EQ(interleaved[i * channels + c], -float(c * 10000 + i)) << channels << " " << i << " " << c;
        }
}

// Runs nested in runs, as a channel's segments run within the channels:
// every index once, no slot in two places at the same time, and the work
// done however busy the workers are.
TEST(WorkerPool, RunsEveryIndexOnceAlsoInNestedRuns)
{
    WorkerPool pool;
    pool.SetThreadCount(4);
    std::vector<std::atomic<int>> runs(6 * 50);
    std::array<std::array<std::atomic<int>, 4>, 6> busy{};
    std::atomic<bool> clash = false;
    pool.Run(6, [&](std::size_t, std::size_t outer) {
        pool.Run(50, [&](std::size_t slot, std::size_t inner) {
            clash = clash || slot >= 4 || busy[outer][slot]++ != 0;
            ++runs[outer * 50 + inner];
            --busy[outer][slot];
        });
    });
    EXPECT_FALSE(clash);
    EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const std::atomic<int>& n) { return n == 1; }));
}

// A task's exception reaches the caller, the indices not started are
// skipped, and the pool goes on working.
TEST(WorkerPool, HandsATasksExceptionToTheCaller)
{
    WorkerPool pool;
    pool.SetThreadCount(2);
    std::atomic<std::size_t> ran = 0;
    // A second's work unless the rest is skipped.
    EXPECT_THROW(pool.Run(1000,
                          [&](std::size_t, std::size_t index) {
                              ++ran;
                              if (index == 0)
                                  throw std::runtime_error("task failed");
                              std::this_thread::sleep_for(std::chrono::milliseconds(2));
                          }),
                 std::runtime_error);
    EXPECT_LT(ran, 500u);
    ran = 0;
    pool.Run(100, [&](std::size_t, std::size_t) { ++ran; });
    EXPECT_EQ(ran, 100u);
}

} // namespace



