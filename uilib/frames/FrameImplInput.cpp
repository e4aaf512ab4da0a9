// The frame's side of popup menus, mnemonics and keys: what the frame's
// PreTranslateMessage hands its helper before anything else sees it.

#include "classlib/docview/FrameWnd.h"
#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/CmdUI.h"
#include "commandbars/KeyboardManager.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "commandbars/UserToolsManager.h"
#include "docking/DockManager.h"
#include "docking/GlobalUtils.h"
#include "docking/MiniFrameWnd.h"
#include "docking/SmartDockingManager.h"
#include "frames/FrameDockSite.h"
#include "frames/FrameImpl.h"
#include "frames/PrintPreviewToolBar.h"
#include "ribbon/RibbonBar.h"

namespace {

// Where a point lies on an open popup menu.
enum class PopupHit
{
    Items,
    RightShadow,
    BottomShadow,
    TearOffCaption,
    Outside,
};

BOOL KeyHeld(int key)
{
    return (CVaroGlobalUtils::keyState(key) & 0x8000) != 0;
}

CVaroPopupMenu* Outermost(CVaroPopupMenu* popup)
{
    while (popup && popup->GetParentPopupMenu())
        popup = popup->GetParentPopupMenu();
    return popup;
}

PopupHit HitTestPopup(CVaroPopupMenu* popup, POINT screen)
{
    RECT window = {};
    popup->GetWindowRect(&window);
    if (!PtInRect(&window, screen))
        return PopupHit::Outside;
    POINT client = screen;
    ::ScreenToClient(popup->m_hWnd, &client);
    if (PtInRect(&popup->tearOffRect, client))
        return PopupHit::TearOffCaption;
    const int shadow = popup->shadowDepth;
    if (shadow > 0 && screen.x >= window.right - shadow)
        return PopupHit::RightShadow;
    if (shadow > 0 && screen.y >= window.bottom - shadow)
        return PopupHit::BottomShadow;
    return PopupHit::Items;
}

// The button that opened the outermost popup, and the bar it lies on.
CVaroToolbarMenuButton* OpeningButton(CVaroPopupMenu* popup)
{
    CVaroPopupMenu* outermost = Outermost(popup);
    return outermost ? outermost->parentButton : nullptr;
}

BOOL IsOnOpeningButton(CVaroPopupMenu* popup, POINT screen)
{
    CVaroToolbarMenuButton* button = OpeningButton(popup);
    auto* bar = button ? dynamic_cast<CVaroToolBar*>(button->parentBar) : nullptr;
    if (!bar || !bar->m_hWnd)
        return FALSE;
    POINT client = screen;
    ::ScreenToClient(bar->m_hWnd, &client);
    return PtInRect(&button->rect, client);
}

void ClosePopups(CVaroPopupMenu* popup)
{
    if (CVaroPopupMenu* outermost = Outermost(popup); outermost && !outermost->IsInCommand())
        outermost->SendMessage(WM_CLOSE);
}

// A window of an open popup, or the bar one of them opened from.
BOOL BelongsToMenus(HWND window, POINT screen, CVaroPopupMenu* innermost)
{
    for (CVaroPopupMenu* popup = innermost; popup; popup = popup->GetParentPopupMenu()) {
        if (popup->m_hWnd && (window == popup->m_hWnd || ::IsChild(popup->m_hWnd, window)))
            return TRUE;
        RECT rect = {};
        if (popup->m_hWnd && (popup->GetWindowRect(&rect), PtInRect(&rect, screen)))
            return TRUE;
        if (!popup->GetParentPopupMenu() && popup->parentButton && popup->parentButton->parentBar) {
            HWND bar = popup->parentButton->parentBar->m_hWnd;
            RECT barRect = {};
            ::GetWindowRect(bar, &barRect);
            if (window == bar || PtInRect(&barRect, screen))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL ToolbarHasFocus()
{
    HWND focus = ::GetFocus();
    return focus && dynamic_cast<CVaroToolBar*>(CWnd::FromHandlePermanent(focus)) != nullptr;
}

// A button of some toolbar holds the keyboard focus in its own window (an edit or a combo box).
BOOL AnyButtonFocused()
{
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars()) {
        if (!CVaroFrameImpl::IsLive(bar))
            continue;
        for (int index = 0; index < bar->GetCount(); ++index)
            if (bar->GetButton(index)->HasFocus())
                return TRUE;
    }
    return FALSE;
}

BYTE CurrentAcceleratorFlags()
{
    BYTE flags = FVIRTKEY;
    if (KeyHeld(VK_CONTROL))
        flags |= FCONTROL;
    if (KeyHeld(VK_MENU))
        flags |= FALT;
    if (KeyHeld(VK_SHIFT))
        flags |= FSHIFT;
    return flags;
}

} // namespace

BOOL CVaroFrameImpl::OnShowPopupMenu(CVaroPopupMenu* popup)
{
    if (dockManager)
        if (CVaroSmartDockingManager* smart = dockManager->GetSmartDockingManagerIfCreated(); smart && smart->IsStarted())
            return FALSE;
    if (popup && IsCustomizePaneMenu(popup))
        FillCustomizePane(popup);
    if (dockManager)
        dockManager->FillBarsMenuPlaceholder(popup);
    // The keys reach an open menu through the frame, which keeps the focus.
    return TRUE;
}

BOOL CVaroFrameImpl::ProcessMouseClick(UINT message, POINT screen, HWND window)
{
    if (message == WM_LBUTTONDOWN && (CVaroToolBar::IsCustomizeMode() || KeyHeld(VK_MENU))) {
        // A control that a button hosts is dragged by its toolbar.
        for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars()) {
            if (!IsLive(bar))
                continue;
            POINT client = screen;
            bar->ScreenToClient(&client);
            const int index = bar->HitTest(client);
            if (index < 0)
                continue;
            CVaroToolbarButton* button = bar->GetButton(index);
            HWND hosted = button->GetHwnd();
            if (hosted && hosted == window && PtInRect(&button->rect, client)) {
                bar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(client.x, client.y));
                return TRUE;
            }
            break;
        }
    }
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    if (CVaroToolBar::IsCustomizeMode() || !popup || !popup->m_hWnd)
        return FALSE;

    switch (HitTestPopup(popup, screen)) {
    case PopupHit::RightShadow:
    case PopupHit::BottomShadow:
        popup->SendMessage(WM_CLOSE);
        frame->SetFocus();
        return TRUE;
    case PopupHit::Items:
    case PopupHit::TearOffCaption:
        return FALSE;
    case PopupHit::Outside:
        break;
    }
    // The button that opened the menu closes it: a second click does not reopen it.
    if (IsOnOpeningButton(popup, screen)) {
        ClosePopups(popup);
        return TRUE;
    }
    if (BelongsToMenus(window, screen, popup))
        return FALSE;
    ClosePopups(popup);
    if (ToolbarHasFocus())
        frame->SetFocus();
    return FALSE;
}

BOOL CVaroFrameImpl::ProcessMouseMove(POINT screen, HWND window)
{
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    if (!popup || !popup->m_hWnd || CVaroToolBar::IsCustomizeMode())
        return FALSE;
    // A menu that holds the mouse (its tear-off caption dragged) sees every move.
    return !BelongsToMenus(window ? window : ::WindowFromPoint(screen), screen, popup);
}

BOOL CVaroFrameImpl::ProcessMouseWheel(WPARAM wParam, LPARAM lParam)
{
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    if (!popup || !popup->m_hWnd)
        return FALSE;
    // The wheel scrolls the open menu, not the window under it.
    if (popup->TakesMouseWheel())
        popup->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    return TRUE;
}

BOOL CVaroFrameImpl::ProcessKeyboard(int key, BOOL* noButtonFocused)
{
    if (noButtonFocused)
        *noButtonFocused = TRUE;
    if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup(); popup && popup->m_hWnd) {
        // An edit or a combo box inside the popup reads its own keys.
        if (::IsChild(popup->m_hWnd, ::GetFocus()))
            return FALSE;
        popup->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        return TRUE;
    }
    if (IsMinimized())
        return TRUE;
    if (CVaroToolBar::IsCustomizeMode())
        return FALSE;
    const BOOL buttonFocused = AnyButtonFocused();
    if (!buttonFocused) {
        // An accelerator runs as the frame's command.
        const BYTE flags = CurrentAcceleratorFlags();
        if (CVaroKeyboardManager::IsKeyHandled(static_cast<WORD>(key), flags, frame, TRUE) ||
            CVaroKeyboardManager::IsKeyHandled(static_cast<WORD>(key), flags, frame->GetActiveFrame(), FALSE))
            return FALSE;
    }
    if (KeyHeld(VK_MENU) && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_SHIFT) && ProcessMenuBarKey(static_cast<UINT>(key)))
        return TRUE;
    if (buttonFocused && noButtonFocused)
        *noButtonFocused = FALSE;
    return FALSE;
}

BOOL CVaroFrameImpl::ProcessMenuBarKey(UINT key)
{
    // While the print preview shows, only its toolbar takes mnemonics.
    const BOOL preview = IsPrintPreview();
    if (!preview && menuBar && menuBar->m_hWnd && menuBar->IsWindowVisible() && menuBar->TranslateChar(key))
        return TRUE;
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars()) {
        if (!IsLive(bar) || bar == menuBar || !bar->IsWindowVisible() || dynamic_cast<CVaroPopupMenuBar*>(bar) ||
            (preview && !dynamic_cast<CVaroPrintPreviewToolBar*>(bar)))
            continue;
        CFrameWnd* owner = VaroGetParentFrame(bar);
        while (CFrameWnd* parent = owner ? VaroGetParentFrame(owner) : nullptr)
            owner = parent;
        if (owner != frame)
            continue;
        if (bar->TranslateChar(key))
            return TRUE;
    }
    return FALSE;
}

BOOL CVaroFrameImpl::IsPlainF1(const MSG& msg)
{
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && (msg.lParam & (1L << 30)) == 0 &&
           !KeyHeld(VK_SHIFT) && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU);
}

void CVaroFrameImpl::DeactivateMenu()
{
    if (!CVaroToolBar::IsCustomizeMode() && CVaroPopupMenu::GetActivePopup() && menuBar && menuBar->m_hWnd)
        menuBar->Deactivate();
}

BOOL CVaroFrameImpl::PreTranslateRibbonMessage(const MSG& msg)
{
    if (!ribbonBar || !ribbonBar->m_hWnd)
        return FALSE;
    switch (msg.message) {
    case WM_SYSKEYDOWN:
        return ribbonBar->OnSysKeyDown(frame, msg.wParam, msg.lParam);
    case WM_SYSKEYUP:
        return ribbonBar->OnSysKeyUp(frame, msg.wParam);
    case WM_KEYDOWN:
        if (msg.wParam == VK_F1 && KeyHeld(VK_CONTROL) && !KeyHeld(VK_SHIFT) && !KeyHeld(VK_MENU) &&
            ribbonBar->IsWindowVisible() && ribbonBar->GetActiveCategory()) {
            ribbonBar->RefreshActiveCategory();
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CVaroFrameImpl::PreTranslateFrameMessage(MSG* msg)
{
    if (PreTranslateRibbonMessage(*msg))
        return TRUE;
    const POINT messagePoint = {static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
    const auto clientToScreen = [&] {
        POINT screen = messagePoint;
        ::ClientToScreen(msg->hwnd, &screen);
        return screen;
    };
    switch (msg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        return ProcessMouseClick(msg->message, messagePoint, msg->hwnd);

    case WM_KEYDOWN: {
        if (IsPlainF1(*msg))
            return FALSE;
        if (ProcessKeyboard(static_cast<int>(msg->wParam)))
            return TRUE;
        if (msg->wParam != VK_ESCAPE)
            return FALSE;
        if (fullScreen.IsFullScreen())
            fullScreen.RestoreState(frame);
        if (dockManager)
            if (CVaroSmartDockingManager* smart = dockManager->GetSmartDockingManagerIfCreated();
                smart && smart->IsStarted())
                dockManager->StopSmartDocking();
        // A floating frame being dragged drops back where it started.
        if (auto* miniFrame = dynamic_cast<CVaroMiniFrameWnd*>(CWnd::FromHandlePermanent(::GetCapture()))) {
            miniFrame->SendMessage(WM_CANCELMODE);
            return TRUE;
        }
        return FALSE;
    }

    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup(); popup && popup->m_hWnd && msg->wParam == VK_MENU) {
            ClosePopups(popup);
            return TRUE;
        }
        return ProcessKeyboard(static_cast<int>(msg->wParam));

    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP: {
        // The keys of an open menu are the menu's, also their releases and characters.
        CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
        return popup && popup->m_hWnd;
    }

    case WM_SYSKEYUP: {
        CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
        const BOOL popupOpen = popup && popup->m_hWnd;
        const BOOL toggle =
            msg->wParam == VK_MENU || (msg->wParam == VK_F10 && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_SHIFT));
        if (!menuBar || !menuBar->m_hWnd || !menuBar->IsWindowVisible() || !toggle || popupOpen)
            return popupOpen;
        if (::GetFocus() == menuBar->m_hWnd) {
            menuBar->Deactivate();
            frame->SetFocus();
        } else if ((msg->lParam & (1L << 29)) == 0) {
            // The bar lights its first item itself, past a maximised child's system menu.
            menuBar->SetFocus();
        }
        return TRUE;
    }

    case WM_MOUSEMOVE:
        return ProcessMouseMove(clientToScreen(), msg->hwnd);

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        const HWND window = msg->hwnd;
        return ProcessMouseClick(msg->message, clientToScreen(), window) || !::IsWindow(window);
    }

    case WM_MOUSEWHEEL:
        return ProcessMouseWheel(msg->wParam, msg->lParam);

    default:
        return FALSE;
    }
}

BOOL CVaroFrameImpl::PreTranslateInPlaceMessage(MSG* msg)
{
    POINT screen = {static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
    switch (msg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        return ProcessMouseClick(msg->message, screen, msg->hwnd);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        ::ClientToScreen(msg->hwnd, &screen);
        return ProcessMouseClick(msg->message, screen, msg->hwnd);
    case WM_KEYDOWN:
        return !IsPlainF1(*msg) && ProcessKeyboard(static_cast<int>(msg->wParam));
    case WM_MOUSEMOVE:
        ::ClientToScreen(msg->hwnd, &screen);
        return ProcessMouseMove(screen, msg->hwnd);
    default:
        return FALSE;
    }
}

void CVaroFrameImpl::CloseActivePopup()
{
    if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup(); popup && popup->m_hWnd)
        ClosePopups(popup);
}

BOOL CVaroFrameImpl::OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    if (message == VaroToolbarCreateMessage()) {
        result = reinterpret_cast<LRESULT>(CreateNewToolbar(reinterpret_cast<const char*>(lParam)));
        return TRUE;
    }
    if (message == VaroToolbarDeleteMessage()) {
        result = DeleteToolbar(reinterpret_cast<CVaroToolBar*>(lParam));
        return TRUE;
    }
    if (message == VaroToolbarPopupMenuMessage()) {
        result = TRUE;
        return TRUE;
    }
    if (message == VaroChangeVisualManagerMessage() || message == VaroPostSetPreviewFrameMessage()) {
        OnChangeVisualManager();
        return TRUE;
    }
    const POINT screen = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const auto clientToScreen = [&] {
        POINT point = screen;
        frame->ClientToScreen(&point);
        return point;
    };
    switch (message) {
    case WM_MENUCHAR: {
        const SHORT key = VkKeyScanA(static_cast<char>(LOWORD(wParam)));
        if (key == -1 || !ProcessMenuBarKey(LOBYTE(key)))
            return FALSE;
        result = static_cast<LRESULT>(0xFFFF0002u);
        return TRUE;
    }
    case WM_NCPAINT:
        return OnNcPaint();
    case WM_NCACTIVATE:
        if (!OnNcActivate(static_cast<BOOL>(wParam)))
            return FALSE;
        result = TRUE;
        return TRUE;
    case WM_NCHITTEST:
        result = OnNcHitTest(screen);
        return result != 0;
    case WM_NCCALCSIZE:
        return wParam && OnNcCalcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
    case WM_NCMOUSEMOVE:
        OnTrackCaption(screen);
        return FALSE;
    case WM_MOUSEMOVE:
        OnTrackCaption(clientToScreen());
        return FALSE;
    case WM_LBUTTONDOWN:
        return OnLButtonDown(clientToScreen());
    case WM_LBUTTONUP:
        return OnLButtonUp(clientToScreen());
    case WM_ACTIVATEAPP:
        // Floating frames go while another program is active.
        if (dockManager)
            dockManager->ShowFloatingWindows(static_cast<BOOL>(wParam));
        OnActivateApp(static_cast<BOOL>(wParam));
        return FALSE;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(reinterpret_cast<const WINDOWPOS*>(lParam));
        return FALSE;
    case WM_GETMINMAXINFO:
        if (fullScreen.IsFullScreen()) {
            fullScreen.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
            return TRUE;
        }
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CVaroFrameImpl::SwallowsCommand(WPARAM wParam, BOOL& result)
{
    result = FALSE;
    if (HIWORD(wParam) == 1) {
        CVaroToolBar::AddCommandUsage(LOWORD(wParam));
        // An accelerator while a menu is open only closes the menu.
        if (ProcessKeyboard(VK_ESCAPE)) {
            result = TRUE;
            return TRUE;
        }
        // The keys of a user-defined tool start the tool.
        if (CVaroUserToolsManager* tools = GetUserToolsManager(); tools && tools->InvokeTool(LOWORD(wParam))) {
            result = TRUE;
            return TRUE;
        }
    }
    return CVaroToolBar::IsCustomizeMode();
}

BOOL CVaroFrameImpl::OnBarToggle(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id != ID_VIEW_TOOLBAR && id != ID_VIEW_STATUS_BAR && id != ID_VIEW_REBAR)
        return FALSE;
    CVaroBaseControlBar* bar = dockManager ? dockManager->FindBarByID(id) : nullptr;
    if (!bar || !bar->m_hWnd)
        return FALSE;
    if (code == CN_UPDATE_COMMAND_UI && extra) {
        static_cast<CCmdUI*>(extra)->SetCheck(bar->IsWindowVisible());
        return TRUE;
    }
    if (code != CN_COMMAND)
        return FALSE;
    if (auto* site = dynamic_cast<CVaroFrameDockSite*>(frame); site && !handlerInfo)
        site->ShowControlBar(bar, !bar->IsWindowVisible(), FALSE, FALSE);
    return TRUE;
}
