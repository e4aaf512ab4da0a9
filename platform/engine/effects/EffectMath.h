#pragma once
// Level conversions and the clamping of settings, shared by the effects.

#include <algorithm>
#include <cmath>

namespace audiocore {

inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
// Silence reads as -200 dB instead of minus infinity.
inline double GainToDb(double gain) { return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0; }

// A setting brought into its range; a value that is not a number takes the
// fallback.
inline double ClampSetting(double value, double lo, double hi, double fallback)
{
    return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

} // namespace audiocore
