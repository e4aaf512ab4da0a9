#pragma once
#include <cstddef>

namespace audiocore {

// Maps interleaved frames from one channel count to another (1 to 8,
// channels in WAVE order: L R C LFE Ls Rs ...). Mono goes to every channel;
// anything to mono is the average; going down to stereo folds centre and
// surrounds in at -3 dB; other changes keep the channels both sides share
// and fill new ones with silence.
void mixChannels(const float* in, int inChannels, float* out, int outChannels, std::size_t frames);

} // namespace audiocore
