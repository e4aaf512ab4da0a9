#pragma once
// The saved form of the MDI client area's tabs and tab groups ("MDITabsState"):
// the tab parameters, the modes, and either the single strip's tabs, the
// groups with their tabs, or the plain list of document windows. The bytes
// come from the registry, where an older version, another program or a
// damaged hive may have written them, so they are read here in plain C++
// without Windows headers, where the reader is also built natively and
// fuzzed. Every reader answers nothing for bytes that are damaged,
// truncated, foreign or have bytes left over.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "docking/DockLayoutArchive.h"

// The most a saved form of ours holds; anything larger is not ours.
constexpr std::size_t maxSavedTabGroups = 64;
constexpr std::size_t maxSavedTabsPerGroup = 1024;
constexpr std::size_t maxSavedTabColors = 256;
constexpr std::int32_t maxSavedCoordinate = 1 << 20;

// The tab parameters as they are stored (custom tooltips and the flat frame are not).
struct SavedTabParams
{
    std::int32_t location = 1;
    std::int32_t style = 3;
    std::int32_t closeButton = 1;
    std::int32_t documentIcons = 0;
    std::int32_t autoColors = 0;
    std::int32_t activeFilesList = 0;
    std::int32_t tabReordering = 1;
    std::int32_t borderSize = -1;

    bool operator==(const SavedTabParams&) const = default;
};

// One tab: the document it shows (or the docking pane, by control id) and its look.
struct SavedMDITab
{
    std::string documentName;
    std::string label;
    std::int32_t resizeMode = 0;
    std::uint32_t backColor = 0xFFFFFFFF;
    std::int32_t paneId = -1;

    bool operator==(const SavedMDITab&) const = default;
};

// One tab strip: the single strip of MDI tabs or one tab group.
struct SavedTabGroup
{
    std::int32_t activeTab = -1;
    std::int32_t activeGroupMark = 0;
    std::vector<SavedMDITab> tabs;
    std::int32_t autoColors = 0;
    std::vector<std::uint32_t> colors;
    std::int32_t activeFilesList = 0;
    std::int32_t tabReordering = 1;
    std::int32_t borderSize = -1;
    // Screen coordinates.
    SavedRect rect;

    bool operator==(const SavedTabGroup&) const = default;
};

// One document window of the plain MDI arrangement with its placement.
struct SavedMDIDocument
{
    std::string name;
    std::uint32_t placementFlags = 0;
    std::uint32_t placementLength = 44;
    std::int32_t maxX = 0, maxY = 0;
    std::int32_t minX = 0, minY = 0;
    SavedRect normal;
    std::uint32_t showCmd = 1;
    std::int32_t active = 0;
    std::int32_t paneId = -1;

    bool operator==(const SavedMDIDocument&) const = default;
};

struct SavedMDITabsState
{
    SavedTabParams params;
    std::int32_t mdiTabs = 0;
    std::int32_t tabGroups = 0;
    std::int32_t tabsShown = 0;
    // 0 one group, 1 side by side, 2 stacked.
    std::int32_t orientation = 0;
    std::int32_t minGroupSize = 40;
    std::int32_t newGroupZone = 40;
    // Exactly one of these is used, chosen by the modes.
    SavedTabGroup strip;
    std::vector<SavedTabGroup> groups;
    std::vector<SavedMDIDocument> documents;

    bool operator==(const SavedMDITabsState&) const = default;
};

// Layouts older than 9.20 carry no pane control ids.
std::vector<std::uint8_t> WriteMDITabsState(const SavedMDITabsState& state, bool withPaneIds = true);
std::optional<SavedMDITabsState> ReadMDITabsState(std::span<const std::uint8_t> bytes, bool withPaneIds = true);
