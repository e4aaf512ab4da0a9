#pragma once
// The modulated delay that Chorus and Flanger share: each voice is the signal
// delayed by a time that a slow sine sweeps (read between samples with cubic
// interpolation), the voices' sweeps spread evenly over the period and the
// odd channels' sweeps shifted further; the voices' mean can be fed back into
// the delay for a sharper comb, and their sum is mixed with the dry signal.
// The effects differ only in their parameters and in how those set the sweep.

#include "effects/DelayLine.h"
#include "effects/Effect.h"
#include "effects/Lfo.h"

#include <vector>

namespace audiocore {

class ModulatedDelay : public Effect
{
public:
    static constexpr int kMaxVoices = 4;

    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t TailFrames() const override;
    void Process(float* samples, std::size_t frames) override;

protected:
    struct Sweep
    {
        int voices;
        double delayMs;  // the shortest delay
        double depthMs;  // how much longer the sweep makes it at most
        double rateHz;
        double oddChannelShift; // radians the odd channels' sweeps run ahead
        float feedback;
        float mix;       // 0 dry .. 1 only the voices
    };

    // longestMs: the longest delay the parameters allow.
    ModulatedDelay(std::span<const ParameterInfo> parameters, std::span<const FactoryPreset> presets,
                   double longestMs);
    // The sweep of the current parameter values.
    virtual Sweep CurrentSweep() const = 0;

private:
    static constexpr std::size_t kBlock = 256;

    // The voices of n frames of one channel (every m_channels-th value of x)
    // when nothing is fed back; leaves their sums in m_sum.
    void MixUnfed(DelayLine& line, float* x, std::size_t n, std::size_t voices, float dry, float wet);

    double m_longestMs;
    int m_rate = 44100;
    int m_channels = 0;
    Lfo m_lfo;
    std::vector<DelayLine> m_lines;
    std::vector<float> m_fedBack;   // per channel, the voices' last mean
    std::vector<double> m_sin, m_cos; // the common sweep over one block
    // One block's delays per voice, in samples: whole (an int, which
    // converts from double in one instruction) and fraction.
    std::vector<int> m_whole;
    std::vector<float> m_fraction;
    std::vector<float> m_sum; // one block of one channel's voices
};

} // namespace audiocore
