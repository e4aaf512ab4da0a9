#include "commandbars/ToolBarArchive.h"

#include "commandbars/ArchiveStream.h"

#include <algorithm>

namespace {

// Menus nest a few levels; anything deeper is not a menu of ours.
constexpr int maxMenuDepth = 16;

} // namespace

const char* ArchiveClassName(ArchiveButtonKind kind)
{
    switch (kind) {
    case ArchiveButtonKind::Menu:
        return "CVaroToolbarMenuButton";
    case ArchiveButtonKind::ComboBox:
        return "CVaroToolbarComboBoxButton";
    case ArchiveButtonKind::EditBox:
        return "CVaroToolbarEditBoxButton";
    case ArchiveButtonKind::DropDown:
        return "CVaroDropDownToolbarButton";
    case ArchiveButtonKind::HelpComboBox:
        return "CHelpComboBoxButton";
    case ArchiveButtonKind::Outlook:
        return "CVaroOutlookButton";
    case ArchiveButtonKind::ColorMenu:
        return "CVaroColorMenuButton";
    case ArchiveButtonKind::CalendarMenu:
        return "CVaroCalendarMenuButton";
    default:
        return "CVaroToolbarButton";
    }
}

namespace {

std::optional<ArchiveButtonKind> KindOfClass(const std::string& name)
{
    for (ArchiveButtonKind kind : {ArchiveButtonKind::Plain, ArchiveButtonKind::Menu, ArchiveButtonKind::ComboBox,
                                   ArchiveButtonKind::EditBox, ArchiveButtonKind::DropDown,
                                   ArchiveButtonKind::HelpComboBox, ArchiveButtonKind::Outlook,
                                   ArchiveButtonKind::ColorMenu, ArchiveButtonKind::CalendarMenu})
        if (name == ArchiveClassName(kind))
            return kind;
    return std::nullopt;
}

bool HasVisibleFlag(std::uint32_t version)
{
    return version >= 0x60410;
}

// The palette fields came with 6.52; 7.0 never had them. Writing follows the
// same rule as reading, so that a layout saved under 7.0 reads back whole.
bool HasPaletteFields(std::uint32_t version)
{
    return version >= 0x60520 && version != 0x70000;
}

bool HasComboContextMenu(std::uint32_t version)
{
    return version > 0x6040F;
}

// The edit box's context menu came with 6.41 and its calculator with 6.72;
// 7.0 had neither. Writing follows the same rule as reading, so that a
// layout saved under 7.0 reads back whole.
bool HasEditContextMenu(std::uint32_t version)
{
    return version > 0x6040F && version != 0x70000;
}

bool HasEditCalculator(std::uint32_t version)
{
    return version > 0x6071F && version != 0x70000;
}

bool HasRecentLength(std::uint32_t version)
{
    return version > 0x600FF;
}

class Writer : public ArchiveWriter
{
public:
    explicit Writer(std::uint32_t version) : m_version(version) {}

    void Buttons(const std::vector<ArchiveButton>& buttons)
    {
        Count(buttons.size());
        for (const ArchiveButton& button : buttons)
            Object(button);
    }

    void Object(const ArchiveButton& button)
    {
        ClassOf(ArchiveClassName(button.kind));
        Fields(button);
    }

private:
    void Fields(const ArchiveButton& button)
    {
        U32(button.id);
        U32(button.style);
        U32(static_cast<std::uint32_t>(button.image));
        String(button.text);
        U32(button.userImage);
        U32(button.fromCommandList);
        U32(button.showText);
        U32(button.showImage);
        if (HasVisibleFlag(m_version))
            U32(button.visible);
        if (button.IsComboBox())
            ComboFields(button);
        else if (button.kind == ArchiveButtonKind::EditBox)
            EditFields(button);
        if (button.kind == ArchiveButtonKind::HelpComboBox)
            String(button.prompt);
        if (button.kind == ArchiveButtonKind::DropDown) {
            U32(button.sourceToolBarId);
            String(button.groupName);
            U32(static_cast<std::uint32_t>(button.currentImage));
        }
        if (!button.IsMenu())
            return;
        U32(button.tearOffId);
        if (HasPaletteFields(m_version)) {
            U32(button.palette);
            U32(static_cast<std::uint32_t>(button.paletteRows));
        }
        Buttons(button.subItems);
        if (button.kind == ArchiveButtonKind::ColorMenu)
            ColourFields(button);
        if (button.kind == ArchiveButtonKind::CalendarMenu)
            for (std::int32_t value : button.calendarValues)
                U32(static_cast<std::uint32_t>(value));
    }

    void ColourFields(const ArchiveButton& button)
    {
        U32(static_cast<std::uint32_t>(button.colours.size()));
        for (std::uint32_t colour : button.colours)
            U32(colour);
        U32(static_cast<std::uint32_t>(button.columns));
        U32(static_cast<std::uint32_t>(button.columnsVertical));
        U32(static_cast<std::uint32_t>(button.rowsHorizontal));
        U32(button.showAutomatic);
        U32(button.showOther);
        U32(button.showDocument);
        String(button.automaticLabel);
        String(button.otherLabel);
        String(button.documentLabel);
        U32(button.automaticColour);
        U32(button.standardDialog);
    }

    void ComboFields(const ArchiveButton& button)
    {
        U32(static_cast<std::uint32_t>(button.width));
        U32(button.controlStyle);
        U32(static_cast<std::uint32_t>(button.selection));
        String(button.controlText);
        U32(static_cast<std::uint32_t>(button.dropHeight));
        if (HasComboContextMenu(m_version))
            U32(button.contextMenuId);
        Count(button.itemTexts.size());
        for (const std::string& text : button.itemTexts)
            String(text);
        for (std::size_t i = 0; i < button.itemTexts.size(); ++i)
            U32(i < button.itemData.size() ? button.itemData[i] : 0);
    }

    void EditFields(const ArchiveButton& button)
    {
        U32(static_cast<std::uint32_t>(button.width));
        U32(button.controlStyle);
        String(button.controlText);
        if (HasEditContextMenu(m_version))
            U32(button.contextMenuId);
        if (HasEditCalculator(m_version))
            U32(button.calculator);
    }

    std::uint32_t m_version;
};

class Reader : public ArchiveReader
{
public:
    Reader(std::span<const std::uint8_t> bytes, std::uint32_t version) : ArchiveReader(bytes), m_version(version) {}

    std::vector<ArchiveButton> Buttons(int depth)
    {
        std::vector<ArchiveButton> buttons;
        // The smallest object is a two-byte class reference and its fields.
        const std::size_t count = Count(2 + 7 * 4 + 1);
        for (std::size_t i = 0; i < count && Ok(); ++i)
            buttons.push_back(Object(depth));
        return buttons;
    }

    ArchiveButton Object(int depth)
    {
        ArchiveButton button;
        const std::optional<std::string> name = ClassOf();
        const std::optional<ArchiveButtonKind> kind = name ? KindOfClass(*name) : std::nullopt;
        // Unknown classes are foreign data.
        if (!kind || depth > maxMenuDepth) {
            Fail();
            return button;
        }
        button.kind = *kind;
        button.id = U32();
        button.style = U32();
        button.image = static_cast<std::int32_t>(U32());
        button.text = String();
        button.userImage = U32();
        button.fromCommandList = U32();
        button.showText = U32();
        button.showImage = U32();
        if (HasVisibleFlag(m_version))
            button.visible = U32();
        if (button.IsComboBox())
            ComboFields(button);
        else if (button.kind == ArchiveButtonKind::EditBox)
            EditFields(button);
        if (button.kind == ArchiveButtonKind::HelpComboBox)
            button.prompt = String();
        if (button.kind == ArchiveButtonKind::DropDown) {
            button.sourceToolBarId = U32();
            button.groupName = String();
            button.currentImage = static_cast<std::int32_t>(U32());
        }
        if (button.IsMenu()) {
            button.tearOffId = U32();
            if (HasPaletteFields(m_version)) {
                button.palette = U32();
                button.paletteRows = static_cast<std::int32_t>(U32());
            }
            button.subItems = Buttons(depth + 1);
        }
        if (button.kind == ArchiveButtonKind::ColorMenu)
            ColourFields(button);
        if (button.kind == ArchiveButtonKind::CalendarMenu)
            for (std::int32_t& value : button.calendarValues)
                value = static_cast<std::int32_t>(U32());
        return button;
    }

private:
    void ComboFields(ArchiveButton& button)
    {
        button.width = static_cast<std::int32_t>(U32());
        button.controlStyle = U32();
        button.selection = static_cast<std::int32_t>(U32());
        button.controlText = String();
        button.dropHeight = static_cast<std::int32_t>(U32());
        if (HasComboContextMenu(m_version))
            button.contextMenuId = U32();
        // Each item takes at least its length byte and its data.
        button.itemTexts.resize(Count(1 + 4));
        for (std::string& text : button.itemTexts)
            text = String();
        button.itemData.resize(button.itemTexts.size());
        for (std::uint32_t& data : button.itemData)
            data = U32();
        // A selection past the items, or a width no bar can show, is not ours.
        if (button.selection < -1 || button.selection >= static_cast<std::int32_t>(button.itemTexts.size()) ||
            !SensibleWidth(button.width) || button.dropHeight < 0)
            Fail();
    }

    void EditFields(ArchiveButton& button)
    {
        button.width = static_cast<std::int32_t>(U32());
        button.controlStyle = U32();
        button.controlText = String();
        if (HasEditContextMenu(m_version))
            button.contextMenuId = U32();
        if (HasEditCalculator(m_version))
            button.calculator = U32();
        if (!SensibleWidth(button.width))
            Fail();
    }

    void ColourFields(ArchiveButton& button)
    {
        // Every colour takes four bytes: a count beyond what is left is damage.
        const std::uint32_t count = U32();
        if (!Ok() || count > Left() / 4) {
            Fail();
            return;
        }
        button.colours.resize(count);
        for (std::uint32_t& colour : button.colours)
            colour = U32();
        button.columns = static_cast<std::int32_t>(U32());
        button.columnsVertical = static_cast<std::int32_t>(U32());
        button.rowsHorizontal = static_cast<std::int32_t>(U32());
        button.showAutomatic = U32();
        button.showOther = U32();
        button.showDocument = U32();
        button.automaticLabel = String();
        button.otherLabel = String();
        button.documentLabel = String();
        button.automaticColour = U32();
        button.standardDialog = U32();
        // Flags are 0 or 1 and colours plain RGB (or -1, none); grids wider
        // or taller than any screen are not ours.
        const bool flagsSound = button.showAutomatic <= 1 && button.showOther <= 1 && button.showDocument <= 1 &&
                                button.standardDialog <= 1;
        const bool coloursSound = std::all_of(button.colours.begin(), button.colours.end(), SoundColour) &&
                                  SoundColour(button.automaticColour);
        if (!flagsSound || !coloursSound || !SensibleCount(button.columns) ||
            !SensibleCount(button.columnsVertical) || !SensibleCount(button.rowsHorizontal))
            Fail();
    }

    static bool SoundColour(std::uint32_t colour) { return colour <= 0xFFFFFF || colour == 0xFFFFFFFF; }
    static bool SensibleCount(std::int32_t count) { return count >= -1 && count <= 0x7FFF; }

    static bool SensibleWidth(std::int32_t width) { return width >= 0 && width <= 0x7FFF; }

    std::uint32_t m_version;
};

} // namespace

std::vector<std::uint8_t> WriteToolBarRecord(const ToolBarRecord& record, std::uint32_t dataVersion)
{
    Writer writer(dataVersion);
    writer.U32(record.alignment);
    writer.U32(record.visible);
    if (!record.locked) {
        writer.Buttons(record.buttons);
        writer.U32(record.textLabels);
        writer.String(record.name);
        if (HasRecentLength(dataVersion))
            writer.U32(record.recentLength);
    }
    return writer.Take();
}

std::optional<ToolBarRecord> ReadToolBarRecord(std::span<const std::uint8_t> bytes, std::uint32_t dataVersion,
                                               bool locked)
{
    Reader reader(bytes, dataVersion);
    ToolBarRecord record;
    record.locked = locked;
    record.alignment = reader.U32();
    record.visible = reader.U32();
    // A side other than the four, or a visibility other than 0 and 1, is not ours.
    if (record.alignment & ~0xF000u || record.visible > 1)
        reader.Fail();
    if (!locked) {
        record.buttons = reader.Buttons(0);
        record.textLabels = reader.U32();
        record.name = reader.String();
        if (HasRecentLength(dataVersion))
            record.recentLength = reader.U32();
    }
    return Finished(reader, std::move(record));
}

std::vector<std::uint8_t> WriteButtonList(const std::vector<ArchiveButton>& buttons, std::uint32_t dataVersion)
{
    Writer writer(dataVersion);
    writer.Buttons(buttons);
    return writer.Take();
}

std::optional<std::vector<ArchiveButton>> ReadButtonList(std::span<const std::uint8_t> bytes,
                                                         std::uint32_t dataVersion)
{
    Reader reader(bytes, dataVersion);
    std::vector<ArchiveButton> buttons = reader.Buttons(0);
    return Finished(reader, std::move(buttons));
}

std::vector<std::uint8_t> WriteButtonObject(const ArchiveButton& button, std::uint32_t dataVersion)
{
    Writer writer(dataVersion);
    writer.Object(button);
    return writer.Take();
}

std::optional<ArchiveButton> ReadButtonObject(std::span<const std::uint8_t> bytes, std::uint32_t dataVersion)
{
    Reader reader(bytes, dataVersion);
    ArchiveButton button = reader.Object(0);
    if (!reader.Ok())
        return std::nullopt;
    return button;
}

std::vector<std::uint8_t> WriteIdList(const std::vector<std::uint32_t>& ids)
{
    Writer writer(varoCurrentDataVersion);
    writer.Count(ids.size());
    for (std::uint32_t id : ids)
        writer.U32(id);
    return writer.Take();
}

std::optional<std::vector<std::uint32_t>> ReadIdList(std::span<const std::uint8_t> bytes)
{
    Reader reader(bytes, varoCurrentDataVersion);
    std::vector<std::uint32_t> ids(reader.Count(4));
    for (std::uint32_t& id : ids)
        id = reader.U32();
    return Finished(reader, std::move(ids));
}

std::vector<std::uint8_t> WriteIdImageMap(const std::vector<std::pair<std::uint32_t, std::int32_t>>& entries)
{
    Writer writer(varoCurrentDataVersion);
    writer.Count(entries.size());
    for (const auto& [id, image] : entries) {
        writer.U32(id);
        writer.U32(static_cast<std::uint32_t>(image));
    }
    return writer.Take();
}

std::optional<std::vector<std::pair<std::uint32_t, std::int32_t>>> ReadIdImageMap(
    std::span<const std::uint8_t> bytes)
{
    Reader reader(bytes, varoCurrentDataVersion);
    std::vector<std::pair<std::uint32_t, std::int32_t>> entries(reader.Count(8));
    for (auto& [id, image] : entries) {
        id = reader.U32();
        image = static_cast<std::int32_t>(reader.U32());
    }
    return Finished(reader, std::move(entries));
}

std::vector<std::uint8_t> WriteCommandUsage(const CommandUsageRecord& record)
{
    Writer writer(varoCurrentDataVersion);
    writer.U32(record.total);
    writer.Count(record.counts.size());
    for (const auto& [id, count] : record.counts) {
        writer.U32(id);
        writer.U32(count);
    }
    return writer.Take();
}

std::optional<CommandUsageRecord> ReadCommandUsage(std::span<const std::uint8_t> bytes)
{
    Reader reader(bytes, varoCurrentDataVersion);
    CommandUsageRecord record;
    record.total = reader.U32();
    record.counts.resize(reader.Count(8));
    for (auto& [id, count] : record.counts) {
        id = reader.U32();
        count = reader.U32();
    }
    return Finished(reader, std::move(record));
}
