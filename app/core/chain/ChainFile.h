// The effect chain file (".aec") and the older "Generic Data File" layout
// that chains were once kept in, as bytes: read defensively (a length or
// count that the file does not hold, a truncated file or a foreign header is
// refused whole) and written. Plain C++, so that it is fuzzed natively.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace chainfile {

// A class identifier in its memory layout (Data1, Data2, Data3 little-endian).
using ClassId = std::array<std::uint8_t, 16>;

inline constexpr std::uint32_t kVersion = 0x00010100;
// The 16 bytes of the older layout's type identifier.
extern const ClassId kLegacyType;

// Where an entry's effect comes from in the older layout.
enum class LegacyKind : std::uint8_t { None = 0, VstPlugIn = 1, DirectXPlugIn = 2, Effect = 3 };

struct Entry
{
    ClassId classId{};
    std::uint8_t enabled = 1;
    std::vector<std::uint8_t> state;
    // Only in the older layout: the kind, the VST plug-in's path and the
    // class identifier as text ("{...}"), both cut at their first NUL.
    LegacyKind kind = LegacyKind::None;
    std::string vstPath;
    std::string classIdText;
};

struct Chain
{
    // The file's version; 0 for the older layout.
    std::uint32_t version = kVersion;
    bool legacy = false;
    std::vector<Entry> entries;
};

enum class ReadError { None, NotAChain, NewerVersion, Damaged };

// The chain a file holds; nullopt and the reason when it is refused.
std::optional<Chain> Read(std::span<const std::uint8_t> bytes, ReadError* error = nullptr);
// An effect chain file of the current version holding the entries (their
// class identifier, enabled byte and state); nullopt when the entries do
// not fit the file's counts.
std::optional<std::vector<std::uint8_t>> Write(const std::vector<Entry>& entries);

// The longest VST plug-in path that the older layout's settings field holds
// with its terminating NUL.
inline constexpr std::size_t kVstPathField = 260;

} // namespace chainfile
