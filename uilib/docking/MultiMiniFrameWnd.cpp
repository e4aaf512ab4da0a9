#include "docking/MultiMiniFrameWnd.h"

#include "docking/ControlBar.h"

IMPLEMENT_SERIAL(CVaroMultiMiniFrameWnd, CVaroMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

CVaroMultiMiniFrameWnd::CVaroMultiMiniFrameWnd()
{
    holdsToolbar = FALSE;
}

int CVaroMultiMiniFrameWnd::DockMiniFrame(CVaroMiniFrameWnd*, int)
{
    return 1;
}

int CVaroMultiMiniFrameWnd::DockControlBar(CVaroBaseControlBar*)
{
    return 1;
}

BOOL CVaroMultiMiniFrameWnd::AddRecentControlBar(CVaroBaseControlBar*)
{
    return FALSE;
}

void CVaroMultiMiniFrameWnd::DockPaneToRecentSite(CVaroBaseControlBar* pane)
{
    RegisterFloatingBar(pane, FALSE);
    if (auto* bar = dynamic_cast<CVaroControlBar*>(pane))
        bar->DockToSite(bar->recentDockInfo.recentDockBar, nullptr, 2);
}

BOOL CVaroMultiMiniFrameWnd::RegisterPane(CVaroBaseControlBar* pane)
{
    RegisterFloatingBar(pane, TRUE);
    return TRUE;
}
