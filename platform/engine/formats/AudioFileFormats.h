#pragma once
#include "formats/AudioFileReader.h"

#include <memory>
#include <string>

namespace audiocore {

enum class FileKind { Wave, Aiff };

// Opens a file by its content, whatever its extension says. Throws
// AudioFileError for anything unreadable.
std::unique_ptr<AudioFileReader> openAudioFile(const std::string& path);

// Starts writing a file of the given kind; metadata a kind cannot carry is
// left out.
std::unique_ptr<AudioFileWriter> createAudioFile(FileKind kind, const std::string& path, const AudioFileInfo& format,
                                                 const AudioMetadata& metadata);

} // namespace audiocore
