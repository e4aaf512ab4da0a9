#pragma once
// A demo page's menu as the library shows it: a look that paints the
// frame's caption itself leaves a Windows menu unpainted, so the pages put
// their menu into the library's menu bar.
#include <windows.h>

class CVaroFrameDockSite;
class CVaroMenuBar;

// The menu becomes the frame's default menu, shown by the bar docked across
// the frame's top in place of the Windows menu. The frame has docking
// enabled; the bar takes the id. FALSE when the bar could not be made.
BOOL DockMenuBar(CVaroFrameDockSite& frame, CVaroMenuBar& bar, HMENU menu, UINT id);
