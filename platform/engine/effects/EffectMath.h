#pragma once
// Level conversions shared by the effects.

#include <cmath>

namespace audiocore {

inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
// Silence reads as -200 dB instead of minus infinity.
inline double GainToDb(double gain) { return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0; }

} // namespace audiocore
