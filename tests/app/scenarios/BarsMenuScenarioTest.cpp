// The bars menu as a user reaches it in the program: a right click on a
// toolbar or on the empty area where recordings open lists the bars with
// a check for each that shows, and ends with Customize...; a toolbar hidden
// from it goes away and loses its check in View > Toolbars, and comes back
// from the same menu.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "WindowQueries.h"

namespace bars_menu_scenario {

using scenario::Centre;
using scenario::ClickAt;
using scenario::PressKeys;
using scenario::RectOf;
using scenario::StaysOnTop;
using scenario::VisibleChild;

const char kSettings[] = "Software\\V-EKO\\Tarnwick 5\\Settings";

// The window that has the keyboard focus in the thread of that window.
HWND FocusIn(HWND window)
{
    GUITHREADINFO info = {sizeof info};
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// A right click at the point; the place of the single popup menu it opens, or an empty rectangle.
RECT RightClickMenu(const scenario::RunningProgram& program, POINT at)
{
    SetCursorPos(at.x, at.y);
    Sleep(200);
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, clicks, sizeof(INPUT));
    std::vector<RECT> menus;
    scenario::WaitFor([&] { return (menus = scenario::ShownPopupMenus(program.ProcessId())).size() == 1; }, 5000);
    // The pointer leaves, so that no item is lit.
    SetCursorPos(0, GetSystemMetrics(SM_CYSCREEN) - 1);
    return menus.size() == 1 ? menus.front() : RECT{};
}

// The middles of the rows that show a check mark: the dark runs down the menu's check column, apart
// from the lines that run down or across all of it (a border, a shadow).
std::vector<POINT> CheckedRows(const RECT& menu)
{
    const RECT column = {menu.left, menu.top + 2, menu.left + 24, menu.bottom - 2};
    const scenario::ScreenImage image = scenario::CaptureScreen(column);
    const auto dark = [&](int x, int y) {
        const DWORD colour = image.At(x, y);
        return ((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF) < 400;
    };
    std::vector<bool> line(image.width, false);
    for (int x = 0; x < image.width; ++x) {
        int rows = 0;
        for (int y = 0; y < image.height; ++y)
            rows += dark(x, y) ? 1 : 0;
        line[x] = rows > image.height / 2;
    }
    // A mark is narrower than the column; an edge or a shadow runs across it.
    const auto inked = [&](int y) {
        int count = 0;
        for (int x = 0; x < image.width; ++x)
            count += !line[x] && dark(x, y) ? 1 : 0;
        return count > 0 && count < image.width / 2;
    };
    // A mark's strokes may leave a blank line or two between them.
    const int gap = 3;
    std::vector<POINT> rows;
    for (int y = 0; y < image.height; ++y) {
        if (!inked(y))
            continue;
        const int first = y;
        int last = y;
        for (; y < image.height && y - last <= gap; ++y)
            if (inked(y))
                last = y;
        rows.push_back({(menu.left + menu.right) / 2, column.top + (first + last) / 2});
    }
    return rows;
}

// The checked rows of the menu once it shows as many as expected, or what it
// shows when the time is out: a loaded machine draws a menu's items, and
// unlights the one the pointer left, late.
std::vector<POINT> CheckedRowsOnceDrawn(const RECT& menu, size_t expected)
{
    std::vector<POINT> rows;
    scenario::WaitFor([&] { return (rows = CheckedRows(menu)).size() == expected; }, 10000);
    return rows;
}

// View > Toolbars: a click on View, then the submenu's key; the place of the submenu, or an empty
// rectangle. A busy program may drop a key that comes before its menu shows: the menus are closed
// and opened again.
RECT OpenViewToolbars(const scenario::RunningProgram& program, HWND main)
{
    HWND menuBar = VisibleChild(main, "Menu Bar");
    if (!menuBar)
        return {};
    for (int attempt = 0; attempt < 3; ++attempt) {
        ClickAt(scenario::MenuTitleCentre(menuBar, 1));
        RECT view = {};
        const auto viewShown = [&] {
            const std::vector<RECT> menus = scenario::ShownPopupMenus(program.ProcessId());
            if (menus.size() == 1)
                view = menus.front();
            return menus.size() == 1;
        };
        RECT toolbars = {};
        const auto toolbarsShown = [&] {
            for (const RECT& menu : scenario::ShownPopupMenus(program.ProcessId()))
                if (!EqualRect(&menu, &view))
                    toolbars = menu;
            return !IsRectEmpty(&toolbars);
        };
        if (scenario::WaitFor(viewShown, 5000)) {
            PressKeys({'T'});
            if (scenario::WaitFor(toolbarsShown, 5000)) {
                SetCursorPos(0, GetSystemMetrics(SM_CYSCREEN) - 1);
                return toolbars;
            }
        }
        scenario::CloseMenus(program.ProcessId());
    }
    return {};
}

// How many of View > Toolbars' entries are checked, once as many as expected show.
size_t ToolbarsCheckedInView(const scenario::RunningProgram& program, HWND main, size_t expected)
{
    const RECT toolbars = OpenViewToolbars(program, main);
    const size_t checked = IsRectEmpty(&toolbars) ? 0 : CheckedRowsOnceDrawn(toolbars, expected).size();
    scenario::Snapshot("bars-menu-view-toolbars");
    scenario::CloseMenus(program.ProcessId());
    return checked;
}

// The main window with the Cleaning Wizard that the program opens with closed, or null.
HWND MainWindowWithoutWizard(scenario::RunningProgram& program)
{
    HWND main = program.WaitForMainWindow(60000);
    HWND wizard = main ? program.WaitForDocumentWindow(main, 30000) : nullptr;
    if (!wizard)
        return nullptr;
    PostMessageA(wizard, WM_CLOSE, 0, 0);
    if (program.WaitForWindowWithControl(0xFFFF, 10000))
        PressKeys({VK_RETURN});
    return scenario::WaitFor([&] { return !IsWindow(wizard); }, 10000) ? main : nullptr;
}

// The shown window below the top window with that control id.
HWND ShownControl(HWND top, int id)
{
    struct Search
    {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(
        top,
        [](HWND window, LPARAM data) -> BOOL {
            auto* wanted = reinterpret_cast<Search*>(data);
            if (IsWindowVisible(window) && GetDlgCtrlID(window) == wanted->id) {
                wanted->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The sheet's Toolbars page, the second tab: a click on the tabs, Home, then Right; its New button,
// or null.
HWND ShowToolbarsPage(HWND sheet)
{
    const int kNewToolbar = 16615;
    HWND tabs = FindWindowExA(sheet, nullptr, "SysTabControl32", nullptr);
    for (int attempt = 0; tabs && attempt < 3; ++attempt) {
        POINT first = {12, 10};
        ClientToScreen(tabs, &first);
        ClickAt(first);
        Sleep(300);
        PressKeys({VK_HOME});
        Sleep(300);
        PressKeys({VK_RIGHT});
        HWND button = nullptr;
        if (scenario::WaitFor([&] { return (button = ShownControl(sheet, kNewToolbar)) != nullptr; }, 5000))
            return button;
    }
    return nullptr;
}

TEST(BarsMenuScenario, AToolbarHiddenFromTheBarsMenuComesBackFromIt)
{
    const testing_support::OwnedKey layout(kSettings);
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    // The area of the recordings is empty.
    HWND main = MainWindowWithoutWizard(program);
    ASSERT_NE(main, nullptr);
    HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    ASSERT_NE(client, nullptr);
    const std::vector<const char*> names = {"Standard", "Transport", "Vertical Zoom"};
    std::vector<HWND> toolbars;
    for (const char* name : names) {
        toolbars.push_back(VisibleChild(main, name));
        ASSERT_NE(toolbars.back(), nullptr) << name;
    }
    const size_t checkedInView = ToolbarsCheckedInView(program, main, names.size());
    EXPECT_EQ(checkedInView, names.size());

    // The same menu from a toolbar and from the empty area, its last item Customize...
    const RECT fromToolbar = RightClickMenu(program, Centre(RectOf(toolbars[1])));
    ASSERT_FALSE(IsRectEmpty(&fromToolbar)) << "a right click on the Transport toolbar opens the bars menu";
    scenario::Snapshot("bars-menu-from-toolbar");
    ClickAt({(fromToolbar.left + fromToolbar.right) / 2, fromToolbar.bottom - 12});
    HWND sheet = program.WaitForWindow("Customize", 20000);
    ASSERT_NE(sheet, nullptr) << "Customize... ends the menu";
    scenario::CloseByButton(sheet, IDCANCEL);
    ASSERT_TRUE(program.WaitUntilGone("Customize", 10000));

    const POINT empty = Centre(RectOf(client));
    const RECT menu = RightClickMenu(program, empty);
    ASSERT_FALSE(IsRectEmpty(&menu)) << "a right click on the empty area opens the bars menu";
    scenario::Snapshot("bars-menu-from-empty-area");
    EXPECT_EQ(menu.right - menu.left, fromToolbar.right - fromToolbar.left);
    EXPECT_EQ(menu.bottom - menu.top, fromToolbar.bottom - fromToolbar.top);
    // The menu bar, the three toolbars and the two panes that show are checked; the menu bar comes first.
    const std::vector<POINT> checked = CheckedRowsOnceDrawn(menu, 6);
    ASSERT_EQ(checked.size(), 6u);

    // The second checked row is a toolbar's: choosing it hides that toolbar.
    const LONG rowOffset = checked[1].y - menu.top;
    ClickAt(checked[1]);
    ASSERT_TRUE(scenario::WaitFor([&] { return scenario::ShownPopupMenus(program.ProcessId()).empty(); }, 5000));
    size_t hidden = toolbars.size();
    scenario::WaitFor([&] {
        for (size_t index = 0; index < toolbars.size(); ++index)
            if (!IsWindowVisible(toolbars[index]))
                hidden = index;
        return hidden < toolbars.size();
    }, 10000);
    ASSERT_LT(hidden, toolbars.size()) << "one of the toolbars went away";
    for (size_t index = 0; index < toolbars.size(); ++index)
        EXPECT_EQ(IsWindowVisible(toolbars[index]) != FALSE, index != hidden) << names[index];
    scenario::Snapshot("bars-menu-toolbar-hidden");
    EXPECT_EQ(ToolbarsCheckedInView(program, main, checkedInView - 1), checkedInView - 1)
        << names[hidden] << " is unchecked in View";

    // Shown again from the same menu.
    const RECT again = RightClickMenu(program, empty);
    ASSERT_FALSE(IsRectEmpty(&again));
    EXPECT_EQ(CheckedRowsOnceDrawn(again, checked.size() - 1).size(), checked.size() - 1);
    ClickAt({(again.left + again.right) / 2, again.top + rowOffset});
    EXPECT_TRUE(scenario::WaitFor([&] { return IsWindowVisible(toolbars[hidden]) != FALSE; }, 5000))
        << names[hidden] << " is back";
    EXPECT_EQ(ToolbarsCheckedInView(program, main, checkedInView), checkedInView);

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

// A toolbar made on the Customize sheet stays in front of the main window once the sheet closes and
// when the keyboard focus moves in the main window, is wide enough for its name, and comes back after
// a restart.
TEST(BarsMenuScenario, ANewToolbarShowsOverTheMainWindowAndAfterARestart)
{
    const testing_support::OwnedKey layout(kSettings);
    const char name[] = "My Takes";
    {
        scenario::RunningProgram program;
        ASSERT_TRUE(program.Started());
        HWND main = MainWindowWithoutWizard(program);
        ASSERT_NE(main, nullptr);
        const RECT toolbars = OpenViewToolbars(program, main);
        ASSERT_FALSE(IsRectEmpty(&toolbars));
        ClickAt({(toolbars.left + toolbars.right) / 2, toolbars.bottom - 14});
        HWND sheet = program.WaitForWindow("Customize", 20000);
        ASSERT_NE(sheet, nullptr) << program.ShownWindows();
        HWND newButton = ShowToolbarsPage(sheet);
        ASSERT_NE(newButton, nullptr);
        scenario::ClickWindow(newButton);
        ASSERT_NE(program.WaitForWindow("Toolbar Name", 10000), nullptr);
        PressKeys({VK_CONTROL, 'A'});
        scenario::TypeText(name);
        PressKeys({VK_RETURN});
        ASSERT_TRUE(program.WaitUntilGone("Toolbar Name", 10000));
        HWND made = program.WaitForWindow(name, 10000);
        ASSERT_NE(made, nullptr) << "the new toolbar shows";
        scenario::CloseByButton(sheet, IDCANCEL);
        ASSERT_TRUE(program.WaitUntilGone("Customize", 10000));
        ASSERT_TRUE(scenario::WaitFor([&] { return GetForegroundWindow() == main; }, 10000)) << "the main window active again";
        const RECT place = RectOf(made);
        EXPECT_TRUE(StaysOnTop(made)) << "the toolbar lies over the main window";
        scenario::Snapshot("new-toolbar-after-the-sheet");
        // Alt moves the keyboard focus to the menu bar and back: the toolbar stays in front.
        const HWND focus = FocusIn(main);
        PressKeys({VK_MENU});
        ASSERT_TRUE(scenario::WaitFor([&] { return FocusIn(main) != focus; }, 5000)) << "the menu bar has the focus";
        PressKeys({VK_MENU});
        ASSERT_TRUE(scenario::WaitFor([&] { return FocusIn(main) == focus; }, 5000)) << "the focus is back";
        EXPECT_TRUE(StaysOnTop(made)) << "the toolbar lies over the main window after the focus moved in it";
        HDC screen = GetDC(nullptr);
        SIZE text = {};
        GetTextExtentPoint32A(screen, name, static_cast<int>(sizeof name - 1), &text);
        ReleaseDC(nullptr, screen);
        EXPECT_GT(place.right - place.left, text.cx) << "the toolbar is as wide as its name";
        PostMessageA(main, WM_CLOSE, 0, 0);
        ASSERT_EQ(program.WaitForExit(30000), 0u);
    }
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    ASSERT_NE(program.WaitForMainWindow(60000), nullptr);
    EXPECT_NE(program.WaitForWindow(name, 20000), nullptr) << "the new toolbar is back after a restart";
    scenario::Snapshot("new-toolbar-after-a-restart");
}

} // namespace bars_menu_scenario
