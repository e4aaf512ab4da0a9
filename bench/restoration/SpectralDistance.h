// The log-spectral distance of a restoration from the clean recording: a
// measure closer to what is heard than the SNR, which a few large errors
// rule (a click left whole) and which cannot tell a dull rebuild from a
// faithful one when both miss the waveform by as much.
#pragma once

#include "Material.h"

namespace restoration {

// The RMS over frequency of the difference of the two log power spectra in
// dB, averaged over frames of 2048 frames with a Hann window every 1024,
// over the programme (after the first second) and the channels; the
// processed signal takes the gain SnrDb matches it with. Powers more than
// 60 dB under the clean frame's loudest bin, or under -100 dB of full
// scale, count as that floor: what the loudest sound masks, or what lies
// under 16 bits' noise, is no distance, and digital silence rebuilt as
// digital silence none at all.
double LogSpectralDistanceDb(const Audio& clean, const Audio& processed);

} // namespace restoration
