#pragma once
// Transpose: the pitch moves by semitones and cents while the duration stays
// (see PitchShifter).

#include "effects/Effect.h"
#include "effects/PitchShifter.h"

namespace audiocore {

class Transpose final : public Effect
{
public:
    enum ParameterIndex { Semitones, Cents };

    Transpose();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Transpose"; }
    bool Configure(int rate, int channels) override;
    void Reset() override { m_shifter.Reset(); }
    std::size_t Latency() const override { return m_shifter.Latency(); }
    void Process(float* samples, std::size_t frames) override { m_shifter.Process(samples, frames); }

protected:
    void ParametersChanged() override;

private:
    PitchShifter m_shifter;
};

} // namespace audiocore
