#pragma once
// Chorus: up to four voices, each the signal delayed by some twenty
// milliseconds with the delay slowly swept by a sine (read between samples
// with cubic interpolation), their sweeps spread evenly over the period and
// the channels' sweeps offset, mixed with the dry signal.

#include "effects/DelayLine.h"
#include "effects/Effect.h"
#include "effects/Lfo.h"

#include <vector>

namespace audiocore {

class Chorus final : public Effect
{
public:
    static constexpr int kMaxVoices = 4;
    enum ParameterIndex { Voices, Delay, Depth, Rate, Mix };

    Chorus();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Chorus"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t TailFrames() const override;
    void Process(float* samples, std::size_t frames) override;

private:
    int m_rate = 44100;
    int m_channels = 0;
    Lfo m_lfo;
    std::vector<DelayLine> m_lines;
};

} // namespace audiocore
