#pragma once
// Runs a nonlinearity at four times the sample rate, so that the harmonics it
// makes above the original Nyquist frequency are filtered away instead of
// folding back as aliases: a windowed-sinc interpolator up (in polyphase
// form), the shaping, and the same filter as decimator down. Adds kLatency
// frames of delay.

#include <array>
#include <cstddef>
#include <vector>

namespace audiocore {

class Oversampler
{
public:
    static constexpr int kFactor = 4;
    static constexpr int kTaps = 129;                        // at the high rate
    static constexpr int kPhaseTaps = (kTaps + kFactor - 1) / kFactor; // per phase
    static constexpr std::size_t kLatency = (kTaps - 1) / kFactor; // at the original rate

    Oversampler();
    void SetChannels(int channels);
    void Reset();

    // Four high-rate samples for one input sample of a channel.
    void Up(float x, int channel, float out[kFactor]);
    // One output sample from four shaped high-rate samples of a channel.
    float Down(const float in[kFactor], int channel);

private:
    // Histories are kept twice over, so that the newest samples always lie
    // in one contiguous run, oldest first.
    struct History
    {
        std::vector<float> samples;
        std::size_t pos = 0;
        const float* Push(float x, std::size_t length);
    };

    std::vector<float> m_filter;                                    // kTaps, symmetric
    std::array<std::array<float, kPhaseTaps>, kFactor> m_phases;    // oldest input first
    std::vector<History> m_up, m_down;                              // per channel
};

} // namespace audiocore
