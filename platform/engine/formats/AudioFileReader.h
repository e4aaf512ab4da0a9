#pragma once
#include "formats/AudioFileInfo.h"
#include "formats/AudioMetadata.h"

#include <cstddef>
#include <cstdint>

namespace audiocore {

// An opened audio file. Opening has already checked the whole structure, so
// reading fails only when the medium does.
class AudioFileReader {
public:
    virtual ~AudioFileReader() = default;
    virtual const AudioFileInfo& info() const = 0;
    virtual const AudioMetadata& metadata() const = 0;
    // Reads up to count frames from frame first as interleaved floats;
    // returns the frames read (fewer only at the end of the file).
    virtual std::size_t read(std::uint64_t first, float* out, std::size_t count) = 0;
};

// A file being written. Nothing appears under the target name until finish()
// has succeeded; destroying an unfinished writer leaves the target untouched.
class AudioFileWriter {
public:
    virtual ~AudioFileWriter() = default;
    // Labels, loops, tags and tempo to store; any time before finish().
    // What the kind of file cannot carry is left out.
    virtual void setMetadata(const AudioMetadata& metadata) { (void)metadata; }
    virtual void write(const float* frames, std::size_t count) = 0;
    virtual void finish() = 0;
};

} // namespace audiocore
