#include "effects/Chorus.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

void Chorus::SetSettings(const Settings& s)
{
    m_settings.voices = std::clamp(s.voices, 1, kMaxVoices);
    m_settings.delayMs = ClampSetting(s.delayMs, 5.0, 50.0, 20.0);
    m_settings.depthMs = ClampSetting(s.depthMs, 0.0, 20.0, 4.0);
    m_settings.rateHz = ClampSetting(s.rateHz, 0.01, 10.0, 0.8);
    m_settings.mix = ClampSetting(s.mix, 0.0, 1.0, 0.5);
    if (m_channels > 0)
        Prepare();
}

bool Chorus::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    Prepare();
    return true;
}

void Chorus::Prepare()
{
    m_step = 2.0 * std::numbers::pi * m_settings.rateHz / m_rate;
    m_lines.resize(std::size_t(m_channels));
    for (DelayLine& line : m_lines)
        line.Allocate(TailFrames());
    Reset();
}

void Chorus::Reset()
{
    for (DelayLine& line : m_lines)
        line.Clear();
    m_phase = 0.0;
}

std::size_t Chorus::TailFrames() const
{
    return std::size_t((m_settings.delayMs + m_settings.depthMs) * m_rate / 1000.0) + 2;
}

void Chorus::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const int voices = m_settings.voices;
    const double base = m_settings.delayMs * m_rate / 1000.0;
    const double depth = m_settings.depthMs * m_rate / 1000.0;
    const double spacing = 2.0 * std::numbers::pi / voices;
    const float wet = float(m_settings.mix) / float(voices), dry = 1.0f - float(m_settings.mix);
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            float& x = samples[i * channels + c];
            DelayLine& line = m_lines[c];
            line.Push(x);
            const double offset = c % 2 == 1 ? spacing / 2.0 : 0.0;
            float sum = 0.0f;
            for (int v = 0; v < voices; ++v)
                sum += line.Fractional(base + depth * (0.5 + 0.5 * std::sin(m_phase + offset + v * spacing)));
            x = dry * x + wet * sum;
        }
        m_phase += m_step;
        if (m_phase > 2.0 * std::numbers::pi)
            m_phase -= 2.0 * std::numbers::pi;
    }
}

} // namespace audiocore
