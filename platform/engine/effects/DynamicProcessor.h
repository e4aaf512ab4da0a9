#pragma once
// Dynamic Processor: compressor, expander and gate in one (see
// GainComputer), with attack and release times.

#include "effects/Effect.h"
#include "effects/GainComputer.h"

namespace audiocore {

class DynamicProcessor final : public Effect
{
public:
    enum ParameterIndex { Threshold, Ratio, Knee, ExpanderThreshold, ExpanderRatio, Attack, Release, MakeUp };

    DynamicProcessor();
    static std::span<const ParameterInfo> ParameterTable();

    // The static curve of the current settings, as the page draws it.
    DynamicsCurve Curve() const;

    const char* StateKey() const override { return "DynamicProcessor"; }
    bool Configure(int rate, int channels) override;
    void Reset() override { m_gain.Reset(); }
    void Process(float* samples, std::size_t frames) override;

protected:
    void ParametersChanged() override;

private:
    GainComputer m_gain;
    int m_rate = 44100;
    int m_channels = 0;
};

} // namespace audiocore
