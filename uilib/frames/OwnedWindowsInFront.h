// Every window a frame shows beside itself (floating panes and toolbars,
// mini frames, modeless dialogs) stands in front of the frame, also when it
// is shown again or comes back with a saved layout: on Windows the window
// order keeps owned windows over their owner. Wine without a window manager
// does not always, and this watch, one for the thread that runs the frames,
// puts them back (the definition says where Wine falls short).
#pragma once

#include <windows.h>

class CWnd;

// The watch runs while a frame of the library exists: each frame joins it
// as it is made and leaves it as it goes.
void VaroJoinOwnedWindowsWatch(CWnd* frame);
void VaroLeaveOwnedWindowsWatch(CWnd* frame);

// The watch looks at once, as it does a few times a second by itself: the
// frames ask for it as their host goes idle, which comes right after Wine
// has read what the X server did.
void VaroLookAtOwnedWindows();

// The window, kept hidden while the site it belongs to is hidden, is sent
// VaroSiteShownMessage() once the site shows (within a fifth of a second,
// with or without the host's idle processing), so that it shows itself if
// it still should; it is then kept in front of its owner as every other.
void VaroShowOnceSiteShows(HWND window, HWND site);
UINT VaroSiteShownMessage();
