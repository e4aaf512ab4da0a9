// window-control.exe: waits for a top-level window by title or closes it.
// Used by scripts that drive the program without a person at the screen.
//   window-control wait  "<title>" [timeout ms]   exit 0 once the window is visible
//   window-control close "<title>"                exit 0 once WM_CLOSE is posted
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const char* title = argv[2];
    if (std::strcmp(argv[1], "wait") == 0) {
        const DWORD timeoutMs = argc > 3 ? static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)) : 60000;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < timeoutMs) {
            HWND window = FindWindowA(nullptr, title);
            if (window && IsWindowVisible(window))
                return 0;
            Sleep(100);
        }
        return 1;
    }
    if (std::strcmp(argv[1], "close") == 0) {
        HWND window = FindWindowA(nullptr, title);
        return window && PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    return 2;
}
