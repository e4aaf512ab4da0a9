// The editing effects' signal processing, measured on generated signals:
// levels, curve values at given frames, matrices, static curves, delays,
// filter responses, pitch and length.

#include "effects/AdjustVolume.h"
#include "effects/ChannelMixer.h"
#include "effects/ClippingCurve.h"
#include "effects/Chorus.h"
#include "effects/Distortion.h"
#include "effects/DynamicProcessor.h"
#include "effects/Echo.h"
#include "effects/EffectMath.h"
#include "effects/EffectRunner.h"
#include "effects/Equalizer.h"
#include "effects/Fades.h"
#include "effects/Flanger.h"
#include "effects/Harmonizer.h"
#include "effects/Limiter.h"
#include "effects/MultibandCompressor.h"
#include "effects/Reverb.h"
#include "effects/StereoEnhancer.h"
#include "effects/TimeStretch.h"
#include "effects/Transpose.h"
#include "effects/VolumeCurve.h"
#include "fft/RealFft.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

using namespace audiocore;

namespace {

constexpr int kRate = 44100;

std::vector<float> Sine(double frequency, std::size_t frames, int channels = 1, double amplitude = 0.5)
{
    std::vector<float> s(frames * std::size_t(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * std::size_t(channels) + std::size_t(c)] =
                float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / kRate));
    return s;
}

std::vector<float> Noise(std::size_t samples, double amplitude, unsigned seed = 7)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(-float(amplitude), float(amplitude));
    std::vector<float> s(samples);
    for (float& x : s)
        x = d(rng);
    return s;
}

// One channel of interleaved frames, from frame `from` on.
std::vector<float> Channel(const std::vector<float>& s, int channels, int c, std::size_t from = 0)
{
    std::vector<float> out;
    for (std::size_t i = from * std::size_t(channels) + std::size_t(c); i < s.size(); i += std::size_t(channels))
        out.push_back(s[i]);
    return out;
}

double Rms(const std::vector<float>& s)
{
    double sum = 0.0;
    for (float x : s)
        sum += double(x) * x;
    return std::sqrt(sum / double(std::max<std::size_t>(1, s.size())));
}

// The amplitude of one frequency (a single-bin DFT with a Hann window).
double Amplitude(const std::vector<float>& s, double frequency)
{
    std::complex<double> sum = 0.0;
    double windowSum = 0.0;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n));
        sum += w * double(s[i]) * std::polar(1.0, -2.0 * std::numbers::pi * frequency * double(i) / kRate);
        windowSum += w;
    }
    return 2.0 * std::abs(sum) / windowSum;
}

// The frequency of a tone from its rising zero crossings, placed between
// samples by linear interpolation.
double Frequency(const std::vector<float>& s)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            const double t = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * double(kRate) / (last - first) : 0.0;
}

// Sets parameters by index; every value given must be accepted.
void Set(Effect& e, std::initializer_list<std::pair<int, float>> values)
{
    for (const auto& [index, value] : values)
        ASSERT_TRUE(e.SetParameter(std::size_t(index), value)) << index << " = " << value;
}

template <class EffectClass>
void RunInBlocks(EffectClass& e, std::vector<float>& s, int channels, std::size_t block = 1000)
{
    const std::size_t frames = s.size() / std::size_t(channels);
    for (std::size_t i = 0; i < frames; i += block)
        e.Process(s.data() + i * std::size_t(channels), std::min(block, frames - i));
}

} // namespace

TEST(AdjustVolume, GainsEachChannel)
{
    AdjustVolume v;
    Set(v, {{AdjustVolume::Left, 6.0f}, {AdjustVolume::Right, -12.0f}});
    ASSERT_TRUE(v.Configure(kRate, 2));
    auto s = Sine(1000, 4410, 2);
    const auto in = s;
    v.Process(s.data(), 4410);
    EXPECT_NEAR(GainToDb(Rms(Channel(s, 2, 0)) / Rms(Channel(in, 2, 0))), 6.0, 1e-3);
    EXPECT_NEAR(GainToDb(Rms(Channel(s, 2, 1)) / Rms(Channel(in, 2, 1))), -12.0, 1e-3);

}

TEST(Fades, CurveValuesAtGivenFrames)
{
    struct Case { Fades::DirectionChoice direction; Fades::CurveChoice curve; std::int64_t frame; double gain; };
    const double log55 = std::log10(5.5), exp05 = (std::sqrt(10.0) - 1.0) / 9.0;
    const Case cases[] = {
        {Fades::In, Fades::Linear, 0, 0.0},
        {Fades::In, Fades::Linear, 250, 0.25},
        {Fades::In, Fades::Linear, 1000, 1.0},
        {Fades::In, Fades::Logarithmic, 500, log55},
        {Fades::In, Fades::Exponential, 500, exp05},
        {Fades::In, Fades::SCurve, 250, 0.5 - 0.5 * std::cos(std::numbers::pi / 4)},
        {Fades::In, Fades::SCurve, 500, 0.5},
        {Fades::Out, Fades::Linear, 0, 1.0},
        {Fades::Out, Fades::Linear, 750, 0.25},
        {Fades::Out, Fades::Logarithmic, 1000, 0.0},
        {Fades::Out, Fades::Exponential, 900, (std::pow(10.0, 0.1) - 1.0) / 9.0},
        {Fades::Out, Fades::SCurve, 750, 0.5 - 0.5 * std::cos(std::numbers::pi / 4)},
    };
    for (const Case& c : cases) {
        Fades f;
        Set(f, {{Fades::Direction, float(c.direction)}, {Fades::Curve, float(c.curve)}});
        ASSERT_TRUE(f.Configure(kRate, 2));
        f.SetRange(5000, 6001); // 1001 frames: frame 1000 is the last
        f.Reset();
        std::vector<float> ones(1001 * 2, 1.0f);
        RunInBlocks(f, ones, 2, 333);
        EXPECT_NEAR(ones[std::size_t(c.frame) * 2], c.gain, 1e-6) << int(c.curve) << " at " << c.frame;
        EXPECT_EQ(ones[std::size_t(c.frame) * 2], ones[std::size_t(c.frame) * 2 + 1]);
    }
}

TEST(Fades, PreviewLoopStartsTheRangeAgainAndNoRangeChangesNothing)
{
    Fades f;
    ASSERT_TRUE(f.Configure(kRate, 1));
    std::vector<float> ones(250, 1.0f);
    f.Process(ones.data(), ones.size());
    EXPECT_TRUE(std::all_of(ones.begin(), ones.end(), [](float x) { return x == 1.0f; }));

    f.SetRange(0, 101);
    f.Reset();
    std::vector<float> looped(202, 1.0f);
    f.Process(looped.data(), looped.size());
    EXPECT_FLOAT_EQ(looped[100], 1.0f);
    EXPECT_FLOAT_EQ(looped[101], 0.0f); // the loop's second pass fades in again
    EXPECT_FLOAT_EQ(looped[151], 0.5f);
}

TEST(VolumeCurve, FollowsItsPointsInDecibels)
{
    VolumeCurve v;
    v.SetPoints({{1.0, 0.0}, {0.0, 0.0}, {0.5, -12.0}, {0.75, 40.0}});
    ASSERT_EQ(v.Points().size(), 4u);
    EXPECT_EQ(v.Points()[0].position, 0.0); // sorted
    EXPECT_EQ(v.Points()[2].gainDb, VolumeCurve::kMaxDb); // clamped
    EXPECT_NEAR(v.GainDbAt(0.25), -6.0, 1e-9);

    ASSERT_TRUE(v.Configure(kRate, 1));
    v.SetRange(0, 1001);
    v.Reset();
    std::vector<float> ones(1001, 1.0f);
    RunInBlocks(v, ones, 1, 100);
    EXPECT_NEAR(ones[0], 1.0, 1e-6);
    EXPECT_NEAR(ones[250], DbToGain(-6.0), 1e-5);
    EXPECT_NEAR(ones[500], DbToGain(-12.0), 1e-5);
}

// The gain is stepped along each straight piece of the curve: every frame
// still gets the curve's own gain, through steep pieces, a jump, the level
// ends and the preview's loop back to the range start.
TEST(VolumeCurve, EveryFrameGetsTheCurvesGain)
{
    VolumeCurve v;
    v.SetPoints({{0.1, -60.0}, {0.3, 12.0}, {0.3004, -20.0}, {0.6, 0.0}, {0.9, -6.0}});
    ASSERT_TRUE(v.Configure(kRate, 2));
    const std::int64_t range = 7919;
    v.SetRange(0, range);
    v.Reset();
    std::vector<float> ones(std::size_t(range + 3000) * 2, 1.0f);
    RunInBlocks(v, ones, 2, 1237);
    for (std::size_t i = 0; i < ones.size() / 2; ++i) {
        const double position = double(std::int64_t(i) % range) / double(range - 1);
        const double expected = DbToGain(v.GainDbAt(position));
        ASSERT_NEAR(ones[2 * i], expected, expected * 1e-5) << "frame " << i;
        ASSERT_EQ(ones[2 * i], ones[2 * i + 1]);
    }
}

TEST(VolumeCurve, PointsRoundTripAndDamagedBytesAreRefused)
{
    VolumeCurve v;
    v.SetPoints({{0.0, -3.0}, {0.4, 6.0}, {1.0, -60.0}});
    const auto bytes = v.SaveExtra();
    VolumeCurve loaded;
    ASSERT_TRUE(loaded.LoadExtra(bytes));
    const auto& points = loaded.Points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[1].position, 0.4, 1e-6);
    EXPECT_NEAR(points[1].gainDb, 6.0, 1e-6);

    auto shorter = bytes;
    shorter.pop_back();
    auto huge = bytes;
    huge[3] = 0x7f; // a count far beyond the bytes
    for (const auto& damaged : {shorter, huge, std::vector<std::uint8_t>{}}) {
        EXPECT_FALSE(loaded.LoadExtra(damaged));
        EXPECT_EQ(loaded.Points().size(), 3u); // unchanged
    }
}

TEST(ChannelMixer, AppliesTheMatrixWithInversion)
{
    ChannelMixer m;
    Set(m, {{ChannelMixer::LeftFromLeft, 0.0f}, {ChannelMixer::LeftFromRight, 1.0f},
            {ChannelMixer::RightFromLeft, 0.5f}, {ChannelMixer::RightFromRight, 0.5f},
            {ChannelMixer::InvertRight, 1.0f}});
    ASSERT_TRUE(m.Configure(kRate, 3));
    std::vector<float> f = {0.2f, 0.6f, 0.9f};
    m.Process(f.data(), 1);
    EXPECT_FLOAT_EQ(f[0], 0.6f);
    EXPECT_FLOAT_EQ(f[1], -0.4f);
    EXPECT_FLOAT_EQ(f[2], 0.9f); // a third channel passes
}

TEST(DynamicProcessor, StaticCurve)
{
    struct Case { double threshold, ratio, knee, expThreshold, expRatio, makeUp, in, out; };
    const Case cases[] = {
        {-20, 4, 0, -90, 1, 0, -30, -30},
        {-20, 4, 0, -90, 1, 0, -10, -17.5},
        {-20, 4, 0, -90, 1, 0, 0, -15},
        {-20, 4, 10, -90, 1, 0, -20, -20 - 0.75 * 25.0 / 20.0}, // middle of the knee
        {-20, 4, 10, -90, 1, 0, -26, -26},                       // below the knee
        {-20, 1, 0, -50, 3, 0, -60, -80},                        // expander 1:3
        {-20, 2, 0, -90, 1, 6, -10, -9},                         // make-up gain
    };
    for (const Case& c : cases) {
        DynamicsCurve curve{c.threshold, c.ratio, c.knee, c.expThreshold, c.expRatio, c.makeUp};
        EXPECT_NEAR(curve.OutputDb(c.in), c.out, 1e-9) << c.in;
    }
}

TEST(DynamicProcessor, SettlesOnTheStaticCurve)
{
    DynamicProcessor d;
    Set(d, {{DynamicProcessor::Threshold, -20.0f}, {DynamicProcessor::Ratio, 4.0f}, {DynamicProcessor::Knee, 0.0f},
            {DynamicProcessor::Attack, 1.0f}, {DynamicProcessor::Release, 50.0f}});
    ASSERT_TRUE(d.Configure(kRate, 2));
    auto tone = Sine(1000, kRate, 2, DbToGain(-4.0)); // peak at -4 dB
    d.Process(tone.data(), kRate);
    const auto left = Channel(tone, 2, 0, kRate / 2);
    const double peak = *std::max_element(left.begin(), left.end());
    // -4 dB is 16 dB over the threshold: 4 dB over it after 4:1.
    EXPECT_NEAR(GainToDb(peak), -16.0, 0.5);
    EXPECT_NEAR(d.Curve().OutputDb(-4.0), -16.0, 1e-9);
}

// The output is clamped to the ceiling as a last guard, which would hide a
// gain that came too late. A third channel carries the first at 1/16, far
// under the ceiling: it shares the gain, is never clamped, and times 16 is
// exactly what the first channel was before its clamp.
TEST(Limiter, NeverExceedsTheCeilingAndLeavesQuietSoundAlone)
{
    Limiter l;
    Set(l, {{Limiter::Ceiling, -1.0f}, {Limiter::Release, 50.0f}, {Limiter::LookAhead, 5.0f}});
    ASSERT_TRUE(l.Configure(kRate, 3));
    const float ceiling = float(DbToGain(-1.0));
    // Bursts up to +12 dB over full scale, with sharp inter-sample peaks.
    const auto stereo = Sine(11025.0 * 0.999, kRate, 2, 1.0);
    const auto noise = Noise(stereo.size(), 4.0);
    std::vector<float> s;
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        const bool burst = (i / 8000) % 2 == 1;
        const float left = burst ? noise[i] : stereo[i], right = burst ? noise[i + 1] : stereo[i + 1];
        s.insert(s.end(), {left, right, left / 16.0f});
    }
    RunInBlocks(l, s, 3, 777);
    std::vector<float> unclamped = Channel(s, 3, 2);
    for (float& x : unclamped)
        x *= 16.0f;
    float peak = 0.0f;
    for (float x : unclamped)
        peak = std::max(peak, std::abs(x));
    EXPECT_LE(peak, ceiling * 1.0001f);

    // The true peak, by interpolation between the samples before the clamp.
    TruePeak meter;
    meter.SetChannels(1, unclamped.size());
    std::vector<float> peaks(unclamped.size());
    meter.Measure(0, unclamped.data(), unclamped.size(), peaks.data());
    const float truePeak = *std::max_element(peaks.begin(), peaks.end());
    EXPECT_LE(GainToDb(truePeak), -1.0 + 0.1);

    Limiter quiet;
    ASSERT_TRUE(quiet.Configure(kRate, 1));
    auto tone = Sine(440, 20000, 1, 0.5);
    const auto in = tone;
    quiet.Process(tone.data(), tone.size());
    for (std::size_t i = quiet.Latency(); i < tone.size(); ++i)
        ASSERT_NEAR(tone[i], in[i - quiet.Latency()], 1e-6);
}

// Quiet blocks skip the true-peak estimate; a burst after them must still be
// met by a gain that came down in time (not by the output's clamp), and the
// quiet sound after it must come back untouched.
TEST(Limiter, BurstAfterQuietIsLimitedByGainAndQuietReturnsUntouched)
{
    Limiter l;
    Set(l, {{Limiter::Ceiling, -1.0f}, {Limiter::Release, 20.0f}, {Limiter::LookAhead, 5.0f}});
    ASSERT_TRUE(l.Configure(kRate, 2));
    const float ceiling = float(DbToGain(-1.0));
    const std::size_t burstFrom = 20000, burstTo = 22000, frames = 60000;
    auto s = Sine(441.0, frames, 2, 0.3);
    for (std::size_t i = burstFrom * 2; i < burstTo * 2; ++i)
        s[i] *= 2.0f / 0.3f; // peaks of 2, stereo
    const auto in = s;
    RunInBlocks(l, s, 2, 300);
    const std::size_t latency = l.Latency();
    // Once the window is all burst, the gain holds at the ceiling over its peak.
    for (std::size_t i = (burstFrom + 300 + latency) * 2; i < (burstTo + latency) * 2; ++i)
        if (std::abs(in[i - latency * 2]) > 0.5f) {
            ASSERT_LE(s[i] / in[i - latency * 2], ceiling / 2.0f * 1.01f) << "frame " << i / 2;
        }
    for (std::size_t i = (frames - 10000) * 2; i < frames * 2; ++i)
        ASSERT_NEAR(s[i], in[i - latency * 2], 1e-6);
}

TEST(MultibandCompressor, BandsAddUpFlatAndLoudBandsAreCompressed)
{
    for (int bands : {3, 4}) {
        MultibandCompressor m;
        Set(m, {{MultibandCompressor::Bands, float(bands)}});
        for (int b = 0; b < MultibandCompressor::kMaxBands; ++b)
            Set(m, {{int(MultibandCompressor::BandParameterIndex(b, MultibandCompressor::BandRatio)), 1.0f}});
        ASSERT_TRUE(m.Configure(kRate, 1));
        for (double f : {60.0, 200.0, 700.0, 2000.0, 5000.0, 8000.0, 15000.0}) {
            EXPECT_NEAR(GainToDb(m.SumMagnitude(f)), 0.0, 0.01) << bands << " bands at " << f;
            m.Reset();
            auto tone = Sine(f, kRate / 2, 1, 0.3);
            m.Process(tone.data(), tone.size());
            EXPECT_NEAR(GainToDb(Amplitude(Channel(tone, 1, 0, kRate / 4), f) / 0.3), 0.0, 0.05) << f;
        }
    }
    MultibandCompressor m;
    for (int b = 0; b < MultibandCompressor::kMaxBands; ++b)
        Set(m, {{int(MultibandCompressor::BandParameterIndex(b, MultibandCompressor::BandThreshold)), -30.0f},
                {int(MultibandCompressor::BandParameterIndex(b, MultibandCompressor::BandRatio)), 10.0f}});
    ASSERT_TRUE(m.Configure(kRate, 1));
    auto tone = Sine(1000, kRate, 1, 0.5); // -6 dB, 24 dB over the threshold
    m.Process(tone.data(), tone.size());
    EXPECT_LT(GainToDb(Amplitude(Channel(tone, 1, 0, kRate / 2), 1000) / 0.5), -15.0);
}

TEST(Echo, RepeatsAtTheDelayWithFeedback)
{
    Echo e;
    Set(e, {{Echo::Delay, 100.0f}, {Echo::Feedback, 0.5f}, {Echo::Mix, 0.4f}});
    ASSERT_TRUE(e.Configure(kRate, 1));
    std::vector<float> s(kRate, 0.0f);
    s[10] = 1.0f;
    e.Process(s.data(), s.size());
    const std::size_t delay = 4410;
    EXPECT_FLOAT_EQ(s[10], 0.6f);
    EXPECT_FLOAT_EQ(s[10 + delay], 0.4f);
    EXPECT_FLOAT_EQ(s[10 + 2 * delay], 0.2f);
    EXPECT_FLOAT_EQ(s[10 + delay - 1], 0.0f);
    // The tail covers the repeats until they are 80 dB down.
    EXPECT_GE(double(e.TailFrames()), delay * (std::log(1e-4) / std::log(0.5)));

    Set(e, {{Echo::Mix, 1.0f}, {Echo::HighCut, 2000.0f}}); // the high-cut dulls each repeat
    std::vector<float> tone = Sine(8000, kRate);
    e.Process(tone.data(), tone.size());
    EXPECT_LT(Amplitude(Channel(tone, 1, 0, 3 * delay), 8000), 0.05);
}

TEST(Reverb, DecaysWithinItsTailAndBiggerRoomsRingLonger)
{
    auto decayEnergy = [](double room) {
        Reverb r;
        Set(r, {{Reverb::RoomSize, float(room)}, {Reverb::PreDelay, 0.0f}, {Reverb::Wet, 1.0f}, {Reverb::Dry, 0.0f}});
        EXPECT_TRUE(r.Configure(kRate, 2));
        std::vector<float> s(std::size_t(kRate) * 2 * 2, 0.0f);
        s[0] = s[1] = 1.0f;
        r.Process(s.data(), s.size() / 2);
        return std::make_pair(Rms(Channel(s, 2, 0, kRate / 2)), r.TailFrames());
    };
    const auto [small, smallTail] = decayEnergy(0.2);
    const auto [large, largeTail] = decayEnergy(0.9);
    EXPECT_GT(large, small * 4.0);
    EXPECT_GT(largeTail, smallTail);

    Reverb r;
    Set(r, {{Reverb::RoomSize, 0.5f}, {Reverb::PreDelay, 0.0f}, {Reverb::Wet, 1.0f}, {Reverb::Dry, 0.0f}});
    ASSERT_TRUE(r.Configure(kRate, 1));
    std::vector<float> s(r.TailFrames() + 1, 0.0f);
    s[0] = 1.0f;
    r.Process(s.data(), s.size());
    const double early = Rms(std::vector<float>(s.begin(), s.begin() + kRate / 10));
    const double late = Rms(std::vector<float>(s.end() - kRate / 10, s.end()));
    EXPECT_LT(GainToDb(late / early), -60.0);

    Reverb dryOnly;
    Set(dryOnly, {{Reverb::Wet, 0.0f}, {Reverb::Dry, 0.5f}});
    ASSERT_TRUE(dryOnly.Configure(kRate, 2));
    auto tone = Sine(300, 1000, 2);
    const auto in = tone;
    dryOnly.Process(tone.data(), 1000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        ASSERT_FLOAT_EQ(tone[i], in[i] * 0.5f);
}

// Six channels (5.1): every one takes the dry gain and rings, the surround
// ones on the side of the front channel they follow.
TEST(Reverb, EveryChannelOfASurroundRecordingRings)
{
    const int channels = 6;
    Reverb dryOnly;
    Set(dryOnly, {{Reverb::Wet, 0.0f}, {Reverb::Dry, 0.5f}});
    ASSERT_TRUE(dryOnly.Configure(kRate, channels));
    auto tone = Sine(300, 1000, channels);
    const auto in = tone;
    dryOnly.Process(tone.data(), 1000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        ASSERT_FLOAT_EQ(tone[i], in[i] * 0.5f) << "channel " << i % channels;

    Reverb r;
    Set(r, {{Reverb::PreDelay, 0.0f}, {Reverb::Wet, 1.0f}, {Reverb::Dry, 0.0f}, {Reverb::Width, 1.0f}});
    ASSERT_TRUE(r.Configure(kRate, channels));
    std::vector<float> s(std::size_t(kRate / 2) * channels, 0.0f);
    s[4] = 1.0f;   // a click in the back left channel only
    r.Process(s.data(), s.size() / channels);
    for (int c = 0; c < channels; ++c) {
        EXPECT_GT(Rms(Channel(s, channels, c)), 1e-4) << "channel " << c;
        EXPECT_EQ(Channel(s, channels, c), Channel(s, channels, c % 2)) << "channel " << c;
    }
    EXPECT_NE(Channel(s, channels, 0), Channel(s, channels, 1));
}

// A note fading through the smallest numbers into seconds of silence: what
// the feedback loops send out holds no subnormal number (which the processor
// handles many times slower), and the caller's own setting is kept.
TEST(FeedbackEffects, SilenceLeavesNoSubnormalNumbersInTheLoops)
{
    const std::size_t fade = 2 * kRate, frames = 10 * kRate;
    std::vector<float> input = Noise(frames, 1.0);
    for (std::size_t i = 0; i < frames; ++i)
        input[i] = i < fade ? float(input[i] * std::exp(-double(i) * std::log(1e46) / double(fade))) : 0.0f;

    Echo echo;
    Set(echo, {{Echo::Delay, 1.0f}, {Echo::Feedback, 0.9f}, {Echo::Mix, 1.0f}});
    Flanger flanger;
    Set(flanger, {{Flanger::Feedback, 0.9f}, {Flanger::Mix, 1.0f}});
    Chorus chorus;
    Set(chorus, {{Chorus::Mix, 0.5f}});
    Reverb reverb;
    Set(reverb, {{Reverb::RoomSize, 0.0f}, {Reverb::Wet, 1.0f}, {Reverb::Dry, 0.0f}});
    const std::pair<const char*, Effect*> effects[] = {
        {"Echo", &echo}, {"Flanger", &flanger}, {"Chorus", &chorus}, {"Reverb", &reverb}};
    const unsigned callerSetting = _mm_getcsr();
    for (const auto& [name, effect] : effects) {
        ASSERT_TRUE(effect->Configure(kRate, 1)) << name;
        std::vector<float> s = input;
        RunInBlocks(*effect, s, 1, 4096);
        EXPECT_EQ(std::count_if(s.begin(), s.end(), [](float x) { return std::fpclassify(x) == FP_SUBNORMAL; }), 0)
            << name;
        EXPECT_EQ(_mm_getcsr(), callerSetting) << name;
    }
}

TEST(ModulatedDelays, SteadyDelayIsAnExactDelayAndSweepsStayFinite)
{
    Flanger f;
    Set(f, {{Flanger::Delay, 10.0f}, {Flanger::Depth, 0.0f}, {Flanger::Feedback, 0.0f}, {Flanger::Mix, 1.0f}});
    ASSERT_TRUE(f.Configure(kRate, 1));
    auto s = Noise(5000, 0.5);
    const auto in = s;
    f.Process(s.data(), s.size());
    const std::size_t delay = std::size_t(std::lround(0.010 * kRate));
    for (std::size_t i = delay; i < s.size(); ++i)
        ASSERT_NEAR(s[i], in[i - delay], 1e-6);

    Chorus c;
    Set(c, {{Chorus::Voices, 4.0f}, {Chorus::Delay, 20.0f}, {Chorus::Depth, 0.0f}, {Chorus::Mix, 1.0f}});
    ASSERT_TRUE(c.Configure(kRate, 1));
    auto t = Noise(5000, 0.5);
    c.Process(t.data(), t.size());
    const std::size_t chorusDelay = std::size_t(std::lround(0.020 * kRate));
    for (std::size_t i = chorusDelay; i < t.size(); ++i)
        ASSERT_NEAR(t[i], in[i - chorusDelay], 1e-5);

    Flanger swept;
    Set(swept, {{Flanger::Delay, 1.0f}, {Flanger::Depth, 5.0f}, {Flanger::Rate, 2.0f}, {Flanger::Feedback, 0.9f}});
    Chorus chorus;
    Set(chorus, {{Chorus::Voices, 3.0f}, {Chorus::Delay, 25.0f}, {Chorus::Depth, 10.0f}, {Chorus::Rate, 3.0f}});
    ASSERT_TRUE(swept.Configure(kRate, 2));
    ASSERT_TRUE(chorus.Configure(kRate, 2));
    auto loud = Noise(kRate * 2, 1.0);
    auto loud2 = loud;
    swept.Process(loud.data(), kRate);
    chorus.Process(loud2.data(), kRate);
    EXPECT_TRUE(std::all_of(loud.begin(), loud.end(), [](float x) { return std::abs(x) < 50.0f; }));
    EXPECT_TRUE(std::all_of(loud2.begin(), loud2.end(), [](float x) { return std::abs(x) <= 1.0f; }));
}

TEST(ModulatedDelays, SweptVoicesDoNotDependOnTheCallersBlocks)
{
    // Frame by frame and in long blocks the voices are read in different ways.
    for (bool flanger : {false, true}) {
        auto make = [flanger]() -> std::unique_ptr<Effect> {
            if (flanger) {
                auto f = std::make_unique<Flanger>();
                Set(*f, {{Flanger::Delay, 1.0f}, {Flanger::Depth, 5.0f}, {Flanger::Rate, 2.0f}, {Flanger::Feedback, 0.0f}});
                return f;
            }
            auto c = std::make_unique<Chorus>();
            Set(*c, {{Chorus::Voices, 3.0f}, {Chorus::Delay, 25.0f}, {Chorus::Depth, 10.0f}, {Chorus::Rate, 3.0f}});
            return c;
        };
        auto whole = make(), single = make();
        ASSERT_TRUE(whole->Configure(kRate, 2));
        ASSERT_TRUE(single->Configure(kRate, 2));
        auto a = Noise(2 * 12000, 0.5), b = a;
        RunInBlocks(*whole, a, 2, 5000);
        RunInBlocks(*single, b, 2, 1);
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR(a[i], b[i], 1e-6) << (flanger ? "flanger" : "chorus") << " sample " << i;
    }
}

// Each curve's mean from a to b against the curve integrated numerically:
// inside the knees, across them, far past them, over short and empty steps.
TEST(Distortion, ClippingCurvesAverageBetweenSamples)
{
    const std::pair<float, float> steps[] = {{0.0f, 0.5f}, {-0.3f, 0.2f}, {0.9f, 1.2f}, {2.5f, 3.5f},
                                             {-4.0f, 4.0f}, {5.0f, 16.0f}, {-16.0f, -5.0f}, {1.0f, 1.0f},
                                             {0.7f, 0.70001f}, {2.99999f, 3.00001f}, {-0.5f, 0.0f}};
    for (const auto kind : {ClippingCurve::Soft, ClippingCurve::Hard}) {
        const ClippingCurve curve(kind);
        const auto value = [&](double x) { return double(curve.Value(Splat4(float(x)))[0]); };
        for (const auto& [a, b] : steps) {
            double expected = value(a);
            if (a != b) {
                constexpr int n = 20000;
                double sum = 0.0;
                for (int i = 0; i < n; ++i)
                    sum += value(a + (double(b) - a) * (i + 0.5) / n);
                expected = sum / n;
            }
            const float mean = curve.Mean(Splat4(a), Splat4(b))[0];
            EXPECT_NEAR(mean, expected, 2e-6) << "curve " << kind << " from " << a << " to " << b;
        }
        // Shape takes each sample with the one before it, per channel.
        ClippingCurve::History history;
        curve.Shape(Vector4{0.1f, 0.2f, -1.0f, -2.0f}, history);
        const Vector4 out = curve.Shape(Vector4{0.3f, 0.4f, -3.0f, -4.0f}, history);
        const Vector4 expected = curve.Mean(Vector4{0.2f, 0.3f, -2.0f, -3.0f}, Vector4{0.3f, 0.4f, -3.0f, -4.0f});
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_EQ(out[lane], expected[lane]) << lane;
    }
}

TEST(Distortion, OversamplingKeepsAliasesDown)
{
    // A 5 kHz tone driven into the soft curve: its odd harmonics above
    // 22.05 kHz would fold back to 44.1 - 25 = 19.1 kHz, 35 - 44.1 = ...
    Distortion d;
    Set(d, {{Distortion::Drive, 12.0f}, {Distortion::Curve, float(Distortion::Soft)}, {Distortion::Tone, 20000.0f},
            {Distortion::Output, 0.0f}, {Distortion::Mix, 1.0f}});
    ASSERT_TRUE(d.Configure(kRate, 1));
    auto s = Sine(5000, kRate, 1, 0.5);
    d.Process(s.data(), s.size());
    const auto out = Channel(s, 1, 0, kRate / 4);
    const double fundamental = Amplitude(out, 5000);
    EXPECT_GT(Amplitude(out, 15000), fundamental * 0.01); // the third harmonic is there
    // Folded 5th, 7th and 9th harmonics.
    for (double alias : {44100.0 - 25000.0, 44100.0 - 35000.0, 45000.0 - 44100.0}) {
        EXPECT_LT(GainToDb(Amplitude(out, alias) / fundamental), -60.0) << alias;
    }
    // The same shaping without oversampling aliases far more.
    auto naive = Sine(5000, kRate, 1, 0.5);
    for (float& x : naive)
        x = std::tanh(x * float(DbToGain(12.0)));
    EXPECT_GT(GainToDb(Amplitude(naive, 44100.0 - 35000.0) / Amplitude(naive, 5000)), -50.0);
}

// Every harmonic that folds back into the audible band, for low tones
// driven hard into either curve: the oversampling and the curves' averaging
// keep them all 90 dB below the fundamental, where shaping at the
// recording's own rate leaves some less than 60 dB below.
TEST(Distortion, EveryFoldedHarmonicStaysFarBelowTheTone)
{
    const auto worstAlias = [](const std::vector<float>& out, double tone) {
        const double fundamental = Amplitude(out, tone);
        double worst = -300.0;
        for (int k = 2; k <= 80; ++k) {
            double alias = std::fmod(k * tone, double(kRate));
            alias = std::min(alias, kRate - alias);
            const double fromHarmonic = std::fmod(alias, tone);
            if (alias < 20.0 || alias > 20000.0 || std::min(fromHarmonic, tone - fromHarmonic) < 30.0)
                continue;
            worst = std::max(worst, GainToDb(Amplitude(out, alias) / fundamental));
        }
        return worst;
    };
    for (const double tone : {440.0, 1234.5}) {
        for (const auto curve : {Distortion::Soft, Distortion::Hard}) {
            Distortion d;
            Set(d, {{Distortion::Drive, 30.0f}, {Distortion::Curve, float(curve)}, {Distortion::Tone, 20000.0f},
                    {Distortion::Output, 0.0f}, {Distortion::Mix, 1.0f}});
            ASSERT_TRUE(d.Configure(kRate, 1));
            auto s = Sine(tone, kRate, 1, 0.5);
            d.Process(s.data(), s.size());
            EXPECT_LT(worstAlias(Channel(s, 1, 0, kRate / 4), tone), -90.0) << tone << " Hz, curve " << curve;
        }
        auto naive = Sine(tone, kRate, 1, 0.5);
        for (float& x : naive)
            x = std::clamp(x * float(DbToGain(30.0)), -1.0f, 1.0f);
        EXPECT_GT(worstAlias(naive, tone), -60.0) << tone << " Hz";
    }
}

// The energy of everything that is not the tone or one of its harmonics,
// anywhere in the spectrum, against the tone's. The tone repeats exactly
// over the analysis length, so each harmonic lies on a bin of its own and
// the rest is what folded back or came from elsewhere.
double NonHarmonicDb(const std::vector<float>& s, std::size_t cycles)
{
    constexpr std::size_t n = 32768;
    RealFft fft;
    EXPECT_TRUE(fft.setLength(n));
    std::vector<float> buffer(s.end() - n, s.end());
    buffer.resize(n + 2);
    fft.transform(buffer.data());
    const auto power = [&](std::size_t bin) {
        return double(buffer[bin * 2]) * buffer[bin * 2] + double(buffer[bin * 2 + 1]) * buffer[bin * 2 + 1];
    };
    double rest = 0.0;
    for (std::size_t bin = 1; bin <= n / 2; ++bin)
        if (bin % cycles != 0)
            rest += power(bin);
    return 10.0 * std::log10(std::max(rest, 1e-300) / power(cycles));
}

// The folds of harmonics far above the 80th, summed with everything else
// that is no harmonic: with the oversampling and the curves' averaging it
// all stays 70 dB under a hard-driven low tone, where shaping at the
// recording's own rate leaves it within 40 dB.
TEST(Distortion, AllThatFoldsBackStaysUnderTheTone)
{
    // 327 and 917 cycles in 32768 frames: about 440 and 1234 Hz.
    for (const std::size_t cycles : {327u, 917u}) {
        const double tone = double(cycles) * kRate / 32768.0;
        for (const auto curve : {Distortion::Soft, Distortion::Hard}) {
            Distortion d;
            Set(d, {{Distortion::Drive, 30.0f}, {Distortion::Curve, float(curve)}, {Distortion::Tone, 20000.0f},
                    {Distortion::Output, 0.0f}, {Distortion::Mix, 1.0f}});
            ASSERT_TRUE(d.Configure(kRate, 1));
            auto s = Sine(tone, kRate, 1, 0.5);
            d.Process(s.data(), s.size());
            EXPECT_LT(NonHarmonicDb(s, cycles), -70.0) << tone << " Hz, curve " << curve;
        }
        auto naive = Sine(tone, kRate, 1, 0.5);
        for (float& x : naive)
            x = std::clamp(x * float(DbToGain(30.0)), -1.0f, 1.0f);
        EXPECT_GT(NonHarmonicDb(naive, cycles), -40.0) << tone << " Hz";
    }
}

// The shaped signal leaves as late as the delay the effect reports, so that
// the transform lines it up with the input; the tone filter at its top
// frequency adds under a sample of its own.
TEST(Distortion, ShapedPathLinesUpWithItsLatency)
{
    Distortion d;
    Set(d, {{Distortion::Drive, 0.0f}, {Distortion::Output, 0.0f}, {Distortion::Mix, 1.0f},
            {Distortion::Tone, 20000.0f}});
    ASSERT_TRUE(d.Configure(kRate, 1));
    const auto in = Noise(20000, 0.01);
    auto out = in;
    d.Process(out.data(), out.size());
    std::size_t best = 0;
    double bestSum = -1.0;
    for (std::size_t lag = d.Latency() - 4; lag <= d.Latency() + 4; ++lag) {
        double sum = 0.0;
        for (std::size_t i = lag; i < in.size(); ++i)
            sum += double(out[i]) * in[i - lag];
        if (sum > bestSum) {
            bestSum = sum;
            best = lag;
        }
    }
    EXPECT_GE(best, d.Latency());
    EXPECT_LE(best, d.Latency() + 1);
}

// Turned fully dry, the effect gives its input back late by its latency,
// from the first frame after the turn on, whatever the blocks' sizes were.
TEST(Distortion, TurnedDryGivesTheInputBackLateByItsLatency)
{
    for (const std::size_t block : {std::size_t(1), std::size_t(3), std::size_t(1000)}) {
        Distortion d;
        ASSERT_TRUE(d.Configure(kRate, 2));
        const auto in = Noise(2 * 3000, 0.3);
        auto out = in;
        std::size_t turned = 0;
        for (std::size_t done = 0; done < 3000; done += block) {
            if (done >= 1500 && turned == 0) {
                Set(d, {{Distortion::Mix, 0.0f}});
                turned = done;
            }
            d.Process(out.data() + 2 * done, std::min(block, 3000 - done));
        }
        const std::size_t late = 2 * d.Latency();
        for (std::size_t i = 2 * turned; i < out.size(); ++i)
            ASSERT_EQ(out[i], in[i - late]) << block << " frames a block, sample " << i;
    }
}

TEST(Equalizer, ResponseAtChosenFrequencies)
{
    Equalizer e;
    auto band = [](int b, Equalizer::BandParameter p) { return int(Equalizer::BandParameterIndex(b, p)); };
    Set(e, {{band(2, Equalizer::BandShape), float(Equalizer::Peak)}, {band(2, Equalizer::BandFrequency), 1000.0f},
            {band(2, Equalizer::BandGain), 12.0f}, {band(2, Equalizer::BandQ), 1.0f},
            {band(0, Equalizer::BandShape), float(Equalizer::LowShelf)}, {band(0, Equalizer::BandFrequency), 100.0f},
            {band(0, Equalizer::BandGain), -6.0f}, {band(0, Equalizer::BandQ), 0.71f},
            {band(5, Equalizer::BandShape), float(Equalizer::HighPass)}, {band(5, Equalizer::BandFrequency), 30.0f},
            {band(5, Equalizer::BandQ), 0.71f}});
    ASSERT_TRUE(e.Configure(kRate, 2));
    struct Case { double frequency, db, tolerance; };
    for (const Case& c : {Case{1000, 12.0, 0.05}, Case{20, -6.0 - 6.3, 1.5}, Case{30, -6.0 - 3.0, 0.2},
                          Case{4000, 0.0, 1.0}, Case{15000, 0.0, 0.1}}) {
        EXPECT_NEAR(e.ResponseDb(c.frequency), c.db, c.tolerance) << c.frequency;
        e.Reset();
        auto tone = Sine(c.frequency, kRate, 2, 0.1);
        e.Process(tone.data(), kRate);
        const double measured = GainToDb(Amplitude(Channel(tone, 2, 1, kRate / 2), c.frequency) / 0.1);
        EXPECT_NEAR(measured, e.ResponseDb(c.frequency), 0.05) << c.frequency;
    }

    Equalizer flat;
    ASSERT_TRUE(flat.Configure(kRate, 1));
    auto noise = Noise(1000, 0.5);
    const auto in = noise;
    flat.Process(noise.data(), 1000);
    EXPECT_EQ(noise, in);
}

TEST(StereoEnhancer, ScalesTheSideAndKeepsTheMonoSum)
{
    auto l = Noise(kRate, 0.5, 1), r = Noise(kRate, 0.5, 2);
    std::vector<float> in;
    for (std::size_t i = 0; i < l.size(); ++i) {
        in.push_back(l[i] + 0.5f * r[i]);
        in.push_back(r[i] + 0.5f * l[i]);
    }
    for (double width : {0.0, 1.0, 2.0}) {
        StereoEnhancer e;
        Set(e, {{StereoEnhancer::Width, float(width)}});
        ASSERT_TRUE(e.Configure(kRate, 2));
        auto s = in;
        e.Process(s.data(), s.size() / 2);
        for (std::size_t i = 0; i < s.size(); i += 2) {
            ASSERT_NEAR(s[i] + s[i + 1], in[i] + in[i + 1], 1e-5);
            ASSERT_NEAR(s[i] - s[i + 1], width * (in[i] - in[i + 1]), 1e-5);
        }
        // The page's check predicts the correlation the effect measures
        // (over its last moments of this steady noise).
        double lr = 0.0, ll = 0.0, rr = 0.0;
        for (std::size_t i = 0; i < in.size(); i += 2) {
            lr += double(in[i]) * in[i + 1];
            ll += double(in[i]) * in[i];
            rr += double(in[i + 1]) * in[i + 1];
        }
        ASSERT_TRUE(e.Correlation());
        EXPECT_NEAR(*e.Correlation(), StereoEnhancer::OutputCorrelation(lr / std::sqrt(ll * rr), width), 0.03);
    }
}

// The meter reads the sound as it plays: it swings from out of phase to in
// phase within a few of its look-back times, and has nothing to say before
// any sound.
TEST(StereoEnhancer, CorrelationMeterFollowsTheSound)
{
    StereoEnhancer e;
    Set(e, {{StereoEnhancer::Width, 1.0f}});
    ASSERT_TRUE(e.Configure(kRate, 2));
    EXPECT_FALSE(e.Correlation());
    const auto noise = Noise(2 * kRate, 0.5);
    std::vector<float> opposite, same;
    for (float x : noise) {
        opposite.insert(opposite.end(), {x, -x});
        same.insert(same.end(), {x, x});
    }
    e.Process(opposite.data(), noise.size());
    ASSERT_TRUE(e.Correlation());
    EXPECT_NEAR(*e.Correlation(), -1.0, 1e-6);
    const auto tenth = std::size_t(kRate / 10);
    e.Process(same.data(), tenth);
    EXPECT_LT(*e.Correlation(), 0.0); // not yet
    e.Process(same.data() + 2 * tenth, noise.size() - tenth);
    EXPECT_GT(*e.Correlation(), 0.99);
    e.Reset();
    EXPECT_FALSE(e.Correlation());
}

TEST(Transpose, SevenSemitonesUpTurns440Into659)
{
    Transpose t;
    Set(t, {{Transpose::Semitones, 7.0f}});
    ASSERT_TRUE(t.Configure(kRate, 2));
    auto s = Sine(440, kRate * 3, 2);
    RunInBlocks(t, s, 2, 4096);
    const auto left = Channel(s, 2, 0, kRate);
    EXPECT_NEAR(Frequency(left), 440.0 * std::pow(2.0, 7.0 / 12.0), 0.5);
    // Once the delay has passed the tone never drops out.
    std::size_t silentRun = 0, longest = 0;
    for (std::size_t i = t.Latency() + 2000; i < left.size() + kRate; ++i) {
        const float x = s[i * 2];
        silentRun = std::abs(x) < 1e-3f ? silentRun + 1 : 0;
        longest = std::max(longest, silentRun);
    }
    EXPECT_LT(longest, 8u);
}

// The first and one past the last frame of the sound louder than the level.
std::pair<std::size_t, std::size_t> SoundingSpan(const std::vector<float>& s, float level)
{
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) > level) {
            first = std::min(first, i);
            last = i + 1;
        }
    return {first, last};
}

// The run is padded or trimmed to its length at the end, which would hide
// sound lost or held back: a tone that starts after a second of silence
// and lasts to the end must start and end where the factor puts them.
TEST(TimeStretch, StretchesTheSoundItselfAndKeepsThePitch)
{
    for (double factor : {2.0, 0.5}) {
        TimeStretch t;
        Set(t, {{TimeStretch::Factor, float(factor)}});
        ASSERT_TRUE(t.Configure(kRate, 2));
        const std::size_t silence = kRate, frames = kRate * 3 + 123;
        auto s = Sine(440, frames, 2);
        std::fill_n(s.begin(), silence * 2, 0.0f);
        std::vector<float> out;
        for (std::size_t i = 0; i < frames; i += 5000)
            t.ProcessResized(s.data() + i * 2, std::min<std::size_t>(5000, frames - i), out);
        t.FlushResized(out);
        EXPECT_EQ(out.size() / 2, std::size_t(std::llround(frames * factor)));
        const auto left = Channel(out, 2, 0);
        const auto [first, last] = SoundingSpan(left, 0.25f);
        // SoundTouch copies the sound in overlapping pieces of up to 0.1 s:
        // an onset within a piece lands early by up to its place in it.
        const double tolerance = 0.1 * kRate;
        EXPECT_NEAR(double(first), double(silence) * factor, tolerance) << factor;
        EXPECT_NEAR(double(last), double(frames) * factor, tolerance) << factor;
        const std::vector<float> tone(left.begin() + std::ptrdiff_t(first + kRate / 8), left.begin() + std::ptrdiff_t(last - kRate / 8));
        EXPECT_NEAR(Frequency(tone), 440.0, 0.5);
    }
}

TEST(Harmonizer, VoicesStayInStepWithTheDelayedDrySignal)
{
    Harmonizer h;
    Set(h, {{Harmonizer::Level1, 0.0f}, {Harmonizer::Level2, 0.0f}, {Harmonizer::Level3, 0.0f}});
    ASSERT_TRUE(h.Configure(kRate, 1));
    auto noise = Noise(20000, 0.5);
    const auto in = noise;
    RunInBlocks(h, noise, 1, 1500);
    for (std::size_t i = h.Latency(); i < noise.size(); ++i)
        ASSERT_EQ(noise[i], in[i - h.Latency()]);

    Set(h, {{Harmonizer::Dry, 0.0f}, {Harmonizer::Voice1, 12.0f}, {Harmonizer::Level1, 1.0f}});
    h.Reset();
    auto tone = Sine(440, kRate * 2, 1);
    RunInBlocks(h, tone, 1, 4096);
    EXPECT_NEAR(Frequency(Channel(tone, 1, 0, kRate)), 880.0, 0.5);
}

// The effects that work in blocks of their own give the same sound however
// the caller cuts the stream.
TEST(EditingEffects, BlockSizesDoNotChangeTheSound)
{
    const std::vector<std::function<std::unique_ptr<Effect>()>> makers = {
        [] { return std::make_unique<Distortion>(); },
        [] {
            auto d = std::make_unique<Distortion>();
            d->SetParameter(Distortion::Curve, float(Distortion::Hard));
            d->SetParameter(Distortion::Mix, 0.6f);
            return d;
        },
        [] { return std::make_unique<Limiter>(); }, [] { return std::make_unique<Chorus>(); },
        [] { return std::make_unique<Flanger>(); }, [] { return std::make_unique<StereoEnhancer>(); },
    };
    const std::size_t frames = 20000;
    auto in = Noise(frames * 2, 2.0);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] += float(std::sin(double(i) * 0.01));
    for (const auto& make : makers) {
        auto whole = make(), cut = make();
        ASSERT_TRUE(whole->Configure(kRate, 2));
        ASSERT_TRUE(cut->Configure(kRate, 2));
        auto once = in, pieces = in;
        whole->Process(once.data(), frames);
        const std::size_t sizes[] = {1, 3, 255, 257, 4096, 31, 512};
        for (std::size_t done = 0, k = 0; done < frames; ++k) {
            const std::size_t n = std::min(sizes[k % std::size(sizes)], frames - done);
            cut->Process(pieces.data() + done * 2, n);
            done += n;
        }
        for (std::size_t i = 0; i < in.size(); ++i)
            ASSERT_NEAR(pieces[i], once[i], 1e-5) << whole->StateKey() << " sample " << i;
    }
}

// Settings saved in presets and effect chains by earlier builds, before
// Chorus and Flanger shared their modulated delay and the Stereo Enhancer
// metered its output, still load: the "Ensemble", "Metallic" and "Extra wide,
// mono bass" presets.
TEST(EditingEffects, EarlierSavedStatesStillLoad)
{
    struct Saved
    {
        std::function<std::unique_ptr<Effect>()> make;
        std::vector<std::uint8_t> bytes;
        std::size_t preset;
    };
    const Saved saved[] = {
        {[] { return std::make_unique<Chorus>(); },
         {0x54, 0x57, 0x46, 0x58, 0x01, 0x00, 0x25, 0x00, 0x00, 0x00, 0x06, 0x43, 0x68, 0x6F, 0x72, 0x75, 0x73,
          0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x40, 0x00, 0x00, 0xC8, 0x41, 0x00, 0x00, 0xC0,
          0x40, 0x00, 0x00, 0x00, 0x3F, 0x9A, 0x99, 0x19, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x67, 0x1B, 0x50, 0x95},
         1},
        {[] { return std::make_unique<Flanger>(); },
         {0x54, 0x57, 0x46, 0x58, 0x01, 0x00, 0x26, 0x00, 0x00, 0x00, 0x07, 0x46, 0x6C, 0x61, 0x6E, 0x67, 0x65,
          0x72, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x9A, 0x99, 0x99, 0x3E, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00,
          0xC0, 0x3F, 0xCD, 0xCC, 0x4C, 0xBF, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x80, 0x87, 0x6B,
          0x79},
         3},
        {[] { return std::make_unique<StereoEnhancer>(); },
         {0x54, 0x57, 0x46, 0x58, 0x01, 0x00, 0x25, 0x00, 0x00, 0x00, 0x0E, 0x53, 0x74, 0x65, 0x72, 0x65, 0x6F,
          0x45, 0x6E, 0x68, 0x61, 0x6E, 0x63, 0x65, 0x72, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0xCD, 0xCC, 0x0C,
          0x40, 0x00, 0x00, 0x16, 0x43, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x00, 0x87, 0xF0, 0xFE, 0xC4},
         1},
    };
    for (const Saved& s : saved) {
        EffectRunner runner(s.make());
        ASSERT_TRUE(runner.LoadState(s.bytes)) << runner.GetEffect().StateKey();
        const Effect& effect = runner.GetEffect();
        EXPECT_EQ(effect.Values(), effect.Presets()[s.preset].values) << effect.StateKey();
        EXPECT_EQ(runner.SaveState(), s.bytes) << effect.StateKey();
    }
}

TEST(EditingEffects, EveryPresetIsValidAndEveryEffectStaysFinite)
{
    const std::vector<std::function<std::unique_ptr<Effect>()>> makers = {
        [] { return std::make_unique<AdjustVolume>(); }, [] { return std::make_unique<VolumeCurve>(); },
        [] { return std::make_unique<Fades>(); }, [] { return std::make_unique<ChannelMixer>(); },
        [] { return std::make_unique<DynamicProcessor>(); }, [] { return std::make_unique<Limiter>(); },
        [] { return std::make_unique<MultibandCompressor>(); }, [] { return std::make_unique<Echo>(); },
        [] { return std::make_unique<Reverb>(); }, [] { return std::make_unique<Flanger>(); },
        [] { return std::make_unique<Chorus>(); }, [] { return std::make_unique<Distortion>(); },
        [] { return std::make_unique<Harmonizer>(); }, [] { return std::make_unique<Transpose>(); },
        [] { return std::make_unique<TimeStretch>(); }, [] { return std::make_unique<Equalizer>(); },
        [] { return std::make_unique<StereoEnhancer>(); },
    };
    for (const auto& make : makers) {
        auto effect = make();
        EXPECT_FALSE(effect->Configure(0, 2)) << effect->StateKey();
        for (std::size_t p = 0; p <= effect->Presets().size(); ++p) {
            if (p < effect->Presets().size()) {
                ASSERT_TRUE(effect->SelectPreset(p)) << effect->StateKey() << " preset " << p;
            }
            ASSERT_TRUE(effect->Configure(kRate, 2));
            effect->SetRange(0, 8192);
            effect->Reset();
            auto loud = Noise(8192 * 2, 4.0);
            std::vector<float> out;
            if (effect->ChangesLength()) {
                effect->ProcessResized(loud.data(), 8192, out);
                effect->FlushResized(out);
            } else {
                effect->Process(loud.data(), 8192);
                out = loud;
            }
            ASSERT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return std::isfinite(x); }))
                << effect->StateKey() << " preset " << p;
        }
    }
}
