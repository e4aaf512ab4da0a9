#include "effects/DynamicProcessor.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

void DynamicProcessor::SetSettings(const Settings& s)
{
    DynamicsCurve& c = m_settings.curve;
    c.thresholdDb = ClampSetting(s.curve.thresholdDb, -60.0, 0.0, -20.0);
    c.ratio = ClampSetting(s.curve.ratio, 1.0, 20.0, 4.0);
    c.kneeDb = ClampSetting(s.curve.kneeDb, 0.0, 24.0, 6.0);
    c.expanderThresholdDb = ClampSetting(s.curve.expanderThresholdDb, -90.0, 0.0, -90.0);
    c.expanderRatio = ClampSetting(s.curve.expanderRatio, 1.0, 20.0, 1.0);
    c.makeUpDb = ClampSetting(s.curve.makeUpDb, 0.0, 24.0, 0.0);
    m_settings.attackMs = ClampSetting(s.attackMs, 0.1, 500.0, 10.0);
    m_settings.releaseMs = ClampSetting(s.releaseMs, 1.0, 5000.0, 100.0);
    Apply();
}

void DynamicProcessor::Apply()
{
    m_gain.SetCurve(m_settings.curve);
    m_gain.SetTimes(m_settings.attackMs, m_settings.releaseMs, m_rate);
}

bool DynamicProcessor::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    Apply();
    m_gain.Reset();
    return true;
}

void DynamicProcessor::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    for (std::size_t i = 0; i < frames; ++i) {
        float* f = samples + i * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(f[c]));
        const float gain = float(m_gain.Next(peak));
        for (std::size_t c = 0; c < channels; ++c)
            f[c] *= gain;
    }
}

} // namespace audiocore
