#include "frames/MDIChildWnd.h"

#include "classlib/docview/Document.h"
#include "classlib/gdi/DC.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/PopupMenu.h"
#include "docking/DockingControlBar.h"
#include "frames/MDIFrameWnd.h"

IMPLEMENT_DYNCREATE(CVaroMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CVaroMDIChildWnd, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MDIACTIVATE()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_STYLECHANGED()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// Guards the activation of children against the activations it causes.
BOOL activating = FALSE;

RECT ClientRectOf(HWND window)
{
    RECT rect = {};
    ::GetClientRect(window, &rect);
    return rect;
}

} // namespace

CVaroMDIChildWnd::CVaroMDIChildWnd() : frameImpl(this)
{
}

BOOL CVaroMDIChildWnd::HasTabGroups() const
{
    return mainFrame && mainFrame->IsMDITabbedGroup();
}

// --- Creation and destruction -------------------------------------------------------

BOOL CVaroMDIChildWnd::PreCreateWindow(CREATESTRUCTA& create)
{
    frameImpl.dockManager = &dockManager;
    return CMDIChildWnd::PreCreateWindow(create);
}

int CVaroMDIChildWnd::OnCreate(LPCREATESTRUCTA create)
{
    mainFrame = DYNAMIC_DOWNCAST(CVaroMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(::GetParent(m_hWnd))));
    frameImpl.createdWithBorder = (create->style & WS_BORDER) != 0;
    if (!(create->style & WS_SYSMENU) && mainFrame) {
        const HWND client = mainFrame->m_hWndMDIClient;
        ::SendMessageA(client, WM_SETREDRAW, FALSE, 0);
        restoreRect = {create->x, create->y, create->x + create->cx, create->y + create->cy};
        if (!HasTabGroups())
            FillClientArea();
        ::SendMessageA(client, WM_SETREDRAW, TRUE, 0);
    }
    dockManager.Create(this);
    if (CMDIChildWnd::OnCreate(create) == -1)
        return -1;
    // A print preview of the main frame ends before a document window comes.
    if (mainFrame && mainFrame->frameImpl.IsPrintPreview())
        mainFrame->SendMessage(WM_CLOSE);
    CVaroFrameImpl::AddFrame(this);
    PostMessage(VaroChangeVisualManagerMessage());
    return 0;
}

void CVaroMDIChildWnd::FillClientArea()
{
    const HWND client = mainFrame->m_hWndMDIClient;
    RECT rect = ClientRectOf(client);
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVaroMDIChildWnd::OnDestroy()
{
    if (mainFrame && mainFrame->frameImpl.IsPrintPreview())
        mainFrame->SendMessage(WM_CLOSE);
    // A pane shown as this document goes back to the main frame's docking,
    // unless the whole program is closing.
    if (hostedPane && CVaroFrameImpl::IsLive(hostedPane) && ::GetParent(hostedPane->m_hWnd) == m_hWnd &&
        !(mainFrame && mainFrame->closing))
        ReturnTabbedPane();
    hostedPane = nullptr;
    CVaroFrameImpl::RemoveFrame(this);
    for (CVaroMiniFrameWnd* miniFrame : std::vector<CVaroMiniFrameWnd*>(dockManager.GetMiniFrames()))
        if (miniFrame->m_hWnd)
            miniFrame->DestroyWindow();
    dockManager.layoutEnabled = FALSE;
    captureWindow = nullptr;
    CMDIChildWnd::OnDestroy();
}

// --- Layout -------------------------------------------------------------------------------

void CVaroMDIChildWnd::RecalcLayout(BOOL)
{
    // While sizing, the docking is laid out once the class library is done.
    if (inRecalcLayout || !m_hWnd || IsIconic() || frameImpl.IsSizingSuspended())
        return;
    inRecalcLayout = TRUE;
    dockManager.AdjustDockingLayout();
    AdjustClientArea();
    inRecalcLayout = FALSE;
}

void CVaroMDIChildWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    if (mainFrame)
        mainFrame->closeTarget = preview ? this : nullptr;
    frameImpl.SetPreviewMode(preview, state);
    AdjustDockingLayout();
    RecalcLayout();
}

void CVaroMDIChildWnd::AdjustClientArea()
{
    CWnd* content = hostedPane && CVaroFrameImpl::IsLive(hostedPane) && ::GetParent(hostedPane->m_hWnd) == m_hWnd
                        ? static_cast<CWnd*>(hostedPane)
                        : GetDlgItem(AFX_IDW_PANE_FIRST);
    PlaceContentWindow(content, FALSE);
}

void CVaroMDIChildWnd::OnSize(UINT type, int cx, int cy)
{
    if (ignoreSizing)
        return;
    const BOOL leftMaximized = frameImpl.OnSizeFrame(type, [&] { CMDIChildWnd::OnSize(type, cx, cy); });
    // An object active in place took the child's frame while it was
    // maximised; it gets it back unless the documents show as tabs.
    if (leftMaximized && m_pNotifyHook && !(mainFrame && (mainFrame->AreMDITabs() || HasTabGroups())))
        ModifyStyle(0, WS_OVERLAPPEDWINDOW, SWP_FRAMECHANGED);
    frameImpl.UpdateCaption();
}

void CVaroMDIChildWnd::OnSizing(UINT, LPRECT rect)
{
    Default();
    if (VaroSizingChangesSize(*this, rect))
        AdjustDockingLayout();
}

void CVaroMDIChildWnd::ActivateFrame(int showCommand)
{
    // Without a system menu the child is always shown maximised; tab groups show every child normal.
    if (!(GetStyle() & WS_SYSMENU))
        showCommand = SW_SHOWMAXIMIZED;
    if (HasTabGroups())
        showCommand = SW_SHOWNORMAL;
    CMDIChildWnd::ActivateFrame(showCommand);
}

void CVaroMDIChildWnd::OnStyleChanged(int type, LPSTYLESTRUCT style)
{
    Default();
    if (type != GWL_STYLE || !style || !mainFrame || ((style->styleOld ^ style->styleNew) & WS_SYSMENU) == 0)
        return;
    const HWND client = mainFrame->m_hWndMDIClient;
    constexpr UINT frameChange = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    if (!(style->styleNew & WS_SYSMENU)) {
        if (!(style->styleOld & (WS_MINIMIZE | WS_MAXIMIZE))) {
            GetWindowRect(&restoreRect);
            ::MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&restoreRect), 2);
        }
        ::SetWindowLongA(client, GWL_EXSTYLE, ::GetWindowLongA(client, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
        ::SetWindowPos(client, nullptr, 0, 0, 0, 0, frameChange);
        if (!HasTabGroups())
            FillClientArea();
        return;
    }
    if (HasTabGroups())
        return;
    ::SetWindowLongA(client, GWL_EXSTYLE, ::GetWindowLongA(client, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    ::SetWindowPos(client, nullptr, 0, 0, 0, 0, frameChange);
    if (!IsRectEmpty(&restoreRect))
        SetWindowPos(nullptr, restoreRect.left, restoreRect.top, restoreRect.right - restoreRect.left,
                     restoreRect.bottom - restoreRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- Activation, keys, messages ----------------------------------------------------------

void CVaroMDIChildWnd::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated)
{
    // The child's floating bars show while it is the active document; those
    // the user had closed stay closed.
    if (activate) {
        for (HWND window : miniFramesHiddenOnDeactivation)
            if (::IsWindow(window))
                ::ShowWindow(window, SW_SHOWNOACTIVATE);
        miniFramesHiddenOnDeactivation.clear();
    } else {
        for (CVaroMiniFrameWnd* miniFrame : dockManager.GetMiniFrames())
            if (miniFrame->m_hWnd && miniFrame->IsWindowVisible()) {
                miniFramesHiddenOnDeactivation.push_back(miniFrame->m_hWnd);
                miniFrame->ShowWindow(SW_HIDE);
            }
    }
    inPlaceLayout = activate;
    if (activating)
        return;
    activating = TRUE;
    CMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
    activating = FALSE;
}

BOOL CVaroMDIChildWnd::PreTranslateMessage(MSG* msg)
{
    // While a menu of the main frame is open the main frame takes the keys.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && mainFrame &&
        CVaroPopupMenu::GetActivePopup())
        return FALSE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && captureWindow && captureWindow->m_hWnd &&
        ::GetCapture() == captureWindow->m_hWnd) {
        captureWindow->PostMessage(WM_CANCELMODE);
        return TRUE;
    }
    return CMDIChildWnd::PreTranslateMessage(msg);
}

LRESULT CVaroMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A maximised child, or one of a tab group, has no caption of its own.
    const BOOL ownCaption = m_hWnd && !::IsZoomed(m_hWnd) && !HasTabGroups();
    const BOOL captionMessage = message == WM_NCPAINT || message == WM_NCCALCSIZE || message == WM_NCACTIVATE ||
                                message == WM_NCHITTEST || message == WM_NCMOUSEMOVE;
    if (message == VaroChangeVisualManagerMessage() && HasTabGroups())
        return 0;
    if (message == WM_GETMINMAXINFO && mainFrame && mainFrame->frameImpl.fullScreen.IsFullScreen() &&
        !mainFrame->AreMDITabs() && !HasTabGroups()) {
        mainFrame->frameImpl.fullScreen.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    }
    if (message == WM_SETTEXT || message == WM_SETICON) {
        // The document's tab shows the new title or icon at once.
        const LRESULT changed = CMDIChildWnd::WindowProc(message, wParam, lParam);
        if (mainFrame && mainFrame->clientArea.m_hWnd && (mainFrame->AreMDITabs() || HasTabGroups()))
            mainFrame->clientArea.SendMessage(CVaroMainClientAreaWnd::updateTabsMessage);
        return changed;
    }
    // A child with a border keeps the system's caption, which the look paints
    // over; room for a caption more would show as an unpainted band under it.
    if (message == WM_NCCALCSIZE && (GetStyle() & WS_BORDER))
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    if ((ownCaption || !captionMessage) && frameImpl.OnFrameMessage(message, wParam, lParam, result))
        return result;
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

LRESULT CVaroMDIChildWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    for (CVaroMiniFrameWnd* miniFrame : dockManager.GetMiniFrames())
        if (miniFrame->m_hWnd)
            miniFrame->SendMessage(WM_IDLEUPDATECMDUI, wParam);
    return Default();
}

BOOL CVaroMDIChildWnd::DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId, const RECT* rect)
{
    if (!bar)
        return FALSE;
    bar->SetControlBarStyle(bar->GetControlBarStyle() & ~VARO_CBRS_CAN_FLOAT);
    if (bar->CanBeResized() || bar->CanFloat()) {
        bar->EnableDocking(VARO_CBRS_ALIGN_ANY);
        return dockManager.DockControlBar(bar, dockBarId, rect);
    }
    return dockManager.AddControlBar(bar);
}

// --- Tab texts and documents -------------------------------------------------------------

std::string CVaroMDIChildWnd::GetFrameText() const
{
    CString text;
    GetWindowText(text);
    return static_cast<const char*>(text);
}

HICON CVaroMDIChildWnd::GetFrameIcon() const
{
    auto icon = reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_GETICON, ICON_SMALL, 0));
    if (!icon)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrA(m_hWnd, GCLP_HICONSM));
    return icon;
}

std::string CVaroMDIChildWnd::GetDocumentName() const
{
    if (!documentName.empty())
        return documentName;
    CDocument* document = const_cast<CVaroMDIChildWnd*>(this)->GetActiveDocument();
    return document ? static_cast<const char*>(document->GetPathName()) : std::string();
}

// --- A docking pane as a document -------------------------------------------------------------

void CVaroMDIChildWnd::SetTabbedPane(CVaroDockingControlBar* pane)
{
    if (!pane || !pane->m_hWnd)
        return;
    hostedPane = pane;
    pane->OnParentChanging(this);
    pane->ShowCaption(FALSE);
    if (CVaroDockManager* owner = pane->GetDockManager())
        owner->RemoveControlBar(pane, FALSE, TRUE);
    pane->SetParent(this);
    pane->hostedInMDIChild = TRUE;
    pane->ShowWindow(SW_SHOW);
    // A pane the layout kept as a closed document is shown again here: the
    // bars menu must not offer to dock it out of this window.
    if (mainFrame)
        mainFrame->dockManager.ForgetBarWindow(pane);
    AdjustClientArea();
}

void CVaroMDIChildWnd::ReturnTabbedPane()
{
    CVaroDockingControlBar* pane = hostedPane;
    hostedPane = nullptr;
    if (!pane || !CVaroFrameImpl::IsLive(pane) || !mainFrame)
        return;
    pane->ShowWindow(SW_HIDE);
    pane->OnParentChanging(mainFrame);
    pane->SetParent(mainFrame);
    pane->hostedInMDIChild = FALSE;
    pane->ShowCaption(TRUE);
    const DWORD side = pane->GetCurrentAlignment() ? pane->GetCurrentAlignment() : VARO_CBRS_ALIGN_LEFT;
    pane->DockToFrameWindow(side);
}
