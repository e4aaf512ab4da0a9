#pragma once
// Helpers of effects that work on stretches of one channel at a time.
//
// SegmentStream hands one channel's samples to an algorithm in segments of
// `hop` samples, each with `before` samples of (already final) context in
// front and `after` samples ahead, and gives the samples back late by
// hop + after. The algorithm may change the segment and the samples ahead.
//
// ChannelRunner splits interleaved frames into channels, runs a function on
// each (on workers of their own for long blocks) and interleaves them again.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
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

// Long blocks run each channel but the first on a worker of its own, kept
// from block to block (starting a thread for every block would cost more
// than a short block takes); the channels share nothing, so the result is
// the same as one after another.
class ChannelRunner
{
public:
    ChannelRunner() = default;
    ChannelRunner(const ChannelRunner&) = delete;
    ChannelRunner& operator=(const ChannelRunner&) = delete;
    ~ChannelRunner();

    // fn(channel, samples, frames) on each channel's samples. An exception
    // that fn throws on a worker is thrown again here.
    using ChannelFunction = std::function<void(std::size_t channel, float* samples, std::size_t frames)>;
    void Run(float* interleaved, std::size_t frames, std::size_t channels, const ChannelFunction& fn);

private:
    // Workers for channels 1 .. channels - 1; false when they cannot be had.
    bool HaveWorkers(std::size_t channels);
    void StopWorkers();
    // Runs the channel of each block numbered after `done`.
    void Work(std::size_t channel, std::uint64_t done);

    std::vector<std::vector<float>> m_scratch;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_start, m_done;
    // Guarded by m_mutex: the block to run, its number (a worker runs each
    // number once), the workers still running it, their first exception.
    const ChannelFunction* m_function = nullptr;
    std::size_t m_frames = 0;
    std::uint64_t m_generation = 0;
    std::size_t m_running = 0;
    bool m_stopping = false;
    std::exception_ptr m_failure;
};

} // namespace audiocore
