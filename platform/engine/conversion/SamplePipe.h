#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace audiocore {

// Interleaved frames handed from a producing thread to a consuming one, with
// a bounded backlog. write() waits while the backlog is full; read() waits
// until it has all it asked for or the producer has finished, then gives
// silence past the end. close() (the consumer is done) makes writes vanish;
// cancel() wakes both sides for good.
class SamplePipe {
public:
    SamplePipe(int channels, std::size_t capacityFrames);

    // False when the pipe was cancelled.
    bool write(const float* samples, std::size_t frames);
    void finishWriting();

    // Fills out with frames; returns the real (not silent) frames given.
    std::size_t read(float* out, std::size_t frames);

    void close();
    void cancel();

private:
    // Copies count samples in at the back, or out from the front, of the
    // ring.
    void push(const float* samples, std::size_t count);
    void pop(float* out, std::size_t count);

    const std::size_t m_channels;
    std::mutex m_lock;
    std::condition_variable m_changed;
    // A ring of samples: m_size of them from m_front on, wrapping around.
    std::vector<float> m_ring;
    std::size_t m_front = 0;
    std::size_t m_size = 0;
    bool m_finished = false;
    bool m_closed = false;
    bool m_cancelled = false;
};

} // namespace audiocore
