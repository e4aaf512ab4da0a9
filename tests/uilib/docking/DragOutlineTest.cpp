// The outline of a floating pane dragged over docked panes: the docked
// shape it proposes beside a pane, and the extra tab a tabbed pane shows
// while the pane would join it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "DockingTestSupport.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/DragFrameImpl.h"
#include "docking/MiniFrameWnd.h"
#include "frames/BaseTabWnd.h"

using namespace docking_testing;
using bars_testing::MouseDown;
using bars_testing::MouseUp;
using bars_testing::MoveMouse;
using bars_testing::Pump;

namespace {

// Keeps the outline rectangles instead of drawing them on the desktop.
class RecordingPainter : public CVaroDragRectPainter
{
public:
    RecordingPainter() { SetCurrent(this); }
    ~RecordingPainter() override { SetCurrent(nullptr); }
    void DrawDragRect(const RECT* newRect, SIZE newSize, const RECT*, SIZE) override
    {
        if (newRect)
            drawn.push_back({*newRect, static_cast<int>(newSize.cx)});
    }
    struct Drawn
    {
        RECT rect;
        int width;
    };
    std::vector<Drawn> drawn;
};

std::vector<std::string> TabLabels(CVaroBaseTabWnd& tabs)
{
    std::vector<std::string> labels;
    for (int index = 0; index < tabs.GetTabsNum(); ++index) {
        std::string label;
        tabs.GetTabLabel(index, label);
        labels.push_back(label);
    }
    return labels;
}

class DragOutlineTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // Panes 101 and 102 tabbed together on the left edge.
        CVaroDockingControlBar* first = MakePane(101, {0, 0, 200, 300});
        CVaroDockingControlBar* second = MakePane(102, {0, 0, 200, 300});
        ASSERT_TRUE(first && second);
        first->SetWindowText("Levels");
        second->SetWindowText("Labels");
        DockGroup(VARO_CBRS_ALIGN_LEFT, first);
        frame->RecalcLayout();
        ASSERT_NE(second->AttachToTabbedBar(first, 0, TRUE, nullptr), nullptr);
        tabbed = first->GetParentTabbedBar();
        ASSERT_NE(tabbed, nullptr);
        frame->RecalcLayout();

        dragged = MakePane(103, {0, 0, 150, 120});
        ASSERT_NE(dragged, nullptr);
        dragged->SetWindowText("Gamma");
        dragged->EnableDocking(VARO_CBRS_ALIGN_ANY);
        dragged->dockMode = VARO_DOCK_MODE_OUTLINE;
        const RECT middle = {frameRect.left + 300, frameRect.top + 200, frameRect.left + 450, frameRect.top + 320};
        ASSERT_TRUE(dragged->FloatBar(middle, 0, TRUE));
        Pump();
        miniFrame = dragged->GetParentMiniFrame();
        ASSERT_NE(miniFrame, nullptr);
    }

    // Presses on the floating frame's caption and moves in steps to the point.
    void DragTo(POINT target)
    {
        RECT window, caption;
        miniFrame->GetWindowRect(&window);
        miniFrame->GetCaptionRect(caption);
        const POINT start = {window.left + caption.left + 8, window.top + (caption.top + caption.bottom) / 2};
        MouseDown(start);
        for (int step = 1; step <= 6; ++step)
            MoveMouse({start.x + (target.x - start.x) * step / 6, start.y + (target.y - start.y) * step / 6});
        Pump(20);
    }

    POINT TabbedCaptionPoint() const
    {
        const RECT window = WindowRect(*tabbed);
        return {(window.left + window.right) / 2, window.top + 1 + tabbed->GetCaptionHeight() / 2};
    }

    CVaroBaseTabbedBar* tabbed = nullptr;
    CVaroDockingControlBar* dragged = nullptr;
    CVaroMiniFrameWnd* miniFrame = nullptr;
};

TEST_F(DragOutlineTest, OverAPanesEdgeTheOutlineTakesTheHalfThePaneWouldGive)
{
    RecordingPainter painter;
    const RECT pane = WindowRect(*tabbed);
    DragTo({pane.right - 3, (pane.top + pane.bottom) / 2});
    ASSERT_FALSE(painter.drawn.empty());
    const RECT right = {pane.right - Width(pane) / 2, pane.top, pane.right, pane.bottom};
    EXPECT_EQ(painter.drawn.back().rect, right);
    EXPECT_EQ(painter.drawn.back().width, CVaroDragFrameImpl::dockedWidth);

    // Dropped there, the pane docks beside the tabbed pane in its group.
    MouseUp();
    Pump(20);
    EXPECT_FALSE(dragged->IsFloating());
    EXPECT_EQ(dragged->GetDefaultSlider(), tabbed->GetDefaultSlider());
    EXPECT_GE(WindowRect(*dragged).left, WindowRect(*tabbed).right);
}

TEST_F(DragOutlineTest, OverATabbedPanesCaptionAnExtraTabShowsUntilTheCursorLeaves)
{
    RecordingPainter painter;
    CVaroBaseTabWnd& tabs = *tabbed->GetTabWindow();
    DragTo(TabbedCaptionPoint());
    EXPECT_EQ(TabLabels(tabs), (std::vector<std::string>{"Levels", "Labels", "Gamma"}));
    const size_t drawnWithTab = painter.drawn.size();

    const RECT view = frame->dockManager.GetDockSiteBounds();
    POINT away = {(view.left + view.right) / 2 + 60, (view.top + view.bottom) / 2};
    frame->ClientToScreen(&away);
    MoveMouse(away);
    Pump(20);
    EXPECT_EQ(TabLabels(tabs), (std::vector<std::string>{"Levels", "Labels"}));
    // The floating outline comes back in the tab's place.
    ASSERT_GT(painter.drawn.size(), drawnWithTab);
    EXPECT_EQ(painter.drawn.back().width, CVaroDragFrameImpl::floatingWidth);

    // Back over the caption and dropped: the pane joins as a real tab, the extra one is gone.
    MoveMouse(TabbedCaptionPoint());
    Pump(20);
    MouseUp();
    Pump(20);
    EXPECT_EQ(dragged->GetParentTabbedBar(), tabbed);
    EXPECT_EQ(TabLabels(tabs), (std::vector<std::string>{"Levels", "Labels", "Gamma"}));
    for (int index = 0; index < tabs.GetTabsNum(); ++index)
        EXPECT_NE(tabs.GetTabWnd(index)->GetDlgCtrlID(), -2) << index;
}

} // namespace
