#include "effects/Harmonizer.h"

#include <algorithm>

namespace audiocore {

namespace {

const ParameterInfo kHarmonizerParameters[] = {
    {"Voice 1 interval", -24.0f, 24.0f, 4.0f, "semitones", 1.0f},
    {"Voice 1 level", 0.0f, 1.0f, 0.5f, "%", 0.01f},
    {"Voice 2 interval", -24.0f, 24.0f, 7.0f, "semitones", 1.0f},
    {"Voice 2 level", 0.0f, 1.0f, 0.5f, "%", 0.01f},
    {"Voice 3 interval", -24.0f, 24.0f, 12.0f, "semitones", 1.0f},
    {"Voice 3 level", 0.0f, 1.0f, 0.0f, "%", 0.01f},
    {"Dry level", 0.0f, 1.0f, 1.0f, "%", 0.01f},
};

const FactoryPreset kHarmonizerPresets[] = {
    {"Major chord", {4.0f, 0.5f, 7.0f, 0.5f, 12.0f, 0.0f, 1.0f}},
    {"Minor chord", {3.0f, 0.5f, 7.0f, 0.5f, 12.0f, 0.0f, 1.0f}},
    {"Octaves", {12.0f, 0.5f, -12.0f, 0.5f, 24.0f, 0.0f, 1.0f}},
    {"Fifth below", {-5.0f, 0.6f, 7.0f, 0.0f, 12.0f, 0.0f, 1.0f}},
};

} // namespace

Harmonizer::Harmonizer() : Effect(kHarmonizerParameters, kHarmonizerPresets) {}

std::span<const ParameterInfo> Harmonizer::ParameterTable()
{
    return kHarmonizerParameters;
}

bool Harmonizer::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    for (PitchShifter& s : m_shifters)
        s.Configure(rate, channels);
    ParametersChanged();
    Reset();
    return true;
}

void Harmonizer::ParametersChanged()
{
    for (int v = 0; v < kVoices; ++v)
        m_shifters[std::size_t(v)].SetSemitones(Parameter(std::size_t(Voice1 + 2 * v)));
}

void Harmonizer::Reset()
{
    // Every voice and the dry signal share the longest voice's delay; shorter
    // voices start with more silence to match.
    m_latency = 0;
    for (PitchShifter& s : m_shifters) {
        s.SetMinimumLatency(0);
        m_latency = std::max(m_latency, s.Latency());
    }
    for (PitchShifter& s : m_shifters)
        s.SetMinimumLatency(m_latency);
    m_dryDelay.assign(std::max<std::size_t>(m_latency, 1) * std::size_t(m_channels), 0.0f);
    m_dryPos = 0;
}

void Harmonizer::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const std::size_t count = frames * channels;
    m_mix.assign(count, 0.0f);
    for (int v = 0; v < kVoices; ++v) {
        const float level = Parameter(std::size_t(Level1 + 2 * v));
        m_voice.assign(samples, samples + count);
        // Each voice runs even when silent, so that turning it up mid-preview
        // finds it in step with the others.
        m_shifters[std::size_t(v)].Process(m_voice.data(), frames);
        if (level > 0.0f)
            for (std::size_t i = 0; i < count; ++i)
                m_mix[i] += level * m_voice[i];
    }
    const float dry = Parameter(Dry);
    const std::size_t ring = m_dryDelay.size();
    for (std::size_t i = 0; i < count; ++i) {
        float& delayed = m_dryDelay[m_dryPos];
        const float original = m_latency > 0 ? delayed : samples[i];
        delayed = samples[i];
        m_dryPos = (m_dryPos + 1) % ring;
        samples[i] = dry * original + m_mix[i];
    }
}

} // namespace audiocore
