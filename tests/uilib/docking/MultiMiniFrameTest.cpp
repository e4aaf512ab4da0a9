// Panes floating together in one frame: its caption follows the visible
// panes, a pane docks into it next to another, the frame hides with its last
// visible pane and goes with its last pane, and a caption double-click sends
// the panes back to where they were docked.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "DockingTestSupport.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/MultiMiniFrameWnd.h"

using namespace docking_testing;
using bars_testing::Click;
using bars_testing::MouseDown;
using bars_testing::MouseUp;
using bars_testing::MoveMouse;
using bars_testing::Pump;

namespace {

class MultiMiniFrameTest : public LayoutTest
{
protected:
    // A captioned pane that floats in multi-pane frames.
    CVaroDockingControlBar* GroupPane(UINT id, const char* name)
    {
        auto pane = std::make_unique<CVaroDockingControlBar>();
        if (!pane->CreateWithSize(name, frame, {150, 120}, TRUE, id,
                                  WS_CHILD | WS_VISIBLE | VARO_CBRS_FLOAT_MULTI | VARO_CBRS_ALIGN_LEFT))
            return nullptr;
        pane->EnableDocking(VARO_CBRS_ALIGN_ANY);
        panes.push_back(std::move(pane));
        return panes.back().get();
    }

    CVaroMultiMiniFrameWnd* Float(CVaroDockingControlBar* pane)
    {
        const RECT rect = {frameRect.left + 200, frameRect.top + 150, frameRect.left + 350, frameRect.top + 270};
        EXPECT_TRUE(pane->FloatBar(rect, 0, TRUE));
        Pump();
        return dynamic_cast<CVaroMultiMiniFrameWnd*>(pane->GetParentMiniFrame());
    }
};

TEST_F(MultiMiniFrameTest, APaneDocksIntoTheGroupAndTheCaptionFollowsTheVisiblePanes)
{
    CVaroDockingControlBar* alpha = GroupPane(1, "Alpha");
    CVaroDockingControlBar* beta = GroupPane(2, "Beta");
    ASSERT_TRUE(alpha && beta);
    CVaroMultiMiniFrameWnd* group = Float(alpha);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCaptionText(), "Alpha");
    EXPECT_EQ(group->GetControlBarCount(), 1);

    // Beta docks against the right edge of Alpha, inside the same frame.
    const RECT alphaRect = WindowRect(*alpha);
    MoveMouse({alphaRect.right - 3, (alphaRect.top + alphaRect.bottom) / 2});
    ASSERT_EQ(group->DockControlBar(beta), 0);
    Pump();
    EXPECT_EQ(beta->GetParentMiniFrame(), group);
    EXPECT_EQ(group->GetControlBarCount(), 2);
    EXPECT_EQ(group->GetVisibleBarCount(), 2);
    EXPECT_GE(WindowRect(*beta).left, WindowRect(*alpha).right);
    // Two panes: the frame's caption is empty, each pane shows its own.
    EXPECT_EQ(group->GetCaptionText(), "");
    EXPECT_GT(alpha->GetCaptionHeight(), 0);
    EXPECT_EQ(CVaroMiniFrameWnd::FindFloatingBar(2), beta);

    // With Beta hidden the frame names Alpha; with both hidden the frame hides but stays.
    beta->ShowWindow(SW_HIDE);
    group->OnShowControlBar(beta, FALSE);
    EXPECT_EQ(group->GetCaptionText(), "Alpha");
    EXPECT_TRUE(group->IsWindowVisible());
    alpha->ShowWindow(SW_HIDE);
    group->OnShowControlBar(alpha, FALSE);
    EXPECT_FALSE(group->IsWindowVisible());
    EXPECT_TRUE(IsWindow(group->m_hWnd));
    alpha->ShowWindow(SW_SHOW);
    group->OnShowControlBar(alpha, TRUE);
    EXPECT_TRUE(group->IsWindowVisible());
}

TEST_F(MultiMiniFrameTest, TheFrameGoesWithItsLastPane)
{
    CVaroDockingControlBar* alpha = GroupPane(1, "Alpha");
    CVaroMultiMiniFrameWnd* group = Float(alpha);
    ASSERT_NE(group, nullptr);
    const HWND window = group->m_hWnd;
    group->RemoveControlBar(alpha, TRUE, FALSE);
    // Not at once: the frame checks itself once the caller is done with it.
    EXPECT_TRUE(IsWindow(window));
    Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(frame->dockManager.GetMiniFrames().empty());
}

TEST_F(MultiMiniFrameTest, ACaptionDoubleClickDocksThePanesBack)
{
    CVaroDockingControlBar* alpha = GroupPane(1, "Alpha");
    ASSERT_TRUE(alpha->DockToFrameWindow(VARO_CBRS_ALIGN_LEFT));
    frame->RecalcLayout();
    Pump();
    alpha->StoreRecentDockInfo();
    CVaroMultiMiniFrameWnd* group = Float(alpha);
    ASSERT_NE(group, nullptr);
    RECT window, caption;
    group->GetWindowRect(&window);
    group->GetCaptionRect(caption);
    const POINT point = {window.left + caption.left + 8, window.top + (caption.top + caption.bottom) / 2};
    Click(point);
    Click(point);
    Pump(100);
    EXPECT_EQ(alpha->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(alpha->GetCurrentAlignment(), DWORD{VARO_CBRS_ALIGN_LEFT});
    RECT client;
    frame->GetClientRect(&client);
    EXPECT_EQ(RectInParent(*alpha).left, client.left);
    EXPECT_TRUE(frame->dockManager.GetMiniFrames().empty());
    EXPECT_EQ(CVaroMiniFrameWnd::FindFloatingBar(1), nullptr);
}

TEST_F(MultiMiniFrameTest, AGroupDraggedOntoAnotherFramesCaptionJoinsItsPaneAsTabs)
{
    CVaroDockingControlBar* alpha = GroupPane(1, "Alpha");
    CVaroDockingControlBar* beta = GroupPane(2, "Beta");
    CVaroDockingControlBar* gamma = GroupPane(3, "Gamma");
    ASSERT_TRUE(alpha && beta && gamma);
    for (CVaroDockingControlBar* pane : {alpha, beta, gamma})
        pane->dockMode = VARO_DOCK_MODE_OUTLINE;
    CVaroMultiMiniFrameWnd* host = Float(alpha);
    ASSERT_NE(host, nullptr);
    const RECT lower = {frameRect.left + 240, frameRect.top + 320, frameRect.left + 390, frameRect.top + 440};
    ASSERT_TRUE(beta->FloatBar(lower, 0, TRUE));
    Pump();
    auto* dragged = dynamic_cast<CVaroMultiMiniFrameWnd*>(beta->GetParentMiniFrame());
    ASSERT_TRUE(dragged && dragged != host);
    const RECT betaRect = WindowRect(*beta);
    MoveMouse({betaRect.right - 3, (betaRect.top + betaRect.bottom) / 2});
    ASSERT_EQ(dragged->DockControlBar(gamma), 0);
    Pump();
    const HWND draggedWindow = dragged->m_hWnd;

    // The dragged frame's caption is pulled onto the caption of the frame holding Alpha.
    const auto captionPoint = [](CVaroMiniFrameWnd& miniFrame) {
        RECT window, caption;
        miniFrame.GetWindowRect(&window);
        miniFrame.GetCaptionRect(caption);
        return POINT{window.left + caption.left + 10, window.top + (caption.top + caption.bottom) / 2};
    };
    const POINT start = captionPoint(*dragged);
    const POINT target = captionPoint(*host);
    MouseDown(start);
    for (int step = 1; step <= 6; ++step)
        MoveMouse({start.x + (target.x - start.x) * step / 6, start.y + (target.y - start.y) * step / 6});
    MouseUp();
    Pump();

    CVaroBaseTabbedBar* tabbed = alpha->GetParentTabbedBar();
    ASSERT_NE(tabbed, nullptr);
    EXPECT_EQ(beta->GetParentTabbedBar(), tabbed);
    EXPECT_EQ(gamma->GetParentTabbedBar(), tabbed);
    EXPECT_EQ(tabbed->GetParentMiniFrame(), host);
    EXPECT_FALSE(IsWindow(draggedWindow));
}

TEST_F(MultiMiniFrameTest, TheFramesCaptionStandsForItsOnlyVisiblePane)
{
    CVaroDockingControlBar* alpha = GroupPane(1, "Alpha");
    CVaroDockingControlBar* beta = GroupPane(2, "Beta");
    ASSERT_TRUE(alpha && beta);
    CVaroMultiMiniFrameWnd* group = Float(alpha);
    ASSERT_NE(group, nullptr);
    RECT window, caption;
    group->GetWindowRect(&window);
    group->GetCaptionRect(caption);
    const POINT onCaption = {window.left + caption.left + 10, window.top + (caption.top + caption.bottom) / 2};
    const RECT body = WindowRect(*alpha);
    CVaroDockingControlBar* found = nullptr;
    EXPECT_TRUE(group->GetManager().CheckForMiniFrameCaption(onCaption, found));
    EXPECT_EQ(found, alpha);
    found = nullptr;
    EXPECT_FALSE(group->GetManager().CheckForMiniFrameCaption({body.left + 10, body.bottom - 10}, found));
    EXPECT_EQ(found, nullptr);

    // With two panes showing, the caption is the frame's, not a pane's.
    MoveMouse({body.right - 3, (body.top + body.bottom) / 2});
    ASSERT_EQ(group->DockControlBar(beta), 0);
    Pump();
    ASSERT_EQ(group->GetManager().GetVisibleBarCount(), 2);
    EXPECT_FALSE(group->GetManager().CheckForMiniFrameCaption(onCaption, found));
}

} // namespace
