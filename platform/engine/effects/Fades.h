#pragma once
// Fades: a fade in or out over the whole range, along one of four curves.
// Without a range there is nothing to fade over and audio passes unchanged.

#include "effects/Effect.h"
#include "effects/RangePosition.h"

namespace audiocore {

class Fades final : public Effect
{
public:
    enum ParameterIndex { Direction, Curve };
    enum DirectionChoice { In, Out };
    enum CurveChoice { Linear, Logarithmic, Exponential, SCurve };

    Fades();
    static std::span<const ParameterInfo> ParameterTable();

    // The gain of a fade in along a curve, at t from 0 (start) to 1 (end).
    static double CurveGain(CurveChoice curve, double t);

    const char* StateKey() const override { return "Fades"; }
    bool Configure(int rate, int channels) override;
    void SetRange(std::int64_t start, std::int64_t end) override { m_position.SetRange(start, end); }
    void Reset() override { m_position.Reset(); }
    void Process(float* samples, std::size_t frames) override;

private:
    template <CurveChoice kCurve>
    void Apply(float* samples, std::size_t frames);

    RangePosition m_position;
    int m_channels = 0;
};

} // namespace audiocore
