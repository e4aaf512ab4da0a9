#include "effects/ClippedExpectation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

// Dense recordings need the longer model and many sweeps: the means move
// a little each sweep, and a short model takes the stretch's busy spectrum
// for noise that spreads them too widely.
constexpr std::size_t kOrder = 40;
constexpr int kSweeps = 30;
// Half the width of the stretch whose prediction errors give a clipped
// sample's local variance.
constexpr std::size_t kReach = 64;
// Each sample's mean is taken with its neighbours held at their current
// values, as if they were known: that understates how far it may lie from
// the clip level. Widening its spread by this much makes up for it; much
// more, and the sweeps feed on their own growth.
constexpr double kSpread = 1.45;

// E[x | x > c] / tau - mu / tau for x ~ N(mu, tau^2), as a function of
// z = (c - mu) / tau: the inverse Mills ratio, by its continued fraction
// far out where the tail's probability underflows.
double InverseMills(double z)
{
    if (z < 4.0)
        return std::exp(-0.5 * z * z) / (std::sqrt(2.0 * std::numbers::pi) * 0.5 *
                                         std::erfc(z / std::sqrt(2.0)));
    return z + 1.0 / (z + 2.0 / (z + 3.0 / (z + 4.0 / (z + 5.0 / z))));
}

} // namespace

void ClippedExpectation::Refine(std::span<float> samples, std::span<const std::int8_t> clipped,
                                std::span<const float> levels, float highest)
{
    const std::size_t n = samples.size(), p = kOrder;
    if (n <= 4 * p || !m_model.Estimate(samples, p, &m_errors))
        return;
    const std::vector<double>& a = m_model.Coefficients();
    double norm = 0.0;
    for (double ak : a)
        norm += ak * ak;
    m_variance.resize(n + 1);
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        // Running sums of the squared errors, for each sample's local
        // variance.
        m_variance[0] = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            m_variance[i + 1] = m_variance[i] + double(m_errors[i]) * m_errors[i];
        for (std::size_t i = p; i + p < n; ++i) {
            if (clipped[i] == 0)
                continue;
            double gradient = 0.0;
            for (std::size_t k = 0; k <= p; ++k)
                gradient += a[k] * m_errors[i + k];
            const double x = samples[i], mean = x - gradient / norm;
            const std::size_t from = std::max(p, i - std::min(i, kReach)), to = std::min(n, i + kReach);
            const double variance = (m_variance[to] - m_variance[from]) / double(to - from) / norm;
            const double tau = kSpread * std::sqrt(std::max(variance, 1e-20));
            const double sign = clipped[i], level = levels[i];
            // In the frame of the clipped side: beyond `level`.
            const double mu = sign * mean, z = (level - mu) / tau;
            const double expected = sign * std::min(mu + tau * InverseMills(z), highest * level);
            const double change = expected - x;
            samples[i] = float(expected);
            for (std::size_t k = 0; k <= p; ++k)
                m_errors[i + k] += float(a[k] * change);
        }
    }
}

} // namespace audiocore
