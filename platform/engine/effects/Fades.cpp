#include "effects/Fades.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

const ParameterInfo kFadesParameters[] = {
    {"Direction", 0.0f, 1.0f, 0.0f, "Fade in|Fade out", 1.0f},
    {"Curve", 0.0f, 3.0f, 0.0f, "Linear|Logarithmic|Exponential|S-curve", 1.0f},
};

const FactoryPreset kFadesPresets[] = {
    {"Linear fade in", {0.0f, 0.0f}},
    {"Linear fade out", {1.0f, 0.0f}},
    {"Smooth fade in", {0.0f, 3.0f}},
    {"Smooth fade out", {1.0f, 3.0f}},
    {"Fast fade in", {0.0f, 1.0f}},
    {"Slow fade out", {1.0f, 2.0f}},
};

} // namespace

Fades::Fades() : Effect(kFadesParameters, kFadesPresets) {}

std::span<const ParameterInfo> Fades::ParameterTable()
{
    return kFadesParameters;
}

namespace {

// The gain of a fade in along a curve, followed frame by frame along
// t = t0, t0 + dt, t0 + 2 dt, ... (t from 0 to 1; dt is negative for a fade
// out). The curves that can be stepped without a transcendental function
// per frame are: the exponential by one factor per frame, the S-curve by
// turning its cosine and sine by one angle per frame. Gains are exact at t0
// and drift by a few rounding steps per frame, so callers start afresh
// every few hundred frames. A template, so that Process picks the curve
// once and not per frame.
template <Fades::CurveChoice kCurve>
class FadeIn
{
public:
    FadeIn(double t0, double dt) : m_t(t0), m_dt(dt)
    {
        if constexpr (kCurve == Fades::Exponential) {
            m_power = std::pow(10.0, t0);
            m_factor = std::pow(10.0, dt);
        } else if constexpr (kCurve == Fades::SCurve) {
            m_cos = std::cos(std::numbers::pi * t0);
            m_sin = std::sin(std::numbers::pi * t0);
            m_turnCos = std::cos(std::numbers::pi * dt);
            m_turnSin = std::sin(std::numbers::pi * dt);
        }
    }

    double Gain() const
    {
        if constexpr (kCurve == Fades::Logarithmic)
            return std::log10(1.0 + 9.0 * m_t); // rises fast, then levels off
        else if constexpr (kCurve == Fades::Exponential)
            return (m_power - 1.0) / 9.0; // starts slowly, ends steeply
        else if constexpr (kCurve == Fades::SCurve)
            return 0.5 - 0.5 * m_cos;
        else
            return m_t;
    }

    void Next()
    {
        m_t += m_dt;
        if constexpr (kCurve == Fades::Exponential) {
            m_power *= m_factor;
        } else if constexpr (kCurve == Fades::SCurve) {
            const double c = m_cos * m_turnCos - m_sin * m_turnSin;
            m_sin = m_sin * m_turnCos + m_cos * m_turnSin;
            m_cos = c;
        }
    }

private:
    double m_t, m_dt;
    double m_power = 0.0, m_factor = 0.0;
    double m_cos = 0.0, m_sin = 0.0, m_turnCos = 0.0, m_turnSin = 0.0;
};

} // namespace

double Fades::CurveGain(CurveChoice curve, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case Logarithmic:
        return FadeIn<Logarithmic>(t, 0.0).Gain();
    case Exponential:
        return FadeIn<Exponential>(t, 0.0).Gain();
    case SCurve:
        return FadeIn<SCurve>(t, 0.0).Gain();
    case Linear:
        break;
    }
    return FadeIn<Linear>(t, 0.0).Gain();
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
    constexpr std::size_t kExact = 256;
    const std::size_t channels = std::size_t(m_channels);
    const bool in = Parameter(Direction) < 0.5f;
    const std::int64_t length = m_position.Length();
    const double perFrame = length > 1 ? 1.0 / double(length - 1) : 0.0;
    for (std::size_t i = 0; i < frames;) {
        // Up to the range's end, where a looping preview starts again, in
        // pieces that each start from an exact gain.
        const std::int64_t frame = m_position.Frame();
        const std::size_t count =
            std::min({std::size_t(m_position.Remaining()), frames - i, kExact});
        const double t = length > 1 ? double(frame) * perFrame : 1.0;
        FadeIn<kCurve> fade(std::clamp(in ? t : 1.0 - t, 0.0, 1.0), in ? perFrame : -perFrame);
        for (std::size_t j = 0; j < count; ++j, ++i, fade.Next()) {
            const float gain = float(std::clamp(fade.Gain(), 0.0, 1.0));
            for (std::size_t c = 0; c < channels; ++c)
                samples[i * channels + c] *= gain;
        }
        m_position.Skip(std::int64_t(count));
    }
}
} // namespace audiocore
