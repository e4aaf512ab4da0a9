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
    // Makes the manager's frame lay itself out again at once, by resizing it a
    // pixel and back with its drawing switched off.
    // The side of the rectangle (screen) whose band holds the point: bands of
    // the sensitivity just outside the rectangle, or reaching into it. Tested
    // top, left, bottom, right, each only when allowed.
    static BOOL FindDockSide(POINT point, const RECT& rect, int sensitivity, BOOL outerEdges, DWORD allowed,
                             DWORD& side);
    static void ForceAdjustLayout(CVaroDockManager* manager, BOOL force = TRUE, BOOL evenIfHidden = FALSE);

    static POINT CursorPos()
    {
        POINT cursor = {};
        GetCursorPos(&cursor);
        return cursor;
    }
    // Whether the user holds Ctrl, which keeps a dragged window from docking.
    static BOOL IsCtrlHeld() { return (keyState(VK_CONTROL) & 0x8000) != 0; }
    // Where key states come from: the thread's key state, or what a test makes it.
    using KeyStateFn = SHORT(WINAPI*)(int);
    static inline KeyStateFn keyState = ::GetKeyState;

    // Set once a bar is found outside any frame (in a dialog).
    static inline BOOL barsOutsideFrame = FALSE;
};
