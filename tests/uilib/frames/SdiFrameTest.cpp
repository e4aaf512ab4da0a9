// The library's single-document frame as its callers meet it: the bars it
// lists are found by id and under a point, shown and hidden with the view
// following at once, kept in their order, and forgotten once removed.
#include <gtest/gtest.h>

#include "BarsDemoFrame.h"
#include "BarsDemoResource.h"
#include "WindowInput.h"
#include "classlib/res/FrameworkResource.h"

namespace {

using testing_support::Pump;

constexpr UINT levelsBarId = ID_VIEW_TOOLBAR;
constexpr UINT markersBarId = 0xE840;

RECT RectInFrame(CWnd& window)
{
    RECT rect = {};
    window.GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, ::GetParent(window.m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

POINT Centre(CWnd& window)
{
    RECT rect = {};
    window.GetWindowRect(&rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class SdiFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CBarsDemoFrame; // deletes itself with its window
        ASSERT_TRUE(frame->CreateDemo(CRect(60, 60, 660, 460)));
        ASSERT_TRUE(view.Create("STATIC", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
        // Bottom bars that hide in place, not yet listed by the frame.
        for (auto [bar, id] : {std::pair{&levels, levelsBarId}, std::pair{&markers, markersBarId}}) {
            ASSERT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_BOTTOM | VARO_CBRS_HIDE_INPLACE, id));
            ASSERT_TRUE(bar->LoadToolBar(IDR_DEMO_EDITBAR));
        }
        frame->RecalcLayout();
        Pump();
        fullViewBottom = ViewBottom();
    }
    void TearDown() override
    {
        if (frame->m_hWnd)
            frame->DestroyWindow();
        Pump(20);
    }
    int ViewBottom() { return RectInFrame(view).bottom; }

    CBarsDemoFrame* frame = nullptr;
    CWnd view;
    CVaroToolBar levels;
    CVaroToolBar markers;
    int fullViewBottom = 0;
};

TEST_F(SdiFrameTest, AnAddedBarIsFoundTakesItsRoomAndIsForgottenOnceRemoved)
{
    EXPECT_EQ(frame->GetControlBar(levelsBarId), nullptr);
    ASSERT_TRUE(frame->AddControlBar(&levels));
    EXPECT_FALSE(frame->AddControlBar(&levels)) << "a bar is listed once";
    frame->RecalcLayout();
    Pump();

    EXPECT_EQ(frame->GetControlBar(levelsBarId), &levels);
    EXPECT_EQ(frame->GetControlBar(IDR_DEMO_FILEBAR), &frame->fileBar) << "docked toolbars are found too";
    EXPECT_EQ(frame->ControlBarFromPoint(Centre(levels), 0, TRUE), &levels);
    EXPECT_EQ(frame->ControlBarFromPoint(Centre(view), 0, TRUE), nullptr);
    EXPECT_EQ(ViewBottom(), RectInFrame(levels).top);
    EXPECT_LT(ViewBottom(), fullViewBottom);

    frame->RemoveControlBarFromDockManager(&levels, FALSE);
    EXPECT_EQ(frame->GetControlBar(levelsBarId), nullptr);
    EXPECT_EQ(frame->ControlBarFromPoint(Centre(levels), 0, TRUE), nullptr);
    EXPECT_TRUE(IsWindow(levels.m_hWnd)) << "removed without being destroyed";
    frame->RecalcLayout();
    EXPECT_EQ(ViewBottom(), fullViewBottom);
}

TEST_F(SdiFrameTest, ShowingAndHidingABarLaysTheFrameOutAtOnce)
{
    ASSERT_TRUE(frame->AddControlBar(&levels));
    frame->RecalcLayout();
    const int withBar = ViewBottom();

    frame->ShowControlBar(&levels, FALSE, FALSE, FALSE);
    EXPECT_FALSE(levels.IsWindowVisible());
    EXPECT_EQ(ViewBottom(), fullViewBottom);
    EXPECT_EQ(frame->ControlBarFromPoint(Centre(levels), 0, TRUE), nullptr);

    frame->ShowControlBar(&levels, TRUE, FALSE, FALSE);
    EXPECT_TRUE(levels.IsWindowVisible());
    EXPECT_EQ(ViewBottom(), withBar);

    // The toolbar toggle of the View menu goes the same way (past the demo
    // frame, which takes every command itself).
    const auto toggle = [&] { return frame->CVaroFrameWnd::OnCmdMsg(ID_VIEW_TOOLBAR, CN_COMMAND, nullptr, nullptr); };
    ASSERT_TRUE(toggle());
    EXPECT_FALSE(levels.IsWindowVisible());
    EXPECT_EQ(ViewBottom(), fullViewBottom);
    ASSERT_TRUE(toggle());
    EXPECT_EQ(ViewBottom(), withBar);
}

TEST_F(SdiFrameTest, ABarInsertedBeforeAnotherLiesOutsideIt)
{
    ASSERT_TRUE(frame->AddControlBar(&levels));
    ASSERT_TRUE(frame->InsertControlBar(&markers, &levels, FALSE));
    EXPECT_FALSE(frame->InsertControlBar(&markers, &levels, TRUE)) << "a bar is listed once";
    frame->RecalcLayout();
    Pump();
    EXPECT_EQ(RectInFrame(levels).bottom, RectInFrame(markers).top);
    EXPECT_EQ(ViewBottom(), RectInFrame(levels).top);
    EXPECT_EQ(frame->GetControlBar(markersBarId), &markers);
}

TEST_F(SdiFrameTest, HidingTheBarsTwiceStillBringsThemBack)
{
    ASSERT_TRUE(frame->AddControlBar(&levels));
    frame->RecalcLayout();
    const int withBar = ViewBottom();

    frame->ShowControlBars(FALSE);
    EXPECT_FALSE(levels.IsWindowVisible());
    EXPECT_TRUE(frame->fileBar.IsWindowVisible()) << "only bars that hide in place go";
    EXPECT_EQ(ViewBottom(), fullViewBottom);
    frame->ShowControlBars(FALSE);
    frame->ShowControlBars(TRUE);
    EXPECT_TRUE(levels.IsWindowVisible());
    EXPECT_EQ(ViewBottom(), withBar);
}

TEST_F(SdiFrameTest, TheBarsAndTheViewFollowEverySizeOfTheFrame)
{
    ASSERT_TRUE(frame->AddControlBar(&levels));
    frame->RecalcLayout();
    // The bar lies along the client area's bottom and the view ends on it.
    const auto expectLaidOut = [&](const char* size) {
        RECT client = {};
        frame->GetClientRect(&client);
        EXPECT_EQ(RectInFrame(levels).bottom, client.bottom) << size;
        EXPECT_EQ(RectInFrame(levels).right, client.right) << size;
        EXPECT_EQ(ViewBottom(), RectInFrame(levels).top) << size;
    };
    const auto drag = [&](int cx, int cy) {
        frame->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    };
    drag(500, 340);
    expectLaidOut("smaller");
    drag(640, 480);
    expectLaidOut("larger");
    frame->ShowWindow(SW_MAXIMIZE);
    Pump();
    expectLaidOut("maximised");
    frame->ShowWindow(SW_RESTORE);
    Pump();
    expectLaidOut("restored");
    frame->ShowWindow(SW_MINIMIZE);
    Pump();
    frame->ShowWindow(SW_RESTORE);
    Pump();
    expectLaidOut("back from the task bar");
}

} // namespace
