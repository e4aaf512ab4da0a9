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

namespace {

// The gain of a fade in along a curve at t from 0 to 1; a template, so that
// Process picks the curve once and not per frame.
template <Fades::CurveChoice kCurve>
double FadeIn(double t)
{
    if constexpr (kCurve == Fades::Logarithmic)
        return std::log10(1.0 + 9.0 * t); // rises fast, then levels off
    else if constexpr (kCurve == Fades::Exponential)
        return (std::pow(10.0, t) - 1.0) / 9.0; // starts slowly, ends steeply
    else if constexpr (kCurve == Fades::SCurve)
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    else
        return t;
}

} // namespace

double Fades::CurveGain(CurveChoice curve, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case Logarithmic:
        return FadeIn<Logarithmic>(t);
    case Exponential:
        return FadeIn<Exponential>(t);
    case SCurve:
        return FadeIn<SCurve>(t);
    case Linear:
        break;
    }
    return FadeIn<Linear>(t);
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
    switch (CurveChoice(std::lround(Parameter(Curve)))) {
    case Logarithmic:
        return Apply<Logarithmic>(samples, frames);
    case Exponential:
        return Apply<Exponential>(samples, frames);
    case SCurve:
        return Apply<SCurve>(samples, frames);
    case Linear:
        break;
    }
    Apply<Linear>(samples, frames);
}

template <Fades::CurveChoice kCurve>
void Fades::Apply(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const bool in = Parameter(Direction) < 0.5f;
    const std::int64_t length = m_position.Length();
    const double perFrame = length > 1 ? 1.0 / double(length - 1) : 0.0;
    for (std::size_t i = 0; i < frames;) {
        // Up to the range's end, where a looping preview starts again.
        const std::int64_t first = m_position.Frame();
        const std::size_t count = std::size_t(std::min<std::int64_t>(m_position.Remaining(), std::int64_t(frames - i)));
        for (std::size_t j = 0; j < count; ++j, ++i) {
            const double t = length > 1 ? double(first + std::int64_t(j)) * perFrame : 1.0;
            const float gain = float(FadeIn<kCurve>(std::clamp(in ? t : 1.0 - t, 0.0, 1.0)));
            for (std::size_t c = 0; c < channels; ++c)
                samples[i * channels + c] *= gain;
        }
        m_position.Skip(std::int64_t(count));
    }
}
} // namespace audiocore
