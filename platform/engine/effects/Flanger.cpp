#include "effects/Flanger.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

void Flanger::SetSettings(const Settings& s)
{
    m_settings.delayMs = ClampSetting(s.delayMs, 0.1, 10.0, 1.0);
    m_settings.depthMs = ClampSetting(s.depthMs, 0.0, 10.0, 2.0);
    m_settings.rateHz = ClampSetting(s.rateHz, 0.01, 10.0, 0.25);
    m_settings.feedback = ClampSetting(s.feedback, -0.95, 0.95, 0.5);
    m_settings.mix = ClampSetting(s.mix, 0.0, 1.0, 0.5);
    if (m_channels > 0)
        Prepare();
}

bool Flanger::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    Prepare();
    return true;
}

void Flanger::Prepare()
{
    m_step = 2.0 * std::numbers::pi * m_settings.rateHz / m_rate;
    const double longest = (m_settings.delayMs + m_settings.depthMs) * m_rate / 1000.0;
    m_lines.resize(std::size_t(m_channels));
    for (DelayLine& line : m_lines)
        line.Allocate(std::size_t(longest) + 2);
    Reset();
}

void Flanger::Reset()
{
    for (DelayLine& line : m_lines)
        line.Clear();
    m_last.assign(std::size_t(m_channels), 0.0f);
    m_phase = 0.0;
}

std::size_t Flanger::TailFrames() const
{
    const double longest = (m_settings.delayMs + m_settings.depthMs) * m_rate / 1000.0 + 2.0;
    const double fb = std::abs(m_settings.feedback);
    const double repeats = fb > 0.0 ? 1.0 + std::ceil(std::log(1e-4) / std::log(fb)) : 1.0;
    return std::size_t(longest * repeats);
}

void Flanger::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const double base = std::max(m_settings.delayMs * m_rate / 1000.0, 1.0);
    const double depth = m_settings.depthMs * m_rate / 1000.0;
    const float feedback = float(m_settings.feedback);
    const float wet = float(m_settings.mix), dry = 1.0f - wet;
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            const double phase = m_phase + (c % 2 == 1 ? std::numbers::pi / 2.0 : 0.0);
            const double delay = base + depth * (0.5 + 0.5 * std::sin(phase));
            float& x = samples[i * channels + c];
            DelayLine& line = m_lines[c];
            line.Push(x + feedback * m_last[c]);
            const float delayed = line.Fractional(delay);
            m_last[c] = delayed;
            x = dry * x + wet * delayed;
        }
        m_phase += m_step;
        if (m_phase > 2.0 * std::numbers::pi)
            m_phase -= 2.0 * std::numbers::pi;
    }
}

} // namespace audiocore
