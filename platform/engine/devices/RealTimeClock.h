#pragma once
#include <chrono>
#include <cstdint>

namespace audiocore {

// Counts frames at a sample rate in real time, for the null devices.
class RealTimeClock {
public:
    explicit RealTimeClock(long rate);

    // Frames elapsed since the start.
    std::uint64_t elapsed() const;
    // Sleeps until frame has elapsed.
    void waitUntil(std::uint64_t frame) const;
    // Moves the start so that exactly frame has elapsed now (after a pause
    // in the stream, playback resumes where it stopped).
    void resetTo(std::uint64_t frame);

private:
    using Clock = std::chrono::steady_clock;
    long m_rate;
    Clock::time_point m_start;
};

} // namespace audiocore
