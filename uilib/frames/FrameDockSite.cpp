#include "frames/FrameDockSite.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "frames/FrameImpl.h"

namespace {

// A splitter lays its panes out itself and draws between them: its children are not clipped.
BOOL IsSplitterWindow(const CWnd& window)
{
    const CRuntimeClass* splitter = CRuntimeClass::FromName("CSplitterWnd");
    return splitter && window.IsKindOf(splitter);
}

} // namespace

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
    AdjustDockingLayout();
}

void CVaroFrameDockSite::OnClosePopupMenu(CVaroPopupMenu* popup)
{
    if (CVaroPopupMenu::GetActivePopup() == popup)
        CVaroPopupMenu::SetActivePopup(nullptr);
    GetDockManager()->OnBarsMenuClosed();
}

void CVaroFrameDockSite::AdjustDockingLayout(HDWP deferred)
{
    CVaroDockManager* manager = GetDockManager();
    if (CVaroDockManager::layoutSuspended || !manager->layoutEnabled)
        return;
    manager->AdjustDockingLayout(deferred);
    AdjustClientArea();
}

void CVaroFrameDockSite::PlaceContentWindow(CWnd* content, BOOL viewAdjusts)
{
    CVaroDockManager* manager = GetDockManager();
    CFrameWnd* frame = manager->GetFrame();
    if (!content || !content->m_hWnd || !frame)
        return;
    content->ModifyStyle(0, IsSplitterWindow(*content) ? WS_CLIPSIBLINGS : WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (CVaroDockManager::layoutSuspended)
        return;
    RECT area = manager->GetDockSiteBounds();
    const RECT& border = frame->m_rectBorder;
    area = {area.left + border.left, area.top + border.top, area.right - border.right, area.bottom - border.bottom};
    if (viewAdjusts)
        content->CalcWindowRect(&area);
    content->SetWindowPos(&CWnd::wndBottom, area.left, area.top, area.right - area.left, area.bottom - area.top,
                          SWP_NOACTIVATE);
}

void CVaroFrameDockSite::RecalcFrameLayout()
{
    if (CFrameWnd* frame = GetDockManager()->GetFrame(); frame && frame->m_hWnd)
        frame->RecalcLayout();
}
