#include "effects/Distortion.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

const ParameterInfo kDistortionParameters[] = {
    {"Drive", 0.0f, 48.0f, 20.0f, "dB", 0.5f},
    {"Curve", 0.0f, 1.0f, 0.0f, "Soft|Hard", 1.0f},
    {"Tone", 500.0f, 20000.0f, 6000.0f, "Hz", 10.0f},
    {"Output", -40.0f, 12.0f, -6.0f, "dB", 0.5f},
    {"Mix", 0.0f, 1.0f, 1.0f, "%", 0.01f},
};

const FactoryPreset kDistortionPresets[] = {
    {"Warm overdrive", {12.0f, 0.0f, 5000.0f, -3.0f, 1.0f}},
    {"Crunch", {24.0f, 0.0f, 4000.0f, -8.0f, 1.0f}},
    {"Fuzz", {40.0f, 1.0f, 3000.0f, -14.0f, 1.0f}},
    {"Gentle saturation", {6.0f, 0.0f, 16000.0f, -2.0f, 0.5f}},
};

} // namespace

Distortion::Distortion() : Effect(kDistortionParameters, kDistortionPresets) {}

std::span<const ParameterInfo> Distortion::ParameterTable()
{
    return kDistortionParameters;
}

bool Distortion::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    m_oversampler.SetChannels(channels);
    m_tone.assign(std::size_t(channels + 1) / 2, BiquadLanes{});
    m_input.assign((Latency() + Oversampler::kMaxBlock) * std::size_t(channels), 0.0f);
    m_unshaped.assign(Oversampler::kMaxBlock * std::size_t(channels), 0.0f);
    m_curveHistory.assign(std::size_t(channels + 1) / 2, ClippingCurve::History{});
    ParametersChanged();
    Reset();
    return true;
}

void Distortion::ParametersChanged()
{
    const double tone = std::min(double(Parameter(Tone)), 0.45 * m_rate);
    // The shaped signal's share and the output level ride on the filter.
    const double gain = double(Parameter(Mix)) * DbToGain(Parameter(Output));
    BiquadCoefficients c = BiquadCoefficients::LowPass(tone, 0.70710678, m_rate);
    c.b0 *= gain;
    c.b1 *= gain;
    c.b2 *= gain;
    for (BiquadLanes& pair : m_tone)
        pair.SetCoefficients(c);
}

void Distortion::Reset()
{
    m_oversampler.Reset();
    for (BiquadLanes& pair : m_tone)
        pair.Reset();
    std::fill(m_input.begin(), m_input.end(), 0.0f);
    std::fill(m_curveHistory.begin(), m_curveHistory.end(), ClippingCurve::History{});
}

// m_input starts with the latest Latency() frames of input before the
// block. When nothing of the shaped signal is mixed in, the block follows
// them there and leaves late by the latency; otherwise only the block's own
// latest frames are kept, for the moment the mix turns dry.
void Distortion::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels), delayed = Latency() * channels;
    const auto drive = float(DbToGain(Parameter(Drive)));
    const float wet = Parameter(Mix), dry = 1.0f - wet;
    const ClippingCurve curve(Parameter(Curve) >= 0.5f ? ClippingCurve::Hard : ClippingCurve::Soft);
    const auto input = [&](std::size_t i) { return m_input.begin() + std::ptrdiff_t(i); };
    for (std::size_t done = 0; done < frames; done += Oversampler::kMaxBlock) {
        const std::size_t n = std::min(Oversampler::kMaxBlock, frames - done), count = n * channels;
        float* block = samples + done * channels;
        const bool behind = wet <= 0.0f || count < delayed;
        if (behind)
            std::copy(block, block + std::ptrdiff_t(count), input(delayed));
        else
            std::copy(block + std::ptrdiff_t(count - delayed), block + std::ptrdiff_t(count), input(0));
        // The dry signal mixed with the shaped one comes through the same
        // filters, so that the two add up in phase at every frequency.
        float* unshaped = wet > 0.0f && dry > 0.0f ? m_unshaped.data() : nullptr;
        m_oversampler.Process(
            block, n, block, unshaped,
            [&](Vector4 x, std::size_t pair) { return curve.Shape(x * drive, m_curveHistory[pair]); }, m_tone.data());
        if (wet <= 0.0f)
            std::copy(input(0), input(count), block);
        else if (unshaped)
            for (std::size_t i = 0; i < count; ++i)
                block[i] += dry * unshaped[i];
        if (behind)
            std::copy(input(count), input(count + delayed), input(0));
    }
}

} // namespace audiocore
