#pragma once
#include "conversion/Resampler.h"
#include "core/Quantizer.h"
#include "effects/WorkerPool.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace audiocore {

// Rate and channel count conversion of a stream of interleaved blocks,
// optionally reduced to a resolution (see Quantizer). Without latency each
// block gives exactly the frames due for it; with latency the output lags
// by the resampler's look-ahead until finish() (see Resampler).
//
// Each output channel is worked on by itself (its resampler, its quantiser
// with its own dither), the channels side by side on the worker pool, so the
// result is the same to the bit whatever the number of threads.
class FormatConversion {
public:
    FormatConversion(long inRate, long outRate, int inChannels, int outChannels, Latency latency = Latency::None);
    ~FormatConversion();

    // From now on every output sample is reduced to bits (8, 16 or 24; 32
    // leaves the samples as they are) with the dither mode of Quantizer.
    void setResolution(int bits, int dither);
    // The most threads a block uses (0: as many as the processor has).
    void setThreadCount(std::size_t count) { m_pool.SetThreadCount(count); }

    void process(const float* in, std::size_t frames, std::vector<float>& out);
    // Appends what is still due for all input so far; the stream ends.
    void finish(std::vector<float>& out);

    long inRate() const { return m_inRate; }
    long outRate() const { return m_outRate; }
    int inChannels() const { return m_inChannels; }
    int outChannels() const { return m_outChannels; }

private:
    // One output channel: the channel of the (mixed down) input it comes
    // from, none for a channel that stays silent.
    struct Lane {
        int source = -1;
        std::unique_ptr<Resampler> resampler;   // none when the rates agree
        std::optional<Quantizer> quantizer;
        std::vector<float> input, output;
    };

    // Whether anything beyond mapping the channels is to be done.
    bool worksOnLanes() const;
    // Converts the lane's input; without latency, to exactly the frames due.
    void runLane(Lane& lane, const float* stage, int stageChannels, std::size_t frames, std::size_t due);
    // The lane's output reduced to the resolution, if one is asked for.
    static void reduce(Lane& lane);
    // The lanes' output interleaved onto out, silent lanes made as long as
    // the others (due frames without latency).
    void interleave(std::size_t due, std::vector<float>& out);

    long m_inRate, m_outRate;
    int m_inChannels, m_outChannels;
    Latency m_latency;
    std::uint64_t m_inputFrames = 0;   // converted so far
    std::vector<Lane> m_lanes;
    std::vector<float> m_mixed;
    WorkerPool m_pool;
};

} // namespace audiocore
