#include "frames/FullScreenImpl.h"

#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "commandbars/MenuBar.h"
#include "commandbars/ToolBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameImpl.h"
#include "frames/Workspace.h"
#include "theme/UiLibResources.h"

namespace {

// The id of the one-button toolbar shown in full-screen mode.
constexpr UINT fullScreenBarId = 0xE81F;

RECT MonitorRectOf(HWND window)
{
    MONITORINFO monitor = {sizeof monitor};
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return monitor.rcMonitor;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace

CVaroFullScreenImpl::CVaroFullScreenImpl(CVaroFrameImpl* owner) : owner(owner)
{
}

CVaroFullScreenImpl::~CVaroFullScreenImpl() = default;

BOOL CVaroFullScreenImpl::ShowFullScreen(UINT commandId, const char* layoutSection)
{
    CFrameWnd* frame = owner->GetFrame();
    if (fullScreenOn || !frame || !frame->m_hWnd)
        return FALSE;
    command = static_cast<int>(commandId);
    section = layoutSection ? layoutSection : "";
    // The normal layout is kept where leaving the mode reads it again.
    if (CVaroWorkspace* workspace = GetWorkspace())
        workspace->SaveState(section.empty() ? nullptr : section.c_str(), owner);
    if (::IsZoomed(frame->m_hWnd))
        frame->ShowWindow(SW_SHOWNORMAL);
    frame->GetWindowRect(&normalRect);

    CVaroMenuBar* menuBar = owner->GetMenuBar();
    hiddenBars = CVaroFrameImpl::HideBars(owner->dockManager, showMenuBar ? menuBar : nullptr);
    menuBarHidden = menuBar && menuBar->m_hWnd && !showMenuBar;
    CreateToolbar(frame);
    // The client area covers the monitor; the frame's borders and caption lie outside it.
    fullScreenRect = MonitorRectOf(frame->m_hWnd);
    ::AdjustWindowRectEx(&fullScreenRect, frame->GetStyle(), FALSE, frame->GetExStyle());
    fullScreenOn = TRUE;
    frame->SetWindowPos(nullptr, fullScreenRect.left, fullScreenRect.top, fullScreenRect.right - fullScreenRect.left,
                        fullScreenRect.bottom - fullScreenRect.top, SWP_NOZORDER);
    frame->RecalcLayout();
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    return TRUE;
}

void CVaroFullScreenImpl::CreateToolbar(CFrameWnd* frame)
{
    auto bar = std::make_unique<CVaroToolBar>();
    if (!bar->Create(frame, varoUserToolbarStyle, fullScreenBarId))
        return;
    char text[128] = {};
    LoadStringA(AfxGetResourceHandle(), IDS_VARO_CLOSE_FULL_SCREEN, text, sizeof text);
    std::unique_ptr<CVaroToolbarButton> button =
        std::make_unique<CVaroToolbarButton>(static_cast<UINT>(command), -1, text);
    button->showText = TRUE;
    button->showImage = FALSE;
    bar->InsertButton(button);
    bar->SetWindowText(text);
    bar->EnableDocking(VARO_CBRS_ALIGN_ANY);
    if (owner->dockManager)
        owner->dockManager->DockControlBar(bar.get());
    const RECT monitor = MonitorRectOf(frame->m_hWnd);
    const SIZE size = bar->CalcFixedLayout(FALSE, TRUE);
    const POINT at = {monitor.left + 50, monitor.top + 50};
    bar->FloatBar({at.x, at.y, at.x + size.cx, at.y + size.cy}, 0, TRUE);
    toolbar = std::move(bar);
}

void CVaroFullScreenImpl::DestroyToolbar()
{
    if (!toolbar)
        return;
    if (toolbar->m_hWnd) {
        if (CVaroMiniFrameWnd* miniFrame = toolbar->GetParentMiniFrame()) {
            miniFrame->RemoveControlBar(toolbar.get());
            if (miniFrame->m_hWnd)
                miniFrame->DestroyWindow();
        }
        if (CVaroDockManager* manager = owner->dockManager)
            manager->RemoveControlBar(toolbar.get(), FALSE, FALSE);
        if (toolbar->m_hWnd)
            toolbar->DestroyWindow();
    }
    toolbar.reset();
}

void CVaroFullScreenImpl::RestoreState(CFrameWnd* frame)
{
    if (command == -1 || !frame || !frame->m_hWnd)
        return;
    DestroyToolbar();
    fullScreenOn = FALSE;
    frame->SetWindowPos(nullptr, normalRect.left, normalRect.top, normalRect.right - normalRect.left,
                        normalRect.bottom - normalRect.top, SWP_NOZORDER);
    CVaroFrameImpl::ShowBars(hiddenBars);
    hiddenBars.clear();
    frame->SetRedraw(FALSE);
    if (CVaroWorkspace* workspace = GetWorkspace()) {
        // The user-defined toolbars exist already; loading must not make them twice.
        workspace->loadUserToolbars = FALSE;
        // The bars were only hidden and are back in their places; a docking
        // layout read into panes that are docked already would leave the
        // dock manager unable to save it again.
        const BOOL restoreDocking = owner->restoreDockingLayout;
        owner->restoreDockingLayout = FALSE;
        workspace->LoadStateOfFrame(frame, section.empty() ? nullptr : section.c_str());
        owner->restoreDockingLayout = restoreDocking;
    }
    frame->SetRedraw(TRUE);
    frame->RecalcLayout();
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    if (CVaroMenuBar* menuBar = owner->GetMenuBar(); menuBarHidden && menuBar && menuBar->m_hWnd) {
        menuBar->ShowBar(TRUE, FALSE, FALSE);
        if (menuBar->IsFloating())
            frame->SetFocus();
    }
    menuBarHidden = FALSE;
    command = -1;
}

void CVaroFullScreenImpl::OnGetMinMaxInfo(MINMAXINFO* info) const
{
    if (!fullScreenOn || !info)
        return;
    const SIZE size = {fullScreenRect.right - fullScreenRect.left, fullScreenRect.bottom - fullScreenRect.top};
    info->ptMaxSize = {size.cx, size.cy};
    info->ptMaxTrackSize = {size.cx, size.cy};
}
