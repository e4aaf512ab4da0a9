#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace audiocore {

struct FileLabel {
    std::uint64_t position = 0;
    std::string name;
    bool operator==(const FileLabel&) const = default;
};

struct FileRegion {
    std::uint64_t start = 0;
    std::uint64_t end = 0;          // exclusive
    std::string name;
    bool operator==(const FileRegion&) const = default;
};

struct FileLoop {
    std::uint64_t start = 0;
    std::uint64_t end = 0;          // exclusive
    std::uint32_t playCount = 0;    // 0 = endless
    bool operator==(const FileLoop&) const = default;
};

// MIDI unity note (0-127) and fine tuning in 1/2^32 semitone.
struct SamplerChunk {
    bool present = false;
    std::uint32_t midiNote = 60;
    std::uint32_t pitchFraction = 0;
    bool operator==(const SamplerChunk&) const = default;
};

struct FileTags {
    std::string title, artist, album, year, genre, comment;
    bool empty() const { return title.empty() && artist.empty() && album.empty() && year.empty() && genre.empty() && comment.empty(); }
    bool operator==(const FileTags&) const = default;
};

struct TempoInfo {
    bool present = false;
    std::int16_t key = 60;          // MIDI root note
    std::int16_t beatsPerBar = 4;
    std::int16_t beatUnit = 4;
    std::int32_t beatCount = 0;
    float tempo = 120.0f;           // beats per minute
    bool operator==(const TempoInfo&) const = default;
};

// Everything besides the samples that a file can carry.
struct AudioMetadata {
    std::vector<FileLabel> labels;
    std::vector<FileRegion> regions;
    std::vector<FileLoop> loops;
    SamplerChunk sampler;
    FileTags tags;
    TempoInfo tempo;
    bool operator==(const AudioMetadata&) const = default;
};

} // namespace audiocore
