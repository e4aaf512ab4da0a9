#pragma once
// A hidden, empty docking pane that stands as the extra tab showing where a
// dragged window would join a tabbed pane.
#include "docking/DockingControlBar.h"

class CVaroDummyDockingControlBar : public CVaroDockingControlBar
{
public:
    // Created hidden, without caption, as a child of the frame.
    BOOL CreateHidden(CWnd* frame);

    static constexpr UINT controlId = static_cast<UINT>(-2);
};
