#include "effects/SharedDecay.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

// So few clicks say little, and music taken for a click now and then must
// not decide the time.
constexpr std::size_t kFewestClicks = 8, kFewestCertain = 3;
// A click whose errors rule a decay time out weighs against it no more than
// this: a few clicks that are music, or two clicks taken for one, cannot
// outweigh the many that agree.
constexpr double kMostUnlikeliness = 14.0;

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

// The estimate changes only as the clicks counted double: each change makes
// the segments worked on ahead with the time before work again.
void SharedDecay::Add(const Evidence& evidence)
{
    if (evidence.unlikeliness.size() != m_times.size())
        return;
    if (evidence.certain && evidence.time > 0.0)
        m_certain.push_back(std::log(evidence.time));
    for (std::size_t t = 0; t < m_times.size(); ++t)
        m_unlikeliness[t] += std::min(evidence.unlikeliness[t], kMostUnlikeliness);
    if (++m_clicks == m_nextEstimate) {
        Estimate();
        m_nextEstimate *= 2;
    }
}

// The median of the times found without doubt (between the steps of the
// times tried, as close as the errors tell), where there are enough;
// otherwise the time that the clicks together find likeliest, between the
// steps where the sum of their unlikeliness bends as a parabola in the
// time's logarithm.
void SharedDecay::Estimate()
{
    if (m_certain.size() >= kFewestCertain) {
        std::vector<double> sorted = m_certain;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t middle = sorted.size() / 2;
        const double median = sorted.size() % 2 != 0 ? sorted[middle] : 0.5 * (sorted[middle - 1] + sorted[middle]);
        m_time = std::exp(median);
        return;
    }
    const auto least = std::min_element(m_unlikeliness.begin(), m_unlikeliness.end());
    const std::size_t t = std::size_t(least - m_unlikeliness.begin());
    m_time = m_times[t];
    if (t == 0 || t + 1 == m_times.size())
        return;
    const double x0 = std::log(m_times[t - 1]), x1 = std::log(m_times[t]), x2 = std::log(m_times[t + 1]);
    const double y0 = m_unlikeliness[t - 1], y1 = m_unlikeliness[t], y2 = m_unlikeliness[t + 1];
    const double bend = (x1 - x0) * (y1 - y2) - (x1 - x2) * (y1 - y0);
    if (bend < 0.0)
        m_time = std::exp(x1 - 0.5 * ((x1 - x0) * (x1 - x0) * (y1 - y2) - (x1 - x2) * (x1 - x2) * (y1 - y0)) / bend);
}

} // namespace audiocore
