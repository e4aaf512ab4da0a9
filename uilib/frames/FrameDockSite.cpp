#include "frames/FrameDockSite.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/ToolBar.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "frames/FrameImpl.h"

BOOL CVaroFrameDockSite::EnableDocking(DWORD alignment)
{
    return GetDockManager()->EnableDocking(alignment);
}

BOOL CVaroFrameDockSite::AddControlBar(CVaroBaseControlBar* bar, BOOL atTail)
{
    return GetDockManager()->AddControlBar(bar, atTail);
}

BOOL CVaroFrameDockSite::InsertControlBar(CVaroBaseControlBar* bar, const CVaroBaseControlBar* target, BOOL after)
{
    return GetDockManager()->InsertControlBar(bar, target, after);
}

void CVaroFrameDockSite::RemoveControlBarFromDockManager(CVaroBaseControlBar* bar, BOOL destroy, BOOL adjustLayout)
{
    GetDockManager()->RemoveControlBar(bar, destroy, adjustLayout);
}

BOOL CVaroFrameDockSite::DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId, const RECT* rect)
{
    return GetDockManager()->DockControlBar(bar, dockBarId, rect);
}

BOOL CVaroFrameDockSite::DockControlBarLeftOf(CVaroControlBar* bar, CVaroControlBar* leftOf)
{
    CVaroDockBar* dockBar = leftOf ? leftOf->GetParentDockBar() : nullptr;
    if (!dynamic_cast<CVaroToolBar*>(bar) || !dynamic_cast<CVaroToolBar*>(leftOf) || !dockBar || !leftOf->IsDocked())
        return FALSE;
    // At the other bar's place in its row, which moves on to make room.
    const RECT place = leftOf->GetRectInParent();
    return GetDockManager()->DockControlBar(bar, dockBar->GetDockBarID(), &place);
}

CVaroBaseControlBar* CVaroFrameDockSite::GetControlBar(UINT id)
{
    return GetDockManager()->FindBarByID(id);
}

CVaroBaseControlBar* CVaroFrameDockSite::ControlBarFromPoint(POINT screen, int sensitivity, BOOL exact)
{
    return GetDockManager()->ControlBarFromPoint(screen, sensitivity, exact);
}

BOOL CVaroFrameDockSite::IsPointNearDockBar(POINT screen, DWORD& alignment, BOOL& outerEdge)
{
    return GetDockManager()->HitTestDockEdges(screen, alignment, outerEdge);
}

void CVaroFrameDockSite::ShowControlBar(CVaroBaseControlBar* bar, BOOL show, BOOL delay, BOOL activate)
{
    if (!bar || !bar->m_hWnd)
        return;
    bar->ShowBar(show, delay, activate);
    if (!delay)
        RecalcFrameLayout();
}

void CVaroFrameDockSite::ShowControlBars(BOOL show)
{
    GetDockManager()->HideAllBars(show);
    RecalcFrameLayout();
}

void CVaroFrameDockSite::AdjustDockingLayout(HDWP deferred)
{
    CVaroDockManager* manager = GetDockManager();
    if (CVaroDockManager::layoutSuspended || !manager->layoutEnabled)
        return;
    manager->AdjustDockingLayout(deferred);
    AdjustClientArea();
}

void CVaroFrameDockSite::RecalcFrameLayout()
{
    if (CFrameWnd* frame = GetDockManager()->GetFrame(); frame && frame->m_hWnd)
        frame->RecalcLayout();
}
