#include "conversion/SamplePipe.h"

#include <algorithm>

namespace audiocore {

SamplePipe::SamplePipe(int channels, std::size_t capacityFrames)
    : m_channels(std::size_t(channels)), m_ring(capacityFrames * std::size_t(channels))
{
}

void SamplePipe::push(const float* samples, std::size_t count)
{
    const std::size_t back = (m_front + m_size) % m_ring.size();
    const std::size_t first = std::min(count, m_ring.size() - back);
    std::copy(samples, samples + first, m_ring.begin() + std::ptrdiff_t(back));
    std::copy(samples + first, samples + count, m_ring.begin());
    m_size += count;
}

void SamplePipe::pop(float* out, std::size_t count)
{
    const std::size_t first = std::min(count, m_ring.size() - m_front);
    std::copy(m_ring.begin() + std::ptrdiff_t(m_front), m_ring.begin() + std::ptrdiff_t(m_front + first), out);
    std::copy(m_ring.begin(), m_ring.begin() + std::ptrdiff_t(count - first), out + first);
    m_front = (m_front + count) % m_ring.size();
    m_size -= count;
}

bool SamplePipe::write(const float* samples, std::size_t frames)
{
    const std::size_t count = frames * m_channels;
    std::size_t done = 0;
    std::unique_lock guard(m_lock);
    while (done < count) {
        m_changed.wait(guard, [&] { return m_cancelled || m_closed || m_size < m_ring.size(); });
        if (m_cancelled)
            return false;
        if (m_closed)
            return true;
        const std::size_t n = std::min(count - done, m_ring.size() - m_size);
        push(samples + done, n);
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
        m_changed.wait(guard, [&] { return m_cancelled || m_finished || m_size > 0; });
        if (m_size == 0)
            break;   // finished or cancelled: the rest is silence
        const std::size_t n = std::min(count - done, m_size);
        pop(out + done, n);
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
    m_size = 0;
    m_changed.notify_all();
}

void SamplePipe::cancel()
{
    std::lock_guard guard(m_lock);
    m_cancelled = true;
    m_changed.notify_all();
}

} // namespace audiocore
