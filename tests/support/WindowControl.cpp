// window-control.exe: waits for a top-level window by title or closes it.
// A frame that shows its document's name after its own ("<title> - name")
// counts as the window of that title.
// Used by scripts that drive the program without a person at the screen.
//   window-control wait  "<title>" [timeout ms]   exit 0 once the window is visible
//   window-control close "<title>"                exit 0 once WM_CLOSE is posted
//   window-control command "<title>" <id>         exit 0 once the command is posted
//   window-control resize "<title>" <cx> <cy>     exit 0 once the window has that size
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

HWND FindByTitle(const char* title)
{
    struct Search
    {
        const char* title;
        HWND found = nullptr;
    } search{title};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char text[512] = {};
            GetWindowTextA(window, text, sizeof text);
            const size_t length = std::strlen(s->title);
            if (std::strncmp(text, s->title, length) == 0 &&
                (text[length] == '\0' || std::strncmp(text + length, " - ", 3) == 0)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const char* title = argv[2];
    if (std::strcmp(argv[1], "wait") == 0) {
        const DWORD timeoutMs = argc > 3 ? static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)) : 60000;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < timeoutMs) {
            HWND window = FindByTitle(title);
            if (window && IsWindowVisible(window))
                return 0;
            Sleep(100);
        }
        return 1;
    }
    if (std::strcmp(argv[1], "close") == 0) {
        HWND window = FindByTitle(title);
        return window && PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "command") == 0 && argc > 3) {
        HWND window = FindByTitle(title);
        const WPARAM command = std::strtoul(argv[3], nullptr, 10);
        return window && PostMessageA(window, WM_COMMAND, command, 0) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "resize") == 0 && argc > 4) {
        HWND window = FindByTitle(title);
        const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
        return window && SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER) ? 0 : 1;
    }
    return 2;
}
