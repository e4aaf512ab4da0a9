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

HWND ClientOf(HWND hMain)
{
    return FindWindowExA(hMain, nullptr, "MDICLIENT", nullptr);
}

std::vector<HWND> DocumentWindows(HWND hMain)
{
    std::vector<HWND> windows;
    HWND hClient = ClientOf(hMain);
    for (HWND hChild = hClient ? GetWindow(hClient, GW_CHILD) : nullptr; hChild;
         hChild = GetWindow(hChild, GW_HWNDNEXT))
        if (IsWindowVisible(hChild))
            windows.push_back(hChild);
    return windows;
}

HWND ActiveDocumentWindow(HWND hMain)
{
    return reinterpret_cast<HWND>(SendMessageA(ClientOf(hMain), WM_MDIGETACTIVE, 0, 0));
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

bool Owns(HWND owner, HWND window)
{
    for (HWND above = GetWindow(window, GW_OWNER); above; above = GetWindow(above, GW_OWNER))
        if (above == owner)
            return true;
    return false;
}

// Whether an owner of the window lies above it in the z-order.
bool BelowAnOwner(HWND window)
{
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
        if (Owns(above, window))
            return true;
    return false;
}

// Why the window does not stand in front of its owners, as the program
// keeps every window it shows; empty when it does. Another of the program's
// windows over it, such as a second floating frame, breaks no rule: the
// window then only has to lie above its owners. Nothing it does not own may
// cover an unowned window.
std::string WhyNotInFront(HWND window)
{
    if (!IsWindowVisible(window))
        return "hidden";
    const HWND seen = SeenAtTheMiddleOf(window);
    if (seen == window || Owns(window, seen))
        return {};
    if (!GetWindow(window, GW_OWNER) || Owns(seen, window) || BelowAnOwner(window))
        return "covered by " + Title(seen);
    return {};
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
        if (const std::string why = WhyNotInFront(window); !why.empty())
            return testing::AssertionFailure() << why << " after " << GetTickCount() - start << " ms";
        Sleep(20);
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult StaysOnTop(HWND window)
{
    // The half second is the user's: it runs from the moment this test sees
    // the window shown, and only a look taken once it is over may fail it
    // (a look the test itself took late says nothing of the program).
    const DWORD kInFrontMs = 500;
    if (!WaitFor([&] { return IsWindowVisible(window) != FALSE; }))
        return testing::AssertionFailure() << Title(window) << " never showed";
    const DWORD shown = GetTickCount();
    for (;;) {
        const DWORD lookedAt = GetTickCount();
        const std::string why = WhyNotInFront(window);
        if (why.empty())
            break;
        if (lookedAt - shown >= kInFrontMs)
            return testing::AssertionFailure() << "not in front " << lookedAt - shown << " ms after it showed: " << why;
        Sleep(10);
    }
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
