#pragma once
// The saved forms of toolbars, bars and the command manager's lists, in the
// framework's archive format (little-endian integers, counted strings, class
// references with back-reference tags). Plain C++ without Windows headers, so
// that the readers are also built natively and fuzzed.
//
// Every reader takes untrusted bytes (a registry value someone may have
// edited, a blob of another program) and answers nothing (std::nullopt) for
// anything damaged, truncated, foreign or with bytes left over; callers then
// keep their defaults and apply nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Packed library version of the saved state: (major << 16) + minor x 256
// (9.50 packs to 0x90500). Fields added in later versions are gated on it.
constexpr std::uint32_t varoCurrentDataVersion = 0x90500;

enum class ArchiveButtonKind
{
    Plain,  // "CVaroToolbarButton"
    Menu,   // "CVaroToolbarMenuButton"
    ComboBox,  // "CVaroToolbarComboBoxButton"
    EditBox,   // "CVaroToolbarEditBoxButton"
    DropDown,  // "CVaroDropDownToolbarButton"
    HelpComboBox,  // "CHelpComboBoxButton": a combo box with a prompt
    Outlook,       // "CVaroOutlookButton": the base fields only
    ColorMenu,     // "CVaroColorMenuButton": a menu button and its colour grid's settings
    CalendarMenu,  // "CVaroCalendarMenuButton": a menu button and four integers
};

// One toolbar button as the archive holds it.
struct ArchiveButton
{
    ArchiveButtonKind kind = ArchiveButtonKind::Plain;
    std::uint32_t id = 0;
    std::uint32_t style = 0;
    std::int32_t image = -1;
    std::string text;
    std::uint32_t userImage = 0;
    std::uint32_t fromCommandList = 0;
    std::uint32_t showText = 0;
    std::uint32_t showImage = 1;
    std::uint32_t visible = 1;
    // Menu buttons only.
    std::uint32_t tearOffId = 0;
    std::uint32_t palette = 0;
    std::int32_t paletteRows = 1;
    std::vector<ArchiveButton> subItems;
    // Combo and edit box buttons: the hosted window's width, style and text.
    std::int32_t width = 150;
    std::uint32_t controlStyle = 0;
    std::string controlText;
    std::uint32_t contextMenuId = 0;
    // Combo box buttons only.
    std::int32_t selection = -1;
    std::int32_t dropHeight = 150;
    std::vector<std::string> itemTexts;
    std::vector<std::uint32_t> itemData;
    // Help combo boxes only: shown while the combo's edit field is empty.
    std::string prompt;
    // Edit box buttons only.
    std::uint32_t calculator = 0;
    // Drop-down buttons only: the source toolbar's resource id, the group's name, the current image.
    std::uint32_t sourceToolBarId = 0;
    std::string groupName;
    std::int32_t currentImage = -1;

    // Colour menu buttons only (the selected colour is not kept).
    std::vector<std::uint32_t> colours;
    std::int32_t columns = -1;
    std::int32_t columnsVertical = -1;
    std::int32_t rowsHorizontal = -1;
    std::uint32_t showAutomatic = 0;
    std::uint32_t showOther = 0;
    std::uint32_t showDocument = 0;
    std::string automaticLabel;
    std::string otherLabel;
    std::string documentLabel;
    std::uint32_t automaticColour = 0;
    std::uint32_t standardDialog = 0;
    // Calendar menu buttons only: kept in order, read by nothing.
    std::int32_t calendarValues[4] = {-1, -1, -1, 0};

    bool IsMenu() const
    {
        return kind == ArchiveButtonKind::Menu || kind == ArchiveButtonKind::ColorMenu ||
               kind == ArchiveButtonKind::CalendarMenu;
    }
    bool IsComboBox() const { return kind == ArchiveButtonKind::ComboBox || kind == ArchiveButtonKind::HelpComboBox; }

    bool operator==(const ArchiveButton&) const = default;
};

// The class name under which a kind of button is archived.
const char* ArchiveClassName(ArchiveButtonKind kind);

// The "Buttons" value of a toolbar.
struct ToolBarRecord
{
    std::uint32_t alignment = 0;
    std::uint32_t visible = 1;
    // A locked toolbar keeps only the two words above.
    bool locked = false;
    std::vector<ArchiveButton> buttons;
    std::uint32_t textLabels = 0;
    std::string name;
    std::uint32_t recentLength = 0;

    bool operator==(const ToolBarRecord&) const = default;
};

std::vector<std::uint8_t> WriteToolBarRecord(const ToolBarRecord& record, std::uint32_t dataVersion);
std::optional<ToolBarRecord> ReadToolBarRecord(std::span<const std::uint8_t> bytes, std::uint32_t dataVersion,
                                               bool locked);

// A list of buttons alone (element count, then the objects).
std::vector<std::uint8_t> WriteButtonList(const std::vector<ArchiveButton>& buttons, std::uint32_t dataVersion);
std::optional<std::vector<ArchiveButton>> ReadButtonList(std::span<const std::uint8_t> bytes,
                                                         std::uint32_t dataVersion);

// One button alone, as drag and drop carries it between bars. The memory
// block that carries it may be larger than the button: what follows is not read.
std::vector<std::uint8_t> WriteButtonObject(const ArchiveButton& button, std::uint32_t dataVersion);
std::optional<ArchiveButton> ReadButtonObject(std::span<const std::uint8_t> bytes, std::uint32_t dataVersion);

// The command manager's commands shown without image and its menu user images.
std::vector<std::uint8_t> WriteIdList(const std::vector<std::uint32_t>& ids);
std::optional<std::vector<std::uint32_t>> ReadIdList(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> WriteIdImageMap(const std::vector<std::pair<std::uint32_t, std::int32_t>>& entries);
std::optional<std::vector<std::pair<std::uint32_t, std::int32_t>>> ReadIdImageMap(
    std::span<const std::uint8_t> bytes);

// The command usage counter: counted uses since the last reset, then each
// command's count (in no particular order).
struct CommandUsageRecord
{
    std::uint32_t total = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> counts;

    bool operator==(const CommandUsageRecord&) const = default;
};

std::vector<std::uint8_t> WriteCommandUsage(const CommandUsageRecord& record);
std::optional<CommandUsageRecord> ReadCommandUsage(std::span<const std::uint8_t> bytes);
