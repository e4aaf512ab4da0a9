#include "effects/Distortion.h"

#include "effects/EffectMath.h"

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
float SoftClip(float x)
{
    const float c = std::clamp(x, -4.97f, 4.97f);
    const float x2 = c * c;
    const float y = c * (135135.0f + x2 * (17325.0f + x2 * (378.0f + x2))) /
                    (135135.0f + x2 * (62370.0f + x2 * (3150.0f + 28.0f * x2)));
    return std::clamp(y, -1.0f, 1.0f);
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
    m_dry.assign(std::size_t(channels), std::vector<float>(Latency(), 0.0f));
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
    m_dryPos = 0;
}

void Distortion::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const float drive = float(DbToGain(Parameter(Drive)));
    const float level = float(DbToGain(Parameter(Output)));
    const float wet = Parameter(Mix), dry = 1.0f - wet;
    const bool hard = Parameter(Curve) >= 0.5f;
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            float& x = samples[i * channels + c];
            float high[Oversampler::kFactor];
            m_oversampler.Up(x * drive, int(c), high);
            for (float& h : high)
                h = hard ? std::clamp(h, -1.0f, 1.0f) : SoftClip(h);
            const float shaped = float(m_tone.Run(m_oversampler.Down(high, int(c)), int(c))) * level;
            float& delayed = m_dry[c][m_dryPos];
            const float original = delayed;
            delayed = x;
            x = wet * shaped + dry * original;
        }
        if (++m_dryPos == Latency())
            m_dryPos = 0;
    }
}

} // namespace audiocore
