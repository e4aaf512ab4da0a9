// A user makes the main window narrow: the menu bar wraps its titles into a
// second row, where Window and Help still open their menus by mouse.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "UnixTools.h"
#include "WindowQueries.h"

namespace menu_bar_scenario {

using scenario::RectOf;
using scenario::VisibleChild;

TEST(MenuBarScenario, ANarrowMainWindowWrapsTheMenuBarAndItsLastTitlesOpenByMouse)
{
    const testing_support::OwnedKey settings("Software\\V-EKO\\Tarnwick 5\\Settings");
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("tone.wav") + " synth 1 sine 440"), 0);
    scenario::RunningProgram program("\"" + scratch.path("tone.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND main = program.WaitForMainWindow(60000);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(main, 30000), nullptr) << program.ShownWindows();
    HWND menuBar = VisibleChild(main, "Menu Bar");
    ASSERT_NE(menuBar, nullptr);
    const RECT oneRow = RectOf(menuBar);

    ShowWindow(main, SW_RESTORE);
    const RECT place = RectOf(main);
    MoveWindow(main, place.left, place.top, 520, place.bottom - place.top, TRUE);
    ASSERT_TRUE(scenario::WaitFor([&] {
        const RECT bar = RectOf(menuBar);
        return bar.bottom - bar.top > oneRow.bottom - oneRow.top;
    })) << "the menu bar takes a second row";
    // File, Edit, View, Sound, Volume, Effects, Enhancement, Analysis,
    // Plug-Ins, Options, then Window and Help.
    struct Title
    {
        const char* name;
        int number;
    };
    const Title lastTitles[] = {{"Window", 10}, {"Help", 11}};
    // The title shows in the second row, at the centre given.
    const auto inSecondRow = [&](const Title& title, POINT& centre) {
        const RECT bar = RectOf(menuBar);
        centre = scenario::MenuTitleCentre(menuBar, title.number);
        return centre.x > bar.left && centre.y > (bar.top + bar.bottom) / 2;
    };
    // The bar repaints once it has grown: the titles drawn in their rows,
    // and nothing of it drawn any more.
    POINT centre = {};
    ASSERT_TRUE(scenario::WaitFor(
        [&] { return inSecondRow(lastTitles[0], centre) && inSecondRow(lastTitles[1], centre); }))
        << "the last titles show in the second row";
    scenario::SettledScreen(RectOf(menuBar));
    scenario::Snapshot("menu-bar-wrapped");

    for (const Title title : lastTitles) {
        SCOPED_TRACE(title.name);
        // Read again once the bar is drawn again: a busy program draws it
        // late after the menu opened before has closed.
        ASSERT_TRUE(scenario::WaitFor([&] { return inSecondRow(title, centre); })) << "the title shows";
        scenario::ClickAt(centre);
        std::vector<RECT> menus;
        ASSERT_TRUE(scenario::WaitFor(
            [&] { return (menus = scenario::ShownPopupMenus(program.ProcessId())).size() == 1; }))
            << "its menu opens";
        // Under the title, starting at its left: not a menu of the first row.
        const RECT menu = menus.front();
        EXPECT_GE(menu.top, centre.y);
        EXPECT_LE(menu.left, centre.x);
        EXPECT_LT(centre.x - menu.left, 40);
        scenario::CloseMenus(program.ProcessId());
    }
}

} // namespace menu_bar_scenario
