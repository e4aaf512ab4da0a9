#include "frames/FrameWnd.h"

#include "classlib/res/FrameworkResource.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "docking/MiniFrameWnd.h"
#include "frames/OwnedWindowsInFront.h"

IMPLEMENT_DYNAMIC(CVaroFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CVaroFrameWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CVaroFrameWnd::PreCreateWindow(CREATESTRUCTA& create)
{
    // The frame takes its stored place with the whole layout, once its bars
    // exist and the saved layout has been checked with them.
    frameImpl.dockManager = &dockManager;
    return CFrameWnd::PreCreateWindow(create);
}

BOOL CVaroFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    frameImpl.frameResourceId = resourceId;
    frameImpl.OnBeforeLoadFrame();
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    frameImpl.OnLoadFrame();
    return TRUE;
}

int CVaroFrameWnd::OnCreate(LPCREATESTRUCTA create)
{
    frameImpl.dockManager = &dockManager;
    dockManager.Create(this);
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    frameImpl.createdWithBorder = (create->style & WS_BORDER) != 0;
    CVaroFrameImpl::AddFrame(this);
    frameImpl.OnChangeVisualManager();
    return 0;
}

void CVaroFrameWnd::OnClose()
{
    // A print preview closes first; the frame stays.
    if (closeTarget) {
        CWnd* target = closeTarget;
        closeTarget = nullptr;
        target->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
        return;
    }
    frameImpl.OnCloseFrame();
    CFrameWnd::OnClose();
}

void CVaroFrameWnd::OnDestroy()
{
    dockManager.layoutEnabled = FALSE;
    frameImpl.OnDestroy();
    CVaroFrameImpl::RemoveFrame(this);
    CFrameWnd::OnDestroy();
}

void CVaroFrameWnd::AdjustClientArea()
{
    PlaceContentWindow(GetDlgItem(AFX_IDW_PANE_FIRST), TRUE);
}

void CVaroFrameWnd::OnSize(UINT type, int cx, int cy)
{
    frameImpl.UpdateCaption();
    dockManager.ShowFloatingWindows(type != SIZE_MINIMIZED);
    frameImpl.OnSizeFrame(type, [&] { CFrameWnd::OnSize(type, cx, cy); });
}

void CVaroFrameWnd::OnSizing(UINT, LPRECT)
{
    Default();
    AdjustDockingLayout();
}

void CVaroFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CFrameWnd::OnActivate(state, other, minimized);
    if (state == WA_CLICKACTIVE)
        UpdateWindow();
    if (state == WA_INACTIVE && !CVaroToolBar::IsCustomizeMode())
        if (CVaroMenuBar* menuBar = frameImpl.GetMenuBar(); menuBar && menuBar->m_hWnd)
            menuBar->Deactivate();
}

LRESULT CVaroFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    VaroLookAtOwnedWindows();
    for (CVaroMiniFrameWnd* miniFrame : dockManager.GetMiniFrames())
        if (miniFrame->m_hWnd)
            miniFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    return result;
}

void CVaroFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    if (auto* top = DYNAMIC_DOWNCAST(CVaroFrameWnd, frameImpl.GetTopLevelFrame()))
        top->closeTarget = preview ? this : nullptr;
    frameImpl.SetPreviewMode(preview, state);
    RecalcLayout();
}

BOOL CVaroFrameWnd::NegotiateBorderSpace(UINT command, LPRECT border)
{
    return frameImpl.NegotiateBorderSpace(command, border);
}

void CVaroFrameWnd::WinHelp(DWORD_PTR data, UINT command)
{
    if (!frameImpl.RestartsContextHelp(data, contextHelpMode))
        CFrameWnd::WinHelp(data, command);
}

void CVaroFrameWnd::HtmlHelp(DWORD_PTR data, UINT command)
{
    if (!frameImpl.RestartsContextHelp(data, contextHelpMode))
        CFrameWnd::HtmlHelp(data, command);
}

void CVaroFrameWnd::RecalcLayout(BOOL)
{
    // While sizing, the docking is laid out once the class library is done.
    if (inRecalcLayout || !m_hWnd || frameImpl.IsSizingSuspended())
        return;
    inRecalcLayout = TRUE;
    dockManager.AdjustDockingLayout();
    AdjustClientArea();
    inRecalcLayout = FALSE;
}

BOOL CVaroFrameWnd::ShowPopupMenu(CVaroPopupMenu* popup)
{
    if (!frameImpl.OnShowPopupMenu(popup))
        return FALSE;
    return !popup || popup->IsWindowVisible() || OnShowPopupMenu(popup);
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
    return frameImpl.PreTranslateFrameMessage(msg) || CFrameWnd::PreTranslateMessage(msg);
}

BOOL CVaroFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    BOOL result = FALSE;
    if (frameImpl.SwallowsCommand(wParam, result))
        return result;
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CVaroFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (frameImpl.OnBarToggle(id, code, extra, handlerInfo) || CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return dockManager.ProcessBarsMenuCommand(id, code, extra, handlerInfo);
}

LRESULT CVaroFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (frameImpl.OnFrameMessage(message, wParam, lParam, result))
        return result;
    return CFrameWnd::WindowProc(message, wParam, lParam);
}
