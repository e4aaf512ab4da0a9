#pragma once
// Docking helpers every part of the library uses: the dock manager of a
// window and keeping a rectangle on a monitor's work area.
#include <windows.h>

class CWnd;
class CVaroDockManager;

class CVaroGlobalUtils
{
public:
    // The manager embedded in a library frame, or null (a dialog or property
    // sheet also sets the bars-outside-frame flag).
    static CVaroDockManager* GetDockManager(CWnd* window);
    // Moves the rectangle back onto the work area of the monitor nearest to
    // its top-left corner, so that at least the margins stay on it.
    static void AdjustRectToWorkArea(RECT& rect, const RECT* margins = nullptr);

    // Set once a bar is found outside any frame (in a dialog).
    static inline BOOL barsOutsideFrame = FALSE;
};
