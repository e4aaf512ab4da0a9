#include "devices/RealTimeClock.h"

#include <thread>

namespace audiocore {

RealTimeClock::RealTimeClock(long rate) : m_rate(rate), m_start(Clock::now()) {}

std::uint64_t RealTimeClock::elapsed() const
{
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - m_start).count();
    return since <= 0 ? 0 : std::uint64_t(since) * std::uint64_t(m_rate) / 1000000u;
}

void RealTimeClock::waitUntil(std::uint64_t frame) const
{
    // Rounded up so that the frame has been reached at the due time; the loop
    // covers sleeps that wake a little early.
    const std::uint64_t rate = std::uint64_t(m_rate);
    const auto due = m_start + std::chrono::microseconds((frame * 1000000u + rate - 1) / rate);
    while (elapsed() < frame)
        std::this_thread::sleep_until(due);
}

void RealTimeClock::resetTo(std::uint64_t frame)
{
    m_start = Clock::now() - std::chrono::microseconds(frame * 1000000u / std::uint64_t(m_rate));
}

} // namespace audiocore
