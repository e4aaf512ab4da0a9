#pragma once
// Echo: the signal comes back after a delay, each repeat weaker by the
// feedback and, with a high-cut in the loop, duller than the last.

#include "effects/Biquad.h"
#include "effects/DelayLine.h"
#include "effects/Effect.h"

#include <vector>

namespace audiocore {

class Echo final : public Effect
{
public:
    enum ParameterIndex { Delay, Feedback, Mix, HighCut };

    Echo();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Echo"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    // Until the repeats have died away below -80 dB (at most a minute).
    std::size_t TailFrames() const override;
    void Process(float* samples, std::size_t frames) override;

protected:
    void ParametersChanged() override;

private:
    int m_rate = 44100;
    int m_channels = 0;
    std::size_t m_delay = 1;
    bool m_filtered = false;
    Biquad m_highCut;
    std::vector<DelayLine> m_lines;
};

} // namespace audiocore
