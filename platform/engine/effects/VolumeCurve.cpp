#include "effects/VolumeCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace audiocore {

VolumeCurve::VolumeCurve() : Effect({})
{
    SetPoints({});
}

void VolumeCurve::SetPoints(std::vector<Point> points)
{
    if (points.size() > kMaxPoints)
        points.resize(kMaxPoints);
    for (Point& p : points) {
        p.position = std::isfinite(p.position) ? std::clamp(p.position, 0.0, 1.0) : 0.0;
        p.gainDb = std::isfinite(p.gainDb) ? std::clamp(p.gainDb, kMinDb, kMaxDb) : 0.0;
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.position < b.position; });
    if (points.empty())
        points = {{0.0, 0.0}, {1.0, 0.0}};
    m_points = std::move(points);
}

double VolumeCurve::GainDbAt(double position) const
{
    if (position <= m_points.front().position)
        return m_points.front().gainDb;
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        const Point& a = m_points[i - 1];
        const Point& b = m_points[i];
        if (position <= b.position) {
            const double span = b.position - a.position;
            return span > 0.0 ? a.gainDb + (b.gainDb - a.gainDb) * (position - a.position) / span : b.gainDb;
        }
    }
    return m_points.back().gainDb;
}

std::vector<std::uint8_t> VolumeCurve::SaveExtra() const
{
    std::vector<std::uint8_t> bytes(4 + m_points.size() * 8);
    const std::uint32_t count = std::uint32_t(m_points.size());
    std::memcpy(bytes.data(), &count, 4);
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const float pair[2] = {float(m_points[i].position), float(m_points[i].gainDb)};
        std::memcpy(bytes.data() + 4 + i * 8, pair, 8);
    }
    return bytes;
}

bool VolumeCurve::LoadExtra(std::span<const std::uint8_t> bytes)
{
    std::uint32_t count = 0;
    if (bytes.size() < 4)
        return false;
    std::memcpy(&count, bytes.data(), 4);
    if (count == 0 || count > kMaxPoints || bytes.size() != 4 + std::size_t(count) * 8)
        return false;
    std::vector<Point> points;
    for (std::size_t i = 0; i < count; ++i) {
        float pair[2];
        std::memcpy(pair, bytes.data() + 4 + i * 8, 8);
        if (!std::isfinite(pair[0]) || !std::isfinite(pair[1]))
            return false;
        points.push_back({pair[0], pair[1]});
    }
    SetPoints(std::move(points));
    return true;
}

bool VolumeCurve::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_channels = channels;
    m_position.Reset();
    return true;
}

VolumeCurve::Run VolumeCurve::RunFrom(std::int64_t frame) const
{
    const std::int64_t last = m_position.Length() - 1;
    const double position = m_position.Fraction(frame);
    // The first point at or after the position ends the run; before the
    // first point and after the last the gain stays level.
    const auto next = std::find_if(m_points.begin(), m_points.end(),
                                   [&](const Point& p) { return position <= p.position; });
    if (next == m_points.end())
        return {last - frame + 1, 0.0};
    std::int64_t end = std::min(last, std::int64_t(next->position * double(last)));
    // The frame of the point itself belongs to the run, as GainDbAt has it.
    while (end < last && m_position.Fraction(end + 1) <= next->position)
        ++end;
    while (end > frame && m_position.Fraction(end) > next->position)
        --end;
    double dbPerFrame = 0.0;
    if (next != m_points.begin()) {
        const Point& previous = *(next - 1);
        const double span = next->position - previous.position;
        if (span > 0.0)
            dbPerFrame = (next->gainDb - previous.gainDb) / span / double(std::max<std::int64_t>(last, 1));
    }
    return {end - frame + 1, dbPerFrame};
}

void VolumeCurve::Process(float* samples, std::size_t frames)
{
    if (m_position.Length() == 0)
        return;
    const std::size_t channels = std::size_t(m_channels);
    constexpr double kOctavesPerDb = 0.16609640474436813; // 1 / (20 log10 2)
    // Along a run the gain changes by the same factor every frame; it is
    // worked out afresh every kExact frames so that rounding cannot build up.
    constexpr std::size_t kExact = 1024;
    for (std::size_t i = 0; i < frames;) {
        const std::int64_t frame = m_position.Frame();
        const Run run = RunFrom(frame);
        const std::size_t count = std::size_t(std::min<std::int64_t>(run.frames, std::int64_t(frames - i)));
        const double startDb = GainDbAt(m_position.Fraction(frame));
        const double step = std::exp2(run.dbPerFrame * kOctavesPerDb);
        double gain = 1.0;
        for (std::size_t j = 0; j < count; ++j, ++i) {
            if (j % kExact == 0)
                gain = std::exp2((startDb + run.dbPerFrame * double(j)) * kOctavesPerDb);
            const float g = float(gain);
            for (std::size_t c = 0; c < channels; ++c)
                samples[i * channels + c] *= g;
            gain *= step;
        }
        m_position.Skip(std::int64_t(count));
    }
}
} // namespace audiocore
