#include "WindowQueries.h"

#include <cstdint>
#include <cstdio>

#include "RunningProgram.h"
#include "UnixTools.h"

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

std::string Title(HWND window)
{
    char name[128] = {}, text[128] = {};
    GetClassNameA(window, name, sizeof name);
    GetWindowTextA(window, text, sizeof text);
    return std::string(name) + " \"" + text + "\"";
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

namespace {

HWND SeenAtTheMiddleOf(HWND window)
{
    return GetAncestor(WindowFromPoint(Centre(RectOf(window))), GA_ROOT);
}

// A window that holds the mouse only to light up while the cursor rests on
// it, as a tab does, is no drag: the cursor is on that very window, and it
// is not the one that was dragged.
bool HoldsMouseForADrag(HWND capture, HWND dragged)
{
    POINT cursor = {};
    return capture && (capture == dragged || !GetCursorPos(&cursor) || WindowFromPoint(cursor) != capture);
}

} // namespace

testing::AssertionResult InFrontAtEveryLook(HWND window)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 2000) {
        if (HWND seen = SeenAtTheMiddleOf(window); seen != window)
            return testing::AssertionFailure() << "covered after " << GetTickCount() - start << " ms by " << Title(seen);
        Sleep(20);
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult StaysOnTop(HWND window)
{
    HWND seen = nullptr;
    if (!WaitFor([&] { return (seen = SeenAtTheMiddleOf(window)) == window; }, 10000))
        return testing::AssertionFailure() << "not seen in ten seconds; seen instead: " << Title(seen);
    return InFrontAtEveryLook(window);
}

testing::AssertionResult ShownOverByTheXServer(HWND window, HWND other)
{
    const auto xWindow = [](HWND top) { return reinterpret_cast<uintptr_t>(GetPropA(top, "__wine_x11_whole_window")); };
    const uintptr_t over = xWindow(window), under = xWindow(other);
    if (!over || !under)
        return testing::AssertionFailure() << "no X window for " << Title(over ? other : window);
    // xwininfo lists the windows of each parent from the top-most down.
    char ids[64] = {};
    std::snprintf(ids, sizeof ids, "-v a=0x%llx -v b=0x%llx", static_cast<unsigned long long>(over),
                  static_cast<unsigned long long>(under));
    const int seen = unix_tools::run(std::string("xwininfo -root -tree | awk ") + ids +
                                     " '$1 == a { found = 1; exit 0 } $1 == b { found = 1; exit 1 } END { if (!found) exit 2 }'");
    if (seen == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << (seen == 1 ? "the X server shows it under " + Title(other)
                                                     : std::string("the X server does not list the windows"));
}

bool Settled(HWND window)
{
    GUITHREADINFO info = {sizeof info};
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const auto still = [&] {
        const RECT before = RectOf(window);
        Sleep(150);
        const RECT after = RectOf(window);
        return GetGUIThreadInfo(thread, &info) && !HoldsMouseForADrag(info.hwndCapture, window) &&
               EqualRect(&before, &after);
    };
    return WaitFor(still, 10000);
}

} // namespace scenario
