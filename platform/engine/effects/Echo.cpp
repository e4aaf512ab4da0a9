#include "effects/Echo.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

void Echo::SetSettings(const Settings& s)
{
    m_settings.delayMs = ClampSetting(s.delayMs, 1.0, 5000.0, 300.0);
    m_settings.feedback = ClampSetting(s.feedback, 0.0, 0.95, 0.4);
    m_settings.mix = ClampSetting(s.mix, 0.0, 1.0, 0.35);
    m_settings.highCutHz = ClampSetting(s.highCutHz, 500.0, 20000.0, 20000.0);
    if (m_channels > 0)
        Prepare();
}

bool Echo::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    Prepare();
    return true;
}

void Echo::Prepare()
{
    m_delay = std::max<std::size_t>(1, std::size_t(std::lround(m_settings.delayMs * m_rate / 1000.0)));
    m_filtered = m_settings.highCutHz < 20000.0 && m_settings.highCutHz < 0.45 * m_rate;
    m_highCut.SetCoefficients(BiquadCoefficients::LowPass(m_settings.highCutHz, 0.70710678, m_rate));
    m_highCut.SetChannels(m_channels);
    m_lines.resize(std::size_t(m_channels));
    for (DelayLine& line : m_lines)
        line.Allocate(m_delay);
    Reset();
}

void Echo::Reset()
{
    for (DelayLine& line : m_lines)
        line.Clear();
    m_highCut.Reset();
}

std::size_t Echo::TailFrames() const
{
    std::size_t repeats = 1;
    if (m_settings.feedback > 0.0)
        repeats += std::size_t(std::ceil(std::log(1e-4) / std::log(m_settings.feedback)));
    return std::min(m_delay * repeats, std::size_t(m_rate) * 60);
}

void Echo::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const float feedback = float(m_settings.feedback);
    const float wet = float(m_settings.mix), dry = 1.0f - wet;
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < channels; ++c) {
            float& x = samples[i * channels + c];
            DelayLine& line = m_lines[c];
            // The sample pushed m_delay frames ago comes back now.
            float echo = line.At(m_delay - 1);
            if (m_filtered)
                echo = float(m_highCut.Run(echo, int(c)));
            line.Push(x + feedback * echo);
            x = dry * x + wet * echo;
        }
}

} // namespace audiocore
