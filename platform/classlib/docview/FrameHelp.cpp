// A frame's help: the help file's topics by context, and Shift+F1 mode, in
// which a click on a window asks that window for the context of its help.
#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/res/FrameworkResource.h"

namespace {

// The HTML help control, loaded on first use and kept for the process.
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

HtmlHelpFunction HtmlHelpEntry()
{
    static const HtmlHelpFunction entry = [] {
        HMODULE module = ::LoadLibraryA("hhctrl.ocx");
        return module ? reinterpret_cast<HtmlHelpFunction>(::GetProcAddress(module, "HtmlHelpA")) : nullptr;
    }();
    return entry;
}

LPCSTR HelpFilePath()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszHelpFilePath : nullptr;
}

// The help context of what lies under a screen point: the first window from
// the one under it up to the frame that answers WM_HELPHITTEST.
DWORD_PTR HelpContextAt(HWND frame, POINT screen)
{
    for (HWND window = ::WindowFromPoint(screen); window; window = ::GetParent(window)) {
        POINT client = screen;
        ::ScreenToClient(window, &client);
        const LRESULT context = ::SendMessageA(window, WM_HELPHITTEST, 0, MAKELPARAM(client.x, client.y));
        if (context != 0)
            return static_cast<DWORD_PTR>(context);
        if (window == frame)
            break;
    }
    return 0;
}

} // namespace

void CFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (LPCSTR file = HelpFilePath())
        ::WinHelpA(m_hWnd, file, nCmd, dwData);
}

void CFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    LPCSTR file = HelpFilePath();
    if (HtmlHelpFunction entry = HtmlHelpEntry(); entry && file)
        entry(m_hWnd, file, nCmd, dwData);
}

BOOL CFrameWnd::CanEnterHelpMode()
{
    return ::LoadCursorA(nullptr, IDC_HELP) != nullptr;
}

void CFrameWnd::OnContextHelp()
{
    if (m_bHelpMode || !CanEnterHelpMode())
        return;
    m_bHelpMode = TRUE;
    SetCapture();
    ::SetCursor(::LoadCursorA(nullptr, IDC_HELP));

    // A click names the window; Escape, the right button or a lost capture end the mode.
    DWORD_PTR context = 0;
    BOOL chosen = FALSE;
    MSG msg;
    while (::GetCapture() == m_hWnd && ::GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) {
            POINT screen = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
            if (msg.message == WM_LBUTTONDOWN)
                ::ClientToScreen(msg.hwnd, &screen);
            context = HelpContextAt(m_hWnd, screen);
            chosen = TRUE;
            break;
        }
        if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN ||
            msg.message == WM_EXITHELPMODE)
            break;
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE || msg.message == WM_SETCURSOR) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_HELP));
            continue;
        }
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bHelpMode = FALSE;
    // -1: the window said it has no help (a toolbar beeped off its buttons).
    if (!chosen || context == static_cast<DWORD_PTR>(-1))
        return;
    // Nothing under the click that knows its help: the frame's own topic.
    if (context == 0)
        context = m_nIDHelp ? HID_BASE_RESOURCE + m_nIDHelp : 0;
    if (context != 0)
        WinHelp(context, HELP_CONTEXT);
}
