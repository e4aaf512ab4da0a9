#include "conversion/SamplePipe.h"

#include <algorithm>

namespace audiocore {

SamplePipe::SamplePipe(int channels, std::size_t capacityFrames)
    : channels_(std::size_t(channels)), capacity_(capacityFrames * std::size_t(channels))
{
}

bool SamplePipe::write(const float* samples, std::size_t frames)
{
    const std::size_t count = frames * channels_;
    std::size_t done = 0;
    std::unique_lock guard(lock_);
    while (done < count) {
        changed_.wait(guard, [&] { return cancelled_ || closed_ || samples_.size() < capacity_; });
        if (cancelled_)
            return false;
        if (closed_)
            return true;
        const std::size_t n = std::min(count - done, capacity_ - samples_.size());
        samples_.insert(samples_.end(), samples + done, samples + done + n);
        done += n;
        changed_.notify_all();
    }
    return true;
}

void SamplePipe::finishWriting()
{
    std::lock_guard guard(lock_);
    finished_ = true;
    changed_.notify_all();
}

std::size_t SamplePipe::read(float* out, std::size_t frames)
{
    const std::size_t count = frames * channels_;
    std::size_t done = 0;
    std::unique_lock guard(lock_);
    while (done < count) {
        changed_.wait(guard, [&] { return cancelled_ || finished_ || !samples_.empty(); });
        if (samples_.empty())
            break;   // finished or cancelled: the rest is silence
        const std::size_t n = std::min(count - done, samples_.size());
        std::copy(samples_.begin(), samples_.begin() + std::ptrdiff_t(n), out + done);
        samples_.erase(samples_.begin(), samples_.begin() + std::ptrdiff_t(n));
        done += n;
        changed_.notify_all();
    }
    std::fill(out + done, out + count, 0.0f);
    return done / channels_;
}

void SamplePipe::close()
{
    std::lock_guard guard(lock_);
    closed_ = true;
    samples_.clear();
    changed_.notify_all();
}

void SamplePipe::cancel()
{
    std::lock_guard guard(lock_);
    cancelled_ = true;
    changed_.notify_all();
}

} // namespace audiocore
