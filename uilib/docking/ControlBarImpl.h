#pragma once
// The non-client area of toolbar-like bars: the room taken by the one-pixel
// borders, the inner borders and the gripper, and their painting through the
// visual manager.
#include <windows.h>

class CVaroControlBar;

class CVaroControlBarImpl
{
public:
    explicit CVaroControlBarImpl(CVaroControlBar* bar) : bar(bar) {}

    // Grows the client rectangle of WM_NCCALCSIZE inwards by the bar's insets.
    void CalcNcSize(RECT& rect) const;
    // The gripper in window coordinates (client coordinates when asked);
    // empty for a bar outside a dock bar.
    RECT GetGripperRect(BOOL clientCoordinates) const;
    void OnNcPaint() const;

private:
    CVaroControlBar* bar;
};
