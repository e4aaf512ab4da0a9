// A user customises the program's bars: View > Toolbars > Customize...
// opens the sheet with its Commands, Toolbars, Menu and Options pages; the
// Standard toolbar is reset and "Save As" dragged onto it and onto the Edit
// menu; a toolbar "Mine" is made, given two commands by drag, renamed and
// deleted; ScreenTips and shortcut keys in them are switched off. After a
// restart the options, the Standard toolbar and the Edit menu are as left,
// and the Standard toolbar's chevron hides one of its buttons and shows it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "UnixTools.h"

namespace {

using scenario::ClickAt;
using scenario::PressKeys;

const char kSettings[] = "Software\\V-EKO\\Tarnwick 5\\Settings";
const int kCategories = 16601;
const int kCommands = 16602;
const int kToolbarList = 16611;
const int kNewToolbar = 16615;
const int kRenameToolbar = 16616;
const int kDeleteToolbar = 16617;
const int kResetToolbar = 16613;
const int kShowTooltips = 16651;
const int kShortcutKeys = 16652;
const int kLargeIcons = 16653;

struct ChildSearch
{
    int id = 0;
    std::string text;
    HWND found = nullptr;
};

// The shown window below the top window with that control id (or, with id 0, that text).
HWND FindChild(HWND top, int id, const std::string& text = {})
{
    ChildSearch search{id, text};
    EnumChildWindows(
        top,
        [](HWND window, LPARAM data) -> BOOL {
            auto* wanted = reinterpret_cast<ChildSearch*>(data);
            if (!IsWindowVisible(window))
                return TRUE;
            char caption[128] = {};
            GetWindowTextA(window, caption, sizeof caption);
            if ((wanted->id && GetDlgCtrlID(window) == wanted->id) || (!wanted->id && wanted->text == caption)) {
                wanted->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForChild(HWND top, int id, const std::string& text = {})
{
    HWND found = nullptr;
    scenario::WaitFor([&] { return (found = FindChild(top, id, text)) != nullptr; }, 10000);
    return found;
}

// The list's entry with the text, -1 when there is none.
int FindEntry(HWND list, const std::string& text)
{
    return static_cast<int>(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text.c_str())));
}

// The middle of the list's entry on the screen, scrolled into view.
POINT EntryCentre(HWND list, int entry)
{
    SendMessageA(list, LB_SETTOPINDEX, entry, 0);
    const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, entry, 0));
    const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    POINT centre = {30, (entry - top) * height + height / 2};
    ClientToScreen(list, &centre);
    return centre;
}

// The program's sheet has the Commands, Toolbars, Menu and Options pages, in this order.
enum Page { kCommandsPage, kToolbarsPage, kMenuPage, kOptionsPage };

// Chooses a page of the sheet: a click on the tabs, Home, then the arrow key to the page's tab;
// true once the control shows. (Another process cannot ask the tabs for their places.)
bool ShowPage(HWND sheet, Page page, int controlId)
{
    // A busy machine may show the sheet before all its tabs are there, and
    // may take a click before the sheet is ready for it: the page is chosen
    // again until its control shows.
    HWND tabs = nullptr;
    if (!scenario::WaitFor(
            [&] {
                tabs = FindWindowExA(sheet, nullptr, "SysTabControl32", nullptr);
                return tabs && SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0) == kOptionsPage + 1;
            },
            20000))
        return false;
    // The tab control is another process's: its tabs are reached with the keys.
    for (int attempt = 0; attempt < 3; ++attempt) {
        POINT first = {12, 10};
        ClientToScreen(tabs, &first);
        ClickAt(first);
        Sleep(300);
        PressKeys({VK_HOME});
        for (int step = 0; step < page; ++step) {
            Sleep(300);
            PressKeys({VK_RIGHT});
        }
        if (WaitForChild(sheet, controlId) != nullptr)
            return true;
    }
    return false;
}

RECT WindowRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// Drags the command list's entry with the text to the point, as a user drags a command onto a bar
// (the caller waits for where it lands).
void DragEntryTo(HWND list, const std::string& text, POINT to)
{
    const int entry = FindEntry(list, text);
    ASSERT_GE(entry, 0) << text;
    scenario::DragMouse(EntryCentre(list, entry), to);
}

// Moves the window by its caption to the left until it no longer covers the other one.
void MoveAsideOf(HWND window, HWND other)
{
    const RECT rect = WindowRect(window);
    const LONG overlap = rect.right - WindowRect(other).left;
    if (overlap <= 0)
        return;
    const POINT caption = {rect.left + 60, rect.top + 10};
    scenario::DragMouse(caption, {caption.x - overlap - 30, caption.y});
    EXPECT_TRUE(scenario::WaitFor([&] { return WindowRect(window).right <= WindowRect(other).left; }))
        << "the window moved aside";
}

// Types into the name dialog the button opened and confirms it.
bool NameToolbar(const scenario::RunningProgram& program, HWND button, const std::string& name)
{
    scenario::ClickWindow(button);
    HWND dialog = program.WaitForWindow("Toolbar Name", 10000);
    if (!dialog)
        return false;
    PressKeys({VK_CONTROL, 'A'});
    scenario::TypeText(name);
    PressKeys({VK_RETURN});
    return program.WaitUntilGone("Toolbar Name", 10000);
}

// Answers Yes to the question the click asked; true once its box has gone.
bool Confirm(const scenario::RunningProgram& program, HWND button)
{
    scenario::ClickWindow(button);
    HWND question = program.WaitForWindowWithControl(0xFFFF, 10000);
    if (!question)
        return false;
    PressKeys({VK_RETURN});
    return scenario::WaitFor([&] { return !IsWindow(question) || !IsWindowVisible(question); });
}

DWORD Parameter(const char* name)
{
    DWORD value = 0xFFFFFFFF;
    DWORD size = sizeof value;
    RegGetValueA(HKEY_CURRENT_USER, (std::string(kSettings) + "\\VornToolbarParameters").c_str(), name,
                 RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

// The program's shown popup menu whose top-left corner is that of the rectangle, or an empty one.
RECT ShownMenuAt(const scenario::RunningProgram& program, const RECT& place)
{
    for (const RECT& menu : scenario::ShownPopupMenus(program.ProcessId()))
        if (menu.left == place.left && menu.top == place.top)
            return menu;
    return {};
}

// A click on the menu bar's title; the place of the menu it opens, or an empty rectangle.
RECT OpenMenuOfTitle(const scenario::RunningProgram& program, HWND menuBar, int title)
{
    ClickAt(scenario::MenuTitleCentre(menuBar, title));
    std::vector<RECT> menus;
    if (!scenario::WaitFor([&] { return (menus = scenario::ShownPopupMenus(program.ProcessId())).size() == 1; }))
        return {};
    // Its place once it is drawn there.
    scenario::SettledScreen(menus.front());
    menus = scenario::ShownPopupMenus(program.ProcessId());
    return menus.size() == 1 ? menus.front() : RECT{};
}

// Edit > the menu's last row, "Save As..." once it was dropped there: true when the dialog opened,
// which is then cancelled.
bool SaveAsFromTheEndOfTheEditMenu(const scenario::RunningProgram& program, HWND main)
{
    scenario::ClickToFocus(main);
    PressKeys({VK_MENU, 'E'});
    if (!scenario::WaitFor([&] { return scenario::ShownPopupMenus(program.ProcessId()).size() == 1; }, 10000))
        return false;
    PressKeys({VK_END});
    PressKeys({VK_RETURN});
    if (!program.WaitForWindow("Save As", 10000))
        return false;
    PressKeys({VK_ESCAPE});
    return program.WaitUntilGone("Save As", 10000);
}

// A click near the top of the menu, on its first row; the place of the menu that opens from it (a
// menu not shown before), or an empty rectangle.
RECT ClickFirstRowOf(const scenario::RunningProgram& program, const RECT& menu)
{
    const std::vector<RECT> before = scenario::ShownPopupMenus(program.ProcessId());
    ClickAt({(menu.left + menu.right) / 2, menu.top + 10});
    const auto opened = [&] {
        for (const RECT& shown : scenario::ShownPopupMenus(program.ProcessId()))
            if (std::none_of(before.begin(), before.end(), [&](const RECT& old) { return EqualRect(&old, &shown); }))
                return shown;
        return RECT{};
    };
    RECT found = {};
    if (scenario::WaitFor([&] { return !IsRectEmpty(&(found = opened())); }))
        scenario::SettledScreen(found); // its place once it is drawn there
    return opened();
}

// View > Toolbars with the keys the menu shows, then a click on its last item, "Customize...". A
// busy program may drop keys that come before its menu shows: each key waits for the menu it
// opens, and the menus are closed and opened again until the sheet shows.
HWND OpenSheet(const scenario::RunningProgram& program, HWND main)
{
    const DWORD process = program.ProcessId();
    for (int attempt = 0; attempt < 3; ++attempt) {
        scenario::ClickToFocus(main);
        PressKeys({VK_MENU, 'V'});
        RECT view = {};
        const auto viewShown = [&] {
            const std::vector<RECT> menus = scenario::ShownPopupMenus(process);
            if (menus.size() == 1)
                view = menus.front();
            return menus.size() == 1;
        };
        RECT toolbars = {};
        const auto toolbarsShown = [&] {
            for (const RECT& menu : scenario::ShownPopupMenus(process))
                if (!EqualRect(&menu, &view))
                    toolbars = menu;
            return !IsRectEmpty(&toolbars);
        };
        if (scenario::WaitFor(viewShown, 5000)) {
            PressKeys({'T'});
            if (scenario::WaitFor(toolbarsShown, 5000)) {
                scenario::SettledScreen(toolbars); // the menu's items drawn
                ClickAt({(toolbars.left + toolbars.right) / 2, toolbars.bottom - 14});
                if (HWND sheet = program.WaitForWindow("Customize", 20000))
                    return sheet;
            }
        }
        PressKeys({VK_ESCAPE});
        PressKeys({VK_ESCAPE});
    }
    return nullptr;
}

TEST(CustomizeJourney, BarsCustomisedInTheSheetStayAfterARestart)
{
    const testing_support::OwnedKey layout(kSettings);
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("tone.wav") + " synth 1 sine 440"), 0);
    const std::string arguments = "\"" + scratch.path("tone.wav") + "\"";
    LONG standardWidth = 0; // as the program first shows it
    {
        scenario::RunningProgram program(arguments);
        ASSERT_TRUE(program.Started());
        HWND main = program.WaitForMainWindow(60000);
        ASSERT_NE(main, nullptr);
        ASSERT_NE(program.WaitForDocumentWindow(main, 30000), nullptr);
        HWND standard = WaitForChild(main, 0, "Standard");
        ASSERT_NE(standard, nullptr);
        standardWidth = Width(WindowRect(standard));

        HWND sheet = OpenSheet(program, main);
        ASSERT_NE(sheet, nullptr) << program.ShownWindows();

        // The Toolbars page: Standard reset, then "Mine" made, renamed and deleted.
        ASSERT_TRUE(ShowPage(sheet, kToolbarsPage, kToolbarList));
        HWND toolbars = FindChild(sheet, kToolbarList);
        ClickAt(EntryCentre(toolbars, FindEntry(toolbars, "Standard")));
        ASSERT_TRUE(Confirm(program, FindChild(sheet, kResetToolbar)));
        ASSERT_TRUE(NameToolbar(program, FindChild(sheet, kNewToolbar), "Mine"));
        HWND mine = WaitForChild(main, 0, "Mine");
        if (!mine)
            mine = scenario::WaitFor([&] { return FindWindowA(nullptr, "Mine") != nullptr; }, 5000)
                       ? FindWindowA(nullptr, "Mine")
                       : nullptr;
        ASSERT_NE(mine, nullptr) << "the new toolbar shows";
        EXPECT_GE(FindEntry(toolbars, "Mine"), 0);

        // Two commands of the File menu dragged onto it, the sheet moved aside first: the new
        // toolbar floats in the middle of the screen, where the sheet is.
        ASSERT_TRUE(ShowPage(sheet, kCommandsPage, kCommands));
        HWND categories = FindChild(sheet, kCategories);
        HWND commands = FindChild(sheet, kCommands);
        ClickAt(EntryCentre(categories, FindEntry(categories, "File")));
        ASSERT_TRUE(scenario::WaitFor([&] { return FindEntry(commands, "Save As...") >= 0; }))
            << "the File category lists its commands";
        const RECT standardBefore = WindowRect(standard);
        DragEntryTo(commands, "Save As...", {standardBefore.right - 6, (standardBefore.top + standardBefore.bottom) / 2});
        EXPECT_TRUE(scenario::WaitFor([&] { return Width(WindowRect(standard)) > Width(standardBefore); }))
            << "Save As lands on the Standard toolbar";
        // The Edit menu opened from the menu bar takes "Save As..." below its last row.
        HWND menuBar = WaitForChild(main, 0, "Menu Bar");
        ASSERT_NE(menuBar, nullptr);
        const RECT editBefore = OpenMenuOfTitle(program, menuBar, 1);
        ASSERT_FALSE(IsRectEmpty(&editBefore)) << "the Edit menu opens";
        DragEntryTo(commands, "Save As...", {(editBefore.left + editBefore.right) / 2, editBefore.bottom - 5});
        EXPECT_TRUE(scenario::WaitFor([&] { return Height(ShownMenuAt(program, editBefore)) > Height(editBefore); }))
            << "the Edit menu grows by the row";
        MoveAsideOf(sheet, mine);
        for (const char* command : {"Save As...", "Close"}) {
            const RECT before = WindowRect(mine);
            DragEntryTo(commands, command, {before.right - 6, (before.top + before.bottom) / 2});
            EXPECT_TRUE(scenario::WaitFor([&] { return Width(WindowRect(mine)) > Width(before); }))
                << command << " lands on the new toolbar";
        }
        ASSERT_TRUE(ShowPage(sheet, kToolbarsPage, kToolbarList));
        ASSERT_TRUE(NameToolbar(program, FindChild(sheet, kRenameToolbar), "Mine Too"));
        EXPECT_GE(FindEntry(toolbars, "Mine Too"), 0);
        EXPECT_LT(FindEntry(toolbars, "Mine"), 0);

        ClickAt(EntryCentre(toolbars, FindEntry(toolbars, "Mine Too")));
        ASSERT_TRUE(Confirm(program, FindChild(sheet, kDeleteToolbar)));
        EXPECT_TRUE(scenario::WaitFor([&] { return FindEntry(toolbars, "Mine Too") < 0; }));
        EXPECT_TRUE(scenario::WaitFor([&] { return !IsWindow(mine) || !IsWindowVisible(mine); }))
            << "the deleted toolbar goes";

        // The Options page: the program's sheet offers no Large Icons.
        ASSERT_TRUE(ShowPage(sheet, kOptionsPage, kShowTooltips));
        EXPECT_EQ(FindChild(sheet, kLargeIcons), nullptr);
        scenario::ClickWindow(FindChild(sheet, kShortcutKeys));
        scenario::ClickWindow(FindChild(sheet, kShowTooltips));
        EXPECT_TRUE(scenario::WaitFor([&] { return !IsWindowEnabled(FindChild(sheet, kShortcutKeys)); }))
            << "shortcut keys in tips go with the tips";

        scenario::CloseByButton(sheet, IDCANCEL);
        ASSERT_TRUE(program.WaitUntilGone("Customize", 10000));
        EXPECT_TRUE(SaveAsFromTheEndOfTheEditMenu(program, main)) << program.ShownWindows();
        PostMessageA(main, WM_CLOSE, 0, 0);
        ASSERT_EQ(program.WaitForExit(30000), 0u);
    }
    EXPECT_EQ(Parameter("Tooltips"), 0u);
    EXPECT_EQ(Parameter("ShortcutKeys"), 0u);

    scenario::RunningProgram program(arguments);
    ASSERT_TRUE(program.Started());
    HWND main = program.WaitForMainWindow(60000);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(main, 30000), nullptr);
    HWND standard = WaitForChild(main, 0, "Standard");
    ASSERT_NE(standard, nullptr);
    EXPECT_GT(Width(WindowRect(standard)), standardWidth) << "the Standard toolbar keeps Save As";
    EXPECT_TRUE(SaveAsFromTheEndOfTheEditMenu(program, main)) << "the Edit menu keeps Save As";

    // The chevron's Add or Remove Buttons > Standard lists the bar's buttons, New first: a click
    // hides it, another shows it again, and the list stays open for both.
    const RECT bar = WindowRect(standard);
    ClickAt({bar.right - 5, (bar.top + bar.bottom) / 2});
    ASSERT_TRUE(scenario::WaitFor([&] { return scenario::ShownPopupMenus(program.ProcessId()).size() == 1; }, 5000));
    const RECT toolbars = ClickFirstRowOf(program, scenario::ShownPopupMenus(program.ProcessId()).front());
    ASSERT_FALSE(IsRectEmpty(&toolbars)) << "Add or Remove Buttons opens";
    const RECT buttons = ClickFirstRowOf(program, toolbars);
    ASSERT_FALSE(IsRectEmpty(&buttons)) << "Standard opens";
    const POINT firstButton = {(buttons.left + buttons.right) / 2, buttons.top + 10};
    // The list stays open: each click's effect is waited for with the three menus still shown.
    const auto listOpen = [&] { return scenario::ShownPopupMenus(program.ProcessId()).size() == 3u; };
    ClickAt(firstButton);
    EXPECT_TRUE(scenario::WaitFor([&] { return Width(WindowRect(standard)) < Width(bar) && listOpen(); }))
        << "New is gone from the bar, the list still open";
    scenario::Snapshot("customize-button-hidden");
    ClickAt(firstButton);
    EXPECT_TRUE(scenario::WaitFor([&] { return Width(WindowRect(standard)) == Width(bar) && listOpen(); }))
        << "New is back, the list still open";
    PressKeys({VK_ESCAPE});
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

} // namespace
