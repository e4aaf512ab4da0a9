#include "conversion/SamplePipe.h"

#include <algorithm>

namespace audiocore {

SamplePipe::SamplePipe(int channels, std::size_t capacityFrames)
    : m_channels(std::size_t(channels)), m_capacity(capacityFrames * std::size_t(channels))
{
}

bool SamplePipe::write(const float* samples, std::size_t frames)
{
    const std::size_t count = frames * m_channels;
    std::size_t done = 0;
    std::unique_lock guard(m_lock);
    while (done < count) {
        m_changed.wait(guard, [&] { return m_cancelled || m_closed || m_samples.size() < m_capacity; });
        if (m_cancelled)
            return false;
        if (m_closed)
            return true;
        const std::size_t n = std::min(count - done, m_capacity - m_samples.size());
        m_samples.insert(m_samples.end(), samples + done, samples + done + n);
        done += n;
        m_changed.notify_all();
    }
    return true;
}

void SamplePipe::finishWriting()
{
    std::lock_guard guard(m_lock);
    m_finished = true;
    m_changed.notify_all();
}

std::size_t SamplePipe::read(float* out, std::size_t frames)
{
    const std::size_t count = frames * m_channels;
    std::size_t done = 0;
    std::unique_lock guard(m_lock);
    while (done < count) {
        m_changed.wait(guard, [&] { return m_cancelled || m_finished || !m_samples.empty(); });
        if (m_samples.empty())
            break;   // finished or cancelled: the rest is silence
        const std::size_t n = std::min(count - done, m_samples.size());
        std::copy(m_samples.begin(), m_samples.begin() + std::ptrdiff_t(n), out + done);
        m_samples.erase(m_samples.begin(), m_samples.begin() + std::ptrdiff_t(n));
        done += n;
        m_changed.notify_all();
    }
    std::fill(out + done, out + count, 0.0f);
    return done / m_channels;
}

void SamplePipe::close()
{
    std::lock_guard guard(m_lock);
    m_closed = true;
    m_samples.clear();
    m_changed.notify_all();
}

void SamplePipe::cancel()
{
    std::lock_guard guard(m_lock);
    m_cancelled = true;
    m_changed.notify_all();
}

} // namespace audiocore
