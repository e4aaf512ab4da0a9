#include "effects/DecayingClick.h"

#include "effects/ParabolaVertex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace audiocore {

namespace {

// The coefficients' autocorrelation R at lags 0..order: the energy of the
// errors that samples d make is sum d[i] d[j] R(|i - j|).
void Autocorrelation(const std::vector<double>& a, std::vector<double>& r)
{
    const std::size_t p = a.size() - 1;
    r.assign(p + 1, 0.0);
    for (std::size_t lag = 0; lag <= p; ++lag)
        for (std::size_t k = 0; k + lag <= p; ++k)
            r[lag] += a[k] * a[k + lag];
}

// A shape d[m] = fall^m grown one sample at a time, against errors whose
// run backwards through the model is g: the correlation of the shape's
// errors with them, sum d[m] g[m], and the shape's errors' energy, sum
// d[i] d[j] R(|i - j|). The new sample's terms with the earlier ones,
// sum d[m - j] R(j) over j from 1 to the order, follow from the sum before
// by one multiplication, since every earlier sample decays by `fall` at
// each step: each sample costs a few operations, however high the order.
struct Growth
{
    double fall, value = 1.0, beside = 0.0, cross = 0.0, power = 0.0;
    std::size_t length = 0;

    void Grow(double g, const std::vector<double>& r)
    {
        power += value * (2.0 * beside + value * r[0]);
        cross += value * g;
        ++length;
        beside = fall * beside + (length < r.size() ? r[length] : 0.0);
        value *= fall;
    }
};

// exp(-14) is below the least weight that counts: the exponent alone
// rules out most shapes.
constexpr double kNegligible = 1e-6, kNegligibleExponent = -14.0;

} // namespace

// For each start and decay time the click grows one sample at a time (see
// Growth), so the least squares amplitude and the errors left follow for
// every end. Within the music's errors the decay time and the end are
// uncertain (the model's errors weigh the tail's low frequencies, where
// the music is loud, lightly): the click taken away is the mean of the
// shapes, each weighed by how likely its errors are. Where one shape alone
// counts, its decay time is found between the times tried (see
// RefineDecay).
bool DecayingClick::Fit(const ArModel& model, std::span<const float> samples, std::size_t first,
                        std::size_t lastStart, std::size_t lastEnd, std::span<const double> timeConstants,
                        double variance)
{
    const auto& a = model.Coefficients();
    const std::size_t p = model.Order();
    if (p == 0 || first < p || lastStart < first || lastEnd <= lastStart || lastEnd + p > samples.size() ||
        !(variance > 0.0))
        return false;
    const std::size_t high = lastEnd + p, length = high - first, ends = lastEnd - first;
    m_errors.assign(length, 0.0);
    double energy = 0.0;
    model.ForEachError(samples, first, high, [&](std::size_t n, double e) {
        m_errors[n - first] = e;
        energy += e * e;
    });
    m_backward.assign(ends, 0.0);
    for (std::size_t m = 0; m < ends; ++m)
        for (std::size_t k = 0; k <= p; ++k)
            m_backward[m] += a[k] * m_errors[m + k];
    Autocorrelation(a, m_r);
    m_grid = {first, lastStart, lastEnd, timeConstants.size() + kRefinements, energy, variance};
    m_times.clear();
    // Every shape visited is written below: no need to clear the rest.
    m_shapes.resize(std::max(m_shapes.size(), (lastStart + 1 - first) * m_grid.columns * ends));
    Best best;
    std::vector<double>& unlikeliness = m_evidence.unlikeliness;
    unlikeliness.clear();
    for (const double tau : timeConstants) {
        const Best tried = TryDecay(tau);
        unlikeliness.push_back(tried.left);
        if (tried.left < best.left)
            best = tried;
    }
    if (!std::isfinite(best.left))
        return false;
    for (double& left : unlikeliness)
        left = -Exponent({0.0, left, true}, best);
    m_evidence.certain = RefineDecay(best);
    m_evidence.time = m_times[best.column];
    m_doubted = m_doubted || !m_evidence.certain;
    if (!m_evidence.certain && m_sharedTime > 0.0) {
        m_times.clear();
        best = TryDecay(m_sharedTime);
        if (!std::isfinite(best.left))
            return false;
    }
    m_first = first;
    m_click.assign(lastEnd - first, 0.0);
    double total = 0.0;
    for (std::size_t start = first; start <= lastStart; ++start)
        for (std::size_t t = 0; t < m_times.size(); ++t)
            for (std::size_t end = start + 1; end <= lastEnd; ++end) {
                const Shape& shape = ShapeAt(start, t, end);
                if (!shape.tried)
                    continue;
                const double exponent = Exponent(shape, best);
                if (exponent < kNegligibleExponent)
                    continue;
                const double weight = std::exp(exponent);
                if (weight < kNegligible)
                    continue;
                total += weight;
                const double fall = std::exp(-1.0 / m_times[t]);
                double value = weight * shape.amplitude;
                for (std::size_t n = start; n < end; ++n, value *= fall)
                    m_click[n - first] += value;
            }
    for (double& d : m_click)
        d /= total;
    return std::isfinite(total) && total > 0.0;
}

DecayingClick::Shape& DecayingClick::ShapeAt(std::size_t start, std::size_t column, std::size_t end)
{
    const std::size_t ends = m_grid.lastEnd - m_grid.first;
    return m_shapes[((start - m_grid.first) * m_grid.columns + column) * ends + end - start - 1];
}

// A shape's weight in the mean beside the best one's, as its logarithm.
double DecayingClick::Exponent(const Shape& shape, const Best& best) const
{
    return -(shape.left - best.left) / (2.0 * m_grid.variance);
}

// Every shape of one decay time once, as the next column of m_shapes: its
// amplitude and the errors it leaves, kept for the weighing.
DecayingClick::Best DecayingClick::TryDecay(double tau)
{
    const std::size_t column = m_times.size();
    m_times.push_back(tau);
    Best best;
    for (std::size_t start = m_grid.first; start <= m_grid.lastStart; ++start) {
        Growth growth{std::exp(-1.0 / tau)};
        for (std::size_t end = start + 1; end <= m_grid.lastEnd; ++end) {
            growth.Grow(m_backward[end - 1 - m_grid.first], m_r);
            Shape& shape = ShapeAt(start, column, end);
            shape.tried = growth.power > 0.0;
            if (!shape.tried)
                continue;
            shape.amplitude = growth.cross / growth.power;
            shape.left = m_grid.energy - growth.cross * growth.cross / growth.power;
            if (shape.left < best.left)
                best = {shape.left, start, end, column};
        }
    }
    return best;
}

// The columns of the nearest decay times tried below and above the best
// one's that give the best shape's start and end errors to weigh; false
// when either side has none.
bool DecayingClick::Bracket(const Best& best, std::size_t& below, std::size_t& above)
{
    const std::size_t none = m_times.size();
    below = above = none;
    const double tau = m_times[best.column];
    for (std::size_t t = 0; t < m_times.size(); ++t) {
        if (!ShapeAt(best.start, t, best.end).tried)
            continue;
        if (m_times[t] < tau && (below == none || m_times[t] > m_times[below]))
            below = t;
        if (m_times[t] > tau && (above == none || m_times[t] < m_times[above]))
            above = t;
    }
    return below != none && above != none;
}

// Where the errors leave no doubt (the best shape's neighbours among the
// times tried weigh nothing beside it in the mean), the mean is the best
// shape alone, and the decay time tried decides how close it comes: a
// click's tail that decays 9 % slower than the shape taken away is left
// where a time between the grid's steps takes it whole. Near their least
// the errors left change with the decay time as a parabola in its
// logarithm: the vertex through the best time and its nearest neighbours
// is tried next, again and again as the parabolas close in on the least,
// each kept only where it leaves less than every time before (a click on a
// steady tone or in a quiet pause needs its time within a hundredth). Where
// the errors leave doubt, the mean over the grid stands as it is: a time
// added beside the best would weigh the mean towards it. True where they
// leave none.
bool DecayingClick::RefineDecay(Best& best)
{
    std::size_t below = 0, above = 0;
    if (!Bracket(best, below, above) ||
        Exponent(ShapeAt(best.start, below, best.end), best) >= kNegligibleExponent ||
        Exponent(ShapeAt(best.start, above, best.end), best) >= kNegligibleExponent)
        return false;
    for (std::size_t k = 0; k < kRefinements; ++k) {
        if (k > 0 && !Bracket(best, below, above))
            return true;
        const double x0 = std::log(m_times[below]), x1 = std::log(m_times[best.column]),
                     x2 = std::log(m_times[above]);
        const double y0 = ShapeAt(best.start, below, best.end).left, y1 = best.left,
                     y2 = ShapeAt(best.start, above, best.end).left;
        double vertex = 0.0;
        if (!ParabolaVertex(x0, x1, x2, y0, y1, y2, vertex))
            return true;
        const Best refined = TryDecay(std::exp(vertex));
        if (!(refined.left < best.left)) {
            m_times.pop_back();
            return true;
        }
        best = refined;
    }
    return true;
}

// Two rounds settle the pair: the later click refitted once the earlier
// one's tail is gone, the earlier refitted once the later one's true size
// is gone.
bool DecayingClick::FitPair(const ArModel& model, std::span<const float> samples, std::size_t first,
                            std::size_t lastStart, std::size_t second, std::size_t secondLastStart,
                            std::size_t lastEnd, std::span<const double> timeConstants, double variance)
{
    if (second <= lastStart || secondLastStart < second)
        return false;
    DecayingClick later;
    later.ShareDecay(m_sharedTime);
    std::vector<float>& without = m_without;
    without.assign(samples.begin(), samples.end());
    if (!later.Fit(model, without, second, secondLastStart, lastEnd, timeConstants, variance))
        return false;
    for (int round = 0; round < 2; ++round) {
        without.assign(samples.begin(), samples.end());
        later.Remove(without);
        if (!Fit(model, without, first, lastStart, second, timeConstants, variance))
            return false;
        without.assign(samples.begin(), samples.end());
        Remove(without);
        if (!later.Fit(model, without, second, secondLastStart, lastEnd, timeConstants, variance))
            return false;
    }
    m_doubted = m_doubted || later.m_doubted;
    m_smallerPeak = std::min(Peak(), later.Peak());
    // Both clicks in one.
    m_click.resize(lastEnd - first, 0.0);
    for (std::size_t i = 0; i < later.m_click.size(); ++i)
        m_click[second - first + i] += later.m_click[i];
    return true;
}

// The shape's correlation with the errors and its errors' energy grow as
// in Fit (see Growth), from the forward errors run backwards through the
// model.
DecayingClick::Evidence DecayingClick::Weigh(const ArModel& model, std::span<const float> forward, std::size_t start,
                                             std::size_t lastEnd, std::span<const double> timeConstants,
                                             double variance)
{
    const auto& a = model.Coefficients();
    const std::size_t p = model.Order();
    if (p == 0 || start < p || lastEnd <= start || lastEnd + p > forward.size() || !(variance > 0.0))
        return {};
    const std::size_t length = lastEnd - start;
    std::vector<double> g(length), r;
    FilterEach(a.data(), p + 1, forward.data() + start, 1, 0, length, [&](std::size_t m, double e) { g[m] = e; });
    Autocorrelation(a, r);
    double best = 0.0, amplitude = 0.0;
    for (const double tau : timeConstants) {
        Growth growth{std::exp(-1.0 / tau)};
        for (std::size_t m = 0; m < length; ++m) {
            growth.Grow(g[m], r);
            if (growth.power > 0.0 && growth.cross * growth.cross / growth.power > best) {
                best = growth.cross * growth.cross / growth.power;
                amplitude = growth.cross / growth.power;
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
