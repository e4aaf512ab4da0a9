#pragma once
// Docking helpers every part of the library uses: the dock manager of a
// window, keeping a rectangle on a monitor's work area, the side of a pane
// a point is near, moving groups of windows and a window's small icon.
#include <windows.h>

#include <vector>

class CWnd;
class CVaroDockManager;
class CVaroDockingControlBar;

class CVaroGlobalUtils
{
public:
    // The manager embedded in a library frame, or null (a dialog or property
    // sheet also sets the bars-outside-frame flag).
    static CVaroDockManager* GetDockManager(CWnd* window);
    // Moves the rectangle back onto the work area of a monitor, so that at
    // least the margins stay on it: the monitor under the cursor while a mini
    // frame moves (useCursorMonitor), else the one nearest to the rectangle's
    // top-left corner.
    static void AdjustRectToWorkArea(RECT& rect, const RECT* margins = nullptr);
    // Moves the rectangle, at its size, onto the work area of that monitor
    // so that a caption of that height along its top edge lies on the area,
    // at least a caption height of it wide: a frame there can be taken by
    // its caption. It may still reach beyond the area's edges.
    static void KeepCaptionOnWorkArea(RECT& rect, int captionHeight);
    // The side of the rectangle (screen) whose band holds the point: bands of
    // the sensitivity just outside the rectangle, or reaching into it. Tested
    // top, left, bottom, right, each only when allowed. The inner top band
    // reaches further down by captionHeight, the inner bottom band further up
    // by bottomTabHeight.
    static BOOL FindDockSide(POINT point, const RECT& rect, int sensitivity, BOOL outerEdges, DWORD allowed,
                             DWORD& side, int captionHeight = 0, int bottomTabHeight = 0);
    // The same around a pane's window, its caption and its bottom tab strip
    // counting as its edges.
    static BOOL FindDockSide(POINT point, const CVaroDockingControlBar& pane, int sensitivity, BOOL outerEdges,
                             DWORD allowed, DWORD& side);
    // Makes the manager's frame lay itself out again at once, by resizing it a
    // pixel and back with its drawing switched off.
    static void ForceAdjustLayout(CVaroDockManager* manager, BOOL force = TRUE, BOOL evenIfHidden = FALSE);
    // Gives each window (each visible one, when asked) the new parent. A
    // slider only changes parent; any other window comes over hidden and
    // ends just above and left of the new parent's client origin, out of
    // view until its new owner lays it out, and is shown again.
    static void ReparentWindows(const std::vector<CWnd*>& windows, CWnd* newParent, BOOL visibleOnly);
    // Turns the rectangle's edges by 90, 180, 270 (or -90) degrees; any
    // other angle leaves it as it is.
    static void RotateRect(RECT& rect, int angle);
    // The icon a caption shows for the window: its small icon, else its big
    // icon shrunk to 16 x 16, else its class's small or big icon; null for
    // no window or no icon. The caller never destroys it (a shrunk icon is
    // made once per big icon and kept until the program ends).
    static HICON GetWndIcon(HWND window);

    static POINT CursorPos()
    {
        POINT cursor = {};
        GetCursorPos(&cursor);
        return cursor;
    }
    // Where the cursor was when the message being handled came: on a busy
    // program a press is handled when the cursor has long moved on.
    static POINT MessagePos()
    {
        const DWORD position = GetMessagePos();
        return {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    }
    // The virtual key of the primary mouse button, the right one for a user
    // who swapped the buttons.
    static int PrimaryButton() { return ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON; }
    // Whether the user holds Ctrl, which keeps a dragged window from docking.
    static BOOL IsCtrlHeld() { return (keyState(VK_CONTROL) & 0x8000) != 0; }
    // Where key states come from: the thread's key state, or what a test makes it.
    using KeyStateFn = SHORT(WINAPI*)(int);
    static inline KeyStateFn keyState = ::GetKeyState;

    // Set once a bar is found outside any frame (in a dialog).
    static inline BOOL barsOutsideFrame = FALSE;
    // Set while a mini frame moves, so that it stays on the monitor the
    // user drags it to.
    static inline BOOL useCursorMonitor = FALSE;
    // The work area of the monitor at the point (nearest to it); where it
    // comes from, so that a test can lay out monitors of its own.
    using WorkAreaFn = RECT (*)(POINT point);
    static RECT WorkAreaAt(POINT point);
    static inline WorkAreaFn workAreaAt = WorkAreaAt;

private:
    // The work area the rectangle is kept on (see AdjustRectToWorkArea).
    static RECT WorkAreaFor(const RECT& rect);
    static void MoveOntoWorkArea(RECT& rect, const RECT& work, const RECT& margins);
};
