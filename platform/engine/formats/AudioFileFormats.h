#pragma once
#include "formats/AudioFileReader.h"

#include <memory>
#include <string>

namespace audiocore {

enum class FileKind { Wave, Aiff, CdImage };

// How a kind of file shows in file dialogs and which extensions it claims.
struct FileType {
    FileKind kind;
    const char* entry;          // "description|patterns|"
    const char* patterns;       // "*.a;*.b", lower case
    const char* loadingName;    // task names, with %s for the file
    const char* savingName;
    bool carriesMetadata;       // labels, regions, loops, tags and tempo
};

const FileType& fileType(FileKind kind);
// True when ext (no dot, any case) is one of the type's extensions.
bool claimsExtension(const FileType& type, const std::string& ext);

// Opens a file by its content, whatever its extension says. Throws
// AudioFileError for anything unreadable.
std::unique_ptr<AudioFileReader> openAudioFile(const std::string& path);
// The kind of a readable file, found by its content.
FileKind fileKindOf(const std::string& path);

// Starts writing a file of the given kind (a CD image is always 16-bit
// stereo 44,100 Hz, whatever the format asks).
std::unique_ptr<AudioFileWriter> createAudioFile(FileKind kind, const std::string& path, const AudioFileInfo& format);

} // namespace audiocore
