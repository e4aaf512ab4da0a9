#pragma once
// Flanger: the signal mixed with a copy of itself delayed by a few
// milliseconds, the delay swept by a sine (read between samples with cubic
// interpolation) and fed back for a sharper comb. The second channel's sweep
// runs a quarter period ahead.

#include "effects/DelayLine.h"
#include "effects/Effect.h"
#include "effects/Lfo.h"

#include <vector>

namespace audiocore {

class Flanger final : public Effect
{
public:
    enum ParameterIndex { Delay, Depth, Rate, Feedback, Mix };

    Flanger();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Flanger"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t TailFrames() const override;
    void Process(float* samples, std::size_t frames) override;

private:
    int m_rate = 44100;
    int m_channels = 0;
    Lfo m_lfo;
    std::vector<DelayLine> m_lines;
    std::vector<float> m_last; // the last delayed sample per channel, fed back
};

} // namespace audiocore
