#pragma once
// The floating frame that holds several docking panes at once, laid out by a
// layout tree of its own: panes dock next to each other and as tabs while
// floating, and the whole group docks back as one.
#include <windows.h>

#include "docking/MiniFrameWnd.h"

class CVaroMultiMiniFrameWnd : public CVaroMiniFrameWnd
{
    DECLARE_SERIAL(CVaroMultiMiniFrameWnd)
public:
    CVaroMultiMiniFrameWnd();

    // Docks another multi-pane frame's panes into this one; 0 when docked, 1 otherwise.
    virtual int DockMiniFrame(CVaroMiniFrameWnd* dragged, int dragKind);
    // Docks a single pane into this frame next to the pane under the cursor; 0 when docked.
    virtual int DockControlBar(CVaroBaseControlBar* pane);
    // Puts a pane back where it was in this frame.
    virtual BOOL AddRecentControlBar(CVaroBaseControlBar* pane);
    virtual void DockPaneToRecentSite(CVaroBaseControlBar* pane);
    virtual BOOL RegisterPane(CVaroBaseControlBar* pane);

    // The last pane that had the focus in this frame.
    HWND lastFocusedPane = nullptr;
};
