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
// values, as if they were known: where those neighbours are clipped too,
// that understates how far it may lie from the clip level. Its spread is
// widened to what the model gives it with only the known samples around
// its run held (none for a sample clipped alone), up to this much; more,
// and the sweeps feed on their own growth.
constexpr double kSpread = 1.45;
// Runs longer than this take the widening of their middle from a run this
// long: a sample this far inside a run is widened to the most already.
constexpr std::size_t kLongestRun = 96;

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

// Under the model the samples of a run of L clipped samples, given the known
// samples around it, have the precision matrix R / sigma^2, R the L x L
// Toeplitz matrix of the coefficients' autocorrelation; given their
// neighbours as well, each has 1 / R(0, 0) of it. Sample j's spread widens
// by sqrt(R(0, 0) (R^-1)(j, j)): the diagonal of R's inverse from its
// Cholesky factor C, as the squared norms of C^-1's columns.
void ClippedExpectation::Widen(std::span<const std::int8_t> clipped, const std::vector<double>& a)
{
    const std::size_t n = clipped.size(), p = a.size() - 1;
    m_autocorrelation.assign(p + 1, 0.0);
    for (std::size_t m = 0; m <= p; ++m)
        for (std::size_t k = 0; k + m <= p; ++k)
            m_autocorrelation[m] += a[k] * a[k + m];
    const auto r = [&](std::size_t i, std::size_t j) {
        const std::size_t lag = i > j ? i - j : j - i;
        return lag <= p ? m_autocorrelation[lag] : 0.0;
    };
    m_spread.assign(n, 1.0);
    for (std::size_t first = 0; first < n;) {
        if (clipped[first] == 0) {
            ++first;
            continue;
        }
        std::size_t end = first;
        while (end < n && clipped[end] != 0)
            ++end;
        const std::size_t run = end - first, length = std::min(run, kLongestRun);
        m_factor.assign(length * length, 0.0);
        for (std::size_t i = 0; i < length; ++i)
            for (std::size_t j = 0; j <= i; ++j) {
                double sum = r(i, j);
                for (std::size_t k = 0; k < j; ++k)
                    sum -= m_factor[i * length + k] * m_factor[j * length + k];
                m_factor[i * length + j] = i == j ? std::sqrt(std::max(sum, 1e-30)) : sum / m_factor[j * length + j];
            }
        // C^-1 column by column (lower triangular), into the upper half's
        // place: row j of m_inverse holds column j.
        m_inverse.assign(length * length, 0.0);
        for (std::size_t j = 0; j < length; ++j) {
            double* column = &m_inverse[j * length];
            column[j] = 1.0 / m_factor[j * length + j];
            for (std::size_t i = j + 1; i < length; ++i) {
                double sum = 0.0;
                for (std::size_t k = j; k < i; ++k)
                    sum -= m_factor[i * length + k] * column[k];
                column[i] = sum / m_factor[i * length + i];
            }
        }
        for (std::size_t j = 0; j < run; ++j) {
            // Inside a run longer than kLongestRun: as far from its nearer
            // end, or the middle of the shorter run.
            const std::size_t fromEnd = std::min(j, run - 1 - j);
            const std::size_t at = fromEnd < length / 2 ? (j < run - 1 - j ? j : length - 1 - fromEnd) : length / 2;
            double diagonal = 0.0;
            for (std::size_t i = at; i < length; ++i)
                diagonal += m_inverse[at * length + i] * m_inverse[at * length + i];
            m_spread[first + j] = std::clamp(std::sqrt(m_autocorrelation[0] * diagonal), 1.0, kSpread);
        }
        first = end;
    }
}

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
    Widen(clipped, a);
    m_variance.resize(n + 1);
    m_known.resize(n + 1);
    m_known[0] = 0;
    for (std::size_t i = 0; i < n; ++i)
        m_known[i + 1] = m_known[i] + (clipped[i] == 0 ? 1 : 0);
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        // Running sums of the known samples' squared errors, for each
        // clipped sample's local variance. The clipped samples' own errors
        // come from the estimates being made and would widen them further
        // each sweep.
        m_variance[0] = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            m_variance[i + 1] = m_variance[i] + (clipped[i] == 0 ? double(m_errors[i]) * m_errors[i] : 0.0);
        for (std::size_t i = p; i + p < n; ++i) {
            if (clipped[i] == 0)
                continue;
            double gradient = 0.0;
            for (std::size_t k = 0; k <= p; ++k)
                gradient += a[k] * m_errors[i + k];
            const double x = samples[i], mean = x - gradient / norm;
            const std::size_t from = std::max(p, i - std::min(i, kReach)), to = std::min(n, i + kReach);
            const std::size_t known = std::max<std::size_t>(m_known[to] - m_known[from], 1);
            const double variance = (m_variance[to] - m_variance[from]) / double(known) / norm;
            const double tau = m_spread[i] * std::sqrt(std::max(variance, 1e-20));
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
