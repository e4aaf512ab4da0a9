#pragma once
// The distortion's clipping curves, applied through their antiderivatives so
// that the curves' corners make far fewer harmonics above the oversampled
// Nyquist frequency, where they could only fold back. Each output is the
// curve's mean over the straight line from the input before to this one,
// (F(x) - F(x_before)) / (x - x_before) with F the antiderivative: the curve
// itself where the input moves slowly, a smoothed one where it jumps across a
// corner. The mean lies half a sample behind the input (at four times the
// recording's rate an eighth of a frame) and damps the top of the band as a
// two-point average would (half a decibel at 20 kHz of 44.1 kHz).

#include "effects/SimdMath.h"

namespace audiocore {

class ClippingCurve
{
public:
    enum Kind { Soft, Hard };

    // The last input shaped for one pair of channels: Shape takes samples in
    // time order, lanes (left n, left n + 1, right n, right n + 1) of each
    // call following those of the call before.
    struct History
    {
        Vector4 last{};
    };

    explicit ClippingCurve(Kind kind = Soft) : m_kind(kind) {}

    // Soft: x (27 + x^2) / (27 + 9 x^2), the Pade form of the hyperbolic
    // tangent that reaches 1 with no slope at x = 3, where it is held.
    // Hard: x held to [-1, 1].
    Vector4 Value(Vector4 x) const;
    // The mean of the curve from a to b, lane by lane (its value where a = b).
    Vector4 Mean(Vector4 a, Vector4 b) const;

    Vector4 Shape(Vector4 x, History& history) const;

private:
    Vector4 KneeMean(Vector4 a, Vector4 b) const;

    Kind m_kind;
};

} // namespace audiocore
