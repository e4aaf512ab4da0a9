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
    // kDelay samples earlier.
    float Next(float x, int channel);

private:
    static constexpr int kTaps = 12;
    std::array<std::array<float, kTaps>, 3> m_phases;
    std::vector<std::array<float, kTaps>> m_history; // per channel, newest last
};

} // namespace audiocore
