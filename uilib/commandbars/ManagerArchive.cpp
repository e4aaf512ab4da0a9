#include "commandbars/ManagerArchive.h"

#include <set>

#include "commandbars/ArchiveStream.h"

namespace {

constexpr std::size_t acceleratorSize = 6;

} // namespace

std::vector<std::uint8_t> WriteAcceleratorTable(const std::vector<SavedAccelerator>& entries)
{
    ArchiveWriter writer;
    for (const SavedAccelerator& entry : entries) {
        writer.U16(entry.flags);
        writer.U16(entry.key);
        writer.U16(entry.command);
    }
    return writer.Take();
}

std::optional<std::vector<SavedAccelerator>> ReadAcceleratorTable(std::span<const std::uint8_t> bytes)
{
    const std::size_t count = bytes.size() / acceleratorSize;
    if (bytes.size() % acceleratorSize || count == 0 || count > maxSavedAccelerators)
        return std::nullopt;
    ArchiveReader reader(bytes);
    std::vector<SavedAccelerator> entries(count);
    for (SavedAccelerator& entry : entries) {
        const std::uint16_t flags = reader.U16();
        entry.key = reader.U16();
        entry.command = reader.U16();
        // The padding byte is not looked at; a flag of no accelerator is foreign.
        entry.flags = static_cast<std::uint8_t>(flags);
        if (entry.flags & ~savedAcceleratorFlags)
            return std::nullopt;
    }
    return Finished(reader, std::move(entries));
}

std::vector<std::uint8_t> WriteMouseCommands(const MouseCommandMap& entries)
{
    ArchiveWriter writer;
    writer.U32(static_cast<std::uint32_t>(entries.size()));
    for (const auto& [view, command] : entries) {
        writer.U32(static_cast<std::uint32_t>(view));
        writer.U32(command);
    }
    return writer.Take();
}

std::optional<MouseCommandMap> ReadMouseCommands(std::span<const std::uint8_t> bytes)
{
    ArchiveReader reader(bytes);
    const auto count = static_cast<std::int32_t>(reader.U32());
    MouseCommandMap entries;
    std::set<std::int32_t> views;
    // A count of 0 or less stands for an empty map; each entry takes 8 bytes.
    if (count > 0 && static_cast<std::size_t>(count) <= bytes.size() / 8) {
        for (std::int32_t i = 0; i < count && reader.Ok(); ++i) {
            const auto view = static_cast<std::int32_t>(reader.U32());
            const std::uint32_t command = reader.U32();
            // One command per view, and never command 0 (which stands for none).
            if (command == 0 || !views.insert(view).second)
                reader.Fail();
            entries.emplace_back(view, command);
        }
    } else if (count > 0) {
        reader.Fail();
    }
    return Finished(reader, std::move(entries));
}

std::vector<std::uint8_t> WriteUserTools(const std::vector<SavedUserTool>& tools, const std::string& className)
{
    ArchiveWriter writer;
    writer.Count(tools.size());
    for (const SavedUserTool& tool : tools) {
        writer.ClassOf(className);
        writer.String(tool.label);
        writer.String(tool.command);
        writer.String(tool.arguments);
        writer.String(tool.initialDirectory);
        writer.U32(tool.commandId);
    }
    return writer.Take();
}

std::optional<std::vector<SavedUserTool>> ReadUserTools(std::span<const std::uint8_t> bytes,
                                                        const std::string& className)
{
    ArchiveReader reader(bytes);
    // The smallest tool is a two-byte class reference, four empty strings and its id.
    std::vector<SavedUserTool> tools(reader.Count(2 + 4 + 4));
    for (SavedUserTool& tool : tools) {
        if (reader.ClassOf() != className)
            reader.Fail();
        tool.label = reader.String();
        tool.command = reader.String();
        tool.arguments = reader.String();
        tool.initialDirectory = reader.String();
        tool.commandId = reader.U32();
        if (!reader.Ok())
            break;
    }
    return Finished(reader, std::move(tools));
}
