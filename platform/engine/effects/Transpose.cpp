#include "effects/Transpose.h"

#include "effects/EffectMath.h"

#include <cmath>

namespace audiocore {

void Transpose::SetSettings(const Settings& s)
{
    m_settings.semitones = std::round(ClampSetting(s.semitones, -24.0, 24.0, 0.0));
    m_settings.cents = ClampSetting(s.cents, -100.0, 100.0, 0.0);
    m_shifter.SetSemitones(m_settings.semitones + m_settings.cents / 100.0);
}

bool Transpose::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_shifter.Configure(rate, channels);
    return true;
}

} // namespace audiocore
