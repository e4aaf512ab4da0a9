#include "WindowQueries.h"

#include "RunningProgram.h"

namespace scenario {

RECT RectOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

POINT Centre(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::string Describe(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

HWND PaneGroupOf(HWND pane)
{
    HWND tabs = GetParent(pane);
    return tabs ? GetParent(tabs) : nullptr;
}

HWND VisibleChild(HWND main, const std::string& caption)
{
    struct Search
    {
        const std::string& caption;
        HWND found;
    } search{caption, nullptr};
    EnumChildWindows(
        main,
        [](HWND window, LPARAM data) -> BOOL {
            auto* wanted = reinterpret_cast<Search*>(data);
            char text[128] = {};
            GetWindowTextA(window, text, sizeof text);
            if (IsWindowVisible(window) && wanted->caption == text) {
                wanted->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool StaysOnTop(HWND window)
{
    const auto onTop = [window] { return GetAncestor(WindowFromPoint(Centre(RectOf(window))), GA_ROOT) == window; };
    if (!WaitFor(onTop, 10000))
        return false;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 2000) {
        if (!onTop())
            return false;
        Sleep(50);
    }
    return true;
}

bool Settled(HWND window)
{
    GUITHREADINFO info = {sizeof info};
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const auto still = [&] {
        const RECT before = RectOf(window);
        Sleep(150);
        const RECT after = RectOf(window);
        return GetGUIThreadInfo(thread, &info) && !info.hwndCapture && EqualRect(&before, &after);
    };
    return WaitFor(still, 10000);
}

} // namespace scenario
