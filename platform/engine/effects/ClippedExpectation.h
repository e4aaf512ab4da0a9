#pragma once
// Moves the rebuilt samples of a clipped stretch from the least-energy
// estimate that sparse or least-squares reconstruction gives towards their
// expected values. The estimates that minimise energy sit on the clip level
// wherever the signal is noise-like (a plucked string's attack, a drum
// hit), while the true samples lie well beyond it. Under a local
// autoregressive model each clipped sample, given the others, is Gaussian
// and cut off at its clip level; its expected value is the mean of that
// truncated Gaussian. Sweeps over the clipped samples replace each by that
// mean in turn until they settle.

#include "effects/ArModel.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace audiocore {

class ClippedExpectation
{
public:
    // samples: the stretch, its clipped samples holding the estimate to
    // start from; clipped: +1 / -1 for a sample clipped at the top / the
    // bottom, 0 for a known one; levels: each clipped sample's clip level
    // (its magnitude), none rebuilt beyond `highest` times it. The samples
    // near either end, which the model cannot predict from both sides, stay
    // as they are.
    void Refine(std::span<float> samples, std::span<const std::int8_t> clipped, std::span<const float> levels,
                float highest);

private:
    // m_spread: how much each clipped sample's spread widens for the
    // clipped samples beside it (see ClippedExpectation.cpp); a: the model's
    // coefficients.
    void Widen(std::span<const std::int8_t> clipped, const std::vector<double>& a);

    ArModel m_model;
    std::vector<float> m_errors;
    std::vector<double> m_variance, m_spread, m_autocorrelation, m_factor, m_inverse;
    std::vector<std::size_t> m_known;
};

} // namespace audiocore
