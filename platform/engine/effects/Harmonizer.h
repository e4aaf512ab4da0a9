#pragma once
// Harmonizer: up to three pitch-shifted voices (see PitchShifter), each at its
// own interval and level, mixed with the dry signal, which is delayed by the
// same amount so that the voices stay with it.

#include "effects/Effect.h"
#include "effects/PitchShifter.h"

#include <array>
#include <vector>

namespace audiocore {

class Harmonizer final : public Effect
{
public:
    static constexpr int kVoices = 3;
    enum ParameterIndex { Voice1, Level1, Voice2, Level2, Voice3, Level3, Dry };

    Harmonizer();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Harmonizer"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t Latency() const override { return m_latency; }
    void Process(float* samples, std::size_t frames) override;

protected:
    void ParametersChanged() override;

private:
    int m_rate = 44100;
    int m_channels = 0;
    std::array<PitchShifter, kVoices> m_shifters;
    std::size_t m_latency = 0;
    std::vector<float> m_dryDelay; // interleaved, the common delay long
    std::size_t m_dryPos = 0;
    std::vector<float> m_voice, m_mix;
};

} // namespace audiocore
