#include "docking/RecentDockInfo.h"

void CVaroRecentDockInfo::SetInfo(BOOL docked, const CVaroRecentDockInfo& source)
{
    if (docked) {
        recentFrameAlignment = source.recentFrameAlignment;
        recentDockBar = source.recentDockBar;
        recentRow = source.recentRow;
        recentRowIndex = source.recentRowIndex;
        recentDockedRect = source.recentDockedRect;
    } else {
        recentFloatingRect = source.recentFloatingRect;
        recentMiniFrame = source.recentMiniFrame;
        recentFloatingContainerRect = source.recentFloatingContainerRect;
    }
}

void CVaroRecentDockInfo::Copy(const CVaroRecentDockInfo& source)
{
    SetInfo(TRUE, source);
    SetInfo(FALSE, source);
}
