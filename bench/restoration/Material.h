// Test material for the restoration effects, shared by the restoration
// bench and the program's scenario tests: WAV files in and out, the damages
// done to clean recordings, and the signal-to-noise ratio of a restoration.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace restoration {

struct Audio
{
    int rate = 44100;
    int channels = 2;
    std::vector<float> samples;
    std::size_t Frames() const { return samples.size() / std::size_t(channels); }
};

// WAV files: 16-bit PCM or 32-bit float in, 32-bit float out.
bool ReadWav(const std::string& path, Audio& audio);
bool WriteWav(const std::string& path, const Audio& audio);

// The damages, each a function of the clean audio and a seed for where the
// clicks land and what the hiss is, which keeps its first second (the
// lead-in a noise profile is taken from) undamaged. Besides these, "all"
// is clicks, crackle and white hiss, then clipping of 2 % of the frames.
extern const char* const kDamages[6];
constexpr unsigned kDefaultSeed = 17;
Audio Damaged(const Audio& clean, const std::string& kind, unsigned seed = kDefaultSeed);

// SNR in dB over the programme (after the first second) with the best gain
// on the processed signal.
double SnrDb(const Audio& clean, const Audio& processed);

} // namespace restoration
