#include "commandbars/MouseLeave.h"

namespace {

constexpr UINT watchPeriod = 100;
// The watch takes timer ids of its own, so that the watched window's own
// timers (the popup menu bar's sub-menu timers are 1 and 2) go on running.
constexpr UINT_PTR watchTimerBase = 0xE000;

void CALLBACK WatchMouse(HWND window, UINT, UINT_PTR timer, DWORD)
{
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    POINT cursor;
    GetCursorPos(&cursor);
    if (PtInRect(&client, cursor) && WindowFromPoint(cursor) == window)
        return;
    KillTimer(window, timer);
    PostMessageA(window, WM_MOUSELEAVE, 0, 0);
}

} // namespace

BOOL TrackMouseLeave(const TRACKMOUSEEVENT& track)
{
    if (track.cbSize <= 15 || !IsWindow(track.hwndTrack) || !(track.dwFlags & TME_LEAVE))
        return FALSE;
    return SetTimer(track.hwndTrack, watchTimerBase + track.dwFlags, watchPeriod, WatchMouse) != 0;
}
