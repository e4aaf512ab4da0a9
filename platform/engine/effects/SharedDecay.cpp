#include "effects/SharedDecay.h"

#include "effects/ParabolaVertex.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

// So few clicks say little, and music taken for a click now and then must
// not decide the time. Past the last estimate, the clicks have said what
// they can: the time stays.
constexpr std::size_t kFewestClicks = 4, kFewestCertain = 3, kLastEstimate = 128;
// A click whose errors rule a decay time out weighs against it no more than
// this: a few clicks that are music, or two clicks taken for one, cannot
// outweigh the many that agree.
constexpr double kMostUnlikeliness = 14.0;
// Clicks that share a decay make the times three steps of the grid (0.58
// or 1.73 times as long) beside the likeliest this much less likely each on
// average (as the logarithm of the ratio), the band's clicks 2.7 to 7, the
// plucked chords' 14; crackle's bumps, which no decay time fits better than
// another, less than 1.
constexpr double kClearBowl = 2.0;
constexpr std::size_t kBowlSteps = 3;

} // namespace

void SharedDecay::Reset(std::span<const double> timeConstants)
{
    m_times.assign(timeConstants.begin(), timeConstants.end());
    m_certain.clear();
    m_unlikeliness.assign(m_times.size(), 0.0);
    m_clicks = 0;
    m_nextEstimate = kFewestClicks;
    m_time = 0.0;
}

// The estimate changes only as the clicks counted double, up to a few
// times: each change makes the segments worked on ahead with the time
// before work again.
void SharedDecay::Add(const Evidence& evidence)
{
    if (evidence.unlikeliness.size() != m_times.size())
        return;
    if (evidence.certain && evidence.time > 0.0)
        m_certain.push_back(std::log(evidence.time));
    for (std::size_t t = 0; t < m_times.size(); ++t)
        m_unlikeliness[t] += std::min(evidence.unlikeliness[t], kMostUnlikeliness);
    if (++m_clicks == m_nextEstimate && m_clicks <= kLastEstimate) {
        Estimate();
        m_nextEstimate *= 2;
    }
}

// None where the clicks together do not rule out the times beside the
// likeliest clearly. Else the median of the times found without doubt
// (between the steps of the times tried, as close as the errors tell),
// where there are enough; otherwise the time that the clicks together find
// likeliest, between the steps where the sum of their unlikeliness bends as
// a parabola in the time's logarithm.
void SharedDecay::Estimate()
{
    const auto least = std::min_element(m_unlikeliness.begin(), m_unlikeliness.end());
    const std::size_t t = std::size_t(least - m_unlikeliness.begin());
    m_time = 0.0;
    if (t < kBowlSteps || t + kBowlSteps >= m_times.size() ||
        std::min(m_unlikeliness[t - kBowlSteps], m_unlikeliness[t + kBowlSteps]) - *least <
            kClearBowl * double(m_clicks))
        return;
    if (m_certain.size() >= kFewestCertain) {
        std::vector<double> sorted = m_certain;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t middle = sorted.size() / 2;
        const double median = sorted.size() % 2 != 0 ? sorted[middle] : 0.5 * (sorted[middle - 1] + sorted[middle]);
        m_time = std::exp(median);
        return;
    }
    // Where the sum does not bend, the likeliest time tried stands.
    const double x1 = std::log(m_times[t]);
    double vertex = x1;
    ParabolaVertex(std::log(m_times[t - 1]), x1, std::log(m_times[t + 1]), m_unlikeliness[t - 1], m_unlikeliness[t],
                   m_unlikeliness[t + 1], vertex);
    m_time = std::exp(vertex);
}

} // namespace audiocore
