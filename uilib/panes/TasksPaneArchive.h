#pragma once
// The saved settings of a tasks pane ("Settings"): the docking pane's own
// record (alignment and visibility words, the recent floating and docked
// rectangles, the recent floating flag), then, from data version 6.21 on
// (never at 7.00), the nine layout metrics, the page shown and the page
// names (the framework's string array: a count, then the strings), and from
// 6.50 on the pane's caption; little-endian. Plain C++ without Windows
// headers, so that the reader is also built natively and fuzzed.
//
// The reader answers nothing for damaged, truncated or foreign bytes and for
// bytes left over where the version says what follows; the pane then keeps
// its state.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct TasksPaneSettings
{
    std::uint32_t alignment = 0;
    std::uint32_t visible = 1;
    std::int32_t recentFloating[4] = {};
    std::int32_t recentDocked[4] = {};
    std::int32_t recentFloatingFlag = 0;
    // Present from 6.21 on.
    std::optional<std::vector<std::int32_t>> metrics;
    std::int32_t page = 0;
    std::vector<std::string> pageNames;
    // Present from 6.50 on.
    std::optional<std::string> caption;

    bool operator==(const TasksPaneSettings&) const = default;
};

bool TasksPaneDataHasLayout(std::int32_t dataVersion);
bool TasksPaneDataHasCaption(std::int32_t dataVersion);

// Writes what the record holds: metrics, page and names only with metrics, the caption only with them.
std::vector<std::uint8_t> WriteTasksPaneSettings(const TasksPaneSettings& settings);
// A data version of -1 stands for no workspace: only the docking pane's record is read.
std::optional<TasksPaneSettings> ReadTasksPaneSettings(std::span<const std::uint8_t> bytes, std::int32_t dataVersion);
