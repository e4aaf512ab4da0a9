#pragma once
// The saved forms of the stand-alone picker bars (a torn-off colour grid, a
// calendar bar): a locked toolbar's two words, then the bar's own fields,
// little-endian, strings counted as the framework's archives count them.
// Plain C++ without Windows headers, so that the readers are also built
// natively and fuzzed. A reader answers nothing for damaged, truncated or
// foreign bytes and for bytes left over.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commandbars/ToolBarArchive.h"

struct ColorBarRecord
{
    ToolBarRecord toolBar{.locked = true};
    std::int32_t columns = 0;
    std::int32_t rowsHorizontal = 0;
    std::int32_t columnsVertical = 0;
    // 0x00BBGGRR, or 0xFFFFFFFF for none.
    std::uint32_t automaticColour = 0xFFFFFFFF;
    std::string automaticLabel;
    std::string otherLabel;
    std::string documentLabel;
    std::uint32_t tearOff = 1;
    std::uint32_t commandId = 0;
    std::uint32_t standardDialog = 0;
    std::vector<std::uint32_t> colours;

    bool operator==(const ColorBarRecord&) const = default;
};

struct CalendarBarRecord
{
    ToolBarRecord toolBar{.locked = true};
    std::uint32_t notify = 1;
    std::uint32_t commandId = 0;

    bool operator==(const CalendarBarRecord&) const = default;
};

std::vector<std::uint8_t> WriteColorBarRecord(const ColorBarRecord& record);
std::optional<ColorBarRecord> ReadColorBarRecord(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> WriteCalendarBarRecord(const CalendarBarRecord& record);
std::optional<CalendarBarRecord> ReadCalendarBarRecord(std::span<const std::uint8_t> bytes);
