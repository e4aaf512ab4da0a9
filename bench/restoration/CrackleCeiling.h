// How far any crackle repair could go on a recording: the bumps the
// crackle or the single-sample crackle damage added (drawn again from the
// seed) looked for with the music's own model, fitted on the clean file,
// which no filter has, and with the damaged file's, which a filter has.
#pragma once

#include <string>

namespace restoration {

// Prints, for each of the two models, the gain of taking each bump away at
// its size fitted through that model in both channels together, with every
// bump's place known, and with the places a detector finds: at each of a
// few thresholds, and at every peak with the size expected from the
// damage's own rate and sizes. singleSample: the single-sample crackle's
// bumps, which the detector knows to be one sample wide. 1 when the files
// cannot be read or are not the same stereo length.
int CrackleCeiling(const std::string& cleanPath, const std::string& damagedPath, unsigned seed,
                   bool singleSample);

} // namespace restoration
