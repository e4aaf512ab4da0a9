#pragma once
// Four floats at a time for the effects' inner loops (the oversampler's
// filters and the distortion's curves, the true-peak meter's FIR filter,
// the restoration effects' sums), through GCC vector extensions and a few
// SSE instructions, which the native and the Windows build (both x86-64)
// share; the compiler's own vectorisation of the plain loops falls far
// short.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>
#include <xmmintrin.h>

namespace audiocore {

typedef float Vector4 __attribute__((vector_size(16)));

inline Vector4 Load4(const float* p)
{
    Vector4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store4(float* p, Vector4 v)
{
    std::memcpy(p, &v, sizeof v);
}

// A comparison's four lane masks narrowed to a byte each, 0xFF or 0, the
// first lane in the lowest byte.
inline std::uint32_t MaskBytes4(Vector4 mask)
{
    const __m128i wide = _mm_castps_si128(mask);
    return std::uint32_t(_mm_cvtsi128_si32(_mm_packs_epi16(_mm_packs_epi32(wide, wide), wide)));
}

inline Vector4 Splat4(float x)
{
    return Vector4{} + x;
}

inline Vector4 Clamp4(Vector4 v, float low, float high)
{
    return _mm_min_ps(_mm_max_ps(v, Splat4(low)), Splat4(high));
}

// 1 / v to about 23 bits: the estimate and one Newton step, several times
// cheaper than a division.
inline Vector4 Reciprocal4(Vector4 v)
{
    const Vector4 estimate = _mm_rcp_ps(v);
    return estimate * (2.0f - v * estimate);
}

// Clears the sign bit: max(v, -v) would keep -0 for a zero, and a divisor of
// -0 turns a gain into minus infinity.
inline Vector4 Abs4(Vector4 v)
{
    return _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
}

inline Vector4 Max4(Vector4 a, Vector4 b)
{
    return _mm_max_ps(a, b);
}

// Lane by lane: a where the mask (from an _mm_cmp..._ps) is set, else b.
inline Vector4 Select4(Vector4 mask, Vector4 a, Vector4 b)
{
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// The natural logarithm of positive normal numbers to about a unit in the
// last place: v = 2^e m with m in [sqrt(1/2), sqrt(2)), and ln m from the
// series of 2 artanh((m - 1) / (m + 1)), which converges fast there and
// keeps its relative precision where m is close to 1.
inline Vector4 Log4(Vector4 v)
{
    const __m128i bits = _mm_castps_si128(v);
    const __m128i exponent = _mm_sub_epi32(_mm_srli_epi32(bits, 23), _mm_set1_epi32(127));
    Vector4 m = _mm_castsi128_ps(_mm_or_si128(_mm_and_si128(bits, _mm_set1_epi32(0x7fffff)), _mm_set1_epi32(0x3f800000)));
    const Vector4 high = _mm_cmpgt_ps(m, Splat4(1.41421356f));
    m = Select4(high, m * 0.5f, m);
    const Vector4 e = _mm_cvtepi32_ps(exponent) + Select4(high, Splat4(1.0f), Vector4{});
    const Vector4 s = (m - 1.0f) * Reciprocal4(m + 1.0f), s2 = s * s;
    const Vector4 series = 1.0f + s2 * (1.0f / 3 + s2 * (1.0f / 5 + s2 * (1.0f / 7 + s2 * (1.0f / 9))));
    return e * 0.693147181f + 2.0f * s * series;
}

// e^v to about two units in the last place, for v from -87 to 88 (beyond,
// the ends of that range): v = n ln 2 + r with |r| <= ln 2 / 2, e^r from its
// Taylor series to the seventh power, 2^n put straight into the exponent. ln 2
// is taken in two parts so that r keeps its precision for large n.
inline Vector4 Exp4(Vector4 v)
{
    v = Clamp4(v, -87.0f, 88.0f);
    const Vector4 n = _mm_cvtepi32_ps(_mm_cvtps_epi32(v * 1.44269504f));
    const Vector4 r = (v - n * 0.693359375f) + n * 2.12194440e-4f;
    const Vector4 series =
        1.0f + r * (1.0f + r * (0.5f + r * (1.0f / 6 + r * (1.0f / 24 + r * (1.0f / 120 + r * (1.0f / 720 + r * (1.0f / 5040)))))));
    const __m128i scale = _mm_slli_epi32(_mm_add_epi32(_mm_cvtps_epi32(n), _mm_set1_epi32(127)), 23);
    return series * Vector4(_mm_castsi128_ps(scale));
}

// visit(n, y) for n in [first, end) in order, y = sum of taps[k] x[n + k
// step] over k < count in double: the prediction errors of an
// autoregressive model (step -1) and their run backwards through it
// (step 1). Each sum is taken over k in order, as one output at a time
// would take it, to the bit; four outputs side by side, since one sum's
// additions wait on one another.
template <class Visit>
void FilterEach(const double* taps, std::size_t count, const float* x, std::ptrdiff_t step, std::size_t first,
                std::size_t end, Visit&& visit)
{
    std::size_t n = first;
    for (; n + 4 <= end; n += 4) {
        __m128d low = _mm_setzero_pd(), high = _mm_setzero_pd();
        const float* at = x + n;
        for (std::size_t k = 0; k < count; ++k, at += step) {
            const __m128d tap = _mm_set1_pd(taps[k]);
            const Vector4 v = Load4(at);
            low = _mm_add_pd(low, _mm_mul_pd(tap, _mm_cvtps_pd(v)));
            high = _mm_add_pd(high, _mm_mul_pd(tap, _mm_cvtps_pd(_mm_movehl_ps(v, v))));
        }
        visit(n, _mm_cvtsd_f64(low));
        visit(n + 1, _mm_cvtsd_f64(_mm_unpackhi_pd(low, low)));
        visit(n + 2, _mm_cvtsd_f64(high));
        visit(n + 3, _mm_cvtsd_f64(_mm_unpackhi_pd(high, high)));
    }
    for (; n < end; ++n) {
        double y = 0.0;
        for (std::size_t k = 0; k < count; ++k)
            y += taps[k] * x[std::ptrdiff_t(n) + std::ptrdiff_t(k) * step];
        visit(n, y);
    }
}

// x[i] = op(x[i]) for i < n, four at a time; the last few go through a
// padded copy.
template <class Op>
void Transform4(float* x, std::size_t n, Op op)
{
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        Store4(x + i, op(Load4(x + i)));
    if (i < n) {
        float tail[4] = {};
        std::memcpy(tail, x + i, (n - i) * sizeof(float));
        Store4(tail, op(Load4(tail)));
        std::memcpy(x + i, tail, (n - i) * sizeof(float));
    }
}

// out[i] = sum of taps[k] x[i + k] for i < n; reads x[0 .. n + count - 1).
// Outputs are computed 32 at a time in eight vectors that stay in registers
// while the taps go by, so that each tap costs one broadcast and eight
// multiply-adds.
inline void Convolve(const float* x, const float* taps, std::size_t count, std::size_t n, float* out)
{
    constexpr std::size_t kLanes = 8;
    std::size_t i = 0;
    for (; i + 4 * kLanes <= n; i += 4 * kLanes) {
        Vector4 sum[kLanes] = {};
        for (std::size_t k = 0; k < count; ++k) {
            const Vector4 tap = Splat4(taps[k]);
            const float* p = x + i + k;
            for (std::size_t lane = 0; lane < kLanes; ++lane)
                sum[lane] += tap * Load4(p + 4 * lane);
        }
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            Store4(out + i + 4 * lane, sum[lane]);
    }
    for (; i < n; ++i) {
        float sum = 0.0f;
        for (std::size_t k = 0; k < count; ++k)
            sum += taps[k] * x[i + k];
        out[i] = sum;
    }
}

} // namespace audiocore
