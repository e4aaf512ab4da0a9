// How far any crackle repair could go on a recording: the bumps the
// crackle damage added (drawn again from the seed) looked for with the
// music's own model, fitted on the clean file, which no filter has.
#pragma once

#include <string>

namespace restoration {

// Prints the gain of taking each bump away at its size fitted through
// that model in both channels together, with every bump's place known and
// with the places a detector finds at each of a few thresholds. 1 when the
// files cannot be read or are not the same stereo length.
int CrackleCeiling(const std::string& cleanPath, const std::string& damagedPath, unsigned seed);

} // namespace restoration
