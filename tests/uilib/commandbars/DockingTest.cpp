// Bars docked in rows along the frame's top edge, moved within and between
// rows by dragging them with the mouse.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"

using namespace bars_testing;

namespace {

class DockingTest : public DemoFrameTest
{
protected:
    CVaroDockBar* Top() { return frame->dockManager.FindDockBar(VARO_CBRS_ALIGN_TOP, TRUE); }
    int RowOf(CVaroControlBar& bar) { return Top()->GetRowIndex(bar.dockBarRow); }
    // Drags a bar by its gripper in small steps.
    void Drag(CVaroToolBar& bar, int dx, int dy)
    {
        POINT point = GripperPoint(bar);
        MouseDown(point);
        for (int step = 1; step <= 8; ++step)
            MoveMouse({point.x + dx * step / 8, point.y + dy * step / 8});
        MouseUp();
    }
};

TEST_F(DockingTest, MenuBarHasARowOfItsOwnAndToolbarsShareTheNext)
{
    CVaroDockBar* top = Top();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->GetRows().size(), 2u);
    EXPECT_EQ(RowOf(frame->menuBar), 0);
    EXPECT_EQ(RowOf(frame->fileBar), 1);
    EXPECT_EQ(RowOf(frame->editBar), 1);

    // The dock bar is as thick as its rows; the menu bar spans the frame.
    RECT client, dock, menu;
    frame->GetClientRect(&client);
    top->GetWindowRect(&dock);
    frame->menuBar.GetWindowRect(&menu);
    int rows = 0;
    for (const auto& row : top->GetRows())
        rows += row->height;
    EXPECT_EQ(dock.bottom - dock.top, rows);
    EXPECT_EQ(menu.right - menu.left, client.right);
    EXPECT_EQ(frame->dockManager.GetDockSiteBounds().top, rows);

    // The second toolbar lies right of the first, apart from it.
    EXPECT_GE(frame->editBar.GetRectInParent().left, frame->fileBar.GetRectInParent().right);
}

TEST_F(DockingTest, DragAlongTheRowMovesTheBar)
{
    const RECT before = frame->editBar.GetRectInParent();
    Drag(frame->editBar, 60, 0);
    const RECT after = frame->editBar.GetRectInParent();
    EXPECT_EQ(after.left, before.left + 60);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(RowOf(frame->editBar), 1);
}

TEST_F(DockingTest, DragPastTheNeighbourMakesItJump)
{
    CVaroToolBar& file = frame->fileBar;
    CVaroToolBar& edit = frame->editBar;
    const int fileLength = file.GetRectInParent().right - file.GetRectInParent().left;
    Drag(file, fileLength + edit.GetRectInParent().right - edit.GetRectInParent().left + 40, 0);
    EXPECT_LT(edit.GetRectInParent().left, file.GetRectInParent().left);
    EXPECT_LE(edit.GetRectInParent().right, file.GetRectInParent().left);
    EXPECT_EQ(Top()->GetRows()[1]->bars.front(), &edit);
}

TEST_F(DockingTest, DragDownIntoANewRowAndBack)
{
    CVaroToolBar& edit = frame->editBar;
    const int thickness = edit.GetRectInParent().bottom - edit.GetRectInParent().top;
    Drag(edit, 0, thickness);
    ASSERT_EQ(Top()->GetRows().size(), 3u);
    EXPECT_EQ(RowOf(edit), 2);
    EXPECT_EQ(RowOf(frame->fileBar), 1);
    // The view area moved down with the new row.
    RECT dock;
    Top()->GetClientRect(&dock);
    EXPECT_EQ(frame->dockManager.GetDockSiteBounds().top, dock.bottom);

    // Back up into the file bar's row: the empty row goes away.
    Drag(edit, 0, -thickness);
    EXPECT_EQ(RowOf(edit), 1);
    EXPECT_EQ(Top()->GetRows().size(), 2u);
}

BOOL NoOutline(const CVaroControlBar& bar)
{
    const RECT outline = bar.GetDragOutline();
    return IsRectEmpty(&outline);
}

TEST_F(DockingTest, OutlineDragMovesAnOutlineAndTheBarFollowsAtTheRelease)
{
    CVaroToolBar& edit = frame->editBar;
    edit.dockMode = VARO_DOCK_MODE_OUTLINE;
    RECT before;
    edit.GetWindowRect(&before);
    const POINT point = GripperPoint(edit);
    MouseDown(point);
    for (int step = 1; step <= 4; ++step)
        MoveMouse({point.x + 10 * step, point.y + 2 * step});
    EXPECT_TRUE(edit.GetDragMode());
    RECT expected = before;
    OffsetRect(&expected, 40, 8);
    const RECT outline = edit.GetDragOutline();
    EXPECT_TRUE(EqualRect(&outline, &expected));
    RECT during;
    edit.GetWindowRect(&during);
    EXPECT_TRUE(EqualRect(&during, &before));
    MouseUp();
    // Let go within its row, the bar moves along the row to where the outline was.
    EXPECT_FALSE(edit.GetDragMode());
    EXPECT_TRUE(NoOutline(edit));
    RECT after;
    edit.GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left + 40);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(RowOf(edit), 1);
}

TEST_F(DockingTest, OutlineDragOutOfTheDockBarFloatsTheBarAtTheOutline)
{
    CVaroToolBar& edit = frame->editBar;
    edit.dockMode = VARO_DOCK_MODE_OUTLINE;
    const POINT point = GripperPoint(edit);
    MouseDown(point);
    for (int step = 1; step <= 8; ++step)
        MoveMouse({point.x + 10 * step, point.y + 25 * step});
    const RECT outline = edit.GetDragOutline();
    MouseUp();
    ASSERT_TRUE(edit.IsFloating());
    RECT window;
    edit.GetParentMiniFrame()->GetWindowRect(&window);
    EXPECT_EQ(window.left, outline.left);
    EXPECT_EQ(window.top, outline.top);
}

TEST_F(DockingTest, CancellingAnOutlineDragErasesTheOutline)
{
    CVaroToolBar& edit = frame->editBar;
    edit.dockMode = VARO_DOCK_MODE_OUTLINE;
    const POINT point = GripperPoint(edit);
    MouseDown(point);
    MoveMouse({point.x + 30, point.y});
    ASSERT_FALSE(NoOutline(edit));
    edit.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(edit.GetDragMode());
    EXPECT_TRUE(NoOutline(edit));
    MouseUp();
}

TEST_F(DockingTest, HidingTheOnlyBarOfARowHidesTheRow)
{
    CVaroToolBar& edit = frame->editBar;
    const int thickness = edit.GetRectInParent().bottom - edit.GetRectInParent().top;
    Drag(edit, 0, thickness);
    ASSERT_EQ(RowOf(edit), 2);
    RECT before;
    Top()->GetWindowRect(&before);
    edit.ShowBar(FALSE, FALSE, FALSE);
    Pump();
    RECT after;
    Top()->GetWindowRect(&after);
    EXPECT_EQ(before.bottom - after.bottom, Top()->GetRows()[2]->height);
    edit.ShowBar(TRUE, FALSE, FALSE);
    Pump();
    Top()->GetWindowRect(&after);
    EXPECT_EQ(after.bottom, before.bottom);
}

} // namespace
