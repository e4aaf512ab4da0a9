#include "effects/DynamicProcessor.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

const ParameterInfo kDynamicProcessorParameters[] = {
    {"Threshold", -60.0f, 0.0f, -20.0f, "dB", 0.5f},
    {"Ratio", 1.0f, 20.0f, 4.0f, ":1", 0.1f},
    {"Knee", 0.0f, 24.0f, 6.0f, "dB", 0.5f},
    {"Expander threshold", -90.0f, 0.0f, -90.0f, "dB", 0.5f},
    {"Expander ratio", 1.0f, 20.0f, 1.0f, ":1", 0.1f},
    {"Attack", 0.1f, 500.0f, 10.0f, "ms"},
    {"Release", 1.0f, 5000.0f, 100.0f, "ms"},
    {"Make-up gain", 0.0f, 24.0f, 0.0f, "dB", 0.5f},
};

const FactoryPreset kDynamicProcessorPresets[] = {
    {"Gentle compression", {-18.0f, 2.0f, 10.0f, -90.0f, 1.0f, 20.0f, 200.0f, 3.0f}},
    {"Vocal compressor", {-24.0f, 4.0f, 6.0f, -90.0f, 1.0f, 5.0f, 120.0f, 6.0f}},
    {"Heavy compression", {-30.0f, 10.0f, 3.0f, -90.0f, 1.0f, 1.0f, 80.0f, 12.0f}},
    {"Noise gate", {0.0f, 1.0f, 0.0f, -50.0f, 20.0f, 0.5f, 150.0f, 0.0f}},
    {"Expander", {0.0f, 1.0f, 0.0f, -40.0f, 2.0f, 5.0f, 200.0f, 0.0f}},
};

} // namespace

DynamicProcessor::DynamicProcessor() : Effect(kDynamicProcessorParameters, kDynamicProcessorPresets) {}

std::span<const ParameterInfo> DynamicProcessor::ParameterTable()
{
    return kDynamicProcessorParameters;
}

DynamicsCurve DynamicProcessor::Curve() const
{
    return {Parameter(Threshold), Parameter(Ratio), Parameter(Knee),
            Parameter(ExpanderThreshold), Parameter(ExpanderRatio), Parameter(MakeUp)};
}

void DynamicProcessor::ParametersChanged()
{
    m_gain.SetCurve(Curve());
    m_gain.SetTimes(Parameter(Attack), Parameter(Release), m_rate);
}

bool DynamicProcessor::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    ParametersChanged();
    m_gain.Reset();
    return true;
}

void DynamicProcessor::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    for (std::size_t i = 0; i < frames; ++i) {
        float* f = samples + i * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(f[c]));
        const float gain = float(m_gain.Next(peak));
        for (std::size_t c = 0; c < channels; ++c)
            f[c] *= gain;
    }
}

} // namespace audiocore
