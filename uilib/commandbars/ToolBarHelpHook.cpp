// The toolbars' mouse hook of context help mode: the frame holds the mouse
// capture, so the toolbar under the pointer is handed the moves itself.
#include "commandbars/ToolBar.h"

namespace {

HHOOK helpModeHook = nullptr;
HWND lastHookedToolbar = nullptr;

CVaroToolBar* ToolbarAt(POINT screen)
{
    HWND window = ::WindowFromPoint(screen);
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars())
        if (bar->m_hWnd && bar->m_hWnd == window)
            return bar;
    return nullptr;
}

LRESULT CALLBACK HelpModeMouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == WM_MOUSEMOVE) {
        const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        CVaroToolBar* bar = ToolbarAt(mouse->pt);
        if (lastHookedToolbar && (!bar || bar->m_hWnd != lastHookedToolbar) && ::IsWindow(lastHookedToolbar))
            ::SendMessageA(lastHookedToolbar, WM_CANCELMODE, 0, 0);
        lastHookedToolbar = bar ? bar->m_hWnd : nullptr;
        if (bar) {
            POINT client = mouse->pt;
            bar->ScreenToClient(&client);
            bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
        }
    }
    return ::CallNextHookEx(helpModeHook, code, wParam, lParam);
}

} // namespace

void CVaroToolBar::InstallMouseHook(BOOL install)
{
    if (install) {
        if (!helpModeHook)
            helpModeHook = ::SetWindowsHookExA(WH_MOUSE, HelpModeMouseHook, nullptr, ::GetCurrentThreadId());
        return;
    }
    if (helpModeHook)
        ::UnhookWindowsHookEx(helpModeHook);
    helpModeHook = nullptr;
    lastHookedToolbar = nullptr;
    for (CVaroToolBar* bar : GetAllToolbars())
        if (bar->m_hWnd)
            bar->SendMessage(WM_CANCELMODE);
}
