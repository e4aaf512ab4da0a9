#include "dialogs/VaroDlgImpl.h"

#include "classlib/windows/Wnd.h"
#include "dialogs/DialogPopupMenu.h"

CDialogPopupMenu* CVaroDlgImpl::s_pActiveMenu = nullptr;
CVaroDlgImpl* CVaroDlgImpl::s_pActiveImpl = nullptr;
HHOOK CVaroDlgImpl::s_hMouseHook = nullptr;

namespace {

POINT PointOf(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

CVaroDlgImpl::~CVaroDlgImpl()
{
    if (s_pActiveImpl == this)
        s_pActiveImpl = nullptr;
}

void CVaroDlgImpl::SetActiveMenu(CDialogPopupMenu* pMenu)
{
    s_pActiveMenu = pMenu;
    if (pMenu) {
        if (!s_hMouseHook)
            s_hMouseHook = ::SetWindowsHookExA(WH_MOUSE, &CVaroDlgImpl::MouseHook, nullptr, ::GetCurrentThreadId());
        s_pActiveImpl = this;
    } else {
        if (s_hMouseHook)
            ::UnhookWindowsHookEx(s_hMouseHook);
        s_hMouseHook = nullptr;
        s_pActiveImpl = nullptr;
    }
}

bool CVaroDlgImpl::IsMenuOpen()
{
    return s_pActiveMenu && ::IsWindow(s_pActiveMenu->GetMenuWindow());
}

void CVaroDlgImpl::CloseMenu()
{
    ::SendMessageA(s_pActiveMenu->GetMenuWindow(), WM_CLOSE, 0, 0);
}

void CVaroDlgImpl::OnDestroy()
{
    // The hook and the menu stay until the menu unregisters itself.
    if (s_pActiveImpl == this)
        s_pActiveImpl = nullptr;
}

BOOL CVaroDlgImpl::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
        if (pMsg->wParam == VK_MENU && IsMenuOpen()) {
            CloseMenu();
            return TRUE;
        }
        return FALSE;
    case WM_KEYDOWN:
        if (!IsMenuOpen())
            return FALSE;
        ::SendMessageA(s_pActiveMenu->GetMenuWindow(), WM_KEYDOWN, pMsg->wParam, 0);
        return TRUE;
    case WM_SYSKEYUP:
        return IsMenuOpen();
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        return ProcessMouseClick(PointOf(pMsg->lParam));
    case WM_MOUSEMOVE: {
        POINT point = PointOf(pMsg->lParam);
        ::ClientToScreen(pMsg->hwnd, &point);
        return ProcessMouseMove(point);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        POINT point = PointOf(pMsg->lParam);
        if (::IsWindow(pMsg->hwnd))
            ::ClientToScreen(pMsg->hwnd, &point);
        // The click may close the menu and, with it, the window it was for.
        return ProcessMouseClick(point) || !::IsWindow(pMsg->hwnd);
    }
    case WM_MOUSEWHEEL:
        if (IsMenuOpen() && s_pActiveMenu->IsScrollable())
            ::SendMessageA(s_pActiveMenu->GetMenuWindow(), WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CVaroDlgImpl::ProcessMouseClick(POINT ptScreen)
{
    if (!IsMenuOpen())
        return FALSE;
    switch (s_pActiveMenu->HitTest(ptScreen)) {
    case CDialogPopupMenu::HitRightShadow:
    case CDialogPopupMenu::HitBottomShadow:
        CloseMenu();
        m_dialog.SetFocus();
        return TRUE;
    case CDialogPopupMenu::HitOutside:
        if (s_pActiveMenu->IsOnOpeningButton(ptScreen)) {
            // A click on the button that opened the menu only closes it.
            if (!s_pActiveMenu->IsInCommand())
                CloseMenu();
            return TRUE;
        }
        if (!s_pActiveMenu->IsInCommand())
            CloseMenu();
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CVaroDlgImpl::ProcessMouseMove(POINT ptScreen)
{
    if (!IsMenuOpen())
        return FALSE;
    RECT menu;
    ::GetWindowRect(s_pActiveMenu->GetMenuWindow(), &menu);
    if (::PtInRect(&menu, ptScreen))
        return FALSE;
    return !s_pActiveMenu->IsOverMenuChain(ptScreen);
}

BOOL CVaroDlgImpl::OnCommand(WPARAM wParam)
{
    // Only accelerators: a key that reaches the dialog while a menu is open
    // closes the menu instead of running its command.
    if (HIWORD(wParam) != 1 || !IsMenuOpen())
        return FALSE;
    ::SendMessageA(s_pActiveMenu->GetMenuWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    return TRUE;
}

LRESULT CALLBACK CVaroDlgImpl::MouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode >= 0 && s_pActiveImpl) {
        switch (wParam) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN: {
            // Clicks on other windows never pass through the dialog.
            const POINT point = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
            RECT dialog;
            ::GetWindowRect(s_pActiveImpl->m_dialog.m_hWnd, &dialog);
            if (!::PtInRect(&dialog, point))
                s_pActiveImpl->ProcessMouseClick(point);
            break;
        }
        default:
            break;
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
