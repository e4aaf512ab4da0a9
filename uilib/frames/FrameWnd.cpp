#include "frames/FrameWnd.h"

#include "classlib/res/FrameworkResource.h"
#include "classlib/docview/MDIChildWnd.h"
#include "commandbars/MenuBar.h"

IMPLEMENT_DYNAMIC(CVaroFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CVaroMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CVaroFrameWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CVaroMDIFrameWnd, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// The docked bars first, then the classic bars and the view in what is left.
void LayOut(CFrameWnd& frame, CVaroDockManager& manager)
{
    manager.AdjustDockingLayout();
    const RECT view = manager.GetDockSiteBounds();
    frame.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, &view);
}

} // namespace

int CVaroFrameWnd::OnCreate(LPCREATESTRUCTA create)
{
    dockManager.Create(this);
    CVaroFrameImpl::AddFrame(this);
    return CFrameWnd::OnCreate(create);
}

void CVaroFrameWnd::OnDestroy()
{
    dockManager.layoutEnabled = FALSE;
    frameImpl.OnDestroy();
    CVaroFrameImpl::RemoveFrame(this);
    CFrameWnd::OnDestroy();
}

void CVaroFrameWnd::RecalcLayout(BOOL)
{
    LayOut(*this, dockManager);
}

void CVaroFrameWnd::OnUpdateFrameMenu(HMENU menuAlt)
{
    if (!frameImpl.GetMenuBar()) {
        CFrameWnd::OnUpdateFrameMenu(menuAlt);
        return;
    }
    frameImpl.FollowFrameMenu(menuAlt ? menuAlt : m_hMenuDefault);
}

BOOL CVaroFrameWnd::PreTranslateMessage(MSG* msg)
{
    return frameImpl.ProcessPopupMessage(msg) || CFrameWnd::PreTranslateMessage(msg);
}

int CVaroMDIFrameWnd::OnCreate(LPCREATESTRUCTA create)
{
    dockManager.Create(this);
    CVaroFrameImpl::AddFrame(this);
    return CMDIFrameWnd::OnCreate(create);
}

void CVaroMDIFrameWnd::OnDestroy()
{
    dockManager.layoutEnabled = FALSE;
    frameImpl.OnDestroy();
    CVaroFrameImpl::RemoveFrame(this);
    CMDIFrameWnd::OnDestroy();
}

void CVaroMDIFrameWnd::RecalcLayout(BOOL)
{
    LayOut(*this, dockManager);
}

void CVaroMDIFrameWnd::OnUpdateFrameMenu(HMENU menuAlt)
{
    CMDIFrameWnd::OnUpdateFrameMenu(menuAlt);
    if (HMENU shown = ::GetMenu(m_hWnd); shown && frameImpl.GetMenuBar())
        frameImpl.FollowFrameMenu(shown);
    UpdateMaximizeMode();
}

void CVaroMDIFrameWnd::UpdateMaximizeMode()
{
    CVaroMenuBar* bar = frameImpl.GetMenuBar();
    if (!bar || !bar->m_hWnd)
        return;
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    bar->SetMaximizeMode(child && maximized, child);
}

LRESULT CVaroMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    UpdateMaximizeMode();
    return Default();
}

BOOL CVaroMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    return frameImpl.ProcessPopupMessage(msg) || CMDIFrameWnd::PreTranslateMessage(msg);
}

CVaroRibbonBar* VaroGetFrameRibbon(CWnd* frame)
{
    if (auto* single = DYNAMIC_DOWNCAST(CVaroFrameWnd, frame))
        return single->ribbonBar;
    if (auto* multiple = DYNAMIC_DOWNCAST(CVaroMDIFrameWnd, frame))
        return multiple->ribbonBar;
    return nullptr;
}
