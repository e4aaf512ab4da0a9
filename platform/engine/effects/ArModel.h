#pragma once
// Autoregressive models of audio: estimation (Burg), prediction errors
// forward and backward, and least-squares interpolation of missing samples
// (the samples that make the model's prediction error smallest), which
// repairs clicks.

#include "effects/SimdMath.h"

#include <cstddef>
#include <span>
#include <vector>

namespace audiocore {

class ArModel
{
public:
    // Coefficients a[0] = 1, a[1..order]: e[n] = sum a[k] x[n - k].
    const std::vector<double>& Coefficients() const { return m_a; }
    std::size_t Order() const { return m_a.empty() ? 0 : m_a.size() - 1; }

    // Burg's method over the samples; false (and a flat model) when they
    // are too few or silent. The recursion leaves the model's prediction
    // errors over the samples behind, which forward and backward receive
    // when given: forward[n] = sum a[k] x[n - k] for n >= order (earlier
    // entries 0), backward[n] = sum a[k] x[n + k] for n < size - order (later
    // entries 0).
    bool Estimate(std::span<const float> samples, std::size_t order, std::vector<float>* forward = nullptr,
                  std::vector<float>* backward = nullptr);

    // Burg's method over the stretches [first, end) of the samples alone,
    // as if each were a recording of its own: damage outside them does not
    // colour the model. Stretches no longer than twice the order add
    // nothing. False (and a flat model) as Estimate.
    struct Stretch
    {
        std::size_t first, end;
    };
    bool Estimate(std::span<const float> samples, std::size_t order, std::span<const Stretch> stretches);

    // The model's prediction errors over the samples, as Estimate leaves
    // them.
    void Errors(std::span<const float> samples, std::vector<float>& forward, std::vector<float>& backward) const;

    // Replaces samples[first, end) by the values that minimise the summed
    // squared prediction error over every prediction they take part in.
    // Needs order samples of context on both sides; false (nothing changed)
    // without them or when the system cannot be solved.
    bool Interpolate(std::span<float> samples, std::size_t first, std::size_t end) const;
    // The same for the samples of [first, end) that are not marked known.
    bool Interpolate(std::span<float> samples, std::size_t first, std::size_t end,
                     const std::vector<bool>& known) const;

    // The sum of the squared forward errors at n in [first, end), first >=
    // order.
    double ErrorEnergy(std::span<const float> samples, std::size_t first, std::size_t end) const;
    // visit(n, error) for the forward errors at n in [first, end), first >=
    // order, in order of n (see FilterEach).
    template <class Visit>
    void ForEachError(std::span<const float> samples, std::size_t first, std::size_t end, Visit&& visit) const
    {
        FilterEach(m_a.data(), m_a.size(), samples.data(), -1, first, end, visit);
    }

private:
    // The recursion over the stretches; leaves the lattice's errors of the
    // order reached, which it returns (0: no model).
    std::size_t Fit(std::span<const float> samples, std::size_t order, std::span<const Stretch> stretches);

    // The autocorrelation of the coefficients (empty until needed).
    const std::vector<double>& Autocorrelation() const;
    bool FactorRow(double* band, std::size_t i, const std::size_t* unknown, double ridge) const;
    // The factor of a gap of m samples in a row, or null when none of the
    // ridges makes the matrix positive definite.
    const double* RunFactor(std::size_t m) const;

    std::vector<double> m_a{1.0};
    // The factor for gaps in a row, one per ridge, grown as longer gaps
    // come: rows computed, and whether the next one failed. Interpolate
    // fills them, so a model repairs on one thread at a time.
    struct Factor
    {
        std::vector<double> band;
        std::size_t rows = 0;
        bool failed = false;
    };
    mutable std::vector<double> m_r;
    mutable Factor m_runFactors[3];
    // Interpolate's scratch.
    mutable std::vector<std::size_t> m_unknown;
    mutable std::vector<float> m_work;
    mutable std::vector<double> m_known, m_rhs, m_gapped;
    // The lattice's forward and backward errors (the latter in two buffers,
    // so that each update runs forwards over plain arrays).
    std::vector<float> m_forward, m_backward, m_updated;
};

} // namespace audiocore
