#include "effects/ArModel.h"

#include "effects/SimdMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace audiocore {

namespace {

// The sums of f[i] b[i] and of f[i]^2 + b[i]^2 for i < n, four lanes at a
// time, added up in double every 256 samples so that long windows keep
// their precision.
struct Sums
{
    double products = 0.0, squares = 0.0;
};

double Total(Vector4 v)
{
    return double(v[0]) + double(v[1]) + double(v[2]) + double(v[3]);
}

Sums ErrorSums(const float* f, const float* b, std::size_t n)
{
    Sums sums;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t end = std::min(n, i + 256);
        Vector4 products{}, squares{};
        for (; i + 4 <= end; i += 4) {
            const Vector4 fi = Load4(f + i), bi = Load4(b + i);
            products += fi * bi;
            squares += fi * fi + bi * bi;
        }
        for (; i < end; ++i) {
            sums.products += double(f[i]) * b[i];
            sums.squares += double(f[i]) * f[i] + double(b[i]) * b[i];
        }
        sums.products += Total(products);
        sums.squares += Total(squares);
    }
    return sums;
}

// The lattice's step from one order to the next: with reflection
// coefficient k, f[i] += k b[i - 1] and b[i] = b[i - 1] + k f[i] (into
// updated) for i >= m, the previous order's m. It also returns the next
// order's sums of f[i] b[i - 1] over i >= m + 1, while the new errors are
// still in registers, so that each order takes one pass over the errors.
Sums UpdateLattice(float* f, const float* b, float* updated, std::size_t m, std::size_t n, float k)
{
    Sums sums;
    if (m >= n)
        return sums;
    // The first sample of the pass has no earlier backward error of its
    // order to meet.
    float previous = b[m - 1] + k * f[m];
    f[m] += k * b[m - 1];
    updated[m] = previous;
    const Vector4 k4 = Splat4(k);
    std::size_t i = m + 1;
    while (i < n) {
        const std::size_t end = std::min(n, i + 256);
        // Two sets of sums, so that each addition need not wait for the
        // one before.
        Vector4 products[2] = {}, squares[2] = {};
        Vector4 last = Splat4(previous);   // lane 3: updated[i - 1]
        const auto step = [&](std::size_t at, int set) {
            const Vector4 fi = Load4(f + at), bi = Load4(b + at - 1);
            const Vector4 u = bi + k4 * fi, g = fi + k4 * bi;
            Store4(updated + at, u);
            Store4(f + at, g);
            // updated[at - 1 .. at + 2]
            const Vector4 edge = _mm_shuffle_ps(last, u, _MM_SHUFFLE(0, 0, 3, 3));
            const Vector4 shifted = _mm_shuffle_ps(edge, u, _MM_SHUFFLE(2, 1, 2, 0));
            products[set] += g * shifted;
            squares[set] += g * g + shifted * shifted;
            last = u;
        };
        for (; i + 8 <= end; i += 8) {
            step(i, 0);
            step(i + 4, 1);
        }
        for (; i + 4 <= end; i += 4)
            step(i, 0);
        previous = last[3];
        for (; i < end; ++i) {
            const float u = b[i - 1] + k * f[i], g = f[i] + k * b[i - 1];
            updated[i] = u;
            f[i] = g;
            sums.products += double(g) * previous;
            sums.squares += double(g) * g + double(previous) * previous;
            previous = u;
        }
        sums.products += Total(products[0] + products[1]);
        sums.squares += Total(squares[0] + squares[1]);
    }
    return sums;
}

} // namespace

// Burg's recursion: each order's reflection coefficient from the sum of the
// products of the forward and the backward errors against the sum of their
// squares, over every stretch. (The squares also follow from the previous
// order's, but on tonal music that running sum loses the precision the
// model needs.)
std::size_t ArModel::Fit(std::span<const float> samples, std::size_t order, std::span<const Stretch> stretches)
{
    m_a.assign(1, 1.0);
    m_r.clear();
    for (Factor& factor : m_runFactors)
        factor = Factor{std::move(factor.band)};
    const std::size_t n = samples.size();
    if (order == 0)
        return 0;
    m_forward.assign(samples.begin(), samples.end());
    m_backward.assign(samples.begin(), samples.end());
    m_updated.resize(n);
    double energy = 0.0;
    std::size_t used = 0;
    Sums sums;
    // Errors at i >= m against backward errors one sample earlier.
    const auto add = [&](const Sums& more) {
        sums.products += more.products;
        sums.squares += more.squares;
    };
    const auto usable = [&](const Stretch& s) { return s.end <= n && s.first < s.end && s.end - s.first > 2 * order; };
    for (const Stretch& s : stretches) {
        if (!usable(s))
            continue;
        energy += ErrorSums(samples.data() + s.first, samples.data() + s.first, s.end - s.first).squares / 2.0;
        used += s.end - s.first;
        add(ErrorSums(m_forward.data() + s.first + 1, m_backward.data() + s.first, s.end - s.first - 1));
    }
    if (used == 0 || energy < 1e-20 * double(used))
        return 0;
    std::vector<double> a(order + 1, 0.0);
    a[0] = 1.0;
    std::size_t reached = 0;
    for (std::size_t m = 1; m <= order; ++m) {
        if (sums.squares <= 0.0)
            break;
        const double k = -2.0 * sums.products / sums.squares;
        // a[i] += k a[m - i], pairwise from both ends.
        for (std::size_t i = 1, j = m - 1; i <= j; ++i, --j) {
            const double left = a[i], right = a[j];
            a[i] = left + k * right;
            if (i != j)
                a[j] = right + k * left;
        }
        a[m] = k;
        sums = Sums{};
        for (const Stretch& s : stretches)
            if (usable(s))
                add(UpdateLattice(m_forward.data() + s.first, m_backward.data() + s.first, m_updated.data() + s.first,
                                  m, s.end - s.first, float(k)));
        std::swap(m_backward, m_updated);
        reached = m;
    }
    m_a = a;
    return reached;
}

bool ArModel::Estimate(std::span<const float> samples, std::size_t order, std::vector<float>* forward,
                       std::vector<float>* backward)
{
    const std::size_t n = samples.size();
    const auto clear = [&](std::vector<float>* errors) {
        if (errors)
            errors->assign(n, 0.0f);
    };
    clear(forward);
    clear(backward);
    const Stretch whole{0, n};
    const std::size_t reached = Fit(samples, order, {&whole, 1});
    if (reached == 0)
        return false;
    // The lattice holds the errors of order `reached`; the coefficients
    // beyond it are 0, so they are the model's too.
    if (forward)
        std::copy(m_forward.begin() + std::ptrdiff_t(order), m_forward.end(),
                  forward->begin() + std::ptrdiff_t(order));
    if (backward)
        std::copy(m_backward.begin() + std::ptrdiff_t(reached), m_backward.end() - std::ptrdiff_t(order - reached),
                  backward->begin());
    return true;
}

bool ArModel::Estimate(std::span<const float> samples, std::size_t order, std::span<const Stretch> stretches)
{
    return Fit(samples, order, stretches) > 0;
}

void ArModel::Errors(std::span<const float> samples, std::vector<float>& forward, std::vector<float>& backward) const
{
    const std::size_t n = samples.size(), p = Order();
    forward.assign(n, 0.0f);
    backward.assign(n, 0.0f);
    if (n <= p)
        return;
    ForEachError(samples, p, n, [&](std::size_t i, double e) { forward[i] = float(e); });
    FilterEach(m_a.data(), p + 1, samples.data(), 1, 0, n - p, [&](std::size_t i, double e) { backward[i] = float(e); });
}

bool ArModel::Interpolate(std::span<float> samples, std::size_t first, std::size_t end) const
{
    return Interpolate(samples, first, end, std::vector<bool>(end > first ? end - first : 0, false));
}

double ArModel::ErrorEnergy(std::span<const float> samples, std::size_t first, std::size_t end) const
{
    double energy = 0.0;
    ForEachError(samples, std::max(first, Order()), std::min(end, samples.size()),
                 [&](std::size_t, double e) { energy += e * e; });
    return energy;
}

const std::vector<double>& ArModel::Autocorrelation() const
{
    if (m_r.empty()) {
        const std::size_t p = Order();
        m_r.assign(p + 1, 0.0);
        for (std::size_t d = 0; d <= p; ++d)
            for (std::size_t k = 0; k + d <= p; ++k)
                m_r[d] += m_a[k] * m_a[k + d];
    }
    return m_r;
}

// Row i of the banded Cholesky factor of the normal matrix R(|ui - uj|) +
// ridge I over the unknowns (gaps: null when they follow one another),
// from the rows before it; false where the matrix is not positive definite.
bool ArModel::FactorRow(double* band, std::size_t i, const std::size_t* unknown, double ridge) const
{
    const std::size_t p = Order();
    const std::vector<double>& r = m_r;
    const auto at = [&](std::size_t row, std::size_t d) -> double& { return band[row * (p + 1) + d]; };
    // Leftmost first: each entry needs those to its left in the row.
    for (std::size_t d = std::min(i, p) + 1; d-- > 0;) {
        const std::size_t distance = unknown ? unknown[i] - unknown[i - d] : d;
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
    return true;
}

// Long gaps in tonal music make the normal matrix nearly singular, and any
// ridge added to it pulls the gap towards silence: none unless the
// factorisation needs one.
constexpr double kRidges[] = {0.0, 1e-10, 1e-6};

// A gap of m samples in a row has the leading m rows of one factor for
// every gap of the model: repairs that try longer and longer gaps reuse it.
const double* ArModel::RunFactor(std::size_t m) const
{
    const std::size_t p = Order();
    for (std::size_t level = 0; level < std::size(kRidges); ++level) {
        Factor& factor = m_runFactors[level];
        if (factor.band.size() < m * (p + 1))
            factor.band.resize(m * (p + 1), 0.0);
        while (!factor.failed && factor.rows < m) {
            if (!FactorRow(factor.band.data(), factor.rows, nullptr, kRidges[level] * m_r[0]))
                factor.failed = true;
            else
                ++factor.rows;
        }
        if (factor.rows >= m)
            return factor.band.data();
    }
    return nullptr;
}

bool ArModel::Interpolate(std::span<float> samples, std::size_t first, std::size_t end,
                          const std::vector<bool>& fixed) const
{
    const std::size_t p = Order();
    if (p == 0 || end <= first || first < p || end + p > samples.size())
        return false;
    std::vector<std::size_t>& unknown = m_unknown;
    unknown.clear();
    for (std::size_t i = first; i < end; ++i)
        if (!fixed[i - first])
            unknown.push_back(i);
    if (unknown.empty())
        return true;
    Autocorrelation();

    // The prediction errors with the unknown samples at zero, from the
    // samples they reach (work[j] is samples[first - p + j]).
    std::vector<float>& work = m_work;
    work.assign(samples.begin() + std::ptrdiff_t(first - p), samples.begin() + std::ptrdiff_t(end + p));
    for (std::size_t u : unknown)
        work[u + p - first] = 0.0f;
    std::vector<double>& known = m_known;
    known.resize(end + p - first);
    ForEachError(work, p, end + 2 * p - first, [&](std::size_t n, double e) { known[n - p] = e; });

    // Banded Cholesky of the normal matrix (band p in unknown-index space:
    // unknowns further apart than p samples do not meet).
    const std::size_t m = unknown.size();
    std::vector<double>& rhs = m_rhs;
    rhs.resize(m);
    // Each sum in order, four unknowns side by side (see FilterEach).
    const auto knownFrom = [&](std::size_t i) { return known.data() + (unknown[i] - first); };
    std::size_t row = 0;
    for (; row + 4 <= m; row += 4) {
        const double *k0 = knownFrom(row), *k1 = knownFrom(row + 1), *k2 = knownFrom(row + 2), *k3 = knownFrom(row + 3);
        __m128d low = _mm_setzero_pd(), high = _mm_setzero_pd();
        for (std::size_t k = 0; k <= p; ++k) {
            const __m128d a = _mm_set1_pd(m_a[k]);
            low = _mm_sub_pd(low, _mm_mul_pd(a, _mm_set_pd(k1[k], k0[k])));
            high = _mm_sub_pd(high, _mm_mul_pd(a, _mm_set_pd(k3[k], k2[k])));
        }
        _mm_storeu_pd(&rhs[row], low);
        _mm_storeu_pd(&rhs[row + 2], high);
    }
    for (; row < m; ++row) {
        double b = 0.0;
        for (std::size_t k = 0; k <= p; ++k)
            b -= m_a[k] * knownFrom(row)[k];
        rhs[row] = b;
    }
    std::vector<double>& gapped = m_gapped;
    const double* band = nullptr;
    if (m == end - first) {
        band = RunFactor(m);
    } else {
        gapped.assign((p + 1) * m, 0.0);
        const auto factorise = [&](double ridge) {
            for (std::size_t i = 0; i < m; ++i)
                if (!FactorRow(gapped.data(), i, unknown.data(), ridge))
                    return false;
            return true;
        };
        for (const double ridge : kRidges)
            if (factorise(ridge * m_r[0])) {
                band = gapped.data();
                break;
            }
    }
    if (!band)
        return false;
    const auto at = [&](std::size_t i, std::size_t d) { return band[i * (p + 1) + d]; };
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
