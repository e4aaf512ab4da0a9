// The watch that keeps a frame's shown windows in front of it, met as Wine
// without a window manager makes it needed: the frame comes over its
// windows with nothing moving them along (SWP_NOOWNERZORDER does what the X
// server's raise does), and a window waits for its hidden site to show. The
// message loop runs no idle processing, as a host's plain GetMessage loop.
#include <gtest/gtest.h>

#include <windows.h>

#include "WindowInput.h"
#include "classlib/windows/Wnd.h"
#include "frames/OwnedWindowsInFront.h"

namespace {

using testing_support::Pump;
using testing_support::PumpUntil;

// Time a loaded machine may take: a guard against a hang, not a speed.
constexpr DWORD kDeadlineMs = 10000;

// The window lies in front of the other in the window order.
bool InFrontOf(HWND window, HWND other)
{
    for (HWND next = ::GetWindow(window, GW_HWNDNEXT); next; next = ::GetWindow(next, GW_HWNDNEXT))
        if (next == other)
            return true;
    return false;
}

// The frame comes over every window, its own included, as the X server
// raises it under Wine.
void RaiseAlone(HWND frame)
{
    ::SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// A top-level window that notes whether its own window was in front of it
// when it took the focus.
class WatchedFrame : public CWnd
{
public:
    HWND owned = nullptr;
    bool ownedInFrontAtFocus = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFOCUS)
            ownedInFrontAtFocus = owned && InFrontOf(owned, m_hWnd);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A window of the frame that shows itself once told that its site shows.
class OwnedWindow : public CWnd
{
public:
    int siteShownHeard = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VaroSiteShownMessage()) {
            ++siteShownHeard;
            ShowWindow(SW_SHOWNA);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class OwnedWindowsInFrontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, "STATIC", "Frame", WS_OVERLAPPEDWINDOW, {100, 100, 600, 450}, nullptr, 0));
        ASSERT_TRUE(owned.CreateEx(WS_EX_TOOLWINDOW, "STATIC", "Owned", WS_POPUP | WS_CAPTION, {200, 200, 400, 320},
                                   &frame, 0));
        ASSERT_EQ(::GetWindow(owned.m_hWnd, GW_OWNER), frame.m_hWnd);
        frame.owned = owned.m_hWnd;
        VaroJoinOwnedWindowsWatch(&frame);
    }
    void TearDown() override { VaroLeaveOwnedWindowsWatch(&frame); }

    void ShowBoth()
    {
        frame.ShowWindow(SW_SHOWNA);
        owned.ShowWindow(SW_SHOWNA);
        ASSERT_TRUE(PumpUntil([&] { return InFrontOf(owned.m_hWnd, frame.m_hWnd); }, kDeadlineMs));
    }

    WatchedFrame frame;
    OwnedWindow owned;
};

// Raised over its shown window, or over a hidden one that then shows where
// it was left, behind: the window comes in front again by itself.
TEST_F(OwnedWindowsInFrontTest, AWindowLeftBehindItsFrameComesInFrontAgain)
{
    for (const bool hiddenMeanwhile : {false, true}) {
        SCOPED_TRACE(hiddenMeanwhile ? "hidden while the frame came over it" : "shown");
        ShowBoth();
        if (hiddenMeanwhile)
            owned.ShowWindow(SW_HIDE);
        RaiseAlone(frame.m_hWnd);
        if (hiddenMeanwhile)
            owned.ShowWindow(SW_SHOWNA);
        ASSERT_TRUE(InFrontOf(frame.m_hWnd, owned.m_hWnd)) << "the frame came over its window";
        EXPECT_TRUE(PumpUntil([&] { return InFrontOf(owned.m_hWnd, frame.m_hWnd); }, kDeadlineMs));
    }
}

// The active frame that takes the focus after it came over its window has
// it in front again before it hears of the focus: nothing is drawn in
// between, and no activation moved the window along.
TEST_F(OwnedWindowsInFrontTest, AFrameTakingTheFocusHasItsWindowInFrontFirst)
{
    ShowBoth();
    ::SetActiveWindow(frame.m_hWnd);
    ASSERT_EQ(::GetActiveWindow(), frame.m_hWnd);
    ::SetFocus(nullptr);
    RaiseAlone(frame.m_hWnd);
    ASSERT_TRUE(InFrontOf(frame.m_hWnd, owned.m_hWnd));
    frame.SetFocus();
    ASSERT_EQ(::GetFocus(), frame.m_hWnd);
    EXPECT_TRUE(frame.ownedInFrontAtFocus);
}

// A window that waits for its hidden site is told once the site shows, not
// before, and only once; it then stands in front of its frame.
TEST_F(OwnedWindowsInFrontTest, AWindowWaitingForItsSiteShowsWithIt)
{
    VaroShowOnceSiteShows(owned.m_hWnd, frame.m_hWnd);
    Pump(500);
    EXPECT_EQ(owned.siteShownHeard, 0) << "told while the site is hidden";
    frame.ShowWindow(SW_SHOWNA);
    RaiseAlone(frame.m_hWnd);
    ASSERT_TRUE(PumpUntil([&] { return owned.siteShownHeard > 0; }, kDeadlineMs));
    EXPECT_TRUE(PumpUntil([&] { return owned.IsWindowVisible() && InFrontOf(owned.m_hWnd, frame.m_hWnd); },
                          kDeadlineMs));
    Pump(500);
    EXPECT_EQ(owned.siteShownHeard, 1);
}

} // namespace
