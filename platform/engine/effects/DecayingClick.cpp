#include "effects/DecayingClick.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace audiocore {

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
    // the weighing that needs the least of them first.
    m_shapes.clear();
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t start = first; start <= lastStart; ++start)
        for (std::size_t t = 0; t < timeConstants.size(); ++t) {
            m_shape.assign(length, 0.0);
            double cross = 0.0, power = 0.0;
            const double fall = std::exp(-1.0 / timeConstants[t]);
            double value = 1.0;
            for (std::size_t end = start + 1; end <= lastEnd; ++end, value *= fall) {
                // The shape's sample end - 1 reaches the errors at end - 1 + k.
                for (std::size_t k = 0; k <= p; ++k) {
                    double& m = m_shape[end - 1 + k - first];
                    const double change = value * a[k];
                    cross += change * m_errors[end - 1 + k - first];
                    power += change * (2.0 * m + change);
                    m += change;
                }
                if (power > 0.0) {
                    const double left = energy - cross * cross / power;
                    m_shapes.push_back({start, t, end, cross / power, left});
                    least = std::min(least, left);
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
    for (const Shape& shape : m_shapes) {
        const double exponent = -(shape.left - least) / (2.0 * variance);
        if (exponent < kNegligibleExponent)
            continue;
        const double weight = std::exp(exponent);
        if (weight < kNegligible)
            continue;
        total += weight;
        const double fall = std::exp(-1.0 / timeConstants[shape.tau]);
        double value = weight * shape.amplitude;
        for (std::size_t n = shape.start; n < shape.end; ++n, value *= fall)
            m_click[n - first] += value;
    }
    for (double& d : m_click)
        d /= total;
    return std::isfinite(total) && total > 0.0;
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
