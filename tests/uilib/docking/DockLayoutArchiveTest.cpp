// The saved docking layout's bytes: what an empty frame writes, a whole
// layout read back, and the damaged, foreign and older layouts the reader
// refuses or reads as their version says.
#include <gtest/gtest.h>

#include "docking/DockLayoutArchive.h"

namespace {

SavedSlider Slider(std::int32_t id, std::uint32_t style, bool isDefault)
{
    SavedSlider slider;
    slider.id = id;
    slider.style = style | 0x10000000;
    slider.thickness = 4;
    slider.isDefault = isDefault ? 1 : 0;
    slider.rect = {150, 0, 154, 300};
    return slider;
}

// A group docked on the left: pane 101 beside node (pane 102 over a tabbed
// pane holding 103 and 104).
SavedDockLayout FullLayout()
{
    auto group = std::make_shared<SavedGroup>();
    group->root.left.paneId = 101;
    group->root.slider = Slider(1, 2, false);
    group->root.rightChild = std::make_unique<SavedNode>();
    SavedNode& lower = *group->root.rightChild;
    lower.left.paneId = 102;
    lower.slider = Slider(2, 1, false);
    SavedTabbedPane tabbed;
    tabbed.tabIds = {103, 104};
    tabbed.tabWindow.tabs = {{"Meters", 1, 103, 1, -1, -1}, {"Markers", 0, 104, 1, -1, 0xFF}};
    tabbed.tabWindow.activeTab = 1;
    lower.right.tabbed = tabbed;
    group->panes = {{101, 0}, {102, 0}, {-1, 103}};
    SavedSlider edge = Slider(-1, 2, true);
    edge.alignment = 0x1000;
    edge.group = group;

    SavedDockLayout layout;
    layout.docked = {{-1, 103, std::nullopt}, {102, 0, std::nullopt}, {101, 0, std::nullopt}, {0, 0, edge}};
    SavedMiniFrame floating;
    floating.barId = 105;
    SavedMiniFrame multi;
    multi.multiPane = true;
    multi.group = SavedGroup{};
    multi.group->root.left.paneId = 106;
    multi.group->panes = {{106, 0}};
    layout.miniFrames = {floating, multi};
    SavedAutoHidePane hidden;
    hidden.id = 107;
    hidden.alignment = 0x8000;
    hidden.visible = 1;
    layout.autoHidePanes = {hidden};
    layout.closedDocumentBars = {108};
    return layout;
}

TEST(DockLayoutArchiveTest, AFrameWithNothingDockedWritesFiveZeroCounts)
{
    EXPECT_EQ(WriteDockLayout({}), std::vector<std::uint8_t>(20, 0));
}

TEST(DockLayoutArchiveTest, AWholeLayoutReadsBackAndEveryDamageIsRefused)
{
    const SavedDockLayout layout = FullLayout();
    const std::vector<std::uint8_t> bytes = WriteDockLayout(layout);
    ASSERT_EQ(ReadDockLayout(bytes, 0x90500), layout);
    // The tabbed pane is recorded as an object of its class, found again by name.
    const std::string name = savedTabbedPaneClass;
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), name.begin(), name.end()), bytes.end());

    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(ReadDockLayout(std::span(bytes.data(), length), 0x90500)) << "cut at " << length;
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(ReadDockLayout(longer, 0x90500));
}

TEST(DockLayoutArchiveTest, ForeignOrImpossibleContentIsRefused)
{
    const auto refused = [](const SavedDockLayout& layout) {
        return !ReadDockLayout(WriteDockLayout(layout), 0x90500).has_value();
    };
    SavedDockLayout layout = FullLayout();
    layout.docked.back().slider->isDefault = 0;  // a group's edge slider that owns no group
    layout.docked.back().slider->group.reset();
    EXPECT_TRUE(refused(layout));

    layout = FullLayout();
    layout.docked.back().slider->group->root.slider->style = 0x10000003;  // both orientations
    EXPECT_TRUE(refused(layout));

    layout = FullLayout();
    layout.autoHidePanes.front().alignment = 0x3000;  // two sides at once
    EXPECT_TRUE(refused(layout));

    // Another class where a tabbed pane is recorded.
    std::vector<std::uint8_t> bytes = WriteDockLayout(FullLayout());
    const std::string name = savedTabbedPaneClass;
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    *at = 'X';
    EXPECT_FALSE(ReadDockLayout(bytes, 0x90500));

    // A count larger than the bytes could hold.
    bytes = WriteDockLayout({});
    bytes[0] = 0xFF;
    bytes[3] = 0x7F;
    EXPECT_FALSE(ReadDockLayout(bytes, 0x90500));
}

TEST(DockLayoutArchiveTest, ATreeNestedBeyondAnyRealLayoutIsRefused)
{
    SavedGroup group;
    SavedNode* node = &group.root;
    for (int depth = 0; depth < 200; ++depth) {
        node->leftChild = std::make_unique<SavedNode>();
        node = node->leftChild.get();
    }
    EXPECT_FALSE(ReadSavedGroup(WriteSavedGroup(group)));
}

TEST(DockLayoutArchiveTest, AnOlderWorkspaceReadsNoClosedDocumentPanes)
{
    const SavedDockLayout layout = FullLayout();
    const std::vector<std::uint8_t> bytes = WriteDockLayout(layout);
    // Written by this version for an older workspace: the section is skipped.
    const std::optional<SavedDockLayout> older = ReadDockLayout(bytes, varoClosedDocumentBarsVersion - 1);
    ASSERT_TRUE(older);
    EXPECT_TRUE(older->closedDocumentBars.empty());
    EXPECT_EQ(older->docked, layout.docked);
    // Written by an older version: the section is not there at all.
    const std::vector<std::uint8_t> withoutSection(bytes.begin(), bytes.end() - 8);
    ASSERT_TRUE(ReadDockLayout(withoutSection, varoClosedDocumentBarsVersion - 1));
    EXPECT_FALSE(ReadDockLayout(withoutSection, 0x90500));
}

} // namespace
