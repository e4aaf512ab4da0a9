#pragma once
// Channel Mixer: each of the first two output channels is a weighted sum of
// the first two input channels (an output x input gain matrix), optionally
// inverted. Further channels pass unchanged; a mono recording uses only the
// left-to-left gain.

#include "effects/Effect.h"

namespace audiocore {

class ChannelMixer final : public Effect
{
public:
    enum ParameterIndex { LeftFromLeft, LeftFromRight, RightFromLeft, RightFromRight, InvertLeft, InvertRight };

    ChannelMixer();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "ChannelMixer"; }
    bool Configure(int rate, int channels) override;
    void Reset() override {}
    void Process(float* samples, std::size_t frames) override;

protected:
    void ParametersChanged() override;

private:
    float m_matrix[2][2] = {{1.0f, 0.0f}, {0.0f, 1.0f}}; // [output][input], inversion applied
    int m_channels = 0;
};

} // namespace audiocore
