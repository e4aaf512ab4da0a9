#pragma once
// The saved docking layout of a frame ("DockingCBAndSliders"): the tabbed
// bars that cannot float, the docked panes and the default sliders with
// their layout trees, the floating mini frames, the auto-hide panes and the
// closed document panes, in the framework's archive format (32-bit
// little-endian integers, rectangles as four of them). Plain C++ without
// Windows headers, so that the reader is also built natively and fuzzed.
//
// The reader takes untrusted bytes and answers nothing (std::nullopt) for
// anything damaged, truncated, foreign or with bytes left over; the caller
// then keeps the layout it has and applies nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The first library version whose layouts hold the closed document panes.
constexpr std::uint32_t varoClosedDocumentBarsVersion = 0x90200;

struct SavedRect
{
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SavedRect&) const = default;
};

// A tab window's own saved form: one record per tab, naming its pane by id.
struct SavedTabWindow
{
    struct Tab
    {
        std::string label;
        std::int32_t visible = 1;
        std::int32_t id = 0;
        std::int32_t detachable = 1;
        std::int32_t textColor = -1;
        std::int32_t backColor = -1;
        bool operator==(const Tab&) const = default;
    };
    std::vector<Tab> tabs;
    std::int32_t activeTab = -1;
    std::int32_t location = 0;
    bool operator==(const SavedTabWindow&) const = default;
};

// A tabbed pane kept inside a node of a layout tree: the ids of its tabs'
// panes, the pane object itself, its window style and its tab window.
struct SavedTabbedPane
{
    std::vector<std::uint32_t> tabIds;
    // The pane's own record: the base bar record, the recent rectangles and
    // the recent floating flag, then the tabbed pane's auto-destroy flag.
    std::uint32_t alignment = 0;
    std::uint32_t visible = 1;
    SavedRect recentFloating;
    SavedRect recentDocked;
    std::int32_t recentFloatingFlag = 0;
    std::int32_t autoDestroy = 1;
    std::uint32_t windowStyle = 0;
    SavedTabWindow tabWindow;
    bool operator==(const SavedTabbedPane&) const = default;
};

// One side of a node: no pane (id 0), a pane by its control id, or a tabbed pane.
struct SavedSide
{
    std::int32_t paneId = 0;
    std::optional<SavedTabbedPane> tabbed;
    bool operator==(const SavedSide&) const = default;
};

struct SavedGroup;
struct SavedNode;

struct SavedSlider
{
    // The base bar record.
    std::uint32_t alignment = 0;
    std::uint32_t barVisible = 1;
    std::int32_t id = -1;
    std::int32_t hint = -1;
    // In the parent's client coordinates.
    SavedRect rect;
    std::int32_t visible = 1;
    std::uint32_t style = 0;
    std::int32_t thickness = 0;
    std::int32_t isDefault = 0;
    std::int32_t lowerLimit = 0;
    std::int32_t upperLimit = 0;
    // A default slider's group.
    std::shared_ptr<SavedGroup> group;
    bool operator==(const SavedSlider& other) const;
};

struct SavedNode
{
    SavedSide left;
    SavedSide right;
    // An inner slider; none for id 0.
    std::optional<SavedSlider> slider;
    std::unique_ptr<SavedNode> leftChild;
    std::unique_ptr<SavedNode> rightChild;

    SavedNode() = default;
    SavedNode(const SavedNode& other);
    SavedNode& operator=(const SavedNode& other);
    SavedNode(SavedNode&&) = default;
    SavedNode& operator=(SavedNode&&) = default;
    bool operator==(const SavedNode& other) const;
};

// A pane of a group's pane list: its id, or -1 and its first tab's pane id.
struct SavedPaneEntry
{
    std::int32_t id = 0;
    std::int32_t firstTabId = 0;
    bool operator==(const SavedPaneEntry&) const = default;
};

// The layout tree of a docked group or of a multi-pane mini frame.
struct SavedGroup
{
    SavedNode root;
    std::vector<SavedPaneEntry> panes;
    bool operator==(const SavedGroup&) const = default;
};

struct SavedFixedTabbedBar
{
    std::int32_t id = 0;
    SavedTabWindow tabWindow;
    bool operator==(const SavedFixedTabbedBar&) const = default;
};

// An entry of the docked section: a pane (by id, or a tabbed pane by its
// first tab's pane id) or a default slider with its group.
struct SavedDockedEntry
{
    std::int32_t paneId = 0;
    std::int32_t firstTabId = 0;
    std::optional<SavedSlider> slider;
    bool operator==(const SavedDockedEntry&) const = default;
};

// A floating frame: the single-bar frame, or the multi-pane frame with its tree.
struct SavedMiniFrame
{
    bool multiPane = false;
    std::uint32_t style = 0;
    SavedRect rect;
    std::int32_t visible = 1;
    std::int32_t barId = 0;
    std::int32_t captionButtons = 0;
    std::int32_t pinned = 0;
    std::optional<SavedGroup> group;
    bool operator==(const SavedMiniFrame&) const = default;
};

struct SavedAutoHidePane
{
    std::int32_t id = -1;
    std::uint32_t alignment = 0;
    std::int32_t visible = 0;
    SavedRect rect;
    std::vector<std::int32_t> siblingIds;
    std::int32_t firstInGroup = 1;
    std::int32_t lastInGroup = 1;
    std::int32_t activeInGroup = 1;
    bool operator==(const SavedAutoHidePane&) const = default;
};

struct SavedDockLayout
{
    std::vector<SavedFixedTabbedBar> fixedTabbedBars;
    std::vector<SavedDockedEntry> docked;
    std::vector<SavedMiniFrame> miniFrames;
    std::vector<SavedAutoHidePane> autoHidePanes;
    std::vector<std::int32_t> closedDocumentBars;
    bool operator==(const SavedDockLayout&) const = default;
};

// The class names the archive records objects under.
constexpr const char* savedTabbedPaneClass = "CVaroTabbedControlBar";
constexpr const char* savedMiniFrameClass = "CVaroMiniFrameWnd";
constexpr const char* savedMultiMiniFrameClass = "CVaroMultiMiniFrameWnd";

// The closed document panes are written always and read only from a
// layout of a version that has them.
std::vector<std::uint8_t> WriteDockLayout(const SavedDockLayout& layout);
std::optional<SavedDockLayout> ReadDockLayout(std::span<const std::uint8_t> bytes, std::uint32_t dataVersion);

// One floating frame's own record, without the class reference before it.
std::vector<std::uint8_t> WriteSavedMiniFrame(const SavedMiniFrame& frame);
std::optional<SavedMiniFrame> ReadSavedMiniFrame(std::span<const std::uint8_t> bytes, bool multiPane);

// One group alone (a default slider's manager block).
std::vector<std::uint8_t> WriteSavedGroup(const SavedGroup& group);
std::optional<SavedGroup> ReadSavedGroup(std::span<const std::uint8_t> bytes);
