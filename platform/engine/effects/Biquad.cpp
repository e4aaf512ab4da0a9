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
    int c = 0;
    for (; c + 2 <= channels; c += 2)
        FilterPair(samples + c, frames, std::size_t(channels), c);
    if (c < channels)
        Filter(samples + c, frames, std::size_t(channels), c);
}

void Biquad::Filter(float* samples, std::size_t n, std::size_t stride, int channel)
{
    const BiquadCoefficients c = m_c;
    double* state = &m_state[std::size_t(channel) * 2];
    double s0 = state[0], s1 = state[1];
    for (std::size_t i = 0; i < n; ++i) {
        const double x = samples[i * stride];
        const double y = c.b0 * x + s0;
        // The history's own terms first: only the last step waits for y.
        s0 = (c.b1 * x + s1) - c.a1 * y;
        s1 = c.b2 * x - c.a2 * y;
        samples[i * stride] = float(y);
    }
    state[0] = s0;
    state[1] = s1;
}

void Biquad::FilterPair(float* samples, std::size_t n, std::size_t stride, int channel)
{
    typedef double Pair __attribute__((vector_size(16)));
    const BiquadCoefficients c = m_c;
    double* state = &m_state[std::size_t(channel) * 2];
    Pair s0 = {state[0], state[2]}, s1 = {state[1], state[3]};
    for (std::size_t i = 0; i < n; ++i) {
        float* frame = samples + i * stride;
        const Pair x = {frame[0], frame[1]};
        const Pair y = c.b0 * x + s0;
        s0 = (c.b1 * x + s1) - c.a1 * y;
        s1 = c.b2 * x - c.a2 * y;
        frame[0] = float(y[0]);
        frame[1] = float(y[1]);
    }
    state[0] = s0[0];
    state[1] = s1[0];
    state[2] = s0[1];
    state[3] = s1[1];
}

} // namespace audiocore
