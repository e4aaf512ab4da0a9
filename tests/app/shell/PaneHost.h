// A frame of the UI library that holds docking panes as the main window
// does, beside the recording windows of the view fixture.
#pragma once

#include <windows.h>

#include "docking/DockingControlBar.h"
#include "frames/FrameWnd.h"

class PaneHost
{
public:
    // A shown frame right of the recording windows.
    PaneHost();
    ~PaneHost();
    PaneHost(const PaneHost&) = delete;
    PaneHost& operator=(const PaneHost&) = delete;

    // Creates the pane with the main window's pane styles and docks it at
    // the frame's left edge.
    bool Add(CVaroDockingControlBar& pane, const char* caption, SIZE size, UINT id);
    CVaroFrameWnd* Frame() const { return m_pFrame; }

private:
    CVaroFrameWnd* m_pFrame;
};

// The centre of the window's client point on the screen.
POINT ScreenPoint(HWND hWnd, POINT client);
