#include "effects/Fades.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

double Fades::CurveGain(Curve curve, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case Curve::Logarithmic:
        return std::log10(1.0 + 9.0 * t); // rises fast, then levels off
    case Curve::Exponential:
        return (std::pow(10.0, t) - 1.0) / 9.0; // starts slowly, ends steeply
    case Curve::SCurve:
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    case Curve::Linear:
        break;
    }
    return t;
}

bool Fades::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_channels = channels;
    m_position.Reset();
    return true;
}

double Fades::GainAt(std::int64_t frame) const
{
    const double t = m_position.Fraction(frame);
    return CurveGain(m_settings.curve, m_settings.direction == Direction::In ? t : 1.0 - t);
}

void Fades::Process(float* samples, std::size_t frames)
{
    if (m_position.Length() == 0)
        return;
    const std::size_t channels = std::size_t(m_channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const float gain = float(GainAt(m_position.Next()));
        for (std::size_t c = 0; c < channels; ++c)
            samples[i * channels + c] *= gain;
    }
}

} // namespace audiocore
