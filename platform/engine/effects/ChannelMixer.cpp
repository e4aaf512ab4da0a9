#include "effects/ChannelMixer.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

void ChannelMixer::SetSettings(const Settings& s)
{
    for (int o = 0; o < 2; ++o) {
        m_settings.invert[o] = s.invert[o];
        for (int i = 0; i < 2; ++i) {
            const double g = std::isfinite(s.gain[o][i]) ? s.gain[o][i] : 0.0;
            m_settings.gain[o][i] = std::clamp(g, kMinGain, kMaxGain);
            m_matrix[o][i] = float(s.invert[o] ? -m_settings.gain[o][i] : m_settings.gain[o][i]);
        }
    }
}

bool ChannelMixer::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_channels = channels;
    return true;
}

void ChannelMixer::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    if (channels == 1) {
        for (std::size_t i = 0; i < frames; ++i)
            samples[i] *= m_matrix[0][0];
        return;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        float* f = samples + i * channels;
        const float l = f[0], r = f[1];
        f[0] = m_matrix[0][0] * l + m_matrix[0][1] * r;
        f[1] = m_matrix[1][0] * l + m_matrix[1][1] * r;
    }
}

} // namespace audiocore
