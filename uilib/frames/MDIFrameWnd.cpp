#include "frames/MDIFrameWnd.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "classlib/app/WinApp.h"
#include "classlib/docview/Document.h"
#include "classlib/docview/View.h"
#include "classlib/ole/OleDocument.h"
#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/CmdUI.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "docking/DockBar.h"
#include "docking/DockingControlBar.h"
#include "classlib/gdi/Menu.h"
#include "commandbars/ContextMenuManager.h"
#include "frames/FramesResource.h"
#include "frames/MDIChildWnd.h"
#include "frames/OwnedWindowsInFront.h"
#include "frames/TabWnd.h"
#include "frames/TileLayout.h"
#include "ribbon/RibbonBar.h"
#include "theme/LocalResource.h"

IMPLEMENT_DYNAMIC(CVaroMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CVaroMDIFrameWnd, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ACTIVATE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_EXITSIZEMOVE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnTileWindows)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// The commands of a Window menu, and the documents it lists.
constexpr UINT firstWindowCommand = 0xE130;
constexpr UINT lastWindowCommand = 0xE13F;
constexpr UINT firstDocumentItem = 0xFF00;
constexpr int maxItemText = 1024;

BOOL HoldsWindowCommand(HMENU menu)
{
    for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
        const UINT id = ::GetMenuItemID(menu, index);
        if (id >= firstWindowCommand && id <= lastWindowCommand)
            return TRUE;
    }
    return FALSE;
}

BOOL HoldsCommand(CVaroToolBar* bar, UINT first, UINT last)
{
    for (int index = 0; index < bar->GetCount(); ++index) {
        const UINT id = bar->GetItemID(index);
        if (id >= first && id <= last)
            return TRUE;
    }
    return FALSE;
}

} // namespace

CVaroMDIFrameWnd::CVaroMDIFrameWnd() : frameImpl(this)
{
}

// --- Creation and the layout -----------------------------------------------------

BOOL CVaroMDIFrameWnd::PreCreateWindow(CREATESTRUCTA& create)
{
    frameImpl.dockManager = &dockManager;
    frameImpl.RestorePosition(create);
    return CMDIFrameWnd::PreCreateWindow(create);
}

BOOL CVaroMDIFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    frameImpl.frameResourceId = resourceId;
    frameImpl.OnBeforeLoadFrame();
    if (!CMDIFrameWnd::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    frameImpl.OnLoadFrame();
    if (CVaroMenuBar* menuBar = frameImpl.GetMenuBar(); menuBar && menuBar->GetDefaultMenu())
        m_hMenuDefault = menuBar->GetDefaultMenu();
    return TRUE;
}

int CVaroMDIFrameWnd::OnCreate(LPCREATESTRUCTA create)
{
    frameImpl.dockManager = &dockManager;
    dockManager.Create(this);
    if (CMDIFrameWnd::OnCreate(create) == -1)
        return -1;
    frameImpl.createdWithBorder = (create->style & WS_BORDER) != 0;
    CVaroFrameImpl::AddFrame(this);
    frameImpl.OnChangeVisualManager();
    return 0;
}

BOOL CVaroMDIFrameWnd::OnCreateClient(LPCREATESTRUCTA create, CCreateContext* context)
{
    if (!CMDIFrameWnd::OnCreateClient(create, context))
        return FALSE;
    if (useLibraryClientArea)
        clientArea.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

void CVaroMDIFrameWnd::OnClose()
{
    if (closeTarget) {
        CWnd* target = closeTarget;
        closeTarget = nullptr;
        target->SendMessage(WM_CLOSE);
        return;
    }
    if (!frameImpl.IsPrintPreview()) {
        closing = TRUE;
        // An object active in place gives its place back before the layout is saved.
        if (COleClientItem* item = GetActiveInPlaceItem())
            item->Deactivate();
        frameImpl.OnCloseFrame();
    }
    const HWND window = m_hWnd;
    CMDIFrameWnd::OnClose();
    // A document that refused to close keeps the frame open and sizing as
    // before; once its window is gone the frame has deleted itself.
    if (::IsWindow(window))
        closing = FALSE;
}

void CVaroMDIFrameWnd::OnDestroy()
{
    dockManager.layoutEnabled = FALSE;
    frameImpl.OnDestroy();
    CVaroFrameImpl::RemoveFrame(this);
    CMDIFrameWnd::OnDestroy();
}

void CVaroMDIFrameWnd::AdjustClientArea()
{
    // The classic bars (a status bar) take their share; the client area (or
    // a print preview in its place) gets the rest, less an in-place object's borders.
    RECT view = dockManager.GetDockSiteBounds();
    view.left += m_rectBorder.left;
    view.top += m_rectBorder.top;
    view.right -= m_rectBorder.right;
    view.bottom -= m_rectBorder.bottom;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, &view);
}

void CVaroMDIFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    // The documents' tabs make way for the preview.
    CVaroTabWnd& tabs = clientArea.GetMDITabsStrip();
    if (clientArea.AreMDITabs() && tabs.m_hWnd)
        tabs.ShowWindow(preview ? SW_HIDE : SW_SHOWNA);
    frameImpl.SetPreviewMode(preview, state);
    AdjustDockingLayout();
    RecalcLayout();
}

BOOL CVaroMDIFrameWnd::NegotiateBorderSpace(UINT command, LPRECT border)
{
    return frameImpl.NegotiateBorderSpace(command, border);
}

void CVaroMDIFrameWnd::RecalcLayout(BOOL)
{
    if (inRecalcLayout || !m_hWnd || IsIconic())
        return;
    inRecalcLayout = TRUE;
    // While the frame is sized the docking was laid out already; the class
    // library's sizing has let the MDI client fill the frame, so the client
    // area still goes back to where the bars leave room.
    if (!frameImpl.IsSizingSuspended())
        dockManager.AdjustDockingLayout();
    AdjustClientArea();
    inRecalcLayout = FALSE;
}

void CVaroMDIFrameWnd::OnSize(UINT type, int cx, int cy)
{
    if (closing) {
        CMDIFrameWnd::OnSize(type, cx, cy);
        return;
    }
    dockManager.ShowFloatingWindows(type != SIZE_MINIMIZED);
    frameImpl.OnSizeFrame(type, [&] { CMDIFrameWnd::OnSize(type, cx, cy); }, TRUE);
    frameImpl.UpdateCaption();
}

void CVaroMDIFrameWnd::OnExitSizeMove()
{
    RecalcLayout();
    Default();
}

// --- Menus ---------------------------------------------------------------------------

BOOL CVaroMDIFrameWnd::OnSetMenu(HMENU menu)
{
    CVaroMenuBar* menuBar = frameImpl.GetMenuBar();
    if (m_pNotifyHook || !menuBar || !menuBar->m_hWnd)
        return FALSE;
    ::SetMenu(m_hWnd, nullptr);
    menuBar->CreateFromMenu(menu ? menu : menuBar->GetDefaultMenu(), menu == nullptr, FALSE);
    return TRUE;
}

void CVaroMDIFrameWnd::OnUpdateFrameMenu(HMENU menuAlt)
{
    CMDIFrameWnd::OnUpdateFrameMenu(menuAlt);
    if (HMENU shown = ::GetMenu(m_hWnd); shown && frameImpl.GetMenuBar())
        frameImpl.FollowFrameMenu(shown);
    UpdateMaximizeMode();
}

HMENU CVaroMDIFrameWnd::GetWindowMenuPopup(HMENU menuBar)
{
    windowMenuPopup = CMDIFrameWnd::GetWindowMenuPopup(menuBar);
    return windowMenuPopup;
}

BOOL CVaroMDIFrameWnd::ShowPopupMenu(CVaroPopupMenu* popup)
{
    if (!frameImpl.OnShowPopupMenu(popup))
        return FALSE;
    if (!popup)
        return OnShowPopupMenu(nullptr);
    if (!CVaroToolBar::IsCustomizeMode() && windowMenuPopup)
        AddDocumentItems(popup);
    if (popup->IsWindowVisible())
        return TRUE;
    return OnShowPopupMenu(popup);
}

void CVaroMDIFrameWnd::AddDocumentItems(CVaroPopupMenu* popup)
{
    CVaroPopupMenuBar* items = popup->GetMenuBar();
    if (!items || !((popup->menu && HoldsWindowCommand(popup->menu)) ||
                    HoldsCommand(items, firstWindowCommand, lastWindowCommand)) ||
        HoldsCommand(items, firstDocumentItem, 0xFFFF))
        return;
    // The MDI client keeps the document entries of the Window menu up to date.
    ::SendMessageA(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    BOOL separated = FALSE;
    for (int index = 0; index < ::GetMenuItemCount(windowMenuPopup); ++index) {
        const UINT id = ::GetMenuItemID(windowMenuPopup, index);
        if (id < firstDocumentItem || id == static_cast<UINT>(-1))
            continue;
        if (!separated) {
            items->InsertSeparator();
            separated = TRUE;
        }
        char text[maxItemText + 1] = {};
        ::GetMenuStringA(windowMenuPopup, index, text, maxItemText, MF_BYPOSITION);
        auto item = std::make_unique<CVaroToolbarMenuButton>(id, nullptr, -1, text);
        if (::GetMenuState(windowMenuPopup, index, MF_BYPOSITION) & MF_CHECKED)
            item->style |= VARO_TBBS_CHECKED;
        std::unique_ptr<CVaroToolbarButton> button = std::move(item);
        items->InsertButton(button);
    }
}

void CVaroMDIFrameWnd::UpdateMaximizeMode()
{
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    if (CVaroRibbonBar* ribbon = frameImpl.ribbonBar; ribbon && ribbon->m_hWnd) {
        ribbon->SetMaximizeMode(child && maximized, child);
        ribbon->SetActiveMDIChild(child);
    }
    CVaroMenuBar* bar = frameImpl.GetMenuBar();
    if (!bar || !bar->m_hWnd)
        return;
    bar->SetMaximizeMode(child && maximized, child);
}

// --- Messages and commands ------------------------------------------------------------

LRESULT CVaroMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (frameImpl.OnFrameMessage(message, wParam, lParam, result))
        return result;
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CVaroMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    return frameImpl.PreTranslateFrameMessage(msg) || CMDIFrameWnd::PreTranslateMessage(msg);
}

BOOL CVaroMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    BOOL result = FALSE;
    if (frameImpl.SwallowsCommand(wParam, result))
        return result;
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

BOOL CVaroMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (frameImpl.OnBarToggle(id, code, extra, handlerInfo))
        return TRUE;
    // The documents of the Window menu are activated by the MDI client.
    if (id >= firstDocumentItem && code == CN_UPDATE_COMMAND_UI && extra) {
        static_cast<CCmdUI*>(extra)->Enable(TRUE);
        if (windowMenuPopup)
            static_cast<CCmdUI*>(extra)->SetCheck((::GetMenuState(windowMenuPopup, id, MF_BYCOMMAND) & MF_CHECKED) != 0);
        return TRUE;
    }
    if (CMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return dockManager.ProcessBarsMenuCommand(id, code, extra, handlerInfo);
}

LRESULT CVaroMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    VaroLookAtOwnedWindows();
    // An activated child sets its menu on the frame through the MDI client: the menu bar takes it over.
    if (HMENU shown = ::GetMenu(m_hWnd); shown && frameImpl.GetMenuBar())
        frameImpl.FollowFrameMenu(shown);
    UpdateMaximizeMode();
    for (CVaroMiniFrameWnd* miniFrame : dockManager.GetMiniFrames())
        if (miniFrame->m_hWnd)
            miniFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // The title that a closed child's deactivation left to the idle time.
    return CMDIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

void CVaroMDIFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CMDIFrameWnd::OnActivate(state, other, minimized);
    if (state == WA_CLICKACTIVE)
        UpdateWindow();
    if (state == WA_INACTIVE && !CVaroToolBar::IsCustomizeMode())
        if (CVaroMenuBar* menuBar = frameImpl.GetMenuBar(); menuBar && menuBar->m_hWnd)
            menuBar->Deactivate();
}

void CVaroMDIFrameWnd::OnWindowPosChanged(WINDOWPOS* position)
{
    CMDIFrameWnd::OnWindowPosChanged(position);
    UpdateMaximizeMode();
}

// The system's tiling ignores the windows' minimum size: in a client area
// that a docked pane makes short, each window keeps more than its share of
// the height and lies over the caption of the one below it.
BOOL CVaroMDIFrameWnd::OnTileWindows(UINT)
{
    BOOL maximized = FALSE;
    if (CMDIChildWnd* active = MDIGetActive(&maximized); active && maximized)
        MDIRestore(active);
    std::vector<HWND> windows;
    SIZE minimum = {0, 0};
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child) || ::IsIconic(child) || ::GetWindow(child, GW_OWNER))
            continue;
        MINMAXINFO info = {};
        ::SendMessageA(child, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        minimum.cx = std::max(minimum.cx, info.ptMinTrackSize.x);
        minimum.cy = std::max(minimum.cy, info.ptMinTrackSize.y);
        windows.push_back(child);
    }
    RECT area;
    ::GetClientRect(m_hWndMDIClient, &area);
    const std::vector<RECT> cells = TileCells(area, static_cast<int>(windows.size()), minimum);
    for (size_t i = 0; i < windows.size(); ++i)
        ::SetWindowPos(windows[i], nullptr, cells[i].left, cells[i].top, cells[i].right - cells[i].left,
                       cells[i].bottom - cells[i].top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::RedrawWindow(m_hWndMDIClient, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

void CVaroMDIFrameWnd::OnWindowNew()
{
    BOOL maximized = FALSE;
    CMDIChildWnd* old = MDIGetActive(&maximized);
    if (old && maximized)
        MDIRestore(old);
    CMDIFrameWnd::OnWindowNew();
    if (old && old->m_hWnd)
        old->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    if (CMDIChildWnd* created = MDIGetActive(); created && maximized)
        MDIMaximize(created);
}

void CVaroMDIFrameWnd::OnContextHelp()
{
    frameImpl.RunContextHelp(contextHelpMode);
}

void CVaroMDIFrameWnd::WinHelp(DWORD_PTR data, UINT command)
{
    if (!frameImpl.RestartsContextHelp(data, contextHelpMode))
        CMDIFrameWnd::WinHelp(data, command);
}

void CVaroMDIFrameWnd::HtmlHelp(DWORD_PTR data, UINT command)
{
    if (!frameImpl.RestartsContextHelp(data, contextHelpMode))
        CMDIFrameWnd::HtmlHelp(data, command);
}

void CVaroMDIFrameWnd::OnContextMenu(CWnd* window, CPoint screen)
{
    if (!window || CVaroPopupMenu::GetActivePopup() || (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
        Default();
        return;
    }
    CVaroTabWnd& strip = clientArea.GetMDITabsStrip();
    const BOOL tabsShown = (clientArea.AreMDITabs() && strip.m_hWnd) || clientArea.IsMDITabbedGroup();
    CVaroTabWnd* group = tabsShown ? clientArea.FindTabGroupAt(screen) : nullptr;
    // The client's empty area offers the bars menu with or without document tabs, as the bars themselves do.
    if (window->m_hWnd == m_hWndMDIClient && !group) {
        if (SendMessage(VaroToolbarPopupMenuMessage(), reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(screen.x, screen.y)))
            dockManager.ShowBarsMenu(screen.x, screen.y);
        return;
    }
    CVaroTabWnd* tabs = group ? group : (tabsShown && window->m_hWnd == strip.m_hWnd ? &strip : nullptr);
    if (!tabs) {
        Default();
        return;
    }
    CPoint client = screen;
    tabs->ScreenToClient(&client);
    const int tab = tabs->GetTabFromPoint(client);
    if (tab < 0)
        return;
    tabs->SetActiveTab(tab);
    OnShowMDITabContextMenu(screen, clientArea.GetMDITabsContextMenuAllowedItems(), FALSE);
}

BOOL CVaroMDIFrameWnd::OnShowMDITabContextMenu(POINT screen, DWORD allowedItems, BOOL)
{
    CVaroContextMenuManager* menus = GetContextMenuManager();
    if (!(allowedItems & CVaroMainClientAreaWnd::ItemPaneToDocking) || !menus)
        return FALSE;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    CString text;
    {
        CVaroLocalResource scope;
        text.LoadString(IDS_VARO_TABBED_DOCUMENT);
    }
    constexpr UINT tabbedDocumentCommand = static_cast<UINT>(-106);
    menu.AppendMenu(MF_STRING | MF_CHECKED, tabbedDocumentCommand, text);
    const HWND frame = m_hWnd;
    const UINT chosen = menus->TrackMenu(menu.m_hMenu, screen.x, screen.y, this);
    if (LOWORD(chosen) == LOWORD(tabbedDocumentCommand) && chosen != 0 && ::IsWindow(frame))
        TabbedDocumentToControlBar(DYNAMIC_DOWNCAST(CVaroMDIChildWnd, MDIGetActive()));
    return TRUE;
}

CWnd* CVaroMDIFrameWnd::CreateDocumentWindow(const std::string& documentName)
{
    if (AreMDITabs() || IsMDITabbedGroup()) {
        OnWindowNew();
        return DYNAMIC_DOWNCAST(CVaroMDIChildWnd, MDIGetActive());
    }
    CWinApp* app = AfxGetApp();
    CDocument* document = app && !documentName.empty() ? app->OpenDocumentFile(documentName.c_str()) : nullptr;
    if (!document)
        return nullptr;
    POSITION position = document->GetFirstViewPosition();
    CView* view = position ? document->GetNextView(position) : nullptr;
    return view ? DYNAMIC_DOWNCAST(CVaroMDIChildWnd, view->GetParentFrame()) : nullptr;
}

// --- Docking panes as documents ----------------------------------------------------------

CWnd* CVaroMDIFrameWnd::CreateTabbedDocumentFrame(CVaroDockingControlBar* pane)
{
    if (!pane || !pane->m_hWnd)
        return nullptr;
    CString title;
    pane->GetWindowText(title);
    auto* child = new CVaroMDIChildWnd;
    // Child, visible, an overlapped window, in a class of its own: double
    // clicks, the cursor of whatever lies under it, the button face behind
    // and the pane's icon.
    constexpr DWORD style = 0x50CF8000;
    HICON icon = pane->GetBarIcon(FALSE);
    const LPCSTR windowClass =
        AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon);
    if (!child->Create(windowClass, title, style, rectDefault, this))
        return nullptr;
    if (icon)
        child->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    child->documentName = static_cast<const char*>(title);
    child->SetTabbedPane(pane);
    return child;
}

BOOL CVaroMDIFrameWnd::TabbedDocumentToControlBar(CVaroMDIChildWnd* child)
{
    CVaroDockingControlBar* pane = child ? child->GetTabbedPane() : nullptr;
    if (!pane)
        return FALSE;
    child->ReturnTabbedPane();
    // Asked for by the user, the pane shows where it docked; only a closed
    // document's pane waits hidden.
    if (CVaroFrameImpl::IsLive(pane))
        pane->ShowBar(TRUE, FALSE, FALSE);
    child->SendMessage(WM_CLOSE);
    return TRUE;
}
