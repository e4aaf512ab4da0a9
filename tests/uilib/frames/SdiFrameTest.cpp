// The library's single-document frame as its callers meet it: the bars it
// lists are found by id and under a point, shown and hidden with the view
// following at once, kept in their order, and forgotten once removed; the
// view takes what they leave.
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

POINT WindowCentre(CWnd& window)
{
    RECT rect = {};
    window.GetWindowRect(&rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A view that counts the times it is moved or sized.
class CCountingView : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
            ++placed;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int placed = 0;
};

// A view that keeps a margin inside the area its frame gives it.
class CMarginView : public CWnd
{
public:
    void CalcWindowRect(LPRECT rect, UINT) override { InflateRect(rect, -7, -7); }
};

// A splitter as the class library names it.
class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
};
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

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
    CCountingView view;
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
    EXPECT_EQ(frame->ControlBarFromPoint(WindowCentre(levels), 0, TRUE), &levels);
    EXPECT_EQ(frame->ControlBarFromPoint(WindowCentre(view), 0, TRUE), nullptr);
    EXPECT_EQ(ViewBottom(), RectInFrame(levels).top);
    EXPECT_LT(ViewBottom(), fullViewBottom);

    frame->RemoveControlBarFromDockManager(&levels, FALSE);
    EXPECT_EQ(frame->GetControlBar(levelsBarId), nullptr);
    EXPECT_EQ(frame->ControlBarFromPoint(WindowCentre(levels), 0, TRUE), nullptr);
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
    EXPECT_EQ(frame->ControlBarFromPoint(WindowCentre(levels), 0, TRUE), nullptr);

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

TEST_F(SdiFrameTest, TheViewTakesWhatTheBarsLeaveLessTheBorderSpaceBelowItsSiblings)
{
    ASSERT_TRUE(frame->AddControlBar(&levels));
    // The border space an in-place object holds.
    frame->m_rectBorder = CRect(3, 4, 5, 6);
    view.DestroyWindow();
    CMarginView marginView;
    CSplitterWnd splitter;
    const struct
    {
        const char* kind;
        CWnd* window;
        int margin;
        DWORD clipping;
    } contents[] = {
        {"plain view", &view, 0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN},
        {"view keeping a margin", &marginView, 7, WS_CLIPSIBLINGS | WS_CLIPCHILDREN},
        {"splitter", &splitter, 0, WS_CLIPSIBLINGS},
    };
    for (const auto& content : contents) {
        ASSERT_TRUE(content.window->Create("STATIC", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                           AFX_IDW_PANE_FIRST))
            << content.kind;
        // Above every bar, as a window made late may be.
        content.window->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        frame->RecalcLayout();
        Pump();

        const RECT area = frame->dockManager.GetDockSiteBounds();
        EXPECT_EQ(area.bottom, RectInFrame(levels).top) << content.kind;
        const int margin = content.margin;
        EXPECT_EQ(CRect(RectInFrame(*content.window)),
                  CRect(area.left + 3 + margin, area.top + 4 + margin, area.right - 5 - margin, area.bottom - 6 - margin))
            << content.kind;
        EXPECT_EQ(content.window->GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), content.clipping) << content.kind;
        EXPECT_EQ(::GetWindow(content.window->m_hWnd, GW_HWNDNEXT), nullptr) << content.kind << " is not at the bottom";
        content.window->DestroyWindow();
    }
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

TEST_F(SdiFrameTest, HidingAndShowingTheBarsLaysTheFrameOutOnceEach)
{
    ASSERT_TRUE(frame->AddControlBar(&levels));
    ASSERT_TRUE(frame->AddControlBar(&markers));
    frame->RecalcLayout();
    Pump();
    for (BOOL show : {FALSE, TRUE}) {
        view.placed = 0;
        frame->ShowControlBars(show);
        Pump();
        EXPECT_EQ(levels.IsWindowVisible(), show);
        EXPECT_EQ(markers.IsWindowVisible(), show);
        EXPECT_EQ(view.placed, 1) << (show ? "showing" : "hiding");
    }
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
