#include "formats/AudioFileFormats.h"
#include "formats/AiffFile.h"
#include "formats/AudioFileError.h"
#include "formats/WavFile.h"

namespace audiocore {

std::unique_ptr<AudioFileReader> openAudioFile(const std::string& path)
{
    InputFile probe(path);
    std::uint8_t head[12] = {};
    if (probe.size() < sizeof head)
        throw AudioFileError("The file " + path + " is too short to hold audio.");
    probe.readAt(0, head, sizeof head);
    if (WavReader::recognise(head, sizeof head))
        return std::make_unique<WavReader>(path);
    if (AiffReader::recognise(head, sizeof head))
        return std::make_unique<AiffReader>(path);
    throw AudioFileError("The file " + path + " is not in a supported audio format.");
}

std::unique_ptr<AudioFileWriter> createAudioFile(FileKind kind, const std::string& path, const AudioFileInfo& format,
                                                 const AudioMetadata& metadata)
{
    if (kind == FileKind::Aiff)
        return std::make_unique<AiffWriter>(path, format);
    return std::make_unique<WavWriter>(path, format, metadata);
}

} // namespace audiocore
