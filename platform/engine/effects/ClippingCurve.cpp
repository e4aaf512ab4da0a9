#include "effects/ClippingCurve.h"

namespace audiocore {

namespace {

float Knee(ClippingCurve::Kind kind)
{
    return kind == ClippingCurve::Hard ? 1.0f : 3.0f;
}

// log1p(d) / d, taken as ln(u) / (u - 1) with u = 1 + d rounded: the
// rounding of u changes that quotient far less than it changes ln(u), so
// it keeps its precision for small d.
Vector4 Log1pOverX4(Vector4 d)
{
    const Vector4 u = 1.0f + d, step = u - 1.0f;
    const Vector4 one = _mm_cmpeq_ps(step, Vector4{});
    return Select4(one, Splat4(1.0f), Log4(u) * Reciprocal4(Select4(one, Splat4(1.0f), step)));
}

} // namespace

Vector4 ClippingCurve::Value(Vector4 x) const
{
    const float knee = Knee(m_kind);
    const Vector4 c = Clamp4(x, -knee, knee);
    if (m_kind == Hard)
        return c;
    const Vector4 c2 = c * c;
    return c * (27.0f + c2) / (27.0f + 9.0f * c2);
}

// The mean between a and b inside the knees, written without the difference
// of two antiderivatives, which would cancel for close a and b. Soft:
// F(x) = x^2 / 18 + 4/3 ln(1 + x^2 / 3), so
// (F(b) - F(a)) / (b - a) = (a + b) / 18 + 4/3 (a + b) / (3 + a^2) log1p(d) / d
// with d = (b - a)(b + a) / (3 + a^2). Hard: F(x) = x^2 / 2, the mean (a + b) / 2.
Vector4 ClippingCurve::KneeMean(Vector4 a, Vector4 b) const
{
    const Vector4 sum = a + b;
    if (m_kind == Hard)
        return sum * 0.5f;
    const Vector4 scale = sum * Reciprocal4(3.0f + a * a);
    return sum * (1.0f / 18) + (4.0f / 3) * scale * Log1pOverX4((b - a) * scale);
}

// Past a knee the curve is flat at its value there, +-1, which is the held
// input over the knee: the stretches of a to b beyond the knees add their
// length times that value to the part inside. Each difference x - knee is
// exact, so nothing cancels.
Vector4 ClippingCurve::Mean(Vector4 a, Vector4 b) const
{
    const float knee = Knee(m_kind);
    const Vector4 ac = Clamp4(a, -knee, knee), bc = Clamp4(b, -knee, knee);
    const Vector4 step = b - a, same = _mm_cmpeq_ps(step, Vector4{});
    const Vector4 outside = ((b - bc) * bc - (a - ac) * ac) * (1.0f / knee);
    const Vector4 mean = ((bc - ac) * KneeMean(ac, bc) + outside) * Reciprocal4(Select4(same, Splat4(1.0f), step));
    // Only a held input has no step.
    return _mm_movemask_ps(same) ? Select4(same, Value(a), mean) : mean;
}

Vector4 ClippingCurve::Shape(Vector4 x, History& history) const
{
    // (last left n + 1, last right n + 1, left n, right n), then in lane order.
    const Vector4 mixed = _mm_shuffle_ps(history.last, x, _MM_SHUFFLE(2, 0, 3, 1));
    const Vector4 before = _mm_shuffle_ps(mixed, mixed, _MM_SHUFFLE(3, 1, 2, 0));
    history.last = x;
    return Mean(before, x);
}

} // namespace audiocore
