#include "formats/AudioFileFormats.h"
#include "formats/AiffFile.h"
#include "formats/AudioFileError.h"
#include "formats/WavFile.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace audiocore {

namespace {

const FileType kFileTypes[] = {
    {FileKind::Wave, "Wave Audio (*.wav)|*.wav;*.wave|", "*.wav;*.wave", "Loading %s", "Saving %s", true},
    {FileKind::Aiff, "AIFF Audio (*.aif;*.aiff)|*.aif;*.aiff|", "*.aif;*.aiff", "Loading %s", "Saving %s", false},
    {FileKind::CdImage, "CD Audio Image (*.wav)|*.wav|", "*.wav", "Loading %s", "Rendering %s", false},
};

} // namespace

const FileType& fileType(FileKind kind)
{
    for (const FileType& type : kFileTypes)
        if (type.kind == kind)
            return type;
    return kFileTypes[0];
}

bool claimsExtension(const FileType& type, const std::string& ext)
{
    std::string wanted = ext;
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::istringstream patterns(type.patterns);
    std::string pattern;
    while (std::getline(patterns, pattern, ';'))
        if (pattern.size() > 2 && pattern.substr(2) == wanted)
            return true;
    return false;
}

FileKind fileKindOf(const std::string& path)
{
    InputFile probe(path);
    std::uint8_t head[12] = {};
    if (probe.size() < sizeof head)
        throw AudioFileError("The file " + path + " is too short to hold audio.");
    probe.readAt(0, head, sizeof head);
    if (WavReader::recognise(head, sizeof head))
        return FileKind::Wave;
    if (AiffReader::recognise(head, sizeof head))
        return FileKind::Aiff;
    throw AudioFileError("The file " + path + " is not in a supported audio format.");
}

std::unique_ptr<AudioFileReader> openAudioFile(const std::string& path)
{
    if (fileKindOf(path) == FileKind::Aiff)
        return std::make_unique<AiffReader>(path);
    return std::make_unique<WavReader>(path);
}

std::unique_ptr<AudioFileWriter> createAudioFile(FileKind kind, const std::string& path, const AudioFileInfo& format)
{
    switch (kind) {
    case FileKind::Aiff: return std::make_unique<AiffWriter>(path, format);
    case FileKind::CdImage: return std::make_unique<WavWriter>(path, format, WavWriter::Layout::CdImage);
    case FileKind::Wave: break;
    }
    return std::make_unique<WavWriter>(path, format);
}

} // namespace audiocore
