#include "effects/ArModel.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

bool ArModel::Estimate(std::span<const float> samples, std::size_t order)
{
    m_a.assign(1, 1.0);
    const std::size_t n = samples.size();
    if (order == 0 || n <= 2 * order)
        return false;
    // Forward and backward errors in float, the backward ones in two
    // buffers, so that each update runs forwards over plain arrays (vector
    // instructions); their sums in eight partial sums over short runs, the
    // runs added up in double.
    std::vector<float> forward(samples.begin(), samples.end());
    std::vector<float> backward(forward), updated(n);
    double energy = 0.0;
    for (float x : forward)
        energy += double(x) * x;
    if (energy < 1e-20 * double(n))
        return false;
    std::vector<double> a(order + 1, 0.0);
    a[0] = 1.0;
    for (std::size_t m = 1; m <= order; ++m) {
        double numerator = 0.0, denominator = 0.0;
        std::size_t i = m;
        while (i < n) {
            float numerators[8] = {}, denominators[8] = {};
            const std::size_t end = std::min(n, i + 256);
            for (; i + 8 <= end; i += 8) {
                for (std::size_t j = 0; j < 8; ++j) {
                    const float f = forward[i + j], b = backward[i + j - 1];
                    numerators[j] += f * b;
                    denominators[j] += f * f + b * b;
                }
            }
            for (; i < end; ++i) {
                numerators[0] += forward[i] * backward[i - 1];
                denominators[0] += forward[i] * forward[i] + backward[i - 1] * backward[i - 1];
            }
            for (std::size_t j = 0; j < 8; ++j) {
                numerator += numerators[j];
                denominator += denominators[j];
            }
        }
        if (denominator <= 0.0)
            break;
        const double k = -2.0 * numerator / denominator;
        // a[i] += k a[m - i], pairwise from both ends.
        for (std::size_t i = 1, j = m - 1; i <= j; ++i, --j) {
            const double left = a[i], right = a[j];
            a[i] = left + k * right;
            if (i != j)
                a[j] = right + k * left;
        }
        a[m] = k;
        const auto kf = float(k);
        for (std::size_t i = m; i < n; ++i) {
            updated[i] = backward[i - 1] + kf * forward[i];
            forward[i] += kf * backward[i - 1];
        }
        std::swap(backward, updated);
    }
    m_a = a;
    return true;
}

// Both filters run coefficient by coefficient over all samples, which the
// compiler turns into vector instructions.
void ArModel::ForwardError(std::span<const float> samples, std::vector<float>& out) const
{
    const std::size_t p = Order(), n = samples.size();
    out.assign(n, 0.0f);
    if (n <= p)
        return;
    for (std::size_t k = 0; k <= p; ++k) {
        const auto a = float(m_a[k]);
        const float* x = samples.data() + p - k;
        float* e = out.data() + p;
        for (std::size_t i = 0; i < n - p; ++i)
            e[i] += a * x[i];
    }
}

void ArModel::BackwardError(std::span<const float> samples, std::vector<float>& out) const
{
    const std::size_t p = Order(), n = samples.size();
    out.assign(n, 0.0f);
    if (n <= p)
        return;
    for (std::size_t k = 0; k <= p; ++k) {
        const auto a = float(m_a[k]);
        const float* x = samples.data() + k;
        float* e = out.data();
        for (std::size_t i = 0; i < n - p; ++i)
            e[i] += a * x[i];
    }
}

bool ArModel::Interpolate(std::span<float> samples, std::size_t first, std::size_t end) const
{
    return Solve(samples, first, end, std::vector<bool>(end > first ? end - first : 0, false));
}

bool ArModel::Solve(std::span<float> samples, std::size_t first, std::size_t end, const std::vector<bool>& fixed) const
{
    const std::size_t p = Order();
    if (p == 0 || end <= first || first < p || end + p > samples.size())
        return false;
    std::vector<std::size_t> unknown;
    for (std::size_t i = first; i < end; ++i)
        if (!fixed[i - first])
            unknown.push_back(i);
    if (unknown.empty())
        return true;

    // Autocorrelation of the coefficients: the normal matrix is R(|ui - uj|).
    std::vector<double> r(p + 1, 0.0);
    for (std::size_t d = 0; d <= p; ++d)
        for (std::size_t k = 0; k + d <= p; ++k)
            r[d] += m_a[k] * m_a[k + d];

    // The prediction errors with the unknown samples at zero.
    std::vector<float> work(samples.begin(), samples.end());
    for (std::size_t u : unknown)
        work[u] = 0.0f;
    std::vector<double> known(end + p - first, 0.0);
    for (std::size_t n = first; n < end + p; ++n) {
        double e = 0.0;
        for (std::size_t k = 0; k <= p; ++k)
            e += m_a[k] * work[n - k];
        known[n - first] = e;
    }

    // Banded Cholesky of the normal matrix (band p in unknown-index space:
    // unknowns further apart than p samples do not meet). Long gaps in
    // tonal music make it nearly singular, and any ridge added to it pulls
    // the gap towards silence: none unless the factorisation needs one.
    const std::size_t m = unknown.size();
    std::vector<double> band((p + 1) * m, 0.0);   // band[i * (p + 1) + d] = L[i][i - d]
    auto at = [&](std::size_t i, std::size_t d) -> double& { return band[i * (p + 1) + d]; };
    std::vector<double> rhs(m);
    for (std::size_t i = 0; i < m; ++i) {
        double b = 0.0;
        for (std::size_t k = 0; k <= p; ++k)
            b -= m_a[k] * known[unknown[i] + k - first];
        rhs[i] = b;
    }
    const auto factorise = [&](double ridge) {
        for (std::size_t i = 0; i < m; ++i) {
            // Leftmost first: each entry needs those to its left in the row.
            for (std::size_t d = std::min(i, p) + 1; d-- > 0;) {
                const std::size_t distance = unknown[i] - unknown[i - d];
                double value = distance <= p ? r[distance] : 0.0;
                if (d == 0)
                    value += ridge;
                for (std::size_t t = d + 1; t <= std::min(i, p); ++t)
                    value -= at(i, t) * at(i - d, t - d);
                if (d == 0) {
                    if (!(value > 0.0))
                        return false;
                    at(i, 0) = std::sqrt(value);
                } else {
                    at(i, d) = value / at(i - d, 0);
                }
            }
        }
        return true;
    };
    if (!factorise(0.0) && !factorise(1e-10 * r[0]) && !factorise(1e-6 * r[0]))
        return false;
    // Forward and back substitution.
    for (std::size_t i = 0; i < m; ++i) {
        double v = rhs[i];
        for (std::size_t d = 1; d <= std::min(i, p); ++d)
            v -= at(i, d) * rhs[i - d];
        rhs[i] = v / at(i, 0);
    }
    for (std::size_t i = m; i-- > 0;) {
        double v = rhs[i];
        for (std::size_t d = 1; d <= p && i + d < m; ++d)
            v -= at(i + d, d) * rhs[i + d];
        rhs[i] = v / at(i, 0);
    }
    for (std::size_t i = 0; i < m; ++i) {
        if (!std::isfinite(rhs[i]))
            return false;
    }
    for (std::size_t i = 0; i < m; ++i)
        samples[unknown[i]] = float(rhs[i]);
    return true;
}

} // namespace audiocore
