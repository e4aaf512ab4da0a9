// A user right-clicks a toolbar and the empty area behind the recordings:
// both open the menu of the program's bars. Choosing the Transport toolbar
// in it hides that toolbar, and after a restart it is still hidden until the
// menu brings it back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "OwnedKey.h"
#include "RunningProgram.h"

namespace bars_menu_scenario {

using scenario::PressKeys;

const int kTransportBarId = 59399;
// The Transport toolbar's row in the bars menu: the toolbars come first, the
// menu bar and Standard before it.
const int kTransportRow = 2;

RECT WindowRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

void RightClickAt(POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    Sleep(200);
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, clicks, sizeof(INPUT));
}

// The bars menu, opened by a right click at the point; false when no menu shows.
bool OpenBarsMenuAt(const scenario::RunningProgram& program, POINT screen)
{
    RightClickAt(screen);
    return scenario::WaitFor([&] { return !scenario::ShownPopupMenus(program.ProcessId()).empty(); }, 5000);
}

// The middle of the empty client area, where no recording lies.
POINT EmptyAreaCentre(HWND main)
{
    HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    const RECT rect = WindowRect(client);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Past the toolbar's gripper, on its first button.
POINT OnToolbar(HWND toolbar)
{
    const RECT rect = WindowRect(toolbar);
    return {rect.left + 16, (rect.top + rect.bottom) / 2};
}

// Chooses the menu's row from the keyboard.
void ChooseRow(const scenario::RunningProgram& program, int row)
{
    for (int step = 0; step <= row; ++step) {
        PressKeys({VK_DOWN});
        Sleep(150);
    }
    PressKeys({VK_RETURN});
    scenario::WaitFor([&] { return scenario::ShownPopupMenus(program.ProcessId()).empty(); }, 5000);
}

TEST(BarsMenuScenario, RightClicksOpenTheBarsMenuWhichHidesAToolbarUntilItIsChosenAgain)
{
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    {
        scenario::RunningProgram program;
        ASSERT_TRUE(program.Started());
        HWND main = program.WaitForMainWindow(60000);
        ASSERT_NE(main, nullptr);
        HWND transport = scenario::FindDescendant(main, kTransportBarId);
        ASSERT_NE(transport, nullptr);
        ASSERT_TRUE(IsWindowVisible(transport));

        ASSERT_TRUE(OpenBarsMenuAt(program, EmptyAreaCentre(main))) << "the empty area offers no menu";
        scenario::Snapshot("bars-menu-empty-area");
        scenario::CloseMenus(program.ProcessId());
        ASSERT_TRUE(scenario::WaitFor([&] { return scenario::ShownPopupMenus(program.ProcessId()).empty(); }, 5000));

        ASSERT_TRUE(OpenBarsMenuAt(program, OnToolbar(transport))) << "the toolbar offers no menu";
        scenario::Snapshot("bars-menu-toolbar");
        ChooseRow(program, kTransportRow);
        EXPECT_TRUE(scenario::WaitFor([&] { return !IsWindowVisible(transport); }, 5000))
            << "the Transport toolbar is still shown";
        PostMessageA(main, WM_CLOSE, 0, 0);
        ASSERT_EQ(program.WaitForExit(30000), 0u);
    }
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND main = program.WaitForMainWindow(60000);
    ASSERT_NE(main, nullptr);
    HWND transport = scenario::FindDescendant(main, kTransportBarId);
    ASSERT_NE(transport, nullptr);
    EXPECT_FALSE(IsWindowVisible(transport)) << "the hidden toolbar came back after the restart";
    ASSERT_TRUE(OpenBarsMenuAt(program, EmptyAreaCentre(main)));
    ChooseRow(program, kTransportRow);
    EXPECT_TRUE(scenario::WaitFor([&] { return IsWindowVisible(transport) != FALSE; }, 5000))
        << "the bars menu did not bring the toolbar back";
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

} // namespace bars_menu_scenario
