#pragma once
// Reverb: an algorithmic room after the well-known Schroeder-Moorer design
// popularised by Freeverb: per side eight damped feedback combs in parallel
// and four all-passes in series, the right side's delays slightly longer for
// a wide image, fed by the mono sum after a pre-delay. Mono recordings take
// the average of the two sides; more channels alternate between the sides
// as the first two do.

#include "effects/DelayLine.h"
#include "effects/Effect.h"

#include <array>
#include <cstddef>
#include <vector>

namespace audiocore {

class Reverb final : public Effect
{
public:
    enum ParameterIndex { RoomSize, Damping, PreDelay, Wet, Dry, Width };

    Reverb();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Reverb"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    // Until the combs have decayed by 80 dB (at most 30 seconds).
    std::size_t TailFrames() const override;
    void Process(float* samples, std::size_t frames) override;

protected:
    void ParametersChanged() override;

private:
    static constexpr int kCombs = 8, kAllPasses = 4;

    struct Comb
    {
        std::vector<float> buffer;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass
    {
        std::vector<float> buffer;
        std::size_t pos = 0;
    };
    struct Side
    {
        std::array<Comb, kCombs> combs;
        std::array<AllPass, kAllPasses> allPasses;
    };

    float RunSide(Side& side, float input);

    int m_rate = 44100;
    int m_channels = 0;
    float m_feedback = 0.0f, m_damp = 0.0f;
    std::size_t m_preDelay = 0;
    DelayLine m_preDelayLine;
    std::array<Side, 2> m_sides;
};

} // namespace audiocore
