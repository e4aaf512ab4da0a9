#pragma once
// The saved forms of the library's optional managers: a keyboard table (the
// accelerator entries one after another), the mouse manager's double-click
// map and the user tools list. Plain C++ like the toolbar archive, so that the
// readers are also built natively and fuzzed; each answers nothing for bytes
// that are damaged, truncated, foreign or have bytes left over.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// One accelerator entry as the registry holds it: 6 bytes, the flags, a
// padding byte, the key and the command.
struct SavedAccelerator
{
    std::uint8_t flags = 0;
    std::uint16_t key = 0;
    std::uint16_t command = 0;

    bool operator==(const SavedAccelerator&) const = default;
};

// Virtual key, no-invert, Shift, Ctrl, Alt: the flags an entry may carry.
constexpr std::uint8_t savedAcceleratorFlags = 0x1F;
// The most entries a keyboard table of ours holds.
constexpr std::size_t maxSavedAccelerators = 0x7FFF;

std::vector<std::uint8_t> WriteAcceleratorTable(const std::vector<SavedAccelerator>& entries);
std::optional<std::vector<SavedAccelerator>> ReadAcceleratorTable(std::span<const std::uint8_t> bytes);

// View id to double-click command, in the map's order.
using MouseCommandMap = std::vector<std::pair<std::int32_t, std::uint32_t>>;

std::vector<std::uint8_t> WriteMouseCommands(const MouseCommandMap& entries);
std::optional<MouseCommandMap> ReadMouseCommands(std::span<const std::uint8_t> bytes);

struct SavedUserTool
{
    std::string label;
    std::string command;
    std::string arguments;
    std::string initialDirectory;
    std::uint32_t commandId = 0;

    bool operator==(const SavedUserTool&) const = default;
};

// The tools as an object list of the given class (the manager's tool class).
std::vector<std::uint8_t> WriteUserTools(const std::vector<SavedUserTool>& tools, const std::string& className);
std::optional<std::vector<SavedUserTool>> ReadUserTools(std::span<const std::uint8_t> bytes,
                                                        const std::string& className);
