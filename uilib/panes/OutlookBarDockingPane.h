#pragma once
// The docking pane a navigation page floats in once torn off its bar;
// another such pane docked onto it forms a new navigation bar.
#include <windows.h>

#include "docking/DockingCBWrapper.h"

class CVaroOutlookBarDockingPane : public CVaroDockingCBWrapper
{
    DECLARE_DYNCREATE(CVaroOutlookBarDockingPane)
public:
    CVaroOutlookBarDockingPane();
    // Keeps the navigation bar as the class made when a pane docks onto it.
    BOOL CreateEx(DWORD exStyle, const char* windowName, CWnd* parent, const RECT& rect, BOOL caption, UINT id,
                  DWORD style, DWORD tabStyle = VARO_CBRS_TABBED, DWORD controlBarStyle = 0xF,
                  CCreateContext* context = nullptr) override;
};
