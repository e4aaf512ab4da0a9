#pragma once
// Runs a nonlinearity at four times the sample rate, so that the harmonics it
// makes above the original Nyquist frequency are filtered away instead of
// folding back as aliases: two half-band stages up (each doubles the rate),
// the shaping, and the same two stages down. Adds kLatency frames of delay.
//
// Works on blocks of one channel at a time. Each stage is polyphase: a
// half-band filter has every even tap zero but the centre, so one phase of
// its output is the input delayed and the other a short FIR over the input
// at the lower rate; nothing is computed for the zeros. The four-times signal
// is handed out as its two phases, which the shaping (sample by sample) does
// not need put together.

#include <cstddef>
#include <vector>

namespace audiocore {

// One stage that doubles or halves the rate with a Kaiser-windowed sinc
// half-band low-pass of 4 * halfOrder + 1 taps.
class HalfBand
{
public:
    HalfBand(int halfOrder, double beta);
    // Room for blocks of up to maxBlock samples at the lower rate.
    void SetChannels(int channels, std::size_t maxBlock);
    void Reset();

    // The high-rate signal for n low-rate samples of a channel, as its two
    // phases of n samples each: even (the input delayed) and odd.
    void Up(int channel, const float* in, std::size_t n, float* even, float* odd);
    // Where Down takes the next block's two phases from.
    float* EvenInput(int channel) { return &m_histories[std::size_t(channel)].downEven[std::size_t(m_halfOrder)]; }
    float* OddInput(int channel) { return &m_histories[std::size_t(channel)].downOdd[OddTaps()]; }
    // n low-rate samples from the n sample pairs put at EvenInput and OddInput.
    void Down(int channel, std::size_t n, float* out);

private:
    // Each buffer is the history the filter needs followed by the block.
    struct History
    {
        std::vector<float> up, downEven, downOdd;
    };

    std::size_t OddTaps() const { return std::size_t(2 * m_halfOrder); }

    int m_halfOrder;
    std::vector<float> m_odd;        // the non-zero taps besides the centre
    std::vector<float> m_doubledOdd; // twice those: interpolation keeps the gain
    std::vector<History> m_histories;
};

class Oversampler
{
public:
    static constexpr int kFactor = 4;
    // Input samples per call of Up and Down.
    static constexpr std::size_t kMaxBlock = 256;
    static constexpr int kFirstHalfOrder = 20, kSecondHalfOrder = 7;
    // In original samples: each stage delays by twice its half order at its
    // high rate going up and again coming down.
    static constexpr std::size_t kLatency = 2 * kFirstHalfOrder + kSecondHalfOrder;

    // The four-times signal of a block: samples 2i and 2i + 1 of the
    // twice-rate signal became even[2i], odd[2i] and even[2i + 1], odd[2i + 1].
    struct Phases
    {
        float* even;
        float* odd;
        std::size_t length; // of each
    };

    Oversampler();
    void SetChannels(int channels);
    void Reset();

    // The four-times signal for n <= kMaxBlock input samples of a channel,
    // to be shaped in place before Down.
    Phases Up(int channel, const float* in, std::size_t n);
    // The n output samples of the block that Up gave out.
    void Down(int channel, std::size_t n, float* out);

private:
    HalfBand m_first;  // original rate <-> twice
    HalfBand m_second; // twice <-> four times
    std::vector<float> m_even, m_odd, m_twice;
};

} // namespace audiocore
