#pragma once
// Adjust Volume: a fixed gain in decibels per channel. The first channel
// takes the left gain, every further channel the right one (a mono recording
// uses only the left).

#include "effects/Effect.h"

namespace audiocore {

class AdjustVolume final : public Effect
{
public:
    enum ParameterIndex { Left, Right };

    AdjustVolume();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "AdjustVolume"; }
    bool Configure(int rate, int channels) override;
    void Reset() override {}
    void Process(float* samples, std::size_t frames) override;

protected:
    void ParametersChanged() override;

private:
    int m_channels = 0;
    float m_left = 1.0f, m_right = 1.0f;
};

} // namespace audiocore
