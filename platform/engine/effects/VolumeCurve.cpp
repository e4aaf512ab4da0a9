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

void VolumeCurve::Process(float* samples, std::size_t frames)
{
    if (m_position.Length() == 0)
        return;
    const std::size_t channels = std::size_t(m_channels);
    for (std::size_t i = 0; i < frames; ++i) {
        // The binary power in single precision: far cheaper than pow per frame.
        constexpr float kOctavesPerDb = 0.16609640f; // 1 / (20 log10 2)
        const float gain = std::exp2(float(GainDbAt(m_position.Fraction(m_position.Next()))) * kOctavesPerDb);
        for (std::size_t c = 0; c < channels; ++c)
            samples[i * channels + c] *= gain;
    }
}

} // namespace audiocore
