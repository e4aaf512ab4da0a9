#pragma once
// Estimates the peak of the continuous signal between samples: each sample
// and three points between it and the next, interpolated with a windowed
// sinc of 12 taps. The estimate for a sample leaves kDelay samples after the
// sample went in. Works on blocks of one channel at a time.

#include <array>
#include <cstddef>
#include <vector>

namespace audiocore {

class TruePeak
{
public:
    static constexpr int kDelay = 6;

    TruePeak();
    // Room for blocks of up to maxBlock samples.
    void SetChannels(int channels, std::size_t maxBlock);
    void Reset();
    // Takes n samples of a channel and gives for each the peak around the
    // sample kDelay earlier.
    void Measure(int channel, const float* in, std::size_t n, float* peaks);

private:
    static constexpr int kTaps = 12;
    std::array<std::array<float, kTaps>, 3> m_phases;
    // Per channel the last kTaps - 1 samples followed by a block.
    std::vector<std::vector<float>> m_history;
    std::vector<float> m_between; // one block of interpolated points
};

} // namespace audiocore
