#pragma once
// Freehand Volume Curve: a gain envelope over the whole range, given as
// breakpoints (position within the range from 0 to 1, gain in dB) joined by
// straight lines in decibels. Without a range audio passes unchanged.

#include "effects/Effect.h"
#include "effects/RangePosition.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace audiocore {

class VolumeCurve final : public Effect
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
    // No parameters: the points are all there is.
    static std::span<const ParameterInfo> ParameterTable() { return {}; }

    // Clamps positions and gains, sorts by position and keeps at most
    // kMaxPoints; an empty list becomes the flat 0 dB line.
    void SetPoints(std::vector<Point> points);
    const std::vector<Point>& Points() const { return m_points; }
    double GainDbAt(double position) const;

    // The points are the saved state beyond the (no) parameters; bytes that
    // are not a list of points are refused.
    const char* StateKey() const override { return "VolumeCurve"; }
    std::vector<std::uint8_t> SaveExtra() const override;
    bool LoadExtra(std::span<const std::uint8_t> bytes) override;

    bool Configure(int rate, int channels) override;
    void SetRange(std::int64_t start, std::int64_t end) override { m_position.SetRange(start, end); }
    void Reset() override { m_position.Reset(); }
    void Process(float* samples, std::size_t frames) override;

private:
    // The frames from `frame` on whose gains lie on one straight line in
    // decibels (up to the next point or the range's end): their count and
    // the line's step per frame.
    struct Run
    {
        std::int64_t frames;
        double dbPerFrame;
    };
    Run RunFrom(std::int64_t frame) const;

    std::vector<Point> m_points;
    RangePosition m_position;
    int m_channels = 0;
};

} // namespace audiocore
