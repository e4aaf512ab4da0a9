// Test material for the restoration effects, shared by the restoration
// bench and the program's scenario tests: WAV files in and out, the damages
// done to clean recordings, and the signal-to-noise ratio of a restoration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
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

// The same a block at a time, as a program that streams a file reads and
// writes it, without holding all of it in memory.
class WavReader
{
public:
    // false for a file that is not a WAV file of a format ReadWav takes.
    bool Open(const std::string& path);
    // Back to the first frame.
    void Rewind();
    // Up to `count` frames from where the last read stopped; the frames read.
    std::size_t Read(std::size_t count, std::vector<float>& samples);

    int rate = 0;
    int channels = 0;
    std::size_t frames = 0;

private:
    std::ifstream m_file;
    std::streampos m_data = 0;
    int m_bits = 0;
    std::vector<std::int16_t> m_raw;
};

class WavWriter
{
public:
    // The header of a file of `frames` frames.
    bool Open(const std::string& path, int rate, int channels, std::size_t frames);
    bool Write(std::span<const float> samples);

private:
    std::ofstream m_file;
};

// The damages, each a function of the clean audio and a seed for where the
// clicks land and what the hiss is, which keeps its first second (the
// lead-in a noise profile is taken from) undamaged. Besides these, "all"
// is clicks, crackle and white hiss, then clipping of 2 % of the frames.
extern const char* const kDamages[7];
constexpr unsigned kDefaultSeed = 17;
Audio Damaged(const Audio& clean, const std::string& kind, unsigned seed = kDefaultSeed);

// The decaying clicks the "clicks" damage adds with a seed: each starts at
// frame `at` with `amplitude` and decays as e^(-k/4) over `length` frames.
struct Click
{
    std::size_t at, length;
    double amplitude;
};
std::vector<Click> DecayingClicks(const Audio& clean, unsigned seed = kDefaultSeed);
// The bumps the "crackle" damage adds with a seed: half a sine over
// `length` frames (1 to 3) from frame `at`, `amplitude` at its top; sample
// i of one of size 1.
std::vector<Click> CrackleBumps(const Audio& clean, unsigned seed = kDefaultSeed);
// The "crackle1" damage's: single samples 0.02 to 0.12 high, 300 a second,
// a worn record's sharpest crackle.
std::vector<Click> SingleSampleCrackle(const Audio& clean, unsigned seed = kDefaultSeed);
double BumpSample(std::size_t length, std::size_t i);

// The gain on the processed signal that brings it closest to the clean one
// over the programme (after the first second).
double BestGain(const Audio& clean, const Audio& processed);

// SNR in dB over the programme with that gain on the processed signal.
double SnrDb(const Audio& clean, const Audio& processed);

} // namespace restoration
