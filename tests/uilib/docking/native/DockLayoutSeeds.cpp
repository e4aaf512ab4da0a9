// Writes the seed corpus of the docking layout fuzzer: a few well-formed
// layouts into the folder given.
#include <fstream>
#include <string>

#include "docking/DockLayoutArchive.h"

namespace {

void Save(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
}

SavedSlider Slider(std::int32_t id, std::uint32_t style, bool isDefault)
{
    SavedSlider slider;
    slider.id = id;
    slider.style = style | 0x10000000;
    slider.thickness = 4;
    slider.isDefault = isDefault ? 1 : 0;
    slider.rect = {200, 0, 204, 400};
    return slider;
}

// Two panes side by side, the right one split again with a tabbed pane.
SavedGroup Group()
{
    SavedGroup group;
    SavedNode& split = group.root;
    split.left.paneId = 101;
    split.slider = Slider(1, 2, false);
    split.rightChild = std::make_unique<SavedNode>();
    split.rightChild->left.paneId = 102;
    SavedTabbedPane tabbed;
    tabbed.tabIds = {103, 104};
    tabbed.windowStyle = 0x50000000;
    tabbed.tabWindow.tabs = {{"Meters", 1, 103, 1, -1, -1}, {"Markers", 1, 104, 1, -1, -1}};
    tabbed.tabWindow.activeTab = 0;
    split.rightChild->right.tabbed = tabbed;
    split.rightChild->slider = Slider(2, 1, false);
    group.panes = {{101, 0}, {102, 0}, {-1, 103}};
    return group;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    Save(folder, "empty", WriteDockLayout({}));
    SavedDockLayout layout;
    SavedSlider edge = Slider(-1, 2, true);
    edge.alignment = 0x1000;
    edge.group = std::make_shared<SavedGroup>(Group());
    layout.docked = {{101, 0, std::nullopt}, {102, 0, std::nullopt}, {-1, 103, std::nullopt}, {0, 0, edge}};
    SavedMiniFrame floating;
    floating.barId = 105;
    floating.rect = {40, 40, 240, 200};
    SavedMiniFrame multi;
    multi.multiPane = true;
    multi.group = Group();
    layout.miniFrames = {floating, multi};
    SavedAutoHidePane hidden;
    hidden.id = 106;
    hidden.alignment = 0x8000;
    hidden.rect = {0, 300, 600, 400};
    layout.autoHidePanes = {hidden};
    layout.closedDocumentBars = {107, -1};
    Save(folder, "layout", WriteDockLayout(layout));
    Save(folder, "group", WriteSavedGroup(Group()));
    return 0;
}
