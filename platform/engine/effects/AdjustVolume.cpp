#include "effects/AdjustVolume.h"

#include "effects/EffectMath.h"

namespace audiocore {

namespace {

const ParameterInfo kAdjustVolumeParameters[] = {
    {"Left", -60.0f, 24.0f, 0.0f, "dB", 0.1f},
    {"Right", -60.0f, 24.0f, 0.0f, "dB", 0.1f},
};

const FactoryPreset kAdjustVolumePresets[] = {
    {"Boost by 3 dB", {3.0f, 3.0f}},
    {"Boost by 6 dB", {6.0f, 6.0f}},
    {"Cut by 3 dB", {-3.0f, -3.0f}},
    {"Cut by 6 dB", {-6.0f, -6.0f}},
    {"Cut by 12 dB", {-12.0f, -12.0f}},
};

} // namespace

AdjustVolume::AdjustVolume() : Effect(kAdjustVolumeParameters, kAdjustVolumePresets) {}

std::span<const ParameterInfo> AdjustVolume::ParameterTable()
{
    return kAdjustVolumeParameters;
}

void AdjustVolume::ParametersChanged()
{
    m_left = float(DbToGain(Parameter(Left)));
    m_right = float(DbToGain(Parameter(Right)));
}

bool AdjustVolume::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_channels = channels;
    ParametersChanged();
    return true;
}

void AdjustVolume::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    for (std::size_t i = 0; i < frames; ++i) {
        float* frame = samples + i * channels;
        frame[0] *= m_left;
        for (std::size_t c = 1; c < channels; ++c)
            frame[c] *= m_right;
    }
}

} // namespace audiocore
