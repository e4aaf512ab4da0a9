// Tearing a docked pane off by its caption: past the drag distance it floats
// in a frame of its docked size under the cursor, the cursor keeping the
// point where the caption was grabbed, and the frame's layout closes the gap.
#include <gtest/gtest.h>

#include <memory>

#include "BarsTestSupport.h"
#include "DockingTestSupport.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "docking/TabbedControlBar.h"
#include "frames/BaseTabWnd.h"

using namespace docking_testing;
using bars_testing::MouseDown;
using bars_testing::MouseUp;
using bars_testing::MoveMouse;
using bars_testing::Pump;

namespace {

struct DragCase
{
    const char* name;
    DWORD dockMode;
    int steps;
    // The press and the moves all wait in the queue before the first is handled.
    bool queued = false;
};

class PaneFloatTest : public LayoutTest
{
protected:
    void TearDown() override
    {
        CVaroDockManager::SetDockMode(VARO_DOCK_MODE_OUTLINE);
        LayoutTest::TearDown();
    }

    // "Labels" docked at the left edge and laid out, dragged in smart mode.
    CVaroDockingControlBar* LabelsDockedLeftSmart()
    {
        CVaroDockManager::SetDockMode(VARO_DOCK_MODE_SMART);
        CVaroDockingControlBar* pane = DockedPane(101, "Labels", {180, 260});
        if (!pane || !pane->DockToFrameWindow(VARO_CBRS_ALIGN_LEFT))
            return nullptr;
        frame->RecalcLayout();
        Pump();
        return pane;
    }

    // A captioned pane of that size docked to the frame's left edge.
    CVaroDockingControlBar* DockedPane(UINT id, const char* name, SIZE size)
    {
        auto pane = std::make_unique<CVaroDockingControlBar>();
        if (!pane->CreateWithSize(name, frame, size, TRUE, id, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_LEFT, 0x20,
                                  VARO_CBRS_CAN_FLOAT | VARO_CBRS_CAN_AUTOHIDE | VARO_CBRS_CAN_RESIZE |
                                      VARO_CBRS_CAN_CLOSE))
            return nullptr;
        pane->EnableDocking(VARO_CBRS_ALIGN_ANY);
        panes.push_back(std::move(pane));
        return panes.back().get();
    }

    // A point of the pane's caption, a little right of its left end.
    static POINT CaptionPoint(const CVaroDockingControlBar& pane)
    {
        const RECT window = WindowRect(pane);
        return {window.left + 30, window.top + 1 + pane.GetCaptionHeight() / 2};
    }

    // Where the bar's contents begin on the screen: the top left of its client area.
    static POINT ContentOrigin(const CWnd& bar)
    {
        POINT origin = {0, 0};
        ::ClientToScreen(bar.m_hWnd, &origin);
        return origin;
    }

    // Presses there and moves by the offset in the case's number of steps.
    static void Drag(POINT start, POINT offset, int steps, bool queued = false)
    {
        if (!queued) {
            MouseDown(start);
            for (int step = 1; step <= steps; ++step)
                MoveMouse({start.x + offset.x * step / steps, start.y + offset.y * step / steps});
            return;
        }
        MoveMouse(start);
        bars_testing::SendMouse(MOUSEEVENTF_LEFTDOWN);
        for (int step = 1; step <= steps; ++step)
            bars_testing::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE,
                                    {start.x + offset.x * step / steps, start.y + offset.y * step / steps});
    }
};

class TearOffTest : public PaneFloatTest, public testing::WithParamInterface<DragCase>
{
};

TEST_P(TearOffTest, ADockedPaneTornOffFloatsAtItsDockedSizeUnderTheCursor)
{
    CVaroDockManager::SetDockMode(GetParam().dockMode);
    CVaroDockingControlBar* pane = DockedPane(101, "Labels", {180, 260});
    ASSERT_TRUE(pane && pane->DockToFrameWindow(VARO_CBRS_ALIGN_LEFT));
    // The frame's view: a plain child that the frame's layout places.
    const HWND view = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->m_hWnd,
                                    reinterpret_cast<HMENU>(AFX_IDW_PANE_FIRST), nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    frame->RecalcLayout();
    Pump();
    const RECT docked = WindowRect(*pane);
    const POINT start = CaptionPoint(*pane);
    const POINT grabbed = {start.x - docked.left, start.y - docked.top};

    // Right and down, into the middle of the frame's view area.
    const POINT offset = {300, 60};
    Drag(start, offset, GetParam().steps, GetParam().queued);
    Pump();
    const POINT cursor = {start.x + offset.x, start.y + offset.y};

    CVaroMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    RECT client;
    miniFrame->GetClientRect(&client);
    // The pane's window is as it was docked; its own caption gives way to the frame's.
    EXPECT_EQ(Width(client), Width(docked));
    EXPECT_EQ(Height(client), Height(docked));
    // No band is left where the docked caption was: the contents begin
    // right under the frame's caption.
    EXPECT_EQ(ContentOrigin(*pane), ContentOrigin(*miniFrame));
    // The cursor holds the frame at the grabbed point's place across the
    // caption, and somewhere in its caption.
    const RECT floating = WindowRect(*miniFrame);
    EXPECT_NEAR(cursor.x - floating.left, grabbed.x, 8);
    RECT caption;
    miniFrame->GetCaptionRect(caption);
    EXPECT_GE(cursor.y, floating.top + caption.top);
    EXPECT_LT(cursor.y, floating.top + caption.bottom);
    // The view took the pane's place at once.
    EXPECT_EQ(frame->dockManager.GetDockSiteBounds().left, 0);
    POINT clientOrigin = {0, 0};
    frame->ClientToScreen(&clientOrigin);
    RECT viewRect;
    GetWindowRect(view, &viewRect);
    EXPECT_EQ(viewRect.left, clientOrigin.x) << "the view window moved in";

    MouseUp();
    Pump();
    // Dropped over the view away from any marker, it stays floating there.
    EXPECT_EQ(pane->GetParentMiniFrame(), miniFrame);
    EXPECT_TRUE(miniFrame->IsWindowVisible());
}

// The whole drag, release included, waits in the queue of a busy program:
// the frame it tore off is let go under the cursor and follows it no more.
TEST_F(PaneFloatTest, APaneFlungOffIsLetGoWhereTheButtonCameUp)
{
    CVaroDockingControlBar* pane = LabelsDockedLeftSmart();
    ASSERT_NE(pane, nullptr);
    const POINT start = CaptionPoint(*pane);
    const POINT offset = {300, 60};
    Drag(start, offset, 8, true);
    bars_testing::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(200);
    const POINT cursor = {start.x + offset.x, start.y + offset.y};

    CVaroMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    const RECT floating = WindowRect(*miniFrame);
    EXPECT_TRUE(PtInRect(&floating, cursor));
    EXPECT_EQ(GetCapture(), nullptr) << "the drag is over";
    MoveMouse({cursor.x + 80, cursor.y + 80});
    EXPECT_EQ(WindowRect(*miniFrame), floating) << "the frame stays where it was let go";
}

// Torn off while the program kept up, the rest of the drag waits in the
// queue: the frame still ends under the cursor.
TEST_F(PaneFloatTest, APaneTornOffFollowsTheMovesThatQueuedUpMeanwhile)
{
    CVaroDockingControlBar* pane = LabelsDockedLeftSmart();
    ASSERT_NE(pane, nullptr);
    const POINT start = CaptionPoint(*pane);
    Drag(start, {60, 20}, 2);
    ASSERT_NE(pane->GetParentMiniFrame(), nullptr);
    const POINT torn = {start.x + 60, start.y + 20};
    const POINT cursor = {start.x + 300, start.y + 60};
    for (int step = 1; step <= 4; ++step)
        bars_testing::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE,
                                {torn.x + (cursor.x - torn.x) * step / 4, torn.y + (cursor.y - torn.y) * step / 4});
    bars_testing::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(200);

    const RECT floating = WindowRect(*pane->GetParentMiniFrame());
    EXPECT_TRUE(PtInRect(&floating, cursor)) << floating.left << "," << floating.top;
}

// On a busy program the cursor read as the pane tore off can be an older
// one than at the press that follows: the frame, placed for that reading,
// still goes where the button comes up.
TEST_F(PaneFloatTest, AFramePlacedForAnOlderCursorReadingGoesWhereTheButtonComesUp)
{
    CVaroDockingControlBar* pane = LabelsDockedLeftSmart();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->FloatBar({300, 200, 500, 500}, 0, TRUE));
    Pump();
    CVaroMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    const RECT placed = WindowRect(*miniFrame);
    const POINT cursor = {placed.left + 30, placed.top + 8};
    MoveMouse(cursor);
    miniFrame->EnterDragMode(nullptr);
    const POINT older = {cursor.x + 70, cursor.y - 10};
    miniFrame->GetDragFrame().SetLastPoint(older);
    MouseUp();
    Pump();

    RECT expected = placed;
    OffsetRect(&expected, cursor.x - older.x, cursor.y - older.y);
    EXPECT_EQ(WindowRect(*miniFrame), expected);
    EXPECT_EQ(GetCapture(), nullptr) << "the drag is over";
}

TEST_F(PaneFloatTest, ADoubleClickOnTheCaptionFloatsAPaneNoSmallerThanItsFrameAllows)
{
    CVaroDockingControlBar* pane = DockedPane(101, "Labels", {180, 260});
    ASSERT_TRUE(pane && pane->DockToFrameWindow(VARO_CBRS_ALIGN_LEFT));
    // Where it last floated is a sliver: a place saved by an older layout.
    pane->recentDockInfo.recentFloatingRect = {300, 200, 305, 203};
    frame->RecalcLayout();
    Pump();
    const POINT caption = CaptionPoint(*pane);
    bars_testing::MouseDown(caption);
    MouseUp();
    bars_testing::MouseDown(caption);
    MouseUp();
    Pump();

    CVaroMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    MINMAXINFO limits = {};
    miniFrame->CalcMinTrackSize(pane->GetMinSize(), limits);
    const RECT floating = WindowRect(*miniFrame);
    EXPECT_GE(Width(floating), limits.ptMinTrackSize.x);
    EXPECT_GE(Height(floating), limits.ptMinTrackSize.y);
    // Made smaller by a program, it still keeps that size.
    miniFrame->SetWindowPos(nullptr, 0, 0, 4, 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GE(Width(WindowRect(*miniFrame)), limits.ptMinTrackSize.x);
    EXPECT_GE(Height(WindowRect(*miniFrame)), limits.ptMinTrackSize.y);
}

// Two panes tabbed together on the frame's left edge, moved as the program
// moves them: smart docking, a few big moves of the mouse.
class TabGroupTearOffTest : public PaneFloatTest
{
protected:
    void SetUp() override
    {
        PaneFloatTest::SetUp();
        CVaroDockManager::SetDockMode(VARO_DOCK_MODE_SMART);
        first = MakePane(101, {0, 0, 200, 300});
        second = MakePane(102, {0, 0, 200, 300});
        ASSERT_TRUE(first && second);
        first->SetWindowText("Output Volume");
        second->SetWindowText("Level Meters");
        DockGroup(VARO_CBRS_ALIGN_LEFT, first);
        frame->RecalcLayout();
        ASSERT_NE(second->AttachToTabbedBar(first, 0, TRUE, nullptr), nullptr);
        group = first->GetParentTabbedBar();
        ASSERT_NE(group, nullptr);
        frame->RecalcLayout();
        Pump();
    }

    CVaroDockingControlBar* first = nullptr;
    CVaroDockingControlBar* second = nullptr;
    CVaroBaseTabbedBar* group = nullptr;
};

TEST_F(TabGroupTearOffTest, TheGroupsCaptionTearsTheWholeGroupOff)
{
    const RECT docked = WindowRect(*group);
    Drag(CaptionPoint(*group), {300, 60}, 3);
    Pump();
    CVaroMiniFrameWnd* miniFrame = group->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    EXPECT_EQ(Width(WindowRect(*group)), Width(docked));
    EXPECT_EQ(ContentOrigin(*group), ContentOrigin(*miniFrame)) << "the group's contents begin under the frame's caption";
    EXPECT_EQ(first->GetParentTabbedBar(), group);
    EXPECT_EQ(second->GetParentTabbedBar(), group);
    MouseUp();
    Pump();
    EXPECT_EQ(group->GetParentMiniFrame(), miniFrame);
}

// Flung off on a busy program, the group still goes back where it was on a
// double click on its frame's caption.
TEST_F(TabGroupTearOffTest, AGroupFlungOffDocksBackWhereItWasOnADoubleClick)
{
    const RECT docked = WindowRect(*group);
    Drag(CaptionPoint(*group), {300, 60}, 8, true);
    bars_testing::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(200);
    CVaroMiniFrameWnd* miniFrame = group->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    const RECT floating = WindowRect(*miniFrame);
    const POINT caption = {floating.left + 24, floating.top + GetSystemMetrics(SM_CYFRAME) + 6};
    MoveMouse(caption);
    for (int click = 0; click < 2; ++click) {
        bars_testing::SendMouse(MOUSEEVENTF_LEFTDOWN);
        bars_testing::SendMouse(MOUSEEVENTF_LEFTUP);
    }
    Pump(200);
    EXPECT_EQ(group->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(WindowRect(*group), docked);
}

TEST_F(TabGroupTearOffTest, AGroupDockedBackTearsOffAgain)
{
    Drag(CaptionPoint(*group), {300, 60}, 3);
    MouseUp();
    Pump();
    ASSERT_NE(group->GetParentMiniFrame(), nullptr);
    ASSERT_TRUE(group->DockToFrameWindow(VARO_CBRS_ALIGN_RIGHT));
    frame->RecalcLayout();
    Pump();
    ASSERT_EQ(group->GetParentMiniFrame(), nullptr);

    // The place it first left is let go of as it goes again.
    Drag(CaptionPoint(*group), {-300, 60}, 3);
    MouseUp();
    Pump();
    EXPECT_NE(group->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(second->GetParentTabbedBar(), group);
}

TEST_F(TabGroupTearOffTest, ATabDraggedOffTheStripFloatsThatPaneAlone)
{
    CVaroBaseTabWnd* tabs = group->GetTabWindow();
    RECT tab;
    ASSERT_TRUE(tabs->GetTabRect(tabs->GetTabFromHwnd(second->m_hWnd), tab));
    tabs->ClientToScreen(&tab);
    const POINT start = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    Drag(start, {300, -80}, 3);
    Pump();
    CVaroMiniFrameWnd* miniFrame = second->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    EXPECT_EQ(second->GetParentTabbedBar(), nullptr);
    EXPECT_EQ(first->GetParentTabbedBar(), group);
    const RECT floating = WindowRect(*miniFrame);
    EXPECT_GE(Width(floating), 100) << "the pane floats at a size that shows it";
    const POINT cursor = {start.x + 300, start.y - 80};
    EXPECT_TRUE(PtInRect(&floating, cursor)) << "under the cursor";
    MouseUp();
    Pump();
}

TEST_F(TabGroupTearOffTest, ADoubleClickOnATabFloatsThatPane)
{
    CVaroBaseTabWnd* tabs = group->GetTabWindow();
    RECT tab;
    ASSERT_TRUE(tabs->GetTabRect(tabs->GetTabFromHwnd(second->m_hWnd), tab));
    tabs->ClientToScreen(&tab);
    const POINT centre = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    bars_testing::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, centre);
    for (int click = 0; click < 2; ++click) {
        bars_testing::SendMouse(MOUSEEVENTF_LEFTDOWN);
        bars_testing::SendMouse(MOUSEEVENTF_LEFTUP);
    }
    Pump(200);
    CVaroMiniFrameWnd* miniFrame = second->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    EXPECT_TRUE(miniFrame->IsWindowVisible());
    EXPECT_EQ(first->GetParentTabbedBar(), group);
}

// The caption's point, 24 pixels in, where a user double-clicks a frame.
POINT CaptionPointOf(const CVaroMiniFrameWnd& miniFrame)
{
    const RECT floating = WindowRect(miniFrame);
    return {floating.left + 24, floating.top + GetSystemMetrics(SM_CYFRAME) + 6};
}

void DoubleClickCaptionOf(CVaroMiniFrameWnd& miniFrame)
{
    bars_testing::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, CaptionPointOf(miniFrame));
    for (int click = 0; click < 2; ++click) {
        bars_testing::SendMouse(MOUSEEVENTF_LEFTDOWN);
        bars_testing::SendMouse(MOUSEEVENTF_LEFTUP);
    }
    Pump(200);
}

// The frame takes the caption's double click at once, before any message
// that the one before left in the queue.
void DoubleClickCaptionNow(CVaroMiniFrameWnd& miniFrame)
{
    POINT point = CaptionPointOf(miniFrame);
    miniFrame.ScreenToClient(&point);
    miniFrame.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

struct DockBackCase
{
    const char* name;
    void (*doubleClick)(CVaroMiniFrameWnd&);
};

class TabDockBackTest : public TabGroupTearOffTest, public testing::WithParamInterface<DockBackCase>
{
};

// The group flung off, a tab torn off it, then both docked back by double
// clicks on their frames' captions: the tab rejoins its group where the
// group went back, also when the program had no time in between for what
// the group's docking left to do.
TEST_P(TabDockBackTest, ATabDockedBackAfterItsGroupRejoinsTheGroup)
{
    // As the program's panes: each floats in a frame that may hold several.
    for (CVaroDockingControlBar* pane : {first, second}) {
        pane->EnableDocking(VARO_CBRS_ALIGN_ANY);
        pane->SetBarStyle(pane->GetBarStyle() | VARO_CBRS_FLOAT_MULTI);
    }
    Drag(CaptionPoint(*group), {300, 60}, 3);
    MouseUp();
    Pump();
    CVaroMiniFrameWnd* groupFrame = group->GetParentMiniFrame();
    ASSERT_NE(groupFrame, nullptr);
    CVaroBaseTabWnd* tabs = group->GetTabWindow();
    RECT tab;
    ASSERT_TRUE(tabs->GetTabRect(tabs->GetTabFromHwnd(second->m_hWnd), tab));
    tabs->ClientToScreen(&tab);
    const POINT tabCentre = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    bars_testing::Click(tabCentre);
    Pump();
    Drag(tabCentre, {450, -40}, 8);
    MouseUp();
    Pump();
    CVaroMiniFrameWnd* tabFrame = second->GetParentMiniFrame();
    ASSERT_NE(tabFrame, nullptr);
    ASSERT_NE(tabFrame, groupFrame);
    ASSERT_EQ(first->GetParentTabbedBar(), group);

    GetParam().doubleClick(*groupFrame);
    GetParam().doubleClick(*tabFrame);
    Pump(200);
    EXPECT_EQ(group->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(second->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(second->GetParentTabbedBar(), first->GetParentTabbedBar()) << "back in its group";
    EXPECT_NE(second->GetParentTabbedBar(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DockBacks, TabDockBackTest,
                         testing::Values(DockBackCase{"ByTheMouse", DoubleClickCaptionOf},
                                         DockBackCase{"WithNothingHandledBetween", DoubleClickCaptionNow}),
                         [](const testing::TestParamInfo<DockBackCase>& info) { return info.param.name; });

struct FlingCase
{
    const char* name;
    // A click on the tab just before: the drag's press ends a double click.
    bool clickedFirst;
};

class TabFlingTest : public TabGroupTearOffTest, public testing::WithParamInterface<FlingCase>
{
};

// A drag faster than the program: the press, every move and the release
// are all queued before the first of them is handled.
TEST_P(TabFlingTest, TheFlungTabFloatsAtItsDockedSizeUnderTheCursor)
{
    CVaroBaseTabWnd* tabs = group->GetTabWindow();
    const RECT docked = WindowRect(*second);
    RECT tab;
    ASSERT_TRUE(tabs->GetTabRect(tabs->GetTabFromHwnd(second->m_hWnd), tab));
    tabs->ClientToScreen(&tab);
    const POINT start = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    const POINT cursor = {start.x + 360, start.y - 160};
    MoveMouse(start);
    if (GetParam().clickedFirst) {
        bars_testing::SendMouse(MOUSEEVENTF_LEFTDOWN);
        bars_testing::SendMouse(MOUSEEVENTF_LEFTUP);
    }
    bars_testing::SendMouse(MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= 8; ++step) {
        Sleep(20);
        bars_testing::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE,
                                {start.x + (cursor.x - start.x) * step / 8, start.y + (cursor.y - start.y) * step / 8});
    }
    bars_testing::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(200);

    CVaroMiniFrameWnd* miniFrame = second->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    RECT client;
    miniFrame->GetClientRect(&client);
    EXPECT_EQ(Width(client), Width(docked));
    EXPECT_EQ(Height(client), Height(docked));
    const RECT floating = WindowRect(*miniFrame);
    EXPECT_TRUE(PtInRect(&floating, cursor)) << floating.left << "," << floating.top << " " << Width(floating) << "x"
                                             << Height(floating);
    EXPECT_EQ(first->GetParentTabbedBar(), group);
}

INSTANTIATE_TEST_SUITE_P(Flings, TabFlingTest,
                         testing::Values(FlingCase{"AfterAPause", false}, FlingCase{"RightAfterAClick", true}),
                         [](const testing::TestParamInfo<FlingCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Drags, TearOffTest,
                         testing::Values(DragCase{"ImmediateInFewBigMoves", VARO_DOCK_MODE_IMMEDIATE, 3},
                                         DragCase{"ImmediateSmoothly", VARO_DOCK_MODE_IMMEDIATE, 40},
                                         DragCase{"SmartInFewBigMoves", VARO_DOCK_MODE_SMART, 3},
                                         DragCase{"SmartSmoothly", VARO_DOCK_MODE_SMART, 40},
                                         // The first move already leaves the pane.
                                         DragCase{"SmartInOneMove", VARO_DOCK_MODE_SMART, 1},
                                         // A busy program sees the press when the cursor is already far.
                                         DragCase{"SmartBeforeThePressIsHandled", VARO_DOCK_MODE_SMART, 8, true}),
                         [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

} // namespace
