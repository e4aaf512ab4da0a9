#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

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
    const std::size_t channels_;
    const std::size_t capacity_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<float> samples_;
    bool finished_ = false;
    bool closed_ = false;
    bool cancelled_ = false;
};

} // namespace audiocore
