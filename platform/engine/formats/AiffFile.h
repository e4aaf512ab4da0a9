#pragma once
#include "formats/AudioFileReader.h"
#include "formats/BinaryFile.h"

#include <string>

namespace audiocore {

// Audio Interchange File Format: AIFF with 8 to 32-bit PCM, and AIFF-C with
// uncompressed PCM of either byte order or 32-bit float. Samples only.
class AiffReader : public AudioFileReader {
public:
    explicit AiffReader(const std::string& path);

    const AudioFileInfo& info() const override { return info_; }
    const AudioMetadata& metadata() const override { return metadata_; }
    std::size_t read(std::uint64_t first, float* out, std::size_t count) override;

    static bool recognise(const std::uint8_t* head, std::size_t size);

private:
    void parse();

    InputFile file_;
    AudioFileInfo info_;
    AudioMetadata metadata_;
    ByteOrder order_ = ByteOrder::BigEndian;
    std::uint64_t dataOffset_ = 0;
};

class AiffWriter : public AudioFileWriter {
public:
    AiffWriter(const std::string& path, const AudioFileInfo& format);
    void write(const float* frames, std::size_t count) override;
    void finish() override;

private:
    std::string header() const;

    SafeOutputFile file_;
    AudioFileInfo format_;
    std::uint64_t frames_ = 0;
    std::string buffer_;
};

} // namespace audiocore
