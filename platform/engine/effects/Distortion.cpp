#include "effects/Distortion.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

void Distortion::SetSettings(const Settings& s)
{
    m_settings.driveDb = ClampSetting(s.driveDb, 0.0, 48.0, 20.0);
    m_settings.curve = s.curve == Curve::Hard ? Curve::Hard : Curve::Soft;
    m_settings.toneHz = ClampSetting(s.toneHz, 500.0, 20000.0, 6000.0);
    m_settings.outputDb = ClampSetting(s.outputDb, -40.0, 12.0, -6.0);
    m_settings.mix = ClampSetting(s.mix, 0.0, 1.0, 1.0);
    if (m_channels > 0)
        Prepare();
}

bool Distortion::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    m_oversampler.SetChannels(channels);
    Prepare();
    return true;
}

void Distortion::Prepare()
{
    m_tone.SetCoefficients(BiquadCoefficients::LowPass(std::min(m_settings.toneHz, 0.45 * m_rate), 0.70710678, m_rate));
    m_tone.SetChannels(m_channels);
    m_dry.assign(std::size_t(m_channels), std::vector<float>(Latency(), 0.0f));
    Reset();
}

void Distortion::Reset()
{
    m_oversampler.Reset();
    m_tone.Reset();
    for (auto& d : m_dry)
        std::fill(d.begin(), d.end(), 0.0f);
    m_dryPos = 0;
}

void Distortion::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const float drive = float(DbToGain(m_settings.driveDb));
    const float level = float(DbToGain(m_settings.outputDb));
    const float wet = float(m_settings.mix), dry = 1.0f - wet;
    const bool hard = m_settings.curve == Curve::Hard;
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            float& x = samples[i * channels + c];
            float high[Oversampler::kFactor];
            m_oversampler.Up(x * drive, int(c), high);
            for (float& h : high)
                h = hard ? std::clamp(h, -1.0f, 1.0f) : std::tanh(h);
            const float shaped = float(m_tone.Run(m_oversampler.Down(high, int(c)), int(c))) * level;
            float& delayed = m_dry[c][m_dryPos];
            const float original = delayed;
            delayed = x;
            x = wet * shaped + dry * original;
        }
        m_dryPos = (m_dryPos + 1) % Latency();
    }
}

} // namespace audiocore
