#include "frames/VaroDlgImpl.h"

#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/Wnd.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "commandbars/ToolbarMenuButton.h"
#include "commandbars/UserToolsManager.h"

namespace {

POINT MessagePoint(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool IsOnShadow(int hit)
{
    return hit == CVaroPopupMenu::HitRightShadow || hit == CVaroPopupMenu::HitBottomShadow;
}

bool IsOnWindow(const CWnd* window, POINT screen)
{
    RECT rect;
    return window && window->m_hWnd && ::GetWindowRect(window->m_hWnd, &rect) && ::PtInRect(&rect, screen);
}

// The point lies over a bar of the menu's chain: its own popups and the bar
// whose button opened the first of them.
bool IsOverMenuChain(CVaroPopupMenu* menu, POINT screen)
{
    for (CVaroPopupMenu* popup = menu; popup; popup = popup->GetParentPopupMenu()) {
        if (IsOnWindow(popup, screen))
            return true;
        if (!popup->GetParentPopupMenu() && popup->parentButton && IsOnWindow(popup->parentButton->parentBar, screen))
            return true;
    }
    return false;
}

} // namespace

CVaroDlgImpl::~CVaroDlgImpl()
{
    if (activeImpl == this)
        activeImpl = nullptr;
}

void CVaroDlgImpl::SetActiveMenu(CVaroPopupMenu* menu)
{
    CVaroPopupMenu::SetActivePopup(menu);
    if (menu) {
        if (!mouseHook)
            mouseHook = ::SetWindowsHookExA(WH_MOUSE, &CVaroDlgImpl::DialogMenuMouseHook, nullptr,
                                            ::GetCurrentThreadId());
        activeImpl = this;
        return;
    }
    if (mouseHook)
        ::UnhookWindowsHookEx(mouseHook);
    mouseHook = nullptr;
    activeImpl = nullptr;
}

bool CVaroDlgImpl::IsMenuOpen()
{
    const CVaroPopupMenu* menu = CVaroPopupMenu::GetActivePopup();
    return menu && ::IsWindow(menu->m_hWnd);
}

void CVaroDlgImpl::CloseMenu(CVaroPopupMenu* menu)
{
    ::SendMessageA(menu->m_hWnd, WM_CLOSE, 0, 0);
}

void CVaroDlgImpl::CloseMenuUnlessInCommand(CVaroPopupMenu* menu)
{
    if (!menu->IsInCommand())
        CloseMenu(menu);
}

void CVaroDlgImpl::FocusDialog()
{
    if (dialog.m_hWnd)
        ::SetFocus(dialog.m_hWnd);
}

void CVaroDlgImpl::OnDestroy()
{
    // The hook and the menu stay until the menu unregisters itself.
    if (activeImpl == this)
        activeImpl = nullptr;
}

BOOL CVaroDlgImpl::PreTranslateMessage(MSG* msg)
{
    CVaroPopupMenu* menu = CVaroPopupMenu::GetActivePopup();
    switch (msg->message) {
    case WM_SYSKEYDOWN:
        if (msg->wParam != VK_MENU || !IsMenuOpen())
            return FALSE;
        CloseMenu(menu);
        return TRUE;
    case WM_KEYDOWN:
        if (!IsMenuOpen())
            return FALSE;
        ::SendMessageA(menu->m_hWnd, WM_KEYDOWN, msg->wParam, 0);
        return TRUE;
    case WM_SYSKEYUP:
        return IsMenuOpen();
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        return ProcessMouseClick(MessagePoint(msg->lParam));
    case WM_MOUSEMOVE: {
        POINT point = MessagePoint(msg->lParam);
        ::ClientToScreen(msg->hwnd, &point);
        return ProcessMouseMove(point);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        POINT point = MessagePoint(msg->lParam);
        const bool windowExisted = ::IsWindow(msg->hwnd);
        if (windowExisted)
            ::ClientToScreen(msg->hwnd, &point);
        // Closing the menu may take the window the click was for with it.
        return ProcessMouseClick(point) || (windowExisted && !::IsWindow(msg->hwnd));
    }
    case WM_MOUSEWHEEL:
        if (IsMenuOpen() && menu->scrollable)
            ::SendMessageA(menu->m_hWnd, WM_MOUSEWHEEL, msg->wParam, msg->lParam);
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CVaroDlgImpl::ProcessMouseClick(POINT screen)
{
    if (CVaroToolBar::IsCustomizeMode() || !IsMenuOpen())
        return FALSE;
    CVaroPopupMenu* menu = CVaroPopupMenu::GetActivePopup();
    const int hit = menu->HitTest(screen);
    if (IsOnShadow(hit)) {
        CloseMenu(menu);
        FocusDialog();
        return TRUE;
    }
    if (hit != CVaroPopupMenu::HitOutside)
        return FALSE;

    CWnd* bar = menu->parentButton ? menu->parentButton->parentBar : nullptr;
    if (bar && bar->m_hWnd) {
        POINT client = screen;
        bar->ScreenToClient(&client);
        auto* popupBar = dynamic_cast<CVaroPopupMenuBar*>(bar);
        if (::PtInRect(&menu->parentButton->rect, client)) {
            // A click on the button that opened the menu only closes it.
            if (!popupBar)
                CloseMenuUnlessInCommand(menu);
            return TRUE;
        }
        if (popupBar) {
            // The open menu is a sub-menu: the click may be on its parent.
            popupBar->CloseDelayedSubMenu();
            if (CVaroPopupMenu* parentMenu = popupBar->GetPopupMenu()) {
                const int parentHit = parentMenu->HitTest(screen);
                if (IsOnShadow(parentHit)) {
                    CloseMenu(parentMenu);
                    FocusDialog();
                    return TRUE;
                }
                if (parentHit != CVaroPopupMenu::HitOutside)
                    return FALSE;
            }
        }
    }
    CloseMenuUnlessInCommand(menu);
    if (dynamic_cast<CVaroToolBar*>(CWnd::FromHandlePermanent(::GetFocus())))
        FocusDialog();
    // The click goes on to the window under it.
    return FALSE;
}

BOOL CVaroDlgImpl::ProcessMouseMove(POINT screen)
{
    if (CVaroToolBar::IsCustomizeMode() || !IsMenuOpen())
        return FALSE;
    CVaroPopupMenu* menu = CVaroPopupMenu::GetActivePopup();
    if (IsOnWindow(menu, screen))
        return FALSE;
    return !IsOverMenuChain(menu, screen);
}

BOOL CVaroDlgImpl::OnCommand(WPARAM wParam)
{
    if (HIWORD(wParam) != 1)
        return FALSE;
    const UINT command = LOWORD(wParam);
    CVaroToolBar::AddCommandUsage(command);
    if (IsMenuOpen()) {
        ::SendMessageA(CVaroPopupMenu::GetActivePopup()->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        return TRUE;
    }
    CVaroUserToolsManager* tools = GetUserToolsManager();
    return tools && tools->InvokeTool(command);
}

void CVaroDlgImpl::OnActivate(BOOL activating, CWnd* other)
{
    dialog.m_nFlags &= ~WF_STAYACTIVE;
    HWND otherWindow = activating ? dialog.m_hWnd : (other ? other->m_hWnd : nullptr);
    if (otherWindow &&
        (otherWindow == dialog.m_hWnd || ::SendMessageA(otherWindow, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0))
        dialog.m_nFlags |= WF_STAYACTIVE;
    if (!activating && !otherWindow)
        ::SendMessageA(dialog.m_hWnd, WM_NCPAINT, 1, 0);
}

BOOL CVaroDlgImpl::OnNcActivate(BOOL& active)
{
    if (dialog.m_nFlags & WF_STAYACTIVE)
        active = TRUE;
    const BOOL enabled = ::IsWindowEnabled(dialog.m_hWnd);
    if (!enabled)
        active = FALSE;
    return enabled;
}

LRESULT CALLBACK CVaroDlgImpl::DialogMenuMouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && activeImpl) {
        switch (wParam) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN: {
            // Clicks on other windows never pass through the dialog.
            const POINT point = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
            if (!IsOnWindow(&activeImpl->dialog, point))
                activeImpl->ProcessMouseClick(point);
            break;
        }
        default:
            break;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
