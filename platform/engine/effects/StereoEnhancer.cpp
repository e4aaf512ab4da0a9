#include "effects/StereoEnhancer.h"

#include "effects/EffectMath.h"

#include <cmath>

namespace audiocore {

void StereoEnhancer::SetSettings(const Settings& s)
{
    m_settings.width = ClampSetting(s.width, 0.0, 3.0, 1.5);
    m_settings.bassMonoHz = ClampSetting(s.bassMonoHz, 0.0, 500.0, 0.0);
    m_settings.outputDb = ClampSetting(s.outputDb, -24.0, 12.0, 0.0);
    if (m_channels > 0)
        Prepare();
}

bool StereoEnhancer::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    Prepare();
    return true;
}

void StereoEnhancer::Prepare()
{
    m_bassMono = m_settings.bassMonoHz >= 20.0;
    m_sideHighPass.SetCoefficients(BiquadCoefficients::HighPass(m_settings.bassMonoHz, 0.70710678, m_rate));
    m_sideHighPass.SetChannels(1);
    m_output = float(DbToGain(m_settings.outputDb));
    Reset();
}

void StereoEnhancer::Reset()
{
    m_sideHighPass.Reset();
    m_lr = m_ll = m_rr = 0.0;
}

void StereoEnhancer::Process(float* samples, std::size_t frames)
{
    if (m_channels < 2)
        return;
    const std::size_t channels = std::size_t(m_channels);
    const double width = m_settings.width;
    for (std::size_t i = 0; i < frames; ++i) {
        float* f = samples + i * channels;
        const double mid = 0.5 * (f[0] + f[1]);
        double side = 0.5 * (f[0] - f[1]);
        if (m_bassMono)
            side = m_sideHighPass.Run(side, 0);
        side *= width;
        const double l = (mid + side) * m_output, r = (mid - side) * m_output;
        f[0] = float(l);
        f[1] = float(r);
        m_lr += l * r;
        m_ll += l * l;
        m_rr += r * r;
    }
}

double StereoEnhancer::Correlation() const
{
    const double energy = std::sqrt(m_ll * m_rr);
    return energy > 1e-20 ? m_lr / energy : 1.0;
}

} // namespace audiocore
