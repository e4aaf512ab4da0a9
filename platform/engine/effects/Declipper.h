#pragma once
// Declipper: finds clipped samples (runs at the extreme of the waveform,
// within a tolerance the amount widens, each polarity on its own) and
// rebuilds them frame by frame as the sparsest spectrum that stays
// consistent with the clipping: known samples keep their values and every
// rebuilt sample lies at or beyond the value it was clipped to. Frames a
// quarter of their length apart are added up again. Where that leaves many
// samples on the clip level, as in noise-like attacks, they move on to
// their expected values (see ClippedExpectation). No run is rebuilt beyond
// three times its clip level (two and a half where the stretch is
// noise-like). A stretch mostly clipped that no sparse spectrum fits is
// left as it is, in every channel that no sparse spectrum fits there
// either (see Declipper.cpp).

#include "effects/ClippedExpectation.h"
#include "effects/Effect.h"
#include "effects/SegmentStream.h"
#include "effects/SparseDeclipFrame.h"
#include "effects/WorkerPool.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace audiocore {

class Declipper final : public Effect
{
public:
    enum ParameterIndex { Amount };

    Declipper();
    static std::span<const ParameterInfo> ParameterTable();

    // The threads it runs on (0, the default: as many as the processor
    // has). The sound does not depend on it.
    void SetThreadCount(std::size_t count) { m_pool.SetThreadCount(count); }

    const char* StateKey() const override { return "Declipper"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t Latency() const override;
    void Process(float* samples, std::size_t frames) override;

private:
    // The scratch of one thread rebuilding frames.
    struct Rebuilder
    {
        SparseDeclipFrame frame, longFrame;
    };
    struct Channel
    {
        SegmentStream stream;
        std::deque<Rebuilder> rebuilders;   // not moved as it grows
        ClippedExpectation expectation;
        std::vector<std::int8_t> clipped;
        std::vector<std::size_t> firsts;
        std::vector<double> misfits;
        std::vector<float> rebuilt, sum, levels, stretch;
        // Of the segment at hand.
        std::size_t count = 0;   // its clipped samples
        bool isMostlyClipped = false, isUnfit = false;
    };
    void RepairSegments(std::span<const std::span<float>> windows, std::size_t start);
    // Marks channel.clipped for the segment; its count and share of the
    // sound in channel.count and channel.isMostlyClipped.
    std::size_t CountClipped(Channel& channel, std::span<const float> window, std::size_t start) const;
    // The frames that rebuild the segment's clipped samples as the sparsest
    // consistent spectrum, added up in channel.sum; the largest share of a
    // frame's energy that no sparse spectrum fitted (see
    // SparseDeclipFrame::Rebuild).
    double RebuildFrames(Channel& channel, std::span<const float> window, std::size_t start);
    // Puts the frames' rebuild in the segment, or the expected values where
    // it is noise-like, no higher than the bound.
    void PutRepair(Channel& channel, std::span<float> window, std::size_t start);
    void PutRebuilt(const Channel& channel, std::span<float> window, std::size_t start) const;
    void RebuildExpected(Channel& channel, std::span<float> window, std::size_t start);
    // Lowers each run of the segment rebuilt beyond `height` x its clip
    // level (see Declipper.cpp).
    void LowerHighRuns(const Channel& channel, std::span<float> window, std::size_t start, float height) const;
    static double OnLevelShare(std::span<const float> window, const Channel& channel, std::size_t start,
                               std::size_t count);
    // Marks channel.clipped for window[start...]; false (and channel.clipped
    // left as it was) when nothing is clipped.
    bool FindClipped(Channel& channel, std::span<const float> window, std::size_t start) const;
    bool HasFlatRun(std::span<const float> samples, float level, int sign, double flat) const;

    std::vector<Channel> m_channels;
    std::size_t m_frameLength = 0;
    std::size_t m_flatRun = 3;   // the samples a clipped run holds at least
    WorkerPool m_pool;
    // Process's scratch: the block's samples a channel to a row.
    std::vector<std::vector<float>> m_rows;
    std::vector<float*> m_rowData;
    std::vector<SegmentStream*> m_streams;
    std::vector<std::size_t> m_clippedChannels;   // of the segment at hand
    bool m_isFlattened = false;                   // the last segment was left as flattened music
};

} // namespace audiocore
