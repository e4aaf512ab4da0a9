#pragma once
// Declipper: finds clipped runs (two or more samples at the local extreme
// of the waveform, within a tolerance the amount widens) and rebuilds them
// by autoregressive interpolation that stays consistent with the clipping:
// every rebuilt sample lies at or beyond the value it was clipped to. The
// model is estimated again from each reconstruction, which no longer
// carries the flat tops, and the runs are rebuilt with it. Runs closer than
// the model's order are solved together.

#include "effects/ArModel.h"
#include "effects/Effect.h"
#include "effects/SegmentStream.h"

#include <vector>

namespace audiocore {

class Declipper final : public Effect
{
public:
    enum ParameterIndex { Amount };

    Declipper();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Declipper"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t Latency() const override;
    void Process(float* samples, std::size_t frames) override;

private:
    struct Channel
    {
        SegmentStream stream;
        ArModel model;
        std::vector<float> original, bounds;
    };
    struct Run
    {
        std::size_t first, end;
    };
    void RepairSegment(Channel& channel, std::span<float> window, std::size_t start);
    std::vector<Run> FindRuns(std::span<const float> window, std::size_t start, std::vector<float>& bounds) const;

    std::size_t m_order = 24;
    std::vector<Channel> m_channels;
    ChannelRunner m_runner;
};

} // namespace audiocore
