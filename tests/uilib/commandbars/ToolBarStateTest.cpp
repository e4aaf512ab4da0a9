// Toolbar layouts and bar placements saved in the registry and read back,
// damaged values refused, and the options shared by all toolbars.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "commandbars/PopupMenu.h"
#include "docking/DockBar.h"
#include "frames/VaroRegistry.h"
#include "theme/VisualManager.h"

using namespace bars_testing;

namespace {

class ToolBarStateTest : public DemoFrameTest
{
protected:
    std::vector<UINT> Ids(const CVaroToolBar& bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            if (!dynamic_cast<CCustomizeButton*>(bar.GetButton(i)))
                ids.push_back(bar.GetItemID(i));
        return ids;
    }
    std::string ToolBarKey(const CVaroToolBar& bar)
    {
        return std::string(testProfile) + "VornToolBar-" + std::to_string(bar.GetDlgCtrlID());
    }
};

TEST_F(ToolBarStateTest, CustomisedButtonsRoundTrip)
{
    CVaroToolBar& edit = frame->editBar;
    ASSERT_TRUE(edit.RemoveButton(0));
    edit.SetButtonText(1, "Cu&t it");
    ASSERT_TRUE(edit.SaveState(testProfile));
    const std::vector<UINT> saved = Ids(edit);

    ASSERT_TRUE(edit.RestoreOriginalState());
    EXPECT_NE(Ids(edit), saved);
    ASSERT_TRUE(edit.LoadState(testProfile));
    EXPECT_EQ(Ids(edit), saved);
    EXPECT_EQ(edit.GetButtonText(1), "Cu&t it");
    // The chevron stays the last item.
    EXPECT_EQ(edit.GetButton(edit.GetCount() - 1), edit.GetChevron());
}

TEST_F(ToolBarStateTest, DamagedLayoutLeavesTheResourceButtons)
{
    CVaroToolBar& file = frame->fileBar;
    ASSERT_TRUE(file.SaveState(testProfile));
    const std::vector<UINT> original = Ids(file);
    CVaroRegistry registry(FALSE);
    ASSERT_TRUE(registry.CreateKey(ToolBarKey(file)));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(CVaroRegistry(TRUE).Open(ToolBarKey(file)));
    {
        CVaroRegistry reader(TRUE);
        ASSERT_TRUE(reader.Open(ToolBarKey(file)));
        ASSERT_TRUE(reader.Read("Buttons", bytes));
    }
    for (size_t cut : {bytes.size() / 2, size_t{3}}) {
        ASSERT_TRUE(registry.Write("Buttons", bytes.data(), static_cast<DWORD>(cut)));
        EXPECT_FALSE(file.LoadState(testProfile));
        EXPECT_EQ(Ids(file), original);
    }
    const char foreign[] = "\x00\x20\x00\x00\x01\x00\x00\x00\x01\x00\xFF\xFF\x01\x00\x05\x00CFile";
    ASSERT_TRUE(registry.Write("Buttons", foreign, sizeof foreign - 1));
    EXPECT_FALSE(file.LoadState(testProfile));
    EXPECT_EQ(Ids(file), original);
    // No saved layout at all: nothing loads, nothing changes.
    registry.DeleteKey(ToolBarKey(file));
    EXPECT_FALSE(file.LoadState(testProfile));
    EXPECT_EQ(Ids(file), original);
}

TEST_F(ToolBarStateTest, CommandsAddedToTheResourceJoinASavedLayout)
{
    CVaroToolBar& edit = frame->editBar;
    ASSERT_TRUE(edit.SaveState(testProfile));
    // As if the saved layout came from a resource without Copy.
    std::vector<std::unique_ptr<CVaroToolbarButton>> older;
    for (const auto& item : edit.originalItems)
        if (item->id != ID_DEMO_COPY)
            older.push_back(item->Clone());
    ASSERT_TRUE(edit.RemoveButton(edit.CommandToIndex(ID_DEMO_COPY)));
    EXPECT_TRUE(edit.SyncWithUpdatedResource(older));
    EXPECT_EQ(edit.CommandToIndex(ID_DEMO_COPY), 3);
}

// The placements come back through the bars' own loader, and through the
// docking layout of a frame that loads it without a workspace.
TEST_F(ToolBarStateTest, BarPlacementsRoundTripThroughTheRegistry)
{
    CVaroToolBar& edit = frame->editBar;
    CVaroDockBar* top = frame->dockManager.FindDockBar(VARO_CBRS_ALIGN_TOP, TRUE);
    // Put the edit bar in a row of its own, save, move it back, load.
    const int thickness = edit.GetRectInParent().bottom - edit.GetRectInParent().top;
    POINT grip = GripperPoint(edit);
    MouseDown(grip);
    for (int step = 1; step <= 8; ++step)
        MoveMouse({grip.x + 5 * step, grip.y + thickness * step / 8});
    MouseUp();
    ASSERT_EQ(top->GetRowIndex(edit.dockBarRow), 2);
    const RECT placed = edit.GetRectInParent();
    ASSERT_TRUE(frame->dockManager.SaveBarStates(testProfile));
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    for (const bool throughDockLayout : {false, true}) {
        SCOPED_TRACE(throughDockLayout ? "the docking layout" : "the bars' placements");
        edit.Undock(FALSE);
        RECT beside = frame->fileBar.GetRectInParent();
        OffsetRect(&beside, beside.right - beside.left + 14, 0);
        frame->DockControlBar(&edit, VARO_DOCKBAR_TOP, &beside);
        ASSERT_NE(top->GetRowIndex(edit.dockBarRow), 2);
        if (throughDockLayout) {
            ASSERT_TRUE(edit.LoadState(testProfile));
            ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
            frame->dockManager.SetDockState();
        } else {
            ASSERT_TRUE(frame->dockManager.LoadBarStates(testProfile));
        }
        Pump();
        EXPECT_EQ(top->GetRowIndex(edit.dockBarRow), 2);
        EXPECT_EQ(edit.GetRectInParent().left, placed.left);
        EXPECT_EQ(top->GetRows().size(), 3u);
    }
}

TEST_F(ToolBarStateTest, DamagedPlacementValuesAreIgnored)
{
    CVaroToolBar& file = frame->fileBar;
    ASSERT_TRUE(file.SaveState(testProfile));
    CVaroRegistry registry(FALSE);
    ASSERT_TRUE(registry.CreateKey(std::string(testProfile) + "VaroControlBar-" + std::to_string(file.GetDlgCtrlID())));
    ASSERT_TRUE(registry.Write("RecentRowIndex", DWORD{100000}));
    ASSERT_TRUE(registry.Write("RecentFrameAlignment", DWORD{0x1234}));
    ASSERT_TRUE(registry.Write("RectRecentDocked", "short", 5));
    file.recentDockInfo.recentRowIndex = 1;
    ASSERT_TRUE(file.LoadState(testProfile));
    EXPECT_EQ(file.recentDockInfo.recentRowIndex, 1);
    EXPECT_EQ(file.recentDockInfo.recentFrameAlignment, static_cast<DWORD>(VARO_CBRS_ALIGN_TOP));
}

TEST_F(ToolBarStateTest, ParametersRoundTripAndAFailedReadKeepsTheRest)
{
    CVaroPopupMenu::animationType = CVaroPopupMenu::Slide;
    CVaroToolBar::showTooltips = FALSE;
    GetVisualManager()->SetLook2000(TRUE);
    ASSERT_TRUE(CVaroToolBar::SaveParameters(testProfile));
    CVaroPopupMenu::animationType = CVaroPopupMenu::NoAnimation;
    CVaroToolBar::showTooltips = TRUE;
    GetVisualManager()->SetLook2000(FALSE);
    ASSERT_TRUE(CVaroToolBar::LoadParameters(testProfile));
    EXPECT_EQ(CVaroPopupMenu::animationType, CVaroPopupMenu::Slide);
    EXPECT_FALSE(CVaroToolBar::showTooltips);
    EXPECT_TRUE(GetVisualManager()->IsLook2000());

    // A damaged first value fails the load but resets none of the options.
    CVaroRegistry registry(FALSE);
    ASSERT_TRUE(registry.CreateKey(std::string(testProfile) + "VornToolbarParameters"));
    ASSERT_TRUE(registry.Write("Tooltips", std::string("yes")));
    ASSERT_TRUE(registry.Write("MenuAnimation", DWORD{77}));
    EXPECT_FALSE(CVaroToolBar::LoadParameters(testProfile));
    EXPECT_EQ(CVaroPopupMenu::animationType, CVaroPopupMenu::Slide);
    EXPECT_TRUE(GetVisualManager()->IsLook2000());

    CVaroPopupMenu::animationType = CVaroPopupMenu::NoAnimation;
    CVaroToolBar::showTooltips = TRUE;
    GetVisualManager()->SetLook2000(FALSE);
}

} // namespace
