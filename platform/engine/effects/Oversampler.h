#pragma once
// Runs a nonlinearity at four times the sample rate, so that the harmonics it
// makes above the original Nyquist frequency are filtered away instead of
// folding back as aliases: a windowed-sinc interpolator up, the shaping, and
// the same filter as decimator down. Adds kLatency frames of delay.

#include <cstddef>
#include <vector>

namespace audiocore {

class Oversampler
{
public:
    static constexpr int kFactor = 4;
    static constexpr int kTaps = 129;              // at the high rate
    static constexpr std::size_t kLatency = (kTaps - 1) / kFactor; // at the original rate

    Oversampler();
    void SetChannels(int channels);
    void Reset();

    // Four high-rate samples for one input sample of a channel.
    void Up(float x, int channel, float out[kFactor]);
    // One output sample from four shaped high-rate samples of a channel.
    float Down(const float in[kFactor], int channel);

private:
    std::vector<float> m_filter;                  // kTaps coefficients
    std::vector<std::vector<float>> m_upHistory;  // per channel, original-rate inputs
    std::vector<std::vector<float>> m_downHistory; // per channel, high-rate samples
    std::vector<std::size_t> m_downPos;
};

} // namespace audiocore
