#pragma once
// Estimates the peak of the continuous signal between samples: each sample
// and three points between it and the next, interpolated with a windowed
// sinc of 12 taps. The estimate for a sample leaves kDelay samples after the
// sample went in.

#include <array>
#include <vector>

namespace audiocore {

class TruePeak
{
public:
    static constexpr int kDelay = 6;

    TruePeak();
    void SetChannels(int channels);
    void Reset();
    // Takes one sample of a channel and gives the peak around the sample
    // kDelay samples earlier; every channel of a frame, in order.
    float Next(float x, int channel);

private:
    static constexpr int kTaps = 12;
    std::array<std::array<float, kTaps>, 3> m_phases;
    // Per channel the last kTaps samples twice over, so that they always lie
    // in one run, oldest first, from m_start.
    std::vector<std::array<float, 2 * kTaps>> m_history;
    std::size_t m_start = 0;
};

} // namespace audiocore
