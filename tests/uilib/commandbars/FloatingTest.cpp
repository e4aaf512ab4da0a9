// Bars torn off their dock bar float in mini frames, move by the frame's
// caption and dock again, all driven with the mouse.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "docking/GlobalUtils.h"
#include "docking/MiniFrameWnd.h"

using namespace bars_testing;

namespace {

class FloatingTest : public DemoFrameTest
{
protected:
    CVaroDockBar* Top() { return frame->dockManager.FindDockBar(VARO_CBRS_ALIGN_TOP, TRUE); }

    // Drags with the mouse from one point to another in small steps.
    static void DragMouse(POINT from, POINT to, int steps = 10)
    {
        MouseDown(from);
        for (int step = 1; step <= steps; ++step)
            MoveMouse({from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
    }

    // Tears the edit bar off the top dock bar into the middle of the frame.
    CVaroMiniFrameWnd* FloatEditBar()
    {
        RECT client;
        frame->GetClientRect(&client);
        frame->ClientToScreen(&client);
        DragMouse(GripperPoint(frame->editBar), {client.left + 200, client.top + 220});
        MouseUp();
        return frame->editBar.GetParentMiniFrame();
    }

    // A point on the floating frame's caption, left of its buttons.
    static POINT CaptionPoint(CVaroMiniFrameWnd& miniFrame)
    {
        RECT window, caption;
        miniFrame.GetWindowRect(&window);
        miniFrame.GetCaptionRect(caption);
        return {window.left + caption.left + 6, window.top + (caption.top + caption.bottom) / 2};
    }

    // The screen point inside the top dock bar's first row, right of the bars.
    POINT OverTopRow()
    {
        RECT dock;
        Top()->GetWindowRect(&dock);
        RECT file;
        frame->fileBar.GetWindowRect(&file);
        return {dock.right - 60, (file.top + file.bottom) / 2};
    }
};

TEST_F(FloatingTest, ABarDraggedOffItsDockBarFloatsUnderTheCursorAndComesBackOnADoubleClick)
{
    CVaroToolBar& edit = frame->editBar;
    ASSERT_EQ(Top()->GetRowIndex(edit.dockBarRow), 1);

    CVaroMiniFrameWnd* miniFrame = FloatEditBar();
    ASSERT_NE(miniFrame, nullptr);
    EXPECT_TRUE(edit.IsFloating());
    EXPECT_EQ(edit.GetParentDockBar(), nullptr);
    EXPECT_TRUE(miniFrame->IsWindowVisible());
    EXPECT_FALSE(miniFrame->IsDragging());
    EXPECT_EQ(miniFrame->GetControlBar(), &edit);
    EXPECT_EQ(CVaroMiniFrameWnd::FindFloatingBar(edit.GetDlgCtrlID()), &edit);
    // The frame takes the bar's title and a close button, and lies where the cursor let it go.
    char title[64] = {};
    miniFrame->GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Edit");
    EXPECT_EQ(miniFrame->GetCaptionButtonFlags() & VARO_CAPTION_BUTTON_CLOSE, VARO_CAPTION_BUTTON_CLOSE);
    RECT window;
    miniFrame->GetWindowRect(&window);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_TRUE(PtInRect(&window, cursor));
    // The file bar has the second row to itself.
    EXPECT_EQ(Top()->GetRows()[1]->bars.size(), 1u);

    // A double-click on the caption puts the bar back into its row.
    const POINT caption = CaptionPoint(*miniFrame);
    Click(caption);
    Click(caption);
    Pump(100);
    EXPECT_FALSE(edit.IsFloating());
    EXPECT_EQ(edit.GetParentDockBar(), Top());
    EXPECT_EQ(Top()->GetRowIndex(edit.dockBarRow), 1);
    EXPECT_EQ(CVaroMiniFrameWnd::FindFloatingBar(edit.GetDlgCtrlID()), nullptr);
    // The empty frame went away.
    EXPECT_TRUE(frame->dockManager.GetMiniFrames().empty());
}

TEST_F(FloatingTest, AFloatingBarShowsTheTooltipOfTheButtonTheMouseRestsOn)
{
    CVaroMiniFrameWnd* miniFrame = FloatEditBar();
    ASSERT_NE(miniFrame, nullptr);
    CVaroToolBar& edit = frame->editBar;
    const POINT cut = ButtonCentre(edit, edit.CommandToIndex(ID_DEMO_CUT));
    MoveMouse({cut.x - 2, cut.y});
    MoveMouse(cut);
    // The deadline only guards against a tip that never comes.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return VisibleTooltipText(edit) == "Cut"; }, 20000))
        << "shown: \"" << VisibleTooltipText(edit) << '"';
}

TEST_F(FloatingTest, AFloatingBarRestingOverADockBarDocksThere)
{
    CVaroMiniFrameWnd* miniFrame = FloatEditBar();
    ASSERT_NE(miniFrame, nullptr);
    const POINT target = OverTopRow();

    DragMouse(CaptionPoint(*miniFrame), target);
    // Passing over the dock bar docks nothing; resting there for the dwell does.
    EXPECT_TRUE(frame->editBar.IsFloating());
    Pump(CVaroDockManager::dockBarDwell + 150);
    MoveMouse({target.x + 1, target.y});
    EXPECT_FALSE(frame->editBar.IsFloating());
    EXPECT_EQ(frame->editBar.GetParentDockBar(), Top());
    // The drag goes on inside the dock bar until the button comes up.
    EXPECT_TRUE(frame->editBar.GetDragMode());
    MouseUp();
    Pump(50);
    EXPECT_FALSE(frame->editBar.GetDragMode());
    EXPECT_TRUE(frame->dockManager.GetMiniFrames().empty());
}

// Pointer events resynchronise Wine's key state with the X server, which
// never sees an injected Ctrl; the key state comes through the seam instead.
SHORT WINAPI CtrlDown(int key)
{
    return key == VK_CONTROL ? static_cast<SHORT>(0x8000) : 0;
}

TEST_F(FloatingTest, WithCtrlHeldAFloatingBarNeverDocks)
{
    CVaroMiniFrameWnd* miniFrame = FloatEditBar();
    ASSERT_NE(miniFrame, nullptr);
    const POINT target = OverTopRow();
    CVaroGlobalUtils::keyState = CtrlDown;
    DragMouse(CaptionPoint(*miniFrame), target);
    Pump(CVaroDockManager::dockBarDwell + 150);
    MoveMouse({target.x + 1, target.y});
    MouseUp();
    CVaroGlobalUtils::keyState = ::GetKeyState;
    EXPECT_TRUE(frame->editBar.IsFloating());
    EXPECT_EQ(frame->editBar.GetParentMiniFrame(), miniFrame);
    // The frame went where the cursor took it, over the dock bar.
    RECT window;
    miniFrame->GetWindowRect(&window);
    EXPECT_TRUE(PtInRect(&window, target));
}

} // namespace
