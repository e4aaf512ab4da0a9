// A slider between two panes dragged with the mouse: the inverted rectangle
// follows the cursor within the panes' minimum sizes, the release moves the
// panes, and a cancelled drag moves nothing.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "DockingTestSupport.h"

using namespace docking_testing;
using bars_testing::MouseDown;
using bars_testing::MouseUp;
using bars_testing::MoveMouse;
using bars_testing::Pump;

namespace {

class SliderTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        manager.Create(frame, nullptr);
        left = MakePane(101, {0, 0, 150, 200});
        right = MakePane(102, {154, 0, 300, 200});
        manager.AddControlBar(left);
        ASSERT_TRUE(manager.InsertControlBar(right, left, VARO_CBRS_ALIGN_RIGHT));
        HDWP batch = ::BeginDeferWindowPos(10);
        manager.ResizeContainers({0, 0, 300, 200}, batch);
        ::EndDeferWindowPos(batch);
        slider = manager.GetSliders().front();
        split = RectInParent(*left).right;
        ASSERT_GT(split, 100);
        ASSERT_LT(split, 200);
        Pump(20);
    }

    // The middle of the slider on the screen.
    POINT Grip() const
    {
        const RECT rect = WindowRect(*slider);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    CVaroBarContainerManager manager;
    CVaroDockingControlBar* left = nullptr;
    CVaroDockingControlBar* right = nullptr;
    CVaroSlider* slider = nullptr;
    // Where the tree put the slider.
    int split = 0;
};

TEST_F(SliderTest, ADragMovesTheRectangleWithTheCursorAndTheReleaseMovesThePanes)
{
    ASSERT_EQ(RectInParent(*slider), (RECT{split, 0, split + 4, 200}));
    const POINT grip = Grip();
    MouseDown(grip);
    ASSERT_TRUE(slider->IsDragging());
    // The rectangle is centred on the cursor: half the thickness before it.
    MoveMouse({grip.x + 30, grip.y});
    const RECT screen = WindowRect(*slider);
    EXPECT_EQ(slider->GetDragRect(),
              (RECT{grip.x + 30 - 2, screen.top, grip.x + 30 + 2, screen.bottom}));
    // Nothing moves before the release.
    EXPECT_EQ(RectInParent(*left).right, split);
    MouseUp();

    EXPECT_FALSE(slider->IsDragging());
    EXPECT_TRUE(Empty(slider->GetDragRect()));
    const int moved = grip.x + 30 - 2 - screen.left;
    EXPECT_EQ(RectInParent(*left), (RECT{0, 0, split + moved, 200}));
    EXPECT_EQ(RectInParent(*slider), (RECT{split + moved, 0, split + 4 + moved, 200}));
    EXPECT_EQ(RectInParent(*right), (RECT{split + 4 + moved, 0, 300, 200}));
}

TEST_F(SliderTest, ADragStopsWhereAPaneWouldBecomeSmallerThanItsMinimum)
{
    const RECT screen = WindowRect(*slider);
    const POINT grip = Grip();
    MouseDown(grip);
    // The limits (offsets from the slider) keep the minimum width of 20 on
    // each side, and one more pixel on the right.
    EXPECT_EQ(slider->GetLowerLimit(), 20 - split);
    EXPECT_EQ(slider->GetUpperLimit(), 300 - 20 - (split + 4) - 1);
    MoveMouse({grip.x + 400, grip.y});
    const int stop = screen.left + slider->GetUpperLimit();
    EXPECT_EQ(slider->GetDragRect(), (RECT{stop, screen.top, stop + 4, screen.bottom}));
    MoveMouse({grip.x - 400, grip.y});
    EXPECT_EQ(slider->GetDragRect().left, screen.left + 20 - split);
    MouseUp();
    // Released at the lower limit: the left pane keeps its minimum width.
    EXPECT_EQ(RectInParent(*left), (RECT{0, 0, 20, 200}));
    EXPECT_EQ(RectInParent(*right).left, 24);
}

TEST_F(SliderTest, ACancelledDragMovesNothing)
{
    const POINT grip = Grip();
    MouseDown(grip);
    MoveMouse({grip.x + 40, grip.y});
    ASSERT_FALSE(Empty(slider->GetDragRect()));
    slider->SendMessage(WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_TRUE(Empty(slider->GetDragRect()));
    EXPECT_NE(::GetCapture(), slider->m_hWnd);
    MouseUp();
    EXPECT_EQ(RectInParent(*left), (RECT{0, 0, split, 200}));
    EXPECT_EQ(RectInParent(*slider), (RECT{split, 0, split + 4, 200}));
}

} // namespace

namespace {

class DefaultSliderTest : public LayoutTest
{
};

TEST_F(DefaultSliderTest, DraggingTheEdgeOfAGroupResizesItWithinTheViewArea)
{
    CVaroDockingControlBar* pane = MakePane(101, {0, 0, 200, 300}, {60, 20});
    CVaroSlider* slider = DockGroup(VARO_CBRS_ALIGN_LEFT, pane);
    ASSERT_NE(slider, nullptr);
    frame->RecalcLayout();
    RECT client;
    frame->GetClientRect(&client);
    ASSERT_EQ(RectInParent(*pane), (RECT{0, 0, 200, client.bottom}));
    ASSERT_EQ(RectInParent(*slider), (RECT{200, 0, 204, client.bottom}));

    RECT screen = WindowRect(*slider);
    POINT grip = {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
    MouseDown(grip);
    MoveMouse({grip.x + 50, grip.y});
    MouseUp();
    EXPECT_EQ(RectInParent(*pane), (RECT{0, 0, 250, client.bottom}));
    EXPECT_EQ(RectInParent(*slider), (RECT{250, 0, 254, client.bottom}));

    // Far to the right the slider stops 5 pixels inside the view area's edge.
    screen = WindowRect(*slider);
    grip = {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
    MouseDown(grip);
    MoveMouse({frameRect.right + 100, grip.y});
    RECT frameScreen = WindowRect(*frame);
    EXPECT_EQ(slider->GetDragRect().right, frameScreen.right - 5);
    // Far to the left it stops at the group's minimum width.
    MoveMouse({frameRect.left - 100, grip.y});
    EXPECT_EQ(slider->GetDragRect().left, frameScreen.left + 60 + 1);
    MouseUp();
    EXPECT_EQ(Width(RectInParent(*pane)), 61);
}

} // namespace
