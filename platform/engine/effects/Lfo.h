#pragma once
// The slow sine that sweeps the modulated delays: a rotating phasor, so that
// each step costs a few multiplications instead of a sine.

#include <cmath>
#include <numbers>

namespace audiocore {

class Lfo
{
public:
    void SetRate(double hz, double sampleRate)
    {
        const double step = 2.0 * std::numbers::pi * hz / sampleRate;
        m_stepSin = std::sin(step);
        m_stepCos = std::cos(step);
    }
    void Reset()
    {
        m_sin = 0.0;
        m_cos = 1.0;
    }
    double Sin() const { return m_sin; }
    double Cos() const { return m_cos; }
    void Advance()
    {
        const double s = m_sin * m_stepCos + m_cos * m_stepSin;
        const double c = m_cos * m_stepCos - m_sin * m_stepSin;
        // Keeps the phasor on the unit circle against rounding.
        const double norm = 1.5 - 0.5 * (s * s + c * c);
        m_sin = s * norm;
        m_cos = c * norm;
    }

private:
    double m_stepSin = 0.0, m_stepCos = 1.0;
    double m_sin = 0.0, m_cos = 1.0;
};

} // namespace audiocore
