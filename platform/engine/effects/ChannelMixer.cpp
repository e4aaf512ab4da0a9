#include "effects/ChannelMixer.h"

namespace audiocore {

namespace {

const ParameterInfo kChannelMixerParameters[] = {
    {"Left from left", -2.0f, 2.0f, 1.0f, "%", 0.01f},
    {"Left from right", -2.0f, 2.0f, 0.0f, "%", 0.01f},
    {"Right from left", -2.0f, 2.0f, 0.0f, "%", 0.01f},
    {"Right from right", -2.0f, 2.0f, 1.0f, "%", 0.01f},
    {"Invert left", 0.0f, 1.0f, 0.0f, "", 1.0f},
    {"Invert right", 0.0f, 1.0f, 0.0f, "", 1.0f},
};

const FactoryPreset kChannelMixerPresets[] = {
    {"Unchanged", {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"Swap channels", {0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f}},
    {"Mono", {0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f}},
    {"Left on both", {1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f}},
    {"Right on both", {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"Invert right", {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f}},
    {"Remove centre", {1.0f, -1.0f, -1.0f, 1.0f, 0.0f, 0.0f}},
};

} // namespace

ChannelMixer::ChannelMixer() : Effect(kChannelMixerParameters, kChannelMixerPresets) {}

std::span<const ParameterInfo> ChannelMixer::ParameterTable()
{
    return kChannelMixerParameters;
}

void ChannelMixer::ParametersChanged()
{
    for (int o = 0; o < 2; ++o) {
        const float sign = Parameter(std::size_t(InvertLeft + o)) >= 0.5f ? -1.0f : 1.0f;
        for (int i = 0; i < 2; ++i)
            m_matrix[o][i] = sign * Parameter(std::size_t(LeftFromLeft + 2 * o + i));
    }
}

bool ChannelMixer::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_channels = channels;
    ParametersChanged();
    return true;
}

void ChannelMixer::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    if (channels == 1) {
        for (std::size_t i = 0; i < frames; ++i)
            samples[i] *= m_matrix[0][0];
        return;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        float* f = samples + i * channels;
        const float l = f[0], r = f[1];
        f[0] = m_matrix[0][0] * l + m_matrix[0][1] * r;
        f[1] = m_matrix[1][0] * l + m_matrix[1][1] * r;
    }
}

} // namespace audiocore
