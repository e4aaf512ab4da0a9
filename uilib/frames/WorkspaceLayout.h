#pragma once
// The workspace's own saved values: the layout version and the main window's
// placement. They come from registry values that another program, an older
// version or a damaged hive may have written, so they are read here, in plain
// C++ without Windows headers, where the reader is also built natively and
// fuzzed.
#include <cstdint>
#include <optional>
#include <span>

// The layout version this library writes: 9.50.
constexpr std::int32_t varoLayoutMajor = 9;
constexpr std::int32_t varoLayoutMinor = 50;

// (major x 65536) + (minor / 10) x 256 + (minor % 10) x 16; a one-digit minor
// counts as tenths, so 9.5 packs as 9.50. -1 while either part is unknown.
std::int32_t PackLayoutVersion(std::int32_t major, std::int32_t minor);

// One registry value as stored: its type (0 when the value is missing) and bytes.
struct StoredValue
{
    std::uint32_t type = 0;
    std::span<const std::uint8_t> bytes;
};

constexpr std::uint32_t storedMissing = 0;
constexpr std::uint32_t storedBinary = 3;  // REG_BINARY
constexpr std::uint32_t storedDword = 4;   // REG_DWORD

// The workspace's values as the registry holds them.
struct StoredWorkspace
{
    StoredValue major;
    StoredValue minor;
    StoredValue windowRect;
    StoredValue flags;
    StoredValue showCmd;
};

struct SavedPlacement
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = 1;
};

// What a saved workspace holds; a part that was never saved is empty.
struct WorkspaceValues
{
    std::optional<std::int32_t> major;
    std::optional<std::int32_t> minor;
    std::optional<SavedPlacement> placement;
};

// Nothing (std::nullopt) for a layout that is damaged or not ours: a value of
// the wrong type or size, a version newer than this library's or out of
// range, half a version or half a placement, an empty or inverted window
// rectangle, coordinates no screen has, a show command Windows does not know.
std::optional<WorkspaceValues> ReadWorkspaceValues(const StoredWorkspace& stored);
