#include "effects/SegmentStream.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace audiocore {

namespace {

// Below this many frames a block is not worth a thread per channel.
constexpr std::size_t kThreadedFrames = 4096;

} // namespace

void SegmentStream::Configure(std::size_t hop, std::size_t before, std::size_t after)
{
    m_hop = hop;
    m_before = before;
    m_after = after;
    Reset();
}

void SegmentStream::Reset()
{
    m_window.assign(m_before, 0.0f);
    m_window.reserve(m_before + 2 * m_hop + m_after);
    m_out.assign(Latency(), 0.0f);
    m_outRead = 0;
}

void SegmentStream::Process(float* samples, std::size_t count, const Segment& segment)
{
    const std::size_t whole = m_before + m_hop + m_after;
    std::size_t taken = 0;
    while (taken < count) {
        const std::size_t room = whole - m_window.size();
        const std::size_t step = std::min(room, count - taken);
        m_window.insert(m_window.end(), samples + taken, samples + taken + step);
        taken += step;
        if (m_window.size() == whole) {
            segment(m_window, m_before);
            m_out.insert(m_out.end(), m_window.begin() + std::ptrdiff_t(m_before),
                         m_window.begin() + std::ptrdiff_t(m_before + m_hop));
            m_window.erase(m_window.begin(), m_window.begin() + std::ptrdiff_t(m_hop));
        }
    }
    // The queue always holds at least count samples: it starts with the
    // latency and gains a hop for every hop taken in.
    std::copy(m_out.begin() + std::ptrdiff_t(m_outRead), m_out.begin() + std::ptrdiff_t(m_outRead + count), samples);
    m_outRead += count;
    if (m_outRead > 4 * m_hop + 4096) {
        m_out.erase(m_out.begin(), m_out.begin() + std::ptrdiff_t(m_outRead));
        m_outRead = 0;
    }
}

ChannelRunner::~ChannelRunner()
{
    StopWorkers();
}

void ChannelRunner::StopWorkers()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_start.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
    m_stopping = false;
}

bool ChannelRunner::HaveWorkers(std::size_t channels)
{
    if (m_workers.size() == channels - 1)
        return true;
    StopWorkers();
    // They start waiting for the block after the last one run.
    const std::uint64_t seen = m_generation;
    try {
        for (std::size_t c = 1; c < channels; ++c)
            m_workers.emplace_back([this, c, seen] { Work(c, seen); });
    } catch (const std::system_error&) {
        StopWorkers();
        return false;
    }
    return true;
}

// Runs each new block's channel until told to stop.
void ChannelRunner::Work(std::size_t channel, std::uint64_t done)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_start.wait(lock, [&] { return m_stopping || m_generation != done; });
        if (m_stopping)
            return;
        done = m_generation;
        const ChannelFunction& fn = *m_function;
        const std::size_t frames = m_frames;
        lock.unlock();
        std::exception_ptr failure;
        try {
            fn(channel, m_scratch[channel].data(), frames);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !m_failure)
            m_failure = failure;
        if (--m_running == 0)
            m_done.notify_one();
    }
}

void ChannelRunner::Run(float* interleaved, std::size_t frames, std::size_t channels, const ChannelFunction& fn)
{
    if (channels == 1) {
        fn(0, interleaved, frames);
        return;
    }
    m_scratch.resize(channels);
    for (std::size_t c = 0; c < channels; ++c) {
        m_scratch[c].resize(frames);
        for (std::size_t i = 0; i < frames; ++i)
            m_scratch[c][i] = interleaved[i * channels + c];
    }
    if (frames >= kThreadedFrames && HaveWorkers(channels)) {
        {
            std::lock_guard lock(m_mutex);
            m_function = &fn;
            m_frames = frames;
            m_running = channels - 1;
            m_failure = nullptr;
            ++m_generation;
        }
        m_start.notify_all();
        std::exception_ptr failure;
        try {
            fn(0, m_scratch[0].data(), frames);
        } catch (...) {
            failure = std::current_exception();
        }
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_running == 0; });
        if (!failure)
            failure = m_failure;
        lock.unlock();
        if (failure)
            std::rethrow_exception(failure);
    } else {
        for (std::size_t c = 0; c < channels; ++c)
            fn(c, m_scratch[c].data(), frames);
    }
    for (std::size_t c = 0; c < channels; ++c)
        for (std::size_t i = 0; i < frames; ++i)
            interleaved[i * channels + c] = m_scratch[c][i];
}

} // namespace audiocore
