#pragma once
// What the chunked PCM files (RIFF WAVE and AIFF) share: the form header,
// the walk over the chunks that follow it, which sample formats they hold,
// and reading and writing the interleaved sample data.

#include "formats/AudioFileInfo.h"
#include "formats/BinaryFile.h"

#include <cstring>
#include <string>

namespace audiocore {

inline bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Integer PCM of 8, 16, 24 or 32 bits, or 32-bit float.
bool isStoredSampleFormat(SampleFormat format);
// A format within the limits of either kind of file.
bool isStorableFormat(const AudioFileInfo& format);

// Checks the 12-byte form header with recognise and returns its form type
// ("WAVE", "AIFC"); kind names the file in the error ("a WAVE file").
std::string checkFormHeader(InputFile& file, bool (*recognise)(const std::uint8_t*, std::size_t), const std::string& kind);

// Calls visit(header, body, size, fits) for each chunk after the form
// header, where header holds the tag and size, body is the offset of the
// chunk's contents and fits tells whether they lie within the file. The walk
// stops where visit returns false.
template <class Visit>
void walkChunks(InputFile& file, ByteOrder order, Visit&& visit)
{
    std::uint64_t offset = 12;
    while (offset + 8 <= file.size()) {
        std::uint8_t header[8];
        file.readAt(offset, header, 8);
        const std::uint64_t size = order == ByteOrder::LittleEndian ? le32(header + 4) : be32(header + 4);
        const std::uint64_t body = offset + 8;
        if (!visit(static_cast<const std::uint8_t*>(header), body, size, size <= file.size() - body))
            break;
        offset = body + size + (size & 1);   // chunks are padded to even length
    }
}

// Signed 8-bit samples (AIFF) against the unsigned ones of the shared codec.
enum class Pcm8 { Unsigned, Signed };

// Reads up to count frames from frame first of the sample data at
// dataOffset; returns the frames read.
std::size_t readPcmFrames(InputFile& file, std::uint64_t dataOffset, const AudioFileInfo& info, ByteOrder order,
                          Pcm8 pcm8, std::uint64_t first, float* out, std::size_t count);
// Encodes count frames into buffer as the file stores them.
void encodePcmFrames(const float* frames, std::size_t count, const AudioFileInfo& format, ByteOrder order, Pcm8 pcm8,
                     std::string& buffer);

} // namespace audiocore
