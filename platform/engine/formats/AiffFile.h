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

    const AudioFileInfo& info() const override { return m_info; }
    const AudioMetadata& metadata() const override { return m_metadata; }
    std::size_t read(std::uint64_t first, float* out, std::size_t count) override;

    static bool recognise(const std::uint8_t* head, std::size_t size);

private:
    void parse();

    InputFile m_file;
    AudioFileInfo m_info;
    AudioMetadata m_metadata;
    ByteOrder m_order = ByteOrder::BigEndian;
    std::uint64_t m_dataOffset = 0;
};

class AiffWriter : public AudioFileWriter {
public:
    AiffWriter(const std::string& path, const AudioFileInfo& format);
    void write(const float* frames, std::size_t count) override;
    void finish() override;

private:
    std::string header() const;

    SafeOutputFile m_file;
    AudioFileInfo m_format;
    std::uint64_t m_frames = 0;
    std::string m_buffer;
};

} // namespace audiocore
