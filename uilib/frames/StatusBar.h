#pragma once
// The status bar and header control as the looks see them.
#include <windows.h>

#include <vector>

#include "classlib/windows/Wnd.h"
#include "docking/ControlBar.h"

// Status bar pane style bits.
enum : UINT
{
    VARO_SBPS_NOBORDERS = 0x100,
    VARO_SBPS_POPOUT = 0x200,
    VARO_SBPS_DISABLED = 0x04000000,
    VARO_SBPS_STRETCH = 0x08000000,
};

struct CVaroStatusBarPaneInfo
{
    UINT style = 0;
    COLORREF textColor = (COLORREF)-1;
    RECT rect = {};
};

class CVaroStatusBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroStatusBar)
public:
    std::vector<CVaroStatusBarPaneInfo> panes;
    BOOL extendedArea = FALSE;
    RECT clientRect = {};

    // The client rectangle from the last stretching pane on, when the
    // extended area is on and such a pane exists.
    BOOL GetExtendedArea(RECT& area) const;
};

class CVaroHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CVaroHeaderCtrl)
public:
    BOOL buttonColors = FALSE;
};
