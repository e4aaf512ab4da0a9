#include "panes/OutlookBarArchive.h"

#include <set>

#include "commandbars/ArchiveStream.h"

bool OutlookDataHasButtonCount(std::int32_t dataVersion)
{
    return dataVersion >= varoOutlookButtonCountVersion && dataVersion != varoVersionWithoutPaneData;
}

std::vector<std::uint8_t> WriteOutlookCustomPages(const OutlookCustomPages& saved)
{
    ArchiveWriter writer;
    writer.U32(static_cast<std::uint32_t>(saved.pages.size()));
    for (const OutlookCustomPages::Page& page : saved.pages) {
        writer.U32(page.id);
        writer.String(page.label);
    }
    writer.U32(static_cast<std::uint32_t>(saved.buttonCount.value_or(-1)));
    return writer.Take();
}

std::optional<OutlookCustomPages> ReadOutlookCustomPages(std::span<const std::uint8_t> bytes,
                                                         std::int32_t dataVersion)
{
    ArchiveReader reader(bytes);
    OutlookCustomPages saved;
    const std::uint32_t count = reader.U32();
    // Each page takes an id and at least a one-byte label length.
    if (count > varoCustomPageIdCount || count * 5u > reader.Left())
        return std::nullopt;
    std::set<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
        OutlookCustomPages::Page page;
        page.id = reader.U32();
        page.label = reader.String();
        if (page.id < varoFirstCustomPageId || page.id >= varoFirstCustomPageId + varoCustomPageIdCount ||
            !ids.insert(page.id).second)
            return std::nullopt;
        saved.pages.push_back(std::move(page));
    }
    if (OutlookDataHasButtonCount(dataVersion)) {
        const auto buttons = static_cast<std::int32_t>(reader.U32());
        if (buttons < -1)
            return std::nullopt;
        saved.buttonCount = buttons;
    } else if (reader.Left() == 4) {
        // Written by a newer library: the button count is not ours to read.
        reader.U32();
    }
    return Finished(reader, std::move(saved));
}
