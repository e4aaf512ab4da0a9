#pragma once
// The saved custom pages of a navigation bar ("VaroOutlookCustomPages"):
// the page count, then per page its control id and label, then the pane
// layout's button count (-1 without a navigation window), little-endian,
// labels counted as the framework's archives count strings. Plain C++
// without Windows headers, so that the reader is also built natively and
// fuzzed.
//
// The reader answers nothing for damaged, truncated or foreign bytes, for
// bytes left over and for a page id outside the custom-page ids or given
// twice; the bar then adds no page at all.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The control ids of the pages a navigation bar makes itself.
constexpr std::uint32_t varoFirstCustomPageId = 0xF000;
constexpr std::uint32_t varoCustomPageIdCount = 104;
// The first data version whose saved pages end with the button count (6.71),
// and the version that never has it (7.00).
constexpr std::int32_t varoOutlookButtonCountVersion = 0x60710;
constexpr std::int32_t varoVersionWithoutPaneData = 0x70000;

struct OutlookCustomPages
{
    struct Page
    {
        std::uint32_t id = 0;
        std::string label;
        bool operator==(const Page&) const = default;
    };
    std::vector<Page> pages;
    // Nothing when the data version leaves it out of the reading.
    std::optional<std::int32_t> buttonCount;
    bool operator==(const OutlookCustomPages&) const = default;
};

// TRUE (non-zero) when the data version holds the button count.
bool OutlookDataHasButtonCount(std::int32_t dataVersion);

// Always writes the button count (-1 when none is given).
std::vector<std::uint8_t> WriteOutlookCustomPages(const OutlookCustomPages& saved);
// A data version of -1 stands for no workspace: the button count is not read.
std::optional<OutlookCustomPages> ReadOutlookCustomPages(std::span<const std::uint8_t> bytes,
                                                         std::int32_t dataVersion);
