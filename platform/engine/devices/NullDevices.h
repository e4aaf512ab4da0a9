#pragma once
#include "conversion/FormatConversion.h"
#include "devices/AudioEndpoint.h"
#include "devices/RealTimeClock.h"
#include "formats/AudioFileReader.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace audiocore {

// Playback on a machine without sound: the audio is heard by nobody, at
// exactly the rate a sound card would take it. For tests, what it plays may
// go to a 32-bit float WAV file as well (complete once the output closes).
class NullOutput : public AudioOutput {
public:
    NullOutput(long rate, int channels, std::uint64_t bufferFrames, const std::string& sinkFile = {});
    ~NullOutput() override;
    void write(const float* frames, std::size_t count) override;
    std::uint64_t played() const override;
    void drain() override;

private:
    RealTimeClock m_clock;
    std::unique_ptr<AudioFileWriter> m_sink;
    std::uint64_t m_bufferFrames;
    std::atomic<std::uint64_t> m_written{0};
};

// Recording on a machine without sound: blocks arrive in real time and hold
// silence, or the audio of a file (repeated, converted to the format) so
// tests can record something known. A speed above 1 delivers the blocks that
// many times faster than real time, so tests record long takes quickly.
class NullInput : public AudioInput {
public:
    NullInput(long rate, int channels, const std::string& sourceFile = {}, double speed = 1.0);
    void read(float* frames, std::size_t count) override;

private:
    void fillFromSource(float* frames, std::size_t count);

    RealTimeClock m_clock;
    int m_channels;
    std::uint64_t m_delivered = 0;
    std::unique_ptr<AudioFileReader> m_source;
    std::unique_ptr<FormatConversion> m_conversion;
    std::uint64_t m_sourcePos = 0;
    std::vector<float> m_sourceBlock, m_converted;
};

} // namespace audiocore
