#include "effects/GainComputer.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

double DynamicsCurve::OutputDb(double x) const
{
    double y = x;
    const double over = x - thresholdDb;
    const double slope = 1.0 / std::max(ratio, 1.0) - 1.0;
    if (kneeDb > 0.0 && std::abs(over) <= kneeDb / 2.0) {
        const double into = over + kneeDb / 2.0;
        y = x + slope * into * into / (2.0 * kneeDb);
    } else if (over > 0.0) {
        y = x + slope * over;
    }
    if (x < expanderThresholdDb)
        y = expanderThresholdDb + (x - expanderThresholdDb) * std::max(expanderRatio, 1.0);
    return std::max(y, -200.0) + makeUpDb;
}

void GainComputer::SetTimes(double attackMs, double releaseMs, double rate)
{
    m_attack = std::exp(-1000.0 / (std::max(attackMs, 0.001) * rate));
    m_release = std::exp(-1000.0 / (std::max(releaseMs, 0.001) * rate));
}

// Runs once per sample and band: the level conversions use the binary
// logarithm and power in single precision, far cheaper than log10 and pow
// and well within a hundredth of a decibel.
double GainComputer::Next(double peak)
{
    constexpr float kDbPerOctave = 6.0205999f;   // 20 log10(2)
    const double level = peak > 1e-10 ? kDbPerOctave * std::log2(float(peak)) : -200.0;
    const double target = m_curve.OutputDb(level) - level;
    const double coefficient = target < m_gainDb ? m_attack : m_release;
    m_gainDb = target + coefficient * (m_gainDb - target);
    return std::exp2(float(m_gainDb) / kDbPerOctave);
}

} // namespace audiocore
