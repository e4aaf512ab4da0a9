#include "panes/PickerArchive.h"

#include <algorithm>

#include "commandbars/ArchiveStream.h"

namespace {

// The locked toolbar's alignment and visibility words.
constexpr std::size_t toolBarSize = 8;

bool SoundColour(std::uint32_t colour)
{
    return colour <= 0xFFFFFF || colour == 0xFFFFFFFF;
}

bool SoundCount(std::int32_t count)
{
    return count >= -1 && count <= 0x7FFF;
}

std::vector<std::uint8_t> Joined(const ToolBarRecord& toolBar, std::vector<std::uint8_t> own)
{
    ToolBarRecord locked = toolBar;
    locked.locked = true;
    std::vector<std::uint8_t> bytes = WriteToolBarRecord(locked, varoCurrentDataVersion);
    bytes.insert(bytes.end(), own.begin(), own.end());
    return bytes;
}

std::optional<ToolBarRecord> ReadToolBarPart(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < toolBarSize)
        return std::nullopt;
    return ReadToolBarRecord(bytes.first(toolBarSize), varoCurrentDataVersion, true);
}

} // namespace

std::vector<std::uint8_t> WriteColorBarRecord(const ColorBarRecord& record)
{
    ArchiveWriter writer;
    writer.U32(static_cast<std::uint32_t>(record.columns));
    writer.U32(static_cast<std::uint32_t>(record.rowsHorizontal));
    writer.U32(static_cast<std::uint32_t>(record.columnsVertical));
    writer.U32(record.automaticColour);
    writer.String(record.automaticLabel);
    writer.String(record.otherLabel);
    writer.String(record.documentLabel);
    writer.U32(record.tearOff);
    writer.U32(record.commandId);
    writer.U32(record.standardDialog);
    writer.U32(static_cast<std::uint32_t>(record.colours.size()));
    for (std::uint32_t colour : record.colours)
        writer.U32(colour);
    return Joined(record.toolBar, writer.Take());
}

std::optional<ColorBarRecord> ReadColorBarRecord(std::span<const std::uint8_t> bytes)
{
    const std::optional<ToolBarRecord> toolBar = ReadToolBarPart(bytes);
    if (!toolBar)
        return std::nullopt;
    ColorBarRecord record;
    record.toolBar = *toolBar;
    ArchiveReader reader(bytes.subspan(toolBarSize));
    record.columns = static_cast<std::int32_t>(reader.U32());
    record.rowsHorizontal = static_cast<std::int32_t>(reader.U32());
    record.columnsVertical = static_cast<std::int32_t>(reader.U32());
    record.automaticColour = reader.U32();
    record.automaticLabel = reader.String();
    record.otherLabel = reader.String();
    record.documentLabel = reader.String();
    record.tearOff = reader.U32();
    record.commandId = reader.U32();
    record.standardDialog = reader.U32();
    const std::uint32_t count = reader.U32();
    // Every colour takes four bytes: a count beyond what is left is damage.
    if (!reader.Ok() || count > reader.Left() / 4)
        return std::nullopt;
    record.colours.resize(count);
    for (std::uint32_t& colour : record.colours)
        colour = reader.U32();
    const bool sound = SoundCount(record.columns) && SoundCount(record.rowsHorizontal) &&
                       SoundCount(record.columnsVertical) && SoundColour(record.automaticColour) &&
                       record.tearOff <= 1 && record.standardDialog <= 1 &&
                       std::all_of(record.colours.begin(), record.colours.end(), SoundColour);
    if (!sound)
        reader.Fail();
    return Finished(reader, std::move(record));
}

std::vector<std::uint8_t> WriteCalendarBarRecord(const CalendarBarRecord& record)
{
    ArchiveWriter writer;
    writer.U32(record.notify);
    writer.U32(record.commandId);
    return Joined(record.toolBar, writer.Take());
}

std::optional<CalendarBarRecord> ReadCalendarBarRecord(std::span<const std::uint8_t> bytes)
{
    const std::optional<ToolBarRecord> toolBar = ReadToolBarPart(bytes);
    if (!toolBar)
        return std::nullopt;
    CalendarBarRecord record;
    record.toolBar = *toolBar;
    ArchiveReader reader(bytes.subspan(toolBarSize));
    record.notify = reader.U32();
    record.commandId = reader.U32();
    if (record.notify > 1)
        reader.Fail();
    return Finished(reader, std::move(record));
}
