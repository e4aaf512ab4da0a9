#include "devices/NullDevices.h"
#include "formats/AudioFileFormats.h"

#include <algorithm>

namespace audiocore {

NullOutput::NullOutput(long rate, int, std::uint64_t bufferFrames) : clock_(rate), bufferFrames_(bufferFrames) {}

std::uint64_t NullOutput::played() const
{
    return std::min(clock_.elapsed(), written_.load());
}

void NullOutput::write(const float*, std::size_t count)
{
    // After a gap in the stream the clock resumes from what was heard.
    const std::uint64_t written = written_.load();
    if (clock_.elapsed() > written)
        clock_.resetTo(written);
    written_ = written + count;
    if (written_ > bufferFrames_)
        clock_.waitUntil(written_ - bufferFrames_);
}

void NullOutput::drain()
{
    clock_.waitUntil(written_.load());
}

NullInput::NullInput(long rate, int channels, const std::string& sourceFile) : clock_(rate), channels_(channels)
{
    if (sourceFile.empty())
        return;
    source_ = openAudioFile(sourceFile);
    const AudioFileInfo& info = source_->info();
    if (info.frames == 0)
        source_.reset();
    else
        conversion_ = std::make_unique<FormatConversion>(info.sampleRate, rate, info.channels, channels);
}

void NullInput::read(float* frames, std::size_t count)
{
    delivered_ += count;
    clock_.waitUntil(delivered_);
    if (source_)
        fillFromSource(frames, count);
    else
        std::fill(frames, frames + count * std::size_t(channels_), 0.0f);
}

void NullInput::fillFromSource(float* frames, std::size_t count)
{
    const std::size_t wanted = count * std::size_t(channels_);
    const AudioFileInfo& info = source_->info();
    while (converted_.size() < wanted) {
        const std::size_t n = std::size_t(std::min<std::uint64_t>(4096, info.frames - sourcePos_));
        sourceBlock_.resize(n * std::size_t(info.channels));
        source_->read(sourcePos_, sourceBlock_.data(), n);
        sourcePos_ = (sourcePos_ + n) % info.frames;
        conversion_->process(sourceBlock_.data(), n, converted_);
    }
    std::copy(converted_.begin(), converted_.begin() + std::ptrdiff_t(wanted), frames);
    converted_.erase(converted_.begin(), converted_.begin() + std::ptrdiff_t(wanted));
}

} // namespace audiocore
