#pragma once
#include <cstddef>
#include <cstdint>

namespace audiocore {

// Where played audio goes: a sound device or the null device. write()
// returns once the audio is queued, waiting while more than the buffer time
// is queued already, so a writer runs at the pace of playback.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void write(const float* frames, std::size_t count) = 0;
    // Frames heard so far.
    virtual std::uint64_t played() const = 0;
    // Waits until everything written has been heard.
    virtual void drain() = 0;
};

// Where recorded audio comes from. read() waits until the frames asked for
// have been recorded.
class AudioInput {
public:
    virtual ~AudioInput() = default;
    virtual void read(float* frames, std::size_t count) = 0;
};

} // namespace audiocore
