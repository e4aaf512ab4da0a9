#include "docking/AutoHideDockBar.h"

#include "docking/AutoHideToolBar.h"

IMPLEMENT_DYNCREATE(CVaroAutoHideDockBar, CVaroDockBar)

BEGIN_MESSAGE_MAP(CVaroAutoHideDockBar, CVaroDockBar)
END_MESSAGE_MAP()

BOOL CVaroAutoHideDockBar::CanAcceptBar(const CVaroBaseControlBar* bar) const
{
    return bar && bar->IsKindOf(RUNTIME_CLASS(CVaroAutoHideToolBar));
}

void CVaroAutoHideDockBar::DockControlBar(CVaroControlBar* bar, int method, const RECT* rect)
{
    CVaroDockBar::DockControlBar(bar, method, rect);
}

void CVaroAutoHideDockBar::OnFrameSizeChanged(const RECT& rect) { CVaroDockBar::OnFrameSizeChanged(rect); }
void CVaroAutoHideDockBar::UnSetAutoHideModeForGroup(CVaroAutoHideToolBar*) {}
