#pragma once
// Whether the window that real input would reach is ready to take it. Input
// given too early is lost: a key while no window or a disabled one is in
// front (Wine may leave the desktop in front for a while after a window was
// shown again; a window that a modal dialog has just disabled passes keys to
// nobody), a click on a window that is still hidden, disabled or covered.
#include <windows.h>

#include <string>

namespace testing_support {

// "\"caption\" (class)", for failure messages.
std::string DescribeWindow(HWND hWnd);
// Why a click at the screen point, meant for the window (or for whatever is
// there, when null), would not be taken now; empty when it would be.
std::string WhyClickNotTaken(POINT screen, HWND hTarget);
// Why keys would not be taken now: no visible, enabled window in front, or,
// with a thread given, none of that thread. Empty when they would be.
std::string WhyKeysNotTaken(DWORD threadId = 0);
// A left click at the screen point. Each button event carries the point: the
// system tells the window of each move once more as pointer motion from the
// X server, late on a loaded machine, and a button event without a point of
// its own would happen wherever such a late motion left the pointer.
void SendClick(POINT screen, DWORD pauseMs = 0);

} // namespace testing_support
