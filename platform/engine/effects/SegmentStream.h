#pragma once
// Helpers of effects that work on stretches of one channel at a time.
//
// SegmentStream hands one channel's samples to an algorithm in segments of
// `hop` samples, each with `before` samples of (already final) context in
// front and `after` samples ahead, and gives the samples back late by
// hop + after. The algorithm may change the segment and the samples ahead.
//
// RunChannels splits interleaved frames into channels, runs a function on
// each (on threads of their own for long blocks) and interleaves them again.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace audiocore {

class SegmentStream
{
public:
    // window: before + hop + after samples; start: where the segment begins.
    using Segment = std::function<void(std::span<float> window, std::size_t start)>;

    void Configure(std::size_t hop, std::size_t before, std::size_t after);
    void Reset();
    std::size_t Latency() const { return m_hop + m_after; }
    void Process(float* samples, std::size_t count, const Segment& segment);

private:
    std::size_t m_hop = 0, m_before = 0, m_after = 0;
    std::vector<float> m_window;   // context, then the samples not yet processed
    std::vector<float> m_out;      // processed samples not yet handed back
    std::size_t m_outRead = 0;
};

class ChannelRunner
{
public:
    // fn(channel, samples, frames) on each channel's samples.
    using ChannelFunction = std::function<void(std::size_t channel, float* samples, std::size_t frames)>;
    void Run(float* interleaved, std::size_t frames, std::size_t channels, const ChannelFunction& fn);

private:
    std::vector<std::vector<float>> m_scratch;
};

} // namespace audiocore
