// The runner that every effect shares: format and block checks, alignment
// of an effect's latency and tail with the input, bypass, saved state.

#include "effects/EffectRunner.h"
#include "effects/EffectState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

using namespace audiocore;

namespace {

const ParameterInfo kDelayParameters[] = {
    {"Gain", 0.0f, 2.0f, 1.0f, ""},
};
const FactoryPreset kDelayPresets[] = {
    {"Half", {0.5f}},
};

// Passes its input through gain, late by a fixed number of frames, and rings
// on for a tail of frames that repeat the last input frame.
class DelayEffect final : public Effect
{
public:
    DelayEffect(std::size_t latency, std::size_t tail)
        : Effect(kDelayParameters, kDelayPresets), m_latency(latency), m_tail(tail)
    {
    }
    const char* StateKey() const override { return "TestDelay"; }
    bool Configure(int, int channels) override
    {
        m_channels = std::size_t(channels);
        Reset();
        return true;
    }
    void Reset() override { m_line.assign(m_latency * m_channels, 0.0f); }
    std::size_t Latency() const override { return m_latency; }
    std::size_t TailFrames() const override { return m_tail; }
    void Process(float* samples, std::size_t frames) override
    {
        for (std::size_t i = 0; i < frames * m_channels; ++i) {
            m_line.push_back(samples[i] * Parameter(0));
            samples[i] = m_line.front();
            m_line.erase(m_line.begin());
        }
    }

private:
    std::size_t m_latency, m_tail, m_channels = 1;
    std::vector<float> m_line;
};

std::vector<float> Ramp(std::size_t count)
{
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = float(i % 1000) / 1000.0f;
    return samples;
}

// Runs the input through in blocks of the given frames and returns all the
// output, Flush included.
std::vector<float> RunInBlocks(EffectRunner& runner, const std::vector<float>& input, std::size_t frames,
                               int channels)
{
    std::vector<float> output, replaced;
    const std::size_t step = frames * std::size_t(channels);
    for (std::size_t first = 0; first < input.size(); first += step) {
        std::vector<float> block(input.begin() + std::ptrdiff_t(first),
                                 input.begin() + std::ptrdiff_t(std::min(input.size(), first + step)));
        bool isReplaced = false;
        EXPECT_EQ(runner.Process(block, replaced, isReplaced), RunStatus::Ok);
        const auto& produced = isReplaced ? replaced : block;
        output.insert(output.end(), produced.begin(), produced.end());
    }
    EXPECT_EQ(runner.Flush(replaced), RunStatus::Ok);
    output.insert(output.end(), replaced.begin(), replaced.end());
    return output;
}

TEST(TransformBase, RefusesWorkBeforeInitAndBadFormats)
{
    EffectRunner runner(std::make_unique<DelayEffect>(0, 0));
    std::vector<float> block(4, 0.5f), out;
    bool replaced = false;
    EXPECT_EQ(runner.Process(block, out, replaced), RunStatus::NotInitialised);
    EXPECT_EQ(runner.Flush(out), RunStatus::NotInitialised);
    for (auto [rate, channels] : {std::pair{0, 2}, {44100, 0}, {-1, 1}, {44100, -2}, {44100, 100000}})
        EXPECT_EQ(runner.Init(rate, channels), RunStatus::BadFormat) << rate << " " << channels;
    EXPECT_FALSE(runner.IsInitialised());

    ASSERT_EQ(runner.Init(44100, 3), RunStatus::Ok);
    EXPECT_EQ(runner.Process(block, out, replaced), RunStatus::BadBlock);   // 4 samples, 3 channels
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        std::vector<float> poisoned(6, 0.25f);
        poisoned[4] = bad;
        EXPECT_EQ(runner.Process(poisoned, out, replaced), RunStatus::BadSamples);
        EXPECT_EQ(poisoned[0], 0.25f);   // untouched
    }
}

// Whatever the block size, output frame i is input frame i and the tail
// follows the input: nothing is lost or shifted by the effect's latency.
TEST(TransformBase, OutputIsAlignedWithInputForEveryBlockSize)
{
    const int channels = 2;
    const std::vector<float> input = Ramp(5000 * channels);
    for (std::size_t latency : {0u, 1u, 300u, 2048u})
        for (std::size_t frames : {1u, 7u, 256u, 16384u}) {
            EffectRunner runner(std::make_unique<DelayEffect>(latency, 10));
            ASSERT_EQ(runner.Init(44100, channels), RunStatus::Ok);
            const std::vector<float> output = RunInBlocks(runner, input, frames, channels);
            ASSERT_EQ(output.size(), input.size() + 10 * channels) << latency << " " << frames;
            EXPECT_TRUE(std::equal(input.begin(), input.end(), output.begin())) << latency << " " << frames;
        }
}

TEST(TransformBase, BypassPassesAudioThroughExactlyAndKeepsStepWhenSwitched)
{
    const std::vector<float> input = Ramp(3000);
    EffectRunner runner(std::make_unique<DelayEffect>(100, 0));
    ASSERT_EQ(runner.Init(44100, 1), RunStatus::Ok);
    runner.GetEffect().SetParameter(0, 2.0f);
    runner.SetBypass(true);
    EXPECT_EQ(RunInBlocks(runner, input, 512, 1), input);

    // Switched on and off in the middle of a run: still one output frame
    // per input frame, bypassed blocks unchanged.
    runner.SetBypass(false);
    runner.Reset();
    std::vector<float> output, out;
    for (std::size_t block = 0; block < 6; ++block) {
        runner.SetBypass(block % 2 == 1);
        std::vector<float> samples(input.begin() + std::ptrdiff_t(block * 500),
                                   input.begin() + std::ptrdiff_t(block * 500 + 500));
        bool replaced = false;
        ASSERT_EQ(runner.Process(samples, out, replaced), RunStatus::Ok);
        const auto& produced = replaced ? out : samples;
        output.insert(output.end(), produced.begin(), produced.end());
    }
    ASSERT_EQ(runner.Flush(out), RunStatus::Ok);
    output.insert(output.end(), out.begin(), out.end());
    ASSERT_EQ(output.size(), input.size());
    for (std::size_t i = 500; i < 1000; ++i)
        EXPECT_EQ(output[i], input[i]) << i;
    EXPECT_FLOAT_EQ(output[250], 2.0f * input[250]);
}

TEST(TransformBase, StateRoundTripsAndRefusesDamagedOrForeignBytes)
{
    EffectRunner saved(std::make_unique<DelayEffect>(0, 0));
    ASSERT_TRUE(saved.GetEffect().SetParameter(0, 1.5f));
    const std::vector<std::uint8_t> bytes = saved.SaveState();

    EffectRunner loaded(std::make_unique<DelayEffect>(0, 0));
    ASSERT_TRUE(loaded.LoadState(bytes));
    EXPECT_EQ(loaded.GetEffect().Parameter(0), 1.5f);

    // Every single damaged byte, a short state and a longer one are refused
    // and leave the settings alone.
    loaded.GetEffect().SetParameter(0, 0.25f);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto damaged = bytes;
        damaged[i] ^= 0x40;
        EXPECT_FALSE(loaded.LoadState(damaged)) << "byte " << i;
    }
    EXPECT_FALSE(loaded.LoadState(std::span(bytes).first(bytes.size() - 1)));
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(loaded.LoadState(longer));
    EXPECT_EQ(loaded.GetEffect().Parameter(0), 0.25f);

    // Another effect's state, or a value out of range, is not ours to take.
    EffectState foreign{"OtherEffect", 1, {1.0f}, {}};
    EXPECT_FALSE(loaded.LoadState(EffectStateCodec::Encode(foreign)));
    EffectState outOfRange{"TestDelay", 1, {7.0f}, {}};
    EXPECT_FALSE(loaded.LoadState(EffectStateCodec::Encode(outOfRange)));
    EffectState newer{"TestDelay", 2, {1.0f}, {}};
    EXPECT_FALSE(loaded.LoadState(EffectStateCodec::Encode(newer)));
    EXPECT_EQ(loaded.GetEffect().Parameter(0), 0.25f);
}

TEST(TransformBase, ParametersAndPresetsAreChecked)
{
    DelayEffect effect(0, 0);
    EXPECT_FALSE(effect.SetParameter(1, 1.0f));
    EXPECT_FALSE(effect.SetParameter(0, -0.1f));
    EXPECT_FALSE(effect.SetParameter(0, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(effect.Parameter(0), 1.0f);
    EXPECT_FALSE(effect.SelectPreset(1));
    EXPECT_TRUE(effect.SelectPreset(0));
    EXPECT_EQ(effect.Parameter(0), 0.5f);
}

} // namespace
