#include "effects/Fades.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

const ParameterInfo kParameters[] = {
    {"Direction", 0.0f, 1.0f, 0.0f, "Fade in|Fade out", 1.0f},
    {"Curve", 0.0f, 3.0f, 0.0f, "Linear|Logarithmic|Exponential|S-curve", 1.0f},
};

const FactoryPreset kPresets[] = {
    {"Linear fade in", {0.0f, 0.0f}},
    {"Linear fade out", {1.0f, 0.0f}},
    {"Smooth fade in", {0.0f, 3.0f}},
    {"Smooth fade out", {1.0f, 3.0f}},
    {"Fast fade in", {0.0f, 1.0f}},
    {"Slow fade out", {1.0f, 2.0f}},
};

} // namespace

Fades::Fades() : Effect(kParameters, kPresets) {}

std::span<const ParameterInfo> Fades::ParameterTable()
{
    return kParameters;
}

double Fades::CurveGain(CurveChoice curve, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case Logarithmic:
        return std::log10(1.0 + 9.0 * t); // rises fast, then levels off
    case Exponential:
        return (std::pow(10.0, t) - 1.0) / 9.0; // starts slowly, ends steeply
    case SCurve:
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    case Linear:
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

void Fades::Process(float* samples, std::size_t frames)
{
    if (m_position.Length() == 0)
        return;
    const std::size_t channels = std::size_t(m_channels);
    const auto curve = CurveChoice(std::lround(Parameter(Curve)));
    const bool in = Parameter(Direction) < 0.5f;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = m_position.Fraction(m_position.Next());
        const float gain = float(CurveGain(curve, in ? t : 1.0 - t));
        for (std::size_t c = 0; c < channels; ++c)
            samples[i * channels + c] *= gain;
    }
}

} // namespace audiocore
