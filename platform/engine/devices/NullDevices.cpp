#include "devices/NullDevices.h"
#include "formats/AudioFileError.h"
#include "formats/AudioFileFormats.h"
#include "formats/WavFile.h"

#include <algorithm>

namespace audiocore {

NullOutput::NullOutput(long rate, int channels, std::uint64_t bufferFrames, const std::string& sinkFile)
    : m_clock(rate), m_bufferFrames(bufferFrames)
{
    if (sinkFile.empty())
        return;
    AudioFileInfo format;
    format.sampleRate = rate;
    format.channels = channels;
    format.sampleFormat = SampleFormat{32, true};
    m_sink = std::make_unique<WavWriter>(sinkFile, format);
}

NullOutput::~NullOutput()
{
    if (!m_sink)
        return;
    try {
        m_sink->finish();
    } catch (const AudioFileError&) {
        // A test sink that cannot be written only leaves its test without a file.
    }
}

std::uint64_t NullOutput::played() const
{
    return std::min(m_clock.elapsed(), m_written.load());
}

void NullOutput::write(const float* frames, std::size_t count)
{
    if (m_sink)
        m_sink->write(frames, count);
    // After a gap in the stream the clock resumes from what was heard.
    const std::uint64_t written = m_written.load();
    if (m_clock.elapsed() > written)
        m_clock.resetTo(written);
    m_written = written + count;
    if (m_written > m_bufferFrames)
        m_clock.waitUntil(m_written - m_bufferFrames);
}

void NullOutput::drain()
{
    m_clock.waitUntil(m_written.load());
}

NullInput::NullInput(long rate, int channels, const std::string& sourceFile, double speed)
    : m_clock(long(double(rate) * std::max(speed, 1.0))), m_channels(channels)
{
    if (sourceFile.empty())
        return;
    m_source = openAudioFile(sourceFile);
    const AudioFileInfo& info = m_source->info();
    if (info.frames == 0)
        m_source.reset();
    else
        m_conversion = std::make_unique<FormatConversion>(info.sampleRate, rate, info.channels, channels);
}

void NullInput::read(float* frames, std::size_t count)
{
    m_delivered += count;
    m_clock.waitUntil(m_delivered);
    if (m_source)
        fillFromSource(frames, count);
    else
        std::fill(frames, frames + count * std::size_t(m_channels), 0.0f);
}

void NullInput::fillFromSource(float* frames, std::size_t count)
{
    const std::size_t wanted = count * std::size_t(m_channels);
    const AudioFileInfo& info = m_source->info();
    while (m_converted.size() < wanted) {
        const std::size_t n = std::size_t(std::min<std::uint64_t>(4096, info.frames - m_sourcePos));
        m_sourceBlock.resize(n * std::size_t(info.channels));
        m_source->read(m_sourcePos, m_sourceBlock.data(), n);
        m_sourcePos = (m_sourcePos + n) % info.frames;
        m_conversion->process(m_sourceBlock.data(), n, m_converted);
    }
    std::copy(m_converted.begin(), m_converted.begin() + std::ptrdiff_t(wanted), frames);
    m_converted.erase(m_converted.begin(), m_converted.begin() + std::ptrdiff_t(wanted));
}

} // namespace audiocore
