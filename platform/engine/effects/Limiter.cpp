#include "effects/Limiter.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

const ParameterInfo kParameters[] = {
    {"Ceiling", -30.0f, 0.0f, -1.0f, "dB", 0.1f},
    {"Release", 1.0f, 2000.0f, 100.0f, "ms"},
    {"Look-ahead", 0.5f, 20.0f, 5.0f, "ms", 0.1f},
};

const FactoryPreset kPresets[] = {
    {"Mastering", {-0.3f, 150.0f, 5.0f}},
    {"Broadcast", {-1.0f, 80.0f, 5.0f}},
    {"Transparent", {-1.0f, 500.0f, 10.0f}},
    {"Loud", {-0.1f, 30.0f, 2.0f}},
};

} // namespace

Limiter::Limiter() : Effect(kParameters, kPresets) {}

std::span<const ParameterInfo> Limiter::ParameterTable()
{
    return kParameters;
}

bool Limiter::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    m_truePeak.SetChannels(channels);
    m_window = 0; // new delay lines for the new format
    ParametersChanged();
    return true;
}

void Limiter::ParametersChanged()
{
    m_ceiling = float(DbToGain(Parameter(Ceiling)));
    m_release = std::exp(-1000.0 / (Parameter(Release) * m_rate));
    // A new window needs new delay lines; the ceiling and release change
    // while a preview runs without a break in the sound.
    const std::size_t window = std::max<std::size_t>(1, std::size_t(Parameter(LookAhead) * m_rate / 1000.0));
    if (m_channels > 0 && window != m_window) {
        m_window = window;
        Reset();
    }
}

void Limiter::Reset()
{
    m_truePeak.Reset();
    m_delay.assign(Latency() * std::size_t(m_channels), 0.0f);
    m_delayPos = 0;
    m_minima.clear();
    m_recent.assign(m_window, 1.0);
    m_recentPos = 0;
    m_recentSum = double(m_window);
    m_envelope = 1.0;
    m_count = 0;
}

float Limiter::NextGain(float peak)
{
    const float needed = peak > m_ceiling ? m_ceiling / peak : 1.0f;
    while (!m_minima.empty() && m_minima.back().second >= needed)
        m_minima.pop_back();
    m_minima.emplace_back(m_count, needed);
    while (m_minima.front().first + m_window <= m_count)
        m_minima.pop_front();
    ++m_count;

    const double held = m_minima.front().second;
    m_envelope = held < m_envelope ? held : held + m_release * (m_envelope - held);
    m_recentSum += m_envelope - m_recent[m_recentPos];
    m_recent[m_recentPos] = m_envelope;
    if (++m_recentPos == m_window)
        m_recentPos = 0;
    return float(std::min(1.0, m_recentSum / double(m_window)));
}

void Limiter::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const std::size_t slots = m_delay.size() / channels;
    for (std::size_t i = 0; i < frames; ++i) {
        float* f = samples + i * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c)
            peak = std::max(peak, m_truePeak.Next(f[c], int(c)));
        const float gain = NextGain(peak);
        // The frame that leaves is Latency() frames older than the one that
        // came in; the gain was computed for the peak of that older frame's window.
        float* slot = &m_delay[m_delayPos * channels];
        for (std::size_t c = 0; c < channels; ++c) {
            const float out = std::clamp(slot[c] * gain, -m_ceiling, m_ceiling);
            slot[c] = f[c];
            f[c] = out;
        }
        if (++m_delayPos == slots)
            m_delayPos = 0;
    }
}

} // namespace audiocore
