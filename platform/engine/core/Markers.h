#pragma once
// Labels, regions, sampler loops and sampler information of a recording.
// Every position follows its frame through inserts and deletes.

#include <cstdint>
#include <string>
#include <vector>

namespace audiocore {

struct Label
{
    int64_t pos = 0;
    std::string name;   // UTF-8
    bool operator==(const Label&) const = default;
};

enum class SpanKind { Region = 1, SamplerLoop = 2 };

// A region or a sampler loop: frames [start, end).
struct Span
{
    SpanKind kind = SpanKind::Region;
    int64_t start = 0;
    int64_t end = 0;
    std::string name;   // regions only
    int32_t count = 0;  // play count of a sampler loop, 0 = endless
    bool operator==(const Span&) const = default;
};

struct SamplerInfo
{
    int32_t note = 60;        // MIDI unity note
    uint32_t fraction = 0;    // fine tuning in 1/2^32 semitone
    bool operator==(const SamplerInfo&) const = default;
};

class Markers
{
public:
    std::vector<Label> labels;
    std::vector<Span> spans;     // regions and loops in one index order
    SamplerInfo sampler;

    // frames inserted at pos: everything at or after pos moves on, a span
    // around pos grows.
    void OnInsert(int64_t pos, int64_t frames);
    // [start, end) removed: labels inside go, spans are cut and go when
    // nothing of them is left, later positions move back.
    void OnErase(int64_t start, int64_t end);
    // Entries within [start, end), moved so that start becomes 0.
    Markers Slice(int64_t start, int64_t end) const;
    // Drops or cuts what lies beyond length.
    void Truncate(int64_t length);

    // Regions are spans of kind Region; these map a region's number among
    // them to its index in spans (-1 when there is none).
    int RegionCount() const;
    int RegionIndex(int region) const;

    bool operator==(const Markers&) const = default;
};

} // namespace audiocore
