// A drop-down toolbar button used with the mouse: a short click runs its
// current command, holding it drops down the source toolbar's buttons, and
// the button released on runs and becomes the current command.
#include <gtest/gtest.h>

#include <algorithm>

#include "BarsTestSupport.h"
#include "classlib/gdi/Menu.h"
#include "commandbars/DropDownFrame.h"
#include "commandbars/DropDownToolbarButton.h"
#include "commandbars/PopupMenu.h"

using namespace bars_testing;

namespace {

class DropDownButtonTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        // The group's commands live on a toolbar that is never shown.
        ASSERT_TRUE(source.Create(frame, WS_CHILD | VARO_CBRS_ALIGN_TOP, 0xE900));
        ASSERT_TRUE(source.LoadToolBar(IDR_DEMO_EDITBAR));
        std::unique_ptr<CVaroToolbarButton> button =
            std::make_unique<CVaroDropDownToolbarButton>("Editing", &source);
        dropDown = static_cast<CVaroDropDownToolbarButton*>(button.get());
        ASSERT_GE(frame->fileBar.InsertButton(button), 0);
        frame->fileBar.AdjustLayout();
        frame->RecalcLayout();
        Pump(50);
    }
    void TearDown() override
    {
        DemoFrameTest::TearDown();
    }
    POINT OnButton() { return ButtonCentre(frame->fileBar, frame->fileBar.ButtonToIndex(dropDown)); }

    CVaroDropDownToolBar source;
    CVaroDropDownToolbarButton* dropDown = nullptr;
};

TEST_F(DropDownButtonTest, ShortClickRunsTheCurrentCommand)
{
    EXPECT_EQ(dropDown->id, static_cast<UINT>(ID_DEMO_UNDO));
    MouseDown(OnButton());
    MouseUp();
    Pump(600);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_UNDO});
    EXPECT_EQ(dropDown->frame, nullptr);
}

TEST_F(DropDownButtonTest, HoldingDropsTheGroupDownAndTheReleasedButtonBecomesCurrent)
{
    MouseDown(OnButton());
    Pump(CVaroDropDownToolbarButton::holdDelay + 200);
    CVaroDropDownFrame* dropped = dropDown->frame;
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->IsWindowVisible());
    // Below the button, starting a pixel to its left.
    RECT button, window;
    frame->fileBar.GetItemRect(frame->fileBar.ButtonToIndex(dropDown), button);
    frame->fileBar.ClientToScreen(&button);
    dropped->GetWindowRect(&window);
    EXPECT_EQ(window.left, button.left - 1);
    EXPECT_EQ(window.top, button.bottom);
    CVaroDropDownToolBar& shown = dropped->toolBar;
    ASSERT_EQ(shown.GetCount(), source.GetCount());
    EXPECT_EQ(shown.GetButton(0), source.GetButton(0));

    MoveMouse(ButtonCentre(shown, shown.CommandToIndex(ID_DEMO_COPY)));
    MoveMouse(ButtonCentre(shown, shown.CommandToIndex(ID_DEMO_COPY)));
    MouseUp();
    Pump(50);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_COPY});
    EXPECT_EQ(dropDown->frame, nullptr);
    EXPECT_EQ(dropDown->id, static_cast<UINT>(ID_DEMO_COPY));
    // Copy is the third picture: the separator has none.
    EXPECT_EQ(dropDown->currentImage, 2);
    // The lent buttons are the source toolbar's again.
    for (int i = 0; i < source.GetCount(); ++i)
        EXPECT_EQ(source.GetButton(i)->parentBar, &source);

    // The next short click runs the new current command.
    MouseDown(OnButton());
    MouseUp();
    Pump(30);
    EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_DEMO_COPY, ID_DEMO_COPY}));
}

TEST_F(DropDownButtonTest, DroppedButtonsTakeTheStatesOfTheFramesCommands)
{
    frame->disabledCommands = {ID_DEMO_COPY};
    MouseDown(OnButton());
    Pump(CVaroDropDownToolbarButton::holdDelay + 200);
    ASSERT_NE(dropDown->frame, nullptr);
    CVaroDropDownToolBar& shown = dropDown->frame->toolBar;
    EXPECT_TRUE(shown.GetButton(shown.CommandToIndex(ID_DEMO_COPY))->IsDisabled());
    EXPECT_FALSE(shown.GetButton(shown.CommandToIndex(ID_DEMO_PASTE))->IsDisabled());
    // Released on the disabled command: nothing runs and the current command stays.
    MoveMouse(ButtonCentre(shown, shown.CommandToIndex(ID_DEMO_COPY)));
    MoveMouse(ButtonCentre(shown, shown.CommandToIndex(ID_DEMO_COPY)));
    MouseUp();
    Pump(50);
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_EQ(dropDown->id, static_cast<UINT>(ID_DEMO_UNDO));
}

TEST_F(DropDownButtonTest, SavedButtonFindsItsSourceToolbarAgain)
{
    dropDown->SetDefaultCommand(ID_DEMO_PASTE);
    const std::vector<std::uint8_t> bytes = WriteButtonObject(dropDown->ToArchive(), 0x90500);
    // After the base fields: the source toolbar's resource id, the name, the current image.
    const std::vector<std::uint8_t> tail = {
        IDR_DEMO_EDITBAR & 0xFF, IDR_DEMO_EDITBAR >> 8, 0, 0, 7, 'E', 'd', 'i', 't', 'i', 'n', 'g', 3, 0, 0, 0};
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - tail.size()));

    const std::optional<ArchiveButton> archived = ReadButtonObject(bytes, 0x90500);
    ASSERT_TRUE(archived.has_value());
    std::unique_ptr<CVaroToolbarButton> loaded = CVaroToolbarButton::CreateFromArchive(*archived);
    auto* again = dynamic_cast<CVaroDropDownToolbarButton*>(loaded.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->sourceToolBar, &source);
    EXPECT_EQ(again->name, "Editing");
    EXPECT_EQ(again->id, static_cast<UINT>(ID_DEMO_PASTE));
    EXPECT_EQ(again->currentImage, 3);

    // Without its source toolbar it loads as a plain button that opens nothing.
    ArchiveButton orphan = *archived;
    orphan.sourceToolBarId = 4242;
    loaded = CVaroToolbarButton::CreateFromArchive(orphan);
    auto* alone = dynamic_cast<CVaroDropDownToolbarButton*>(loaded.get());
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->sourceToolBar, nullptr);
    EXPECT_FALSE(alone->DropDownToolbar(&frame->fileBar));
}

TEST_F(DropDownButtonTest, ItsCustomiseMenuOffersNoPictureOrTextOfItsOwn)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(16102));
    HMENU popup = GetSubMenu(menu, 0);
    frame->fileBar.EnableContextMenuItems(dropDown, popup);
    // Image, Text, Image and Text, Button Appearance and Copy Button Image greyed; Delete still offered.
    for (UINT command : {16914u, 16915u, 16916u, 16913u, 16911u})
        EXPECT_TRUE(GetMenuState(popup, command, MF_BYCOMMAND) & MF_GRAYED) << command;
    EXPECT_FALSE(GetMenuState(popup, 16912, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(DropDownButtonTest, DropDownStaysInsideTheWorkArea)
{
    const RECT work = CVaroPopupMenu::WorkAreaAt({100, 100});
    RECT window;
    // Beside the right edge under a horizontal toolbar it ends one pixel inside the edge.
    auto* right = new CVaroDropDownFrame(dropDown, &source);
    ASSERT_TRUE(right->Create(&frame->fileBar, work.right - 5, 100));
    right->GetWindowRect(&window);
    EXPECT_EQ(window.right, work.right - 1);
    right->DestroyWindow();

    // Without room below the button it opens above it, 4 pixels above its top.
    auto* up = new CVaroDropDownFrame(dropDown, &source);
    const int buttonBottom = work.bottom - 5;
    ASSERT_TRUE(up->Create(&frame->fileBar, 100, buttonBottom));
    up->GetWindowRect(&window);
    EXPECT_EQ(window.bottom, buttonBottom - (dropDown->rect.bottom - dropDown->rect.top) - 4);
    up->DestroyWindow();
    Pump(30);
}

} // namespace
