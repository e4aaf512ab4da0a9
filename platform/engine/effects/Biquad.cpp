#include "effects/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

// Normalised by a0; w0 is kept below Nyquist so that a design never blows up.
struct Prewarped
{
    double cosw, alpha;
    Prewarped(double frequency, double q, double rate)
    {
        const double f = std::clamp(frequency, 1.0, rate * 0.499);
        const double w0 = 2.0 * std::numbers::pi * f / rate;
        cosw = std::cos(w0);
        alpha = std::sin(w0) / (2.0 * std::max(q, 0.01));
    }
};

BiquadCoefficients Normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

} // namespace

BiquadCoefficients BiquadCoefficients::LowPass(double frequency, double q, double rate)
{
    const Prewarped p(frequency, q, rate);
    const double b = (1.0 - p.cosw) / 2.0;
    return Normalised(b, 2.0 * b, b, 1.0 + p.alpha, -2.0 * p.cosw, 1.0 - p.alpha);
}

BiquadCoefficients BiquadCoefficients::HighPass(double frequency, double q, double rate)
{
    const Prewarped p(frequency, q, rate);
    const double b = (1.0 + p.cosw) / 2.0;
    return Normalised(b, -2.0 * b, b, 1.0 + p.alpha, -2.0 * p.cosw, 1.0 - p.alpha);
}

BiquadCoefficients BiquadCoefficients::Peak(double frequency, double q, double gainDb, double rate)
{
    const Prewarped p(frequency, q, rate);
    const double a = std::pow(10.0, gainDb / 40.0);
    return Normalised(1.0 + p.alpha * a, -2.0 * p.cosw, 1.0 - p.alpha * a,
                      1.0 + p.alpha / a, -2.0 * p.cosw, 1.0 - p.alpha / a);
}

BiquadCoefficients BiquadCoefficients::LowShelf(double frequency, double q, double gainDb, double rate)
{
    const Prewarped p(frequency, q, rate);
    const double a = std::pow(10.0, gainDb / 40.0);
    const double r = 2.0 * std::sqrt(a) * p.alpha;
    return Normalised(a * ((a + 1) - (a - 1) * p.cosw + r), 2 * a * ((a - 1) - (a + 1) * p.cosw),
                      a * ((a + 1) - (a - 1) * p.cosw - r), (a + 1) + (a - 1) * p.cosw + r,
                      -2 * ((a - 1) + (a + 1) * p.cosw), (a + 1) + (a - 1) * p.cosw - r);
}

BiquadCoefficients BiquadCoefficients::HighShelf(double frequency, double q, double gainDb, double rate)
{
    const Prewarped p(frequency, q, rate);
    const double a = std::pow(10.0, gainDb / 40.0);
    const double r = 2.0 * std::sqrt(a) * p.alpha;
    return Normalised(a * ((a + 1) + (a - 1) * p.cosw + r), -2 * a * ((a - 1) + (a + 1) * p.cosw),
                      a * ((a + 1) + (a - 1) * p.cosw - r), (a + 1) - (a - 1) * p.cosw + r,
                      2 * ((a - 1) - (a + 1) * p.cosw), (a + 1) - (a - 1) * p.cosw - r);
}

BiquadCoefficients BiquadCoefficients::AllPass(double frequency, double q, double rate)
{
    const Prewarped p(frequency, q, rate);
    return Normalised(1.0 - p.alpha, -2.0 * p.cosw, 1.0 + p.alpha, 1.0 + p.alpha, -2.0 * p.cosw, 1.0 - p.alpha);
}

std::complex<double> BiquadCoefficients::Response(double frequency, double rate) const
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * frequency / rate);
    return (b0 + b1 * z1 + b2 * z1 * z1) / (1.0 + a1 * z1 + a2 * z1 * z1);
}

void Biquad::Process(float* samples, std::size_t frames, int channels)
{
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            float& x = samples[i * std::size_t(channels) + std::size_t(c)];
            x = float(Run(x, c));
        }
}

} // namespace audiocore
