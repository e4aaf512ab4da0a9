#include "effects/Harmonizer.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

void Harmonizer::SetSettings(const Settings& s)
{
    for (std::size_t v = 0; v < m_settings.voice.size(); ++v) {
        m_settings.voice[v].semitones = ClampSetting(s.voice[v].semitones, -24.0, 24.0, 0.0);
        m_settings.voice[v].level = ClampSetting(s.voice[v].level, 0.0, 1.0, 0.0);
    }
    m_settings.dry = ClampSetting(s.dry, 0.0, 1.0, 1.0);
    if (m_channels > 0)
        Prepare();
}

bool Harmonizer::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    Prepare();
    return true;
}

void Harmonizer::Prepare()
{
    // Every voice and the dry signal share the longest voice's delay; shorter
    // voices start with more silence to match.
    m_latency = 0;
    for (std::size_t v = 0; v < m_shifters.size(); ++v) {
        m_shifters[v].Configure(m_rate, m_channels);
        m_shifters[v].SetMinimumLatency(0);
        m_shifters[v].SetSemitones(m_settings.voice[v].semitones);
        m_latency = std::max(m_latency, m_shifters[v].Latency());
    }
    for (PitchShifter& s : m_shifters)
        s.SetMinimumLatency(m_latency);
    Reset();
}

void Harmonizer::Reset()
{
    for (PitchShifter& s : m_shifters)
        s.Reset();
    m_dryDelay.assign(std::max<std::size_t>(m_latency, 1) * std::size_t(m_channels), 0.0f);
    m_dryPos = 0;
}

void Harmonizer::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const std::size_t count = frames * channels;
    m_mix.assign(count, 0.0f);
    for (std::size_t v = 0; v < m_shifters.size(); ++v) {
        const float level = float(m_settings.voice[v].level);
        m_voice.assign(samples, samples + count);
        // Each voice runs even when silent, so that turning it up mid-preview
        // finds it in step with the others.
        m_shifters[v].Process(m_voice.data(), frames);
        if (level > 0.0f)
            for (std::size_t i = 0; i < count; ++i)
                m_mix[i] += level * m_voice[i];
    }
    const float dry = float(m_settings.dry);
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
