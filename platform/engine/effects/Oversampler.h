#pragma once
// Runs a nonlinearity at four times the sample rate, so that the harmonics it
// makes above the original Nyquist frequency are filtered away instead of
// folding back as aliases: two half-band stages up (each doubles the rate),
// the shaping, and the same two stages down. Half-band filters have every
// other coefficient zero, which halves their work. Adds kLatency frames of
// delay.

#include <cstddef>
#include <vector>

namespace audiocore {

// One stage that doubles or halves the rate with a windowed-sinc half-band
// low-pass of 4 * kHalfOrder + 1 taps (centre 2 * kHalfOrder).
template <int kHalfOrder>
class HalfBand
{
public:
    static constexpr int kOddTaps = 2 * kHalfOrder; // the non-zero ones besides the centre
    static constexpr int kDelay = 2 * kHalfOrder;   // at the higher rate

    explicit HalfBand(double beta);
    void SetChannels(int channels);
    void Reset();

    // Two high-rate samples for one low-rate sample of a channel.
    void Up(float x, int channel, float out[2]);
    // One low-rate sample for two high-rate samples of a channel.
    float Down(const float in[2], int channel);

private:
    struct History
    {
        std::vector<float> samples; // twice over, oldest first from start
        std::size_t start = 0;
        const float* Push(float x, std::size_t length);
    };

    std::vector<float> m_odd;                // the odd taps, reversed for oldest-first histories
    std::vector<History> m_up, m_downOdd, m_downEven;
};

class Oversampler
{
public:
    static constexpr int kFactor = 4;
    // In original samples: each stage delays by its kDelay at its high rate,
    // going up and again coming down.
    static constexpr std::size_t kLatency = HalfBand<20>::kDelay + HalfBand<7>::kDelay / 2;

    Oversampler();
    void SetChannels(int channels);
    void Reset();

    // Four high-rate samples for one input sample of a channel.
    void Up(float x, int channel, float out[kFactor]);
    // One output sample from four shaped high-rate samples of a channel.
    float Down(const float in[kFactor], int channel);

private:
    HalfBand<20> m_first;  // original rate <-> twice
    HalfBand<7> m_second;  // twice <-> four times
};

} // namespace audiocore
