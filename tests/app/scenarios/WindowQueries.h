// What a scenario reads of the program's windows: places, the pane groups
// that hold panes, and which window a user would see.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace scenario {

RECT RectOf(HWND window);
POINT Centre(const RECT& rect);
// The window's class and caption, for failure messages.
std::string Title(HWND window);
// "left,top widthxheight", for failure messages.
std::string Describe(const RECT& rect);
// The pane group that shows the pane as a tab: pane, tab window, group.
HWND PaneGroupOf(HWND pane);
// The main window's visible child window with that caption, or null.
HWND VisibleChild(HWND main, const std::string& caption);
// The top-level window, once shown, stands in front of its owners within
// half a second, as a user sees it at its middle, and stays so for two
// seconds; else what was seen there instead.
testing::AssertionResult StaysOnTop(HWND window);
// The top-level window stands in front of its owners at every look for two
// seconds from now.
testing::AssertionResult InFrontAtEveryLook(HWND window);
// The X server shows the top-level window over the other one, as a user
// sees them, whatever the window order says: Wine's X windows of the two in
// the X server's stacking order. False, with the reason, when either has no
// X window.
testing::AssertionResult ShownOverByTheXServer(HWND window, HWND other);
// The main window's document area, its shown document windows (the
// frontmost first) and the active one.
HWND ClientOf(HWND hMain);
std::vector<HWND> DocumentWindows(HWND hMain);
HWND ActiveDocumentWindow(HWND hMain);
// The drag that moved the window is over: the program holds the mouse no
// more for a drag and the window stays where it is (within ten seconds).
bool Settled(HWND window);

} // namespace scenario
