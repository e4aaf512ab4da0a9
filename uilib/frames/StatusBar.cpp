#include "frames/StatusBar.h"

IMPLEMENT_DYNAMIC(CVaroStatusBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroHeaderCtrl, CWnd)

BOOL CVaroStatusBar::GetExtendedArea(RECT& area) const
{
    if (!extendedArea)
        return FALSE;
    for (auto pane = panes.rbegin(); pane != panes.rend(); ++pane)
        if (pane->style & VARO_SBPS_STRETCH) {
            area = clientRect;
            area.left = pane->rect.left;
            return TRUE;
        }
    return FALSE;
}
