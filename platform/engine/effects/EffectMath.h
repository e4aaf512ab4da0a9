#pragma once
// Level conversions and a dot product shared by the effects.

#include <cmath>

namespace audiocore {

inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
// Silence reads as -200 dB instead of minus infinity.
inline double GainToDb(double gain) { return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0; }

// A dot product with eight running sums, so that the compiler can keep
// them in one vector register.
inline float Dot(const float* a, const float* b, int n)
{
    float sums[8] = {};
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int j = 0; j < 8; ++j)
            sums[j] += a[i + j] * b[i + j];
    float total = 0.0f;
    for (; i < n; ++i)
        total += a[i] * b[i];
    for (float s : sums)
        total += s;
    return total;
}

} // namespace audiocore
