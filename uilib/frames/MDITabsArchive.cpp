#include "frames/MDITabsArchive.h"

#include "commandbars/ArchiveStream.h"

namespace {

// Documents of ours hand out no object to be saved with them; a saved form
// that carries one was not written by us.
constexpr std::uint32_t noObject = 0;

void WriteRect(ArchiveWriter& writer, const SavedRect& rect)
{
    writer.U32(static_cast<std::uint32_t>(rect.left));
    writer.U32(static_cast<std::uint32_t>(rect.top));
    writer.U32(static_cast<std::uint32_t>(rect.right));
    writer.U32(static_cast<std::uint32_t>(rect.bottom));
}

void WriteGroup(ArchiveWriter& writer, const SavedTabGroup& group, bool withPaneIds)
{
    writer.U32(static_cast<std::uint32_t>(group.tabs.size()));
    writer.U32(static_cast<std::uint32_t>(group.activeTab));
    writer.U32(static_cast<std::uint32_t>(group.activeGroupMark));
    for (const SavedMDITab& tab : group.tabs) {
        writer.String(tab.documentName);
        writer.U32(noObject);
        writer.String(tab.label);
        writer.U32(static_cast<std::uint32_t>(tab.resizeMode));
        writer.U32(tab.backColor);
        if (withPaneIds)
            writer.U32(static_cast<std::uint32_t>(tab.paneId));
    }
    writer.U32(static_cast<std::uint32_t>(group.autoColors));
    writer.U32(static_cast<std::uint32_t>(group.colors.size()));
    for (std::uint32_t color : group.colors)
        writer.U32(color);
    writer.U32(static_cast<std::uint32_t>(group.activeFilesList));
    writer.U32(static_cast<std::uint32_t>(group.tabReordering));
    writer.U32(static_cast<std::uint32_t>(group.borderSize));
    WriteRect(writer, group.rect);
}

void WriteDocument(ArchiveWriter& writer, const SavedMDIDocument& document, bool withPaneIds)
{
    writer.String(document.name);
    writer.U32(noObject);
    writer.U32(document.placementFlags);
    writer.U32(document.placementLength);
    for (std::int32_t value : {document.maxX, document.maxY, document.minX, document.minY})
        writer.U32(static_cast<std::uint32_t>(value));
    WriteRect(writer, document.normal);
    writer.U32(document.showCmd);
    writer.U32(static_cast<std::uint32_t>(document.active));
    if (withPaneIds)
        writer.U32(static_cast<std::uint32_t>(document.paneId));
}

// Reads with the checks every value of the form shares.
class StateReader
{
public:
    StateReader(std::span<const std::uint8_t> bytes, bool withPaneIds) : reader(bytes), withPaneIds(withPaneIds) {}

    ArchiveReader reader;
    const bool withPaneIds;

    std::int32_t Int() { return static_cast<std::int32_t>(reader.U32()); }
    // A value that must lie in [low, high].
    std::int32_t Ranged(std::int32_t low, std::int32_t high)
    {
        const std::int32_t value = Int();
        if (value < low || value > high)
            reader.Fail();
        return value;
    }
    std::int32_t Flag() { return Ranged(0, 1); }
    // A count of at most the limit; the elements themselves are read one by
    // one, so a count larger than the bytes left fails at the first missing one.
    std::size_t Count(std::size_t limit)
    {
        const std::uint32_t count = reader.U32();
        if (count > limit)
            reader.Fail();
        return reader.Ok() ? count : 0;
    }
    std::int32_t Coordinate() { return Ranged(-maxSavedCoordinate, maxSavedCoordinate); }
    SavedRect Rect()
    {
        SavedRect rect;
        rect.left = Coordinate();
        rect.top = Coordinate();
        rect.right = Coordinate();
        rect.bottom = Coordinate();
        if (rect.right < rect.left || rect.bottom < rect.top)
            reader.Fail();
        return rect;
    }
    void NoObject()
    {
        if (reader.U32() != noObject)
            reader.Fail();
    }
    // A docking pane's control id, or -1.
    std::int32_t PaneId() { return withPaneIds ? Ranged(-1, 0xFFFF) : -1; }
    std::int32_t BorderSize() { return Ranged(-1, 64); }

    SavedTabParams Params()
    {
        SavedTabParams params;
        params.location = Flag();
        params.style = Ranged(0, 7);
        params.closeButton = Flag();
        params.documentIcons = Flag();
        params.autoColors = Flag();
        params.activeFilesList = Flag();
        params.tabReordering = Flag();
        params.borderSize = BorderSize();
        return params;
    }

    SavedTabGroup Group()
    {
        SavedTabGroup group;
        const std::size_t tabs = Count(maxSavedTabsPerGroup);
        group.activeTab = Ranged(-1, static_cast<std::int32_t>(maxSavedTabsPerGroup));
        group.activeGroupMark = Flag();
        for (std::size_t i = 0; i < tabs && reader.Ok(); ++i) {
            SavedMDITab tab;
            tab.documentName = reader.String();
            NoObject();
            tab.label = reader.String();
            tab.resizeMode = Ranged(0, 2);
            tab.backColor = reader.U32();
            tab.paneId = PaneId();
            group.tabs.push_back(std::move(tab));
        }
        group.autoColors = Flag();
        const std::size_t colors = Count(maxSavedTabColors);
        for (std::size_t i = 0; i < colors && reader.Ok(); ++i)
            group.colors.push_back(reader.U32());
        group.activeFilesList = Flag();
        group.tabReordering = Flag();
        group.borderSize = BorderSize();
        group.rect = Rect();
        return group;
    }

    SavedMDIDocument Document()
    {
        SavedMDIDocument document;
        document.name = reader.String();
        NoObject();
        document.placementFlags = static_cast<std::uint32_t>(Ranged(0, 7));
        document.placementLength = reader.U32();
        document.maxX = Coordinate();
        document.maxY = Coordinate();
        document.minX = Coordinate();
        document.minY = Coordinate();
        document.normal = Rect();
        document.showCmd = static_cast<std::uint32_t>(Ranged(0, 11));
        document.active = Flag();
        document.paneId = PaneId();
        return document;
    }
};

} // namespace

std::vector<std::uint8_t> WriteMDITabsState(const SavedMDITabsState& state, bool withPaneIds)
{
    ArchiveWriter writer;
    const SavedTabParams& params = state.params;
    for (std::int32_t value : {params.location, params.style, params.closeButton, params.documentIcons,
                               params.autoColors, params.activeFilesList, params.tabReordering, params.borderSize})
        writer.U32(static_cast<std::uint32_t>(value));
    for (std::int32_t value : {state.mdiTabs, state.tabGroups, state.tabsShown, state.orientation,
                               state.minGroupSize, state.newGroupZone})
        writer.U32(static_cast<std::uint32_t>(value));
    if (state.mdiTabs) {
        WriteGroup(writer, state.strip, withPaneIds);
    } else if (state.tabGroups) {
        writer.U32(static_cast<std::uint32_t>(state.groups.size()));
        for (const SavedTabGroup& group : state.groups)
            WriteGroup(writer, group, withPaneIds);
    } else {
        writer.U32(static_cast<std::uint32_t>(state.documents.size()));
        for (const SavedMDIDocument& document : state.documents)
            WriteDocument(writer, document, withPaneIds);
    }
    return writer.Take();
}

std::optional<SavedMDITabsState> ReadMDITabsState(std::span<const std::uint8_t> bytes, bool withPaneIds)
{
    StateReader in(bytes, withPaneIds);
    SavedMDITabsState state;
    state.params = in.Params();
    state.mdiTabs = in.Flag();
    state.tabGroups = in.Flag();
    state.tabsShown = in.Flag();
    state.orientation = in.Ranged(0, 2);
    state.minGroupSize = in.Ranged(0, maxSavedCoordinate);
    state.newGroupZone = in.Ranged(0, maxSavedCoordinate);
    // One mode at a time.
    if (state.mdiTabs && state.tabGroups)
        in.reader.Fail();
    if (state.mdiTabs) {
        state.strip = in.Group();
    } else if (state.tabGroups) {
        const std::size_t groups = in.Count(maxSavedTabGroups);
        for (std::size_t i = 0; i < groups && in.reader.Ok(); ++i)
            state.groups.push_back(in.Group());
    } else {
        const std::size_t documents = in.Count(maxSavedTabsPerGroup);
        for (std::size_t i = 0; i < documents && in.reader.Ok(); ++i)
            state.documents.push_back(in.Document());
    }
    return Finished(in.reader, std::move(state));
}
