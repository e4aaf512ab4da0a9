// A drop-down toolbar button used with the mouse: a short click runs its
// current command, holding it drops down the source toolbar's buttons, and
// the button released on runs and becomes the current command.
#include <gtest/gtest.h>

#include <algorithm>

#include "BarsTestSupport.h"
#include "classlib/gdi/Menu.h"
#include "commandbars/DropDownFrame.h"
#include "commandbars/DropDownToolbarButton.h"
#include "classlib/ole/OleDataObject.h"
#include "classlib/ole/OleDataSource.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolbarMenuButton.h"
#include "customize/ButtonsTextList.h"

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

TEST_F(DropDownButtonTest, OnAMenuTheGroupBecomesASubMenuOfItsCommands)
{
    CVaroToolbarMenuButton item;
    ASSERT_TRUE(dropDown->ExportToMenuButton(item));
    EXPECT_EQ(item.id, 0u);
    EXPECT_EQ(item.text, "Editing");
    EXPECT_LT(item.GetImage(), 0);
    // The source toolbar's commands with the texts of their strings, its separator kept.
    std::vector<std::pair<UINT, std::string>> rows;
    for (const auto& sub : item.subItems)
        rows.emplace_back(sub->IsSeparator() ? 0u : sub->id, sub->text);
    const std::vector<std::pair<UINT, std::string>> expected = {
        {ID_DEMO_UNDO, "Undo"}, {0, ""}, {ID_DEMO_CUT, "Cut"}, {ID_DEMO_COPY, "Copy"}, {ID_DEMO_PASTE, "Paste"}};
    EXPECT_EQ(rows, expected);

    // Without its source toolbar it is an ordinary item of its current command.
    CVaroDropDownToolbarButton alone("Editing", nullptr);
    alone.id = ID_DEMO_CUT;
    CVaroToolbarMenuButton plain;
    ASSERT_TRUE(alone.ExportToMenuButton(plain));
    EXPECT_EQ(plain.text, "Cut");
    EXPECT_TRUE(plain.subItems.empty());
}

TEST_F(DropDownButtonTest, DroppedOnAPopupMenuItArrivesAsTheGroupsSubMenu)
{
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    CVaroPopupMenuBar menu;
    auto drop = [&menu](const CVaroToolbarButton& button) {
        COleDataSource source;
        EXPECT_TRUE(button.PrepareDrag(source));
        COleDataObject data;
        data.Attach(source.GetDataObject(), FALSE);
        return menu.CreateDroppedButton(&data);
    };
    std::unique_ptr<CVaroToolbarButton> dropped = drop(*dropDown);
    auto* item = dynamic_cast<CVaroToolbarMenuButton*>(dropped.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, "Editing");
    EXPECT_EQ(item->subItems.size(), 5u);
    // A plain button takes its command's text; a command without one is refused.
    dropped = drop(CVaroToolbarButton(ID_DEMO_SAVE, 2));
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->text, "Save");
    EXPECT_EQ(dropped->GetImage(), 2);
    EXPECT_EQ(drop(CVaroToolbarButton(4711, 2)), nullptr);
    OleUninitialize();
}

// A row of the customisation sheet's command list drawn on a background no look uses.
std::unique_ptr<testing_support::DibSurface> CommandRow(CVaroToolbarButton& button, const std::string& text,
                                                        BOOL selected, int width = 200)
{
    auto row = std::make_unique<testing_support::DibSurface>(width, 24);
    row->Fill(RGB(1, 2, 3));
    CButtonsTextList::DrawButtonItem(row->Dc(), {0, 0, width, 24}, button, text, selected);
    return row;
}

BOOL SameRows(const testing_support::DibSurface& first, const testing_support::DibSurface& second)
{
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x)
            if (first.Pixel(x, y) != second.Pixel(x, y))
                return FALSE;
    return TRUE;
}

TEST_F(DropDownButtonTest, TheCommandListShowsTheGroupByItsNameAlone)
{
    // The row looks like a button with the group's name for its text and no picture of the shared strips.
    CVaroToolbarButton named(0, -1, "Editing");
    for (BOOL selected : {FALSE, TRUE}) {
        EXPECT_TRUE(SameRows(*CommandRow(*dropDown, "Undo", selected), *CommandRow(named, "Editing", selected)))
            << selected;
        HDC dc = CommandRow(named, "", FALSE)->Dc();
        EXPECT_EQ(dropDown->DrawInCustomizeList(dc, {0, 0, 200, 24}, selected),
                  named.DrawInCustomizeList(dc, {0, 0, 200, 24}, selected));
    }
    EXPECT_EQ(dropDown->text, "");
}

TEST_F(DropDownButtonTest, OnAMenuTheGroupsRowInTheCommandListEndsInASubMenuArrow)
{
    CVaroToolbarMenuButton group;
    ASSERT_TRUE(dropDown->ExportToMenuButton(group));
    CVaroToolbarMenuButton command(ID_DEMO_CUT, nullptr, -1, "Cut");
    command.image = -1;
    // The rows differ only at their right end, where the group shows the look's arrow.
    const auto groupRow = CommandRow(group, "Editing", FALSE);
    const auto commandRow = CommandRow(command, "Editing", FALSE);
    int differentLeft = 0, differentRight = 0;
    for (int y = 0; y < groupRow->Height(); ++y)
        for (int x = 0; x < groupRow->Width(); ++x)
            if (groupRow->Pixel(x, y) != commandRow->Pixel(x, y))
                ++(x < groupRow->Width() - 20 ? differentLeft : differentRight);
    EXPECT_EQ(differentLeft, 0);
    EXPECT_GT(differentRight, 0);
    HDC dc = groupRow->Dc();
    EXPECT_EQ(group.DrawInCustomizeList(dc, {0, 0, 200, 24}, FALSE), 200);
}

TEST_F(DropDownButtonTest, ACommandRowShowsThePictureBesideTheListsText)
{
    // Save's picture is the blue square of the file bar's strip.
    const COLORREF blue = RGB(40, 40, 200);
    CVaroToolbarButton save(ID_DEMO_SAVE, frame->fileBar.GetButton(2)->GetImage(), "Save");
    const int column = CVaroToolBar::GetMenuImageSize().cx + 6;
    auto bluePixels = [&](const testing_support::DibSurface& row, int from, int to) {
        int count = 0;
        for (int y = 0; y < row.Height(); ++y)
            for (int x = from; x < to; ++x)
                count += row.Pixel(x, y) == blue;
        return count;
    };
    for (BOOL selected : {FALSE, TRUE}) {
        const auto row = CommandRow(save, "Save the recording", selected);
        EXPECT_GT(bluePixels(*row, 0, column), 0) << selected;
        EXPECT_EQ(bluePixels(*row, column, row->Width()), 0) << selected;
    }
    // The width used: the picture's column and the text, cut at the row's end.
    testing_support::DibSurface narrow(column + 12, 24);
    SIZE extent;
    GetTextExtentPoint32A(narrow.Dc(), "Save", 4, &extent);
    EXPECT_EQ(save.DrawInCustomizeList(narrow.Dc(), {0, 0, 400, 24}, FALSE), column + extent.cx);
    EXPECT_EQ(save.DrawInCustomizeList(narrow.Dc(), {0, 0, column + 12, 24}, FALSE), column + 12);
}

} // namespace
