#pragma once
#include "formats/AudioFileReader.h"
#include "formats/BinaryFile.h"

#include <memory>
#include <string>

namespace audiocore {

// RIFF WAVE: 8/16/24/32-bit PCM and 32-bit float, plain or
// WAVE_FORMAT_EXTENSIBLE, 1 to 8 channels. Labels and regions travel as
// cue points with adtl labl/ltxt entries, sampler loops and the unity note in
// a smpl chunk, tags in LIST INFO, tempo and key in an acid chunk.
class WavReader : public AudioFileReader {
public:
    explicit WavReader(const std::string& path);

    const AudioFileInfo& info() const override { return m_info; }
    const AudioMetadata& metadata() const override { return m_metadata; }
    std::size_t read(std::uint64_t first, float* out, std::size_t count) override;

    // True when the first bytes look like a WAVE file.
    static bool recognise(const std::uint8_t* head, std::size_t size);

private:
    struct Chunks;
    void parse();
    void parseFormat(const std::string& body);
    void parseMetadata(const Chunks& chunks);

    InputFile m_file;
    AudioFileInfo m_info;
    AudioMetadata m_metadata;
    std::uint64_t m_dataOffset = 0;
};

class WavWriter : public AudioFileWriter {
public:
    enum class Layout {
        Standard,
        // 16-bit stereo 44,100 Hz PCM after a header of exactly 48 bytes and
        // nothing after the samples: the image of an audio CD track.
        CdImage
    };
    WavWriter(const std::string& path, const AudioFileInfo& format, Layout layout = Layout::Standard);
    void setMetadata(const AudioMetadata& metadata) override;
    void write(const float* frames, std::size_t count) override;
    void finish() override;

private:
    std::string header() const;
    std::string trailer() const;

    SafeOutputFile m_file;
    AudioFileInfo m_format;
    Layout m_layout;
    AudioMetadata m_metadata;
    std::string m_trailer;
    std::uint64_t m_dataBytes = 0;
    std::string m_buffer;
};

} // namespace audiocore
