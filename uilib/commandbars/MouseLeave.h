#pragma once
// The library's own mouse-leave notification for its hot-tracking windows:
// the window is watched every 100 ms and receives WM_MOUSELEAVE once the
// cursor is off its client area or another window covers it there.
#include <windows.h>

// FALSE for a record of 15 bytes or less, without TME_LEAVE, for a window
// that does not exist, or when the watch cannot start.
BOOL TrackMouseLeave(const TRACKMOUSEEVENT& track);
