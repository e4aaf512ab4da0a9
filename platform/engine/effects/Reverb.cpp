#include "effects/Reverb.h"

#include "effects/DenormalGuard.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

// Delay lengths in samples at 44.1 kHz; the right side adds a spread.
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassTuning[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kAllPassFeedback = 0.5f;

const ParameterInfo kReverbParameters[] = {
    {"Room size", 0.0f, 1.0f, 0.6f, "%", 0.01f},
    {"Damping", 0.0f, 1.0f, 0.5f, "%", 0.01f},
    {"Pre-delay", 0.0f, 200.0f, 20.0f, "ms", 1.0f},
    {"Wet", 0.0f, 1.0f, 0.3f, "%", 0.01f},
    {"Dry", 0.0f, 1.0f, 0.8f, "%", 0.01f},
    {"Width", 0.0f, 1.0f, 1.0f, "%", 0.01f},
};

const FactoryPreset kReverbPresets[] = {
    {"Small room", {0.3f, 0.6f, 5.0f, 0.2f, 0.9f, 0.7f}},
    {"Concert hall", {0.75f, 0.45f, 25.0f, 0.3f, 0.8f, 1.0f}},
    {"Cathedral", {0.95f, 0.3f, 40.0f, 0.4f, 0.7f, 1.0f}},
    {"Bright plate", {0.6f, 0.1f, 0.0f, 0.3f, 0.8f, 1.0f}},
};

} // namespace

Reverb::Reverb() : Effect(kReverbParameters, kReverbPresets) {}

std::span<const ParameterInfo> Reverb::ParameterTable()
{
    return kReverbParameters;
}

bool Reverb::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    m_preDelayLine.Allocate(std::size_t(kReverbParameters[PreDelay].maximum * rate / 1000.0f) + 1);
    const double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        const int spread = side * kStereoSpread;
        for (int k = 0; k < kCombs; ++k)
            m_sides[std::size_t(side)].combs[std::size_t(k)].buffer.assign(
                std::max<std::size_t>(1, std::size_t((kCombTuning[k] + spread) * scale)), 0.0f);
        for (int k = 0; k < kAllPasses; ++k)
            m_sides[std::size_t(side)].allPasses[std::size_t(k)].buffer.assign(
                std::max<std::size_t>(1, std::size_t((kAllPassTuning[k] + spread) * scale)), 0.0f);
    }
    ParametersChanged();
    Reset();
    return true;
}

void Reverb::ParametersChanged()
{
    m_feedback = 0.7f + 0.28f * Parameter(RoomSize);
    m_damp = 0.4f * Parameter(Damping);
    m_preDelay = std::size_t(std::lround(Parameter(PreDelay) * m_rate / 1000.0));
}

void Reverb::Reset()
{
    m_preDelayLine.Clear();
    for (Side& side : m_sides) {
        for (Comb& comb : side.combs) {
            std::fill(comb.buffer.begin(), comb.buffer.end(), 0.0f);
            comb.pos = 0;
            comb.store = 0.0f;
        }
        for (AllPass& a : side.allPasses) {
            std::fill(a.buffer.begin(), a.buffer.end(), 0.0f);
            a.pos = 0;
        }
    }
}

std::size_t Reverb::TailFrames() const
{
    const double longest = double(m_sides[1].combs[kCombs - 1].buffer.size());
    const double loops = std::log(1e-4) / std::log(std::max(double(m_feedback), 1e-3));
    const double frames = double(m_preDelay) + longest * loops;
    return std::size_t(std::min(frames, 30.0 * m_rate));
}

float Reverb::RunSide(Side& side, float input)
{
    float out = 0.0f;
    for (Comb& comb : side.combs) {
        const float y = comb.buffer[comb.pos];
        comb.store = y * (1.0f - m_damp) + comb.store * m_damp;
        comb.buffer[comb.pos] = input + comb.store * m_feedback;
        if (++comb.pos == comb.buffer.size())
            comb.pos = 0;
        out += y;
    }
    for (AllPass& a : side.allPasses) {
        const float buffered = a.buffer[a.pos];
        a.buffer[a.pos] = out + buffered * kAllPassFeedback;
        if (++a.pos == a.buffer.size())
            a.pos = 0;
        out = buffered - out;
    }
    return out;
}

void Reverb::Process(float* samples, std::size_t frames)
{
    const DenormalGuard flushSubnormals;
    const std::size_t channels = std::size_t(m_channels);
    const float wet = Parameter(Wet) * 3.0f;
    const float dry = Parameter(Dry);
    const float width = Parameter(Width);
    const float wet1 = wet * (width / 2.0f + 0.5f), wet2 = wet * (1.0f - width) / 2.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        float* f = samples + i * channels;
        float sum = 0.0f;
        for (std::size_t c = 0; c < channels; ++c)
            sum += f[c];
        m_preDelayLine.Push(sum / float(channels) * kInputGain * 2.0f);
        const float input = m_preDelayLine.At(m_preDelay);
        const float sides[2] = {RunSide(m_sides[0], input), RunSide(m_sides[1], input)};
        if (channels == 1) {
            f[0] = f[0] * dry + (sides[0] + sides[1]) * 0.5f * wet;
            continue;
        }
        // Surround channels alternate between the sides as left and right do.
        for (std::size_t c = 0; c < channels; ++c)
            f[c] = f[c] * dry + sides[c % 2] * wet1 + sides[(c + 1) % 2] * wet2;
    }
}

} // namespace audiocore
