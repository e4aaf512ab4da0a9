#pragma once
// Fades: a fade in or out over the whole range, along one of four curves.
// Without a range there is nothing to fade over and audio passes unchanged.

#include "effects/RangePosition.h"

#include <cstddef>
#include <cstdint>

namespace audiocore {

class Fades
{
public:
    enum class Direction { In, Out };
    enum class Curve { Linear, Logarithmic, Exponential, SCurve };

    struct Settings
    {
        Direction direction = Direction::In;
        Curve curve = Curve::Linear;
    };

    // The gain of a fade in along a curve, at t from 0 (start) to 1 (end).
    static double CurveGain(Curve curve, double t);

    void SetSettings(const Settings& s) { m_settings = s; }
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void SetRange(std::int64_t start, std::int64_t end) { m_position.SetRange(start, end); }
    void Reset() { m_position.Reset(); }
    void Process(float* samples, std::size_t frames);

    // The gain at a frame of the range.
    double GainAt(std::int64_t frame) const;

private:
    Settings m_settings;
    RangePosition m_position;
    int m_channels = 0;
};

} // namespace audiocore
