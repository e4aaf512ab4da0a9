#include "devices/RealTimeClock.h"

#include <thread>

namespace audiocore {

RealTimeClock::RealTimeClock(long rate) : rate_(rate), start_(Clock::now()) {}

std::uint64_t RealTimeClock::elapsed() const
{
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
    return since <= 0 ? 0 : std::uint64_t(since) * std::uint64_t(rate_) / 1000000u;
}

void RealTimeClock::waitUntil(std::uint64_t frame) const
{
    // Rounded up so that the frame has been reached at the due time; the loop
    // covers sleeps that wake a little early.
    const std::uint64_t rate = std::uint64_t(rate_);
    const auto due = start_ + std::chrono::microseconds((frame * 1000000u + rate - 1) / rate);
    while (elapsed() < frame)
        std::this_thread::sleep_until(due);
}

void RealTimeClock::resetTo(std::uint64_t frame)
{
    start_ = Clock::now() - std::chrono::microseconds(frame * 1000000u / std::uint64_t(rate_));
}

} // namespace audiocore
