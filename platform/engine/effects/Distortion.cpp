#include "effects/Distortion.h"

#include "effects/EffectMath.h"
#include "effects/SimdMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

const ParameterInfo kParameters[] = {
    {"Drive", 0.0f, 48.0f, 20.0f, "dB", 0.5f},
    {"Curve", 0.0f, 1.0f, 0.0f, "Soft|Hard", 1.0f},
    {"Tone", 500.0f, 20000.0f, 6000.0f, "Hz", 10.0f},
    {"Output", -40.0f, 12.0f, -6.0f, "dB", 0.5f},
    {"Mix", 0.0f, 1.0f, 1.0f, "%", 0.01f},
};

const FactoryPreset kPresets[] = {
    {"Warm overdrive", {12.0f, 0.0f, 5000.0f, -3.0f, 1.0f}},
    {"Crunch", {24.0f, 0.0f, 4000.0f, -8.0f, 1.0f}},
    {"Fuzz", {40.0f, 1.0f, 3000.0f, -14.0f, 1.0f}},
    {"Gentle saturation", {6.0f, 0.0f, 16000.0f, -2.0f, 0.5f}},
};

// The soft curve: a continued-fraction (Pade 7/6) form of the hyperbolic
// tangent, within about 1e-4 of it and far cheaper; it reaches 1 at about
// 4.97, where it is held.
Vector4 SoftClip(Vector4 x)
{
    const Vector4 c = Clamp4(x, -4.97f, 4.97f);
    const Vector4 c2 = c * c;
    const Vector4 y = c * (135135.0f + c2 * (17325.0f + c2 * (378.0f + c2))) *
                      Reciprocal4(135135.0f + c2 * (62370.0f + c2 * (3150.0f + 28.0f * c2)));
    return Clamp4(y, -1.0f, 1.0f);
}

Vector4 HardClip(Vector4 x)
{
    return Clamp4(x, -1.0f, 1.0f);
}

} // namespace

Distortion::Distortion() : Effect(kParameters, kPresets) {}

std::span<const ParameterInfo> Distortion::ParameterTable()
{
    return kParameters;
}

bool Distortion::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    m_oversampler.SetChannels(channels);
    m_tone.SetChannels(channels);
    m_dry.assign(std::size_t(channels), std::vector<float>(Latency() + Oversampler::kMaxBlock, 0.0f));
    m_in.assign(Oversampler::kMaxBlock, 0.0f);
    m_shaped.assign(Oversampler::kMaxBlock, 0.0f);
    ParametersChanged();
    Reset();
    return true;
}

void Distortion::ParametersChanged()
{
    const double tone = std::min(double(Parameter(Tone)), 0.45 * m_rate);
    m_tone.SetCoefficients(BiquadCoefficients::LowPass(tone, 0.70710678, m_rate));
}

void Distortion::Reset()
{
    m_oversampler.Reset();
    m_tone.Reset();
    for (auto& d : m_dry)
        std::fill(d.begin(), d.end(), 0.0f);
}

void Distortion::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels), latency = Latency();
    const float drive = float(DbToGain(Parameter(Drive)));
    const float level = float(DbToGain(Parameter(Output)));
    const float wet = Parameter(Mix), dry = 1.0f - wet;
    const bool hard = Parameter(Curve) >= 0.5f;
    for (std::size_t done = 0; done < frames; done += Oversampler::kMaxBlock) {
        const std::size_t n = std::min(Oversampler::kMaxBlock, frames - done);
        float* block = samples + done * channels;
        // Each channel is shaped on its own; the block then holds the shaped
        // signal and m_dry the input.
        for (std::size_t c = 0; c < channels; ++c) {
            float* dryInput = &m_dry[c][latency];
            for (std::size_t i = 0; i < n; ++i) {
                dryInput[i] = block[i * channels + c];
                m_in[i] = dryInput[i] * drive;
            }
            const Oversampler::Phases high = m_oversampler.Up(int(c), m_in.data(), n);
            for (float* phase : {high.even, high.odd}) {
                if (hard)
                    Transform4(phase, high.length, [](Vector4 x) { return HardClip(x); });
                else
                    Transform4(phase, high.length, [](Vector4 x) { return SoftClip(x); });
            }
            m_oversampler.Down(int(c), n, m_shaped.data());
            for (std::size_t i = 0; i < n; ++i)
                block[i * channels + c] = m_shaped[i];
        }
        m_tone.Process(block, n, m_channels);
        for (std::size_t c = 0; c < channels; ++c) {
            std::vector<float>& history = m_dry[c];
            for (std::size_t i = 0; i < n; ++i)
                block[i * channels + c] = wet * level * block[i * channels + c] + dry * history[i];
            std::copy(history.begin() + std::ptrdiff_t(n), history.begin() + std::ptrdiff_t(n + latency),
                      history.begin());
        }
    }
}

} // namespace audiocore
