// The watch that keeps a frame's shown windows in front of it, met as Wine
// without a window manager makes it needed: the X server raises the frame
// over its windows, which Wine's window order follows with no message, and
// a window waits for its hidden site to show. The message loop runs no idle
// processing, as a host's plain GetMessage loop.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "UnixTools.h"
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

// Wine's X window of the top-level window.
std::uintptr_t XWindowOf(HWND window)
{
    return reinterpret_cast<std::uintptr_t>(::GetPropA(window, "__wine_x11_whole_window"));
}

// The X server raises the window, as it does for the window that a user
// clicks or that takes the focus.
bool RaiseInTheXServer(HWND window)
{
    return unix_tools::run("xdotool windowraise " + std::to_string(XWindowOf(window))) == 0;
}

// The X server shows the window over the other one: xwininfo lists the
// windows of a parent from the top-most down.
bool XServerShowsOver(HWND window, HWND other)
{
    char ids[64] = {};
    std::snprintf(ids, sizeof ids, "-v a=0x%llx -v b=0x%llx", static_cast<unsigned long long>(XWindowOf(window)),
                  static_cast<unsigned long long>(XWindowOf(other)));
    return unix_tools::run(std::string("xwininfo -root -tree | awk ") + ids +
                           " '$1 == a { found = 1; exit 0 } $1 == b { found = 1; exit 1 } END { if (!found) exit 2 }'") ==
           0;
}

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
        VaroJoinOwnedWindowsWatch(&frame);
    }
    void TearDown() override { VaroLeaveOwnedWindowsWatch(&frame); }

    void ShowBoth()
    {
        frame.ShowWindow(SW_SHOWNA);
        owned.ShowWindow(SW_SHOWNA);
        ASSERT_TRUE(PumpUntil([&] { return InFrontOf(owned.m_hWnd, frame.m_hWnd); }, kDeadlineMs));
    }

    CWnd frame;
    OwnedWindow owned;
};

// Raised by the X server over its shown window, which Wine's window order
// follows without a message, the frame has the window in front again, in
// the window order and on the screen, without the host's idle processing.
TEST_F(OwnedWindowsInFrontTest, AFrameTheXServerRaisesHasItsWindowInFrontAgain)
{
    ShowBoth();
    ASSERT_NE(XWindowOf(frame.m_hWnd), 0u);
    ASSERT_TRUE(RaiseInTheXServer(frame.m_hWnd));
    EXPECT_TRUE(PumpUntil(
        [&] { return InFrontOf(owned.m_hWnd, frame.m_hWnd) && XServerShowsOver(owned.m_hWnd, frame.m_hWnd); },
        kDeadlineMs));
}

// A window that waits for its hidden site is told once the site shows, not
// before, and only once; it then stands in front of its frame.
TEST_F(OwnedWindowsInFrontTest, AWindowWaitingForItsSiteShowsWithIt)
{
    VaroShowOnceSiteShows(owned.m_hWnd, frame.m_hWnd);
    Pump(500);
    EXPECT_EQ(owned.siteShownHeard, 0) << "told while the site is hidden";
    frame.ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(PumpUntil([&] { return owned.siteShownHeard > 0; }, kDeadlineMs));
    EXPECT_TRUE(PumpUntil([&] { return owned.IsWindowVisible() && InFrontOf(owned.m_hWnd, frame.m_hWnd); },
                          kDeadlineMs));
    Pump(500);
    EXPECT_EQ(owned.siteShownHeard, 1);
}

} // namespace
