// Writes the seed corpus of the MDI arrangement fuzzer: one well-formed saved
// arrangement of each mode into the folder given.
#include <fstream>
#include <string>

#include "frames/MDITabsArchive.h"

namespace {

void Save(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
}

SavedTabGroup Group(std::int32_t mark, const SavedRect& rect)
{
    SavedTabGroup group;
    group.activeTab = 0;
    group.activeGroupMark = mark;
    group.tabs = {{"C:\\Takes\\one.wav", "one.wav", 1, 0xFFFFFFFF, -1}, {"", "Levels", 1, 0x00C0FF, 59421}};
    group.colors = {0x94AFE6, 0xFFDB75};
    group.rect = rect;
    return group;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    SavedMDITabsState groups;
    groups.tabGroups = groups.tabsShown = 1;
    groups.orientation = 1;
    groups.groups = {Group(1, {0, 40, 300, 440}), Group(0, {300, 40, 640, 440})};
    Save(folder, "groups", WriteMDITabsState(groups));
    Save(folder, "groups-9.10", WriteMDITabsState(groups, false));

    SavedMDITabsState strip;
    strip.mdiTabs = strip.tabsShown = 1;
    strip.strip = Group(0, {0, 0, 640, 480});
    Save(folder, "strip", WriteMDITabsState(strip));

    SavedMDITabsState plain;
    SavedMDIDocument document;
    document.name = "C:\\Takes\\two.wav";
    document.normal = {10, 10, 410, 310};
    document.showCmd = 3;
    document.active = 1;
    plain.documents = {document};
    Save(folder, "plain", WriteMDITabsState(plain));
    return 0;
}
