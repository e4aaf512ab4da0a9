#pragma once
// Helpers of effects that work on stretches of one channel at a time.
//
// SegmentStream hands one channel's samples to an algorithm in segments of
// `hop` samples, each with `before` samples of (already final) context in
// front and `after` samples ahead, and gives the samples back late by
// hop + after. The algorithm may change the segment and the samples ahead.
// The streams of several channels can run in step, the algorithm seeing
// every channel's window over the same frames at once.
//
// ChannelRunner splits interleaved frames into channels, runs a function on
// each (side by side for long blocks) and interleaves them again.

#include "effects/WorkerPool.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace audiocore {

class SegmentStream
{
public:
    void Configure(std::size_t hop, std::size_t before, std::size_t after);
    void Reset();
    std::size_t Latency() const { return m_hop + m_after; }

    // Streams configured alike, each handed count samples of its channel
    // (samples[c] for streams[c]): segment(windows, start) runs once for
    // each segment, windows[c] holding streams[c]'s before + hop + after
    // samples over the same frames; start: where the segment begins.
    using SegmentsInStep = std::function<void(std::span<const std::span<float>> windows, std::size_t start)>;
    static void ProcessInStep(std::span<SegmentStream* const> streams, std::span<float* const> samples,
                              std::size_t count, const SegmentsInStep& segment);

    // One stream on its own (window and start as above), for an algorithm
    // that depends on nothing but the window (and what the segments before
    // carry, see Carry) and leaves most windows as
    // they were (slot: the scratch it may use, see
    // WorkerPool), and that sees only audio: the window leaves out the
    // silence in front of the first samples (start is then 0 at first) and,
    // once EndInput was called, the samples after the last. A segment that
    // holds none of the audio is not run. The segments that the samples complete run side by side,
    // each on its window as the input alone makes it; a segment's result is
    // taken where its window is still that when its turn comes, and made
    // again from the real window where a segment before it changed it. The
    // output is the same as one segment after another.
    // Where most windows change, they run one after another.
    using SpreadSegment = std::function<void(std::size_t slot, std::span<float> window, std::size_t start)>;
    void Process(float* samples, std::size_t count, WorkerPool& pool, const SpreadSegment& segment);
    // What the segments carry from one to the next, taken in their order:
    // each segment works with what those before it carried, and a segment
    // worked on ahead, side by side with them, is made again where that
    // changed meanwhile. The segments of one Process call are numbered from
    // 0 in their order; a segment that holds none of the audio is passed
    // without having run.
    class Carry
    {
    public:
        virtual ~Carry() = default;
        // Before the call's segments run.
        virtual void Expect(std::size_t segments) = 0;
        // Whether the k-th segment, where it ran, ran with what the
        // segments before it carry now.
        virtual bool Holds(std::size_t k) const = 0;
        // The k-th segment is final: what it carries goes on to the next.
        virtual void Pass(std::size_t k) = 0;
    };
    // As above, the segment also told its number k.
    using CarryingSegment =
        std::function<void(std::size_t slot, std::size_t k, std::span<float> window, std::size_t start)>;
    void Process(float* samples, std::size_t count, WorkerPool& pool, Carry& carry, const CarryingSegment& segment);
    // The input has ended: the samples that come next only push out the
    // segments still held. Until Reset.
    void EndInput();

private:
    std::size_t Whole() const { return m_before + m_hop + m_after; }
    // The segments the window holds in full, the k-th at k x hop.
    std::size_t Segments() const;
    std::span<float> Window(std::size_t k) { return {m_window.data() + k * m_hop, Whole()}; }
    // The audio of the k-th segment's window (see the second Process).
    struct Audio
    {
        std::size_t first = 0, end = 0;
    };
    Audio AudioOf(std::size_t k) const;
    void Run(std::size_t k, std::size_t slot, std::span<float> window, const CarryingSegment& segment) const;
    // Queues the k-th segment's samples, final once it has run.
    void Emit(std::size_t k);
    // Drops the segments run and hands count samples back.
    void Finish(std::size_t segments, float* samples, std::size_t count);

    std::size_t m_hop = 0, m_before = 0, m_after = 0;
    std::vector<float> m_window;   // context, then the samples not yet processed
    std::vector<float> m_out;      // processed samples not yet handed back
    std::size_t m_outRead = 0;
    // A window as it was before its segment ran in it, and where the
    // segments ran side by side, each segment's window as it left it.
    std::vector<float> m_input, m_made;
    bool m_guessing = true;   // the segments run side by side
    // Where the audio begins and ends in m_window (m_end: its size, or
    // npos until EndInput).
    std::size_t m_begin = 0, m_end = 0;
};

// Interleaved frames to one row per channel (each row at least `frames`
// long) and back.
void Deinterleave(const float* interleaved, std::size_t frames, std::vector<std::vector<float>>& rows);
void Interleave(const std::vector<std::vector<float>>& rows, std::size_t frames, float* interleaved);

// Long blocks run the channels side by side on the effect's workers; the
// channels share nothing, so the result is the same as one after another.
class ChannelRunner
{
public:
    explicit ChannelRunner(WorkerPool& pool) : m_pool(pool) {}

    // fn(channel, samples, frames) on each channel's samples. An exception
    // that fn throws is thrown again here.
    using ChannelFunction = std::function<void(std::size_t channel, float* samples, std::size_t frames)>;
    void Run(float* interleaved, std::size_t frames, std::size_t channels, const ChannelFunction& fn);

private:
    WorkerPool& m_pool;
    std::vector<std::vector<float>> m_scratch;
};

} // namespace audiocore
