#include "effects/AdjustVolume.h"

#include "effects/EffectMath.h"

namespace audiocore {

void AdjustVolume::SetSettings(const Settings& s)
{
    m_settings.leftDb = ClampSetting(s.leftDb, kMinDb, kMaxDb, 0.0);
    m_settings.rightDb = ClampSetting(s.rightDb, kMinDb, kMaxDb, 0.0);
    m_left = float(DbToGain(m_settings.leftDb));
    m_right = float(DbToGain(m_settings.rightDb));
}

bool AdjustVolume::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_channels = channels;
    return true;
}

void AdjustVolume::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    for (std::size_t i = 0; i < frames; ++i) {
        float* frame = samples + i * channels;
        frame[0] *= m_left;
        for (std::size_t c = 1; c < channels; ++c)
            frame[c] *= m_right;
    }
}

} // namespace audiocore
