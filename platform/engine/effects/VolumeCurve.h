#pragma once
// Freehand Volume Curve: a gain envelope over the whole range, given as
// breakpoints (position within the range from 0 to 1, gain in dB) joined by
// straight lines in decibels. Without a range audio passes unchanged.

#include "effects/RangePosition.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace audiocore {

class VolumeCurve
{
public:
    static constexpr double kMinDb = -60.0, kMaxDb = 12.0;
    static constexpr std::size_t kMaxPoints = 64;

    struct Point
    {
        double position; // 0 .. 1 of the range
        double gainDb;
    };

    VolumeCurve();

    // Clamps positions and gains, sorts by position and keeps at most
    // kMaxPoints; an empty list becomes the flat 0 dB line.
    void SetPoints(std::vector<Point> points);
    const std::vector<Point>& Points() const { return m_points; }
    double GainDbAt(double position) const;

    // The points as bytes for the saved state, and back; nothing for bytes
    // that are not a list of points.
    std::vector<std::uint8_t> SavePoints() const;
    static std::optional<std::vector<Point>> LoadPoints(std::span<const std::uint8_t> bytes);

    bool Configure(int rate, int channels);
    void SetRange(std::int64_t start, std::int64_t end) { m_position.SetRange(start, end); }
    void Reset() { m_position.Reset(); }
    void Process(float* samples, std::size_t frames);

private:
    std::vector<Point> m_points;
    RangePosition m_position;
    int m_channels = 0;
};

} // namespace audiocore
