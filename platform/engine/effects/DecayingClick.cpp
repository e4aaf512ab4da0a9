#include "effects/DecayingClick.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <limits>

namespace audiocore {

namespace {

// Decay times tried side by side, in two SSE registers of two doubles.
constexpr std::size_t kLanes = 4;

} // namespace

// For each start and decay time the click grows one sample at a time; its
// prediction errors (the shape run through the model) grow by one shifted
// copy of the coefficients, so the least squares amplitude and the errors
// left follow in a few operations per coefficient. Within the music's
// errors the decay time and the end are uncertain (the model's errors
// weigh the tail's low frequencies, where the music is loud, lightly):
// the click taken away is the mean of the shapes, each weighed by how
// likely its errors are.
bool DecayingClick::Fit(const ArModel& model, std::span<const float> samples, std::size_t first,
                        std::size_t lastStart, std::size_t lastEnd, std::span<const double> timeConstants,
                        double variance)
{
    const auto& a = model.Coefficients();
    const std::size_t p = model.Order();
    if (p == 0 || first < p || lastStart < first || lastEnd <= lastStart || lastEnd + p > samples.size() ||
        !(variance > 0.0))
        return false;
    const std::size_t high = lastEnd + p, length = high - first;
    m_errors.assign(length, 0.0);
    double energy = 0.0;
    for (std::size_t n = first; n < high; ++n) {
        double e = 0.0;
        for (std::size_t k = 0; k <= p; ++k)
            e += a[k] * samples[n - k];
        m_errors[n - first] = e;
        energy += e * e;
    }
    // Every shape once: its amplitude and the errors it leaves, kept for
    // the weighing that needs the least of them first. Four decay times
    // run side by side, each lane doing what one alone would.
    const std::size_t taus = timeConstants.size(), ends = lastEnd - first;
    // Every shape visited is written below: no need to clear the rest.
    m_shapes.resize(std::max(m_shapes.size(), (lastStart + 1 - first) * taus * ends));
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t start = first; start <= lastStart; ++start)
        for (std::size_t t0 = 0; t0 < taus; t0 += kLanes) {
            const std::size_t lanes = std::min(kLanes, taus - t0);
            m_shape.assign(length * kLanes, 0.0);
            // Lanes 0-1 and 2-3 in a register each.
            __m128d cross[2] = {_mm_setzero_pd(), _mm_setzero_pd()}, power[2] = {cross[0], cross[1]};
            __m128d value[2] = {_mm_set1_pd(1.0), _mm_set1_pd(1.0)}, fall[2];
            // Lanes past the last decay time repeat it; nothing keeps them.
            double falls[kLanes];
            for (std::size_t lane = 0; lane < kLanes; ++lane)
                falls[lane] = std::exp(-1.0 / timeConstants[t0 + std::min(lane, lanes - 1)]);
            fall[0] = _mm_loadu_pd(falls);
            fall[1] = _mm_loadu_pd(falls + 2);
            for (std::size_t end = start + 1; end <= lastEnd; ++end) {
                // The shape's sample end - 1 reaches the errors at end - 1 + k.
                for (std::size_t k = 0; k <= p; ++k) {
                    double* at = &m_shape[(end - 1 + k - first) * kLanes];
                    const __m128d ak = _mm_set1_pd(a[k]), error = _mm_set1_pd(m_errors[end - 1 + k - first]);
                    for (int h = 0; h < 2; ++h) {
                        const __m128d m = _mm_loadu_pd(at + 2 * h), change = _mm_mul_pd(value[h], ak);
                        cross[h] = _mm_add_pd(cross[h], _mm_mul_pd(change, error));
                        // 2 m is m + m to the bit.
                        power[h] = _mm_add_pd(power[h], _mm_mul_pd(change, _mm_add_pd(_mm_add_pd(m, m), change)));
                        _mm_storeu_pd(at + 2 * h, _mm_add_pd(m, change));
                    }
                }
                value[0] = _mm_mul_pd(value[0], fall[0]);
                value[1] = _mm_mul_pd(value[1], fall[1]);
                double crosses[kLanes], powers[kLanes];
                _mm_storeu_pd(crosses, cross[0]);
                _mm_storeu_pd(crosses + 2, cross[1]);
                _mm_storeu_pd(powers, power[0]);
                _mm_storeu_pd(powers + 2, power[1]);
                for (std::size_t lane = 0; lane < lanes; ++lane) {
                    Shape& shape = m_shapes[((start - first) * taus + t0 + lane) * ends + end - start - 1];
                    shape.tried = powers[lane] > 0.0;
                    if (shape.tried) {
                        shape.amplitude = crosses[lane] / powers[lane];
                        shape.left = energy - crosses[lane] * crosses[lane] / powers[lane];
                        least = std::min(least, shape.left);
                    }
                }
            }
        }
    if (!std::isfinite(least))
        return false;
    m_first = first;
    m_click.assign(lastEnd - first, 0.0);
    double total = 0.0;
    // exp(-14) is below the least weight that counts: the exponent alone
    // rules out most shapes.
    constexpr double kNegligible = 1e-6, kNegligibleExponent = -14.0;
    for (std::size_t start = first; start <= lastStart; ++start)
        for (std::size_t t = 0; t < taus; ++t)
            for (std::size_t end = start + 1; end <= lastEnd; ++end) {
                const Shape& shape = m_shapes[((start - first) * taus + t) * ends + end - start - 1];
                if (!shape.tried)
                    continue;
                const double exponent = -(shape.left - least) / (2.0 * variance);
                if (exponent < kNegligibleExponent)
                    continue;
                const double weight = std::exp(exponent);
                if (weight < kNegligible)
                    continue;
                total += weight;
                const double fall = std::exp(-1.0 / timeConstants[t]);
                double value = weight * shape.amplitude;
                for (std::size_t n = start; n < end; ++n, value *= fall)
                    m_click[n - first] += value;
            }
    for (double& d : m_click)
        d /= total;
    return std::isfinite(total) && total > 0.0;
}

// A shape d[m] = r^m, m < length, run through the model makes errors h
// whose correlation with the errors is sum d[m] g[start + m] (g: the
// errors run backwards through the model) and whose energy is
// sum d[i] d[j] R(|i - j|) (R: the coefficients' autocorrelation); both
// grow by one term per sample of the shape.
DecayingClick::Evidence DecayingClick::Weigh(const ArModel& model, std::span<const float> forward, std::size_t start,
                                             std::size_t lastEnd, std::span<const double> timeConstants,
                                             double variance)
{
    const auto& a = model.Coefficients();
    const std::size_t p = model.Order();
    if (p == 0 || start < p || lastEnd <= start || lastEnd + p > forward.size() || !(variance > 0.0))
        return {};
    const std::size_t length = lastEnd - start;
    std::vector<double> g(length, 0.0), r(p + 1, 0.0), d(length);
    for (std::size_t m = 0; m < length; ++m)
        for (std::size_t k = 0; k <= p; ++k)
            g[m] += a[k] * forward[start + m + k];
    for (std::size_t lag = 0; lag <= p; ++lag)
        for (std::size_t k = 0; k + lag <= p; ++k)
            r[lag] += a[k] * a[k + lag];
    double best = 0.0, amplitude = 0.0;
    for (const double tau : timeConstants) {
        const double fall = std::exp(-1.0 / tau);
        double cross = 0.0, power = 0.0, value = 1.0;
        for (std::size_t m = 0; m < length; ++m, value *= fall) {
            d[m] = value;
            double beside = 0.0;
            for (std::size_t i = m > p ? m - p : 0; i < m; ++i)
                beside += d[i] * r[m - i];
            power += value * (2.0 * beside + value * r[0]);
            cross += value * g[m];
            if (power > 0.0 && cross * cross / power > best) {
                best = cross * cross / power;
                amplitude = cross / power;
            }
        }
    }
    return {std::sqrt(best / variance), amplitude};
}

double DecayingClick::Peak() const
{
    double peak = 0.0;
    for (const double d : m_click)
        peak = std::max(peak, std::fabs(d));
    return peak;
}

void DecayingClick::Remove(std::span<float> samples) const
{
    for (std::size_t i = 0; i < m_click.size(); ++i)
        samples[m_first + i] -= float(m_click[i]);
}

} // namespace audiocore
