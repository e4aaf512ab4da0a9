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
    // The same for every stride-th value of in (one channel of interleaved
    // frames), but only where it matters: when no peak of the block can
    // reach level, returns false at the cost of a scan and leaves peaks
    // alone.
    bool MeasureReaching(int channel, const float* in, std::size_t stride, std::size_t n, float level, float* peaks);

private:
    static constexpr int kTaps = 12;
    // The peaks of n samples from the kTaps - 1 + n at h.
    void Estimate(const float* h, std::size_t n, float* peaks);

    std::array<std::array<float, kTaps>, 3> m_phases;
    // No interpolated point exceeds the largest of its twelve samples more
    // than this many times (with room for the rounding of the sums).
    float m_overshoot = 1.0f;
    // Per channel the last kTaps - 1 samples followed by a block.
    std::vector<std::vector<float>> m_history;
    std::vector<float> m_between; // one block of interpolated points
};

} // namespace audiocore
