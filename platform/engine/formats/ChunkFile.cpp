#include "formats/ChunkFile.h"
#include "formats/AudioFileError.h"

#include <algorithm>
#include <vector>

namespace audiocore {

namespace {

void flipSign8(std::uint8_t* data, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        data[i] ^= 0x80;
}

} // namespace

bool isStoredSampleFormat(SampleFormat format)
{
    const int bits = format.bits;
    return format.isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

bool isStorableFormat(const AudioFileInfo& format)
{
    return isStoredSampleFormat(format.sampleFormat) && format.channels >= 1 && format.channels <= kMaxChannels &&
           format.sampleRate >= 1 && format.sampleRate <= kMaxSampleRate;
}

std::string checkFormHeader(InputFile& file, bool (*recognise)(const std::uint8_t*, std::size_t), const std::string& kind)
{
    std::uint8_t head[12];
    if (file.size() < sizeof head)
        throw AudioFileError("The file " + file.path() + " is too short to be " + kind + ".");
    file.readAt(0, head, sizeof head);
    if (!recognise(head, sizeof head))
        throw AudioFileError("The file " + file.path() + " is not " + kind + ".");
    return std::string(reinterpret_cast<const char*>(head + 8), 4);
}

std::size_t readPcmFrames(InputFile& file, std::uint64_t dataOffset, const AudioFileInfo& info, ByteOrder order,
                          Pcm8 pcm8, std::uint64_t first, float* out, std::size_t count)
{
    if (first >= info.frames)
        return 0;
    count = std::size_t(std::min<std::uint64_t>(count, info.frames - first));
    const std::size_t frameBytes = std::size_t(info.channels * info.sampleFormat.bytes());
    constexpr std::size_t kChunkFrames = 65536;
    std::vector<std::uint8_t> raw(std::min(count, kChunkFrames) * frameBytes);
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(count - done, kChunkFrames);
        file.readAt(dataOffset + (first + done) * frameBytes, raw.data(), n * frameBytes);
        const std::size_t samples = n * std::size_t(info.channels);
        if (pcm8 == Pcm8::Signed && info.sampleFormat.bits == 8)
            flipSign8(raw.data(), samples);
        decodeSamples(raw.data(), out + done * info.channels, samples, info.sampleFormat, order);
        done += n;
    }
    return count;
}

void encodePcmFrames(const float* frames, std::size_t count, const AudioFileInfo& format, ByteOrder order, Pcm8 pcm8,
                     std::string& buffer)
{
    const std::size_t samples = count * std::size_t(format.channels);
    buffer.resize(samples * std::size_t(format.sampleFormat.bytes()));
    auto* raw = reinterpret_cast<std::uint8_t*>(buffer.data());
    encodeSamples(frames, raw, samples, format.sampleFormat, order);
    if (pcm8 == Pcm8::Signed && format.sampleFormat.bits == 8)
        flipSign8(raw, samples);
}

} // namespace audiocore
