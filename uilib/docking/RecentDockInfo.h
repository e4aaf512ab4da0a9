#pragma once
// A bar's memory of where it was last docked and where it last floated, so
// that it can go back there.
#include <windows.h>

#include "classlib/core/Object.h"

class CVaroControlBar;
class CVaroDockBar;
class CVaroDockBarRow;

class CVaroRecentDockInfo : public CObject
{
public:
    explicit CVaroRecentDockInfo(CVaroControlBar* owner) : owner(owner) {}

    // Docked TRUE: the side, the dock bar, its row and the docked rectangle;
    // FALSE: the floating rectangle and mini frame.
    void SetInfo(BOOL docked, const CVaroRecentDockInfo& source);
    void Copy(const CVaroRecentDockInfo& source);
    RECT& GetRecentRect(BOOL docked) { return docked ? recentDockedRect : recentFloatingContainerRect; }

    // Screen rectangle of the mini frame the bar last floated in.
    RECT recentFloatingRect = {10, 10, 110, 110};
    DWORD recentFrameAlignment = 0x1000;
    int recentRowIndex = 0;
    CVaroDockBar* recentDockBar = nullptr;
    CVaroDockBarRow* recentRow = nullptr;
    HWND recentMiniFrame = nullptr;
    // In the dock bar's client coordinates.
    RECT recentDockedRect = {0, 0, 30, 30};
    RECT recentFloatingContainerRect = {0, 0, 30, 30};
    CVaroControlBar* owner;
};
