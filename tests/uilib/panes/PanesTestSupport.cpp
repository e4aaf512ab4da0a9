#include "PanesTestSupport.h"

#include <fstream>

#include "TestSupport.h"
#include "UnixTools.h"
#include "classlib/windows/Wnd.h"

namespace panes_testing {

namespace {

std::vector<Command>& ReceivedCommands()
{
    static std::vector<Command> received;
    return received;
}

} // namespace

ControlHost::ControlHost(SIZE size)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &ControlHost::Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = "PanesTestHost";
    RegisterClassA(&windowClass);
    hWnd = CreateWindowExA(WS_EX_TOPMOST, "PanesTestHost", "Panes test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 60,
                           60, size.cx, size.cy, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(hWnd);
    MoveMouse({5, 5});
    Pump(60);
    ReceivedCommands().clear();
}

ControlHost::~ControlHost()
{
    DestroyWindow(hWnd);
    Pump(20);
}

CWnd* ControlHost::Window() const
{
    return CWnd::FromHandle(hWnd);
}

std::vector<Command> ControlHost::TakeCommands()
{
    std::vector<Command> taken;
    taken.swap(ReceivedCommands());
    return taken;
}

LRESULT CALLBACK ControlHost::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        ReceivedCommands().push_back({wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<Command> ChangeNotifications(const std::vector<Command>& commands)
{
    std::vector<Command> changes;
    for (const Command& command : commands)
        if (HIWORD(command.wParam) == EN_CHANGE || HIWORD(command.wParam) == EN_UPDATE)
            changes.push_back(command);
    return changes;
}

bool EndsWithChangeThenUpdate(const std::vector<Command>& commands, const CWnd& edit)
{
    const std::vector<Command> changes = ChangeNotifications(commands);
    const int id = ::GetDlgCtrlID(edit.m_hWnd);
    const LPARAM handle = reinterpret_cast<LPARAM>(edit.m_hWnd);
    return changes.size() >= 2 && changes[changes.size() - 2] == Command{MAKEWPARAM(id, EN_CHANGE), handle} &&
           changes.back() == Command{MAKEWPARAM(id, EN_UPDATE), handle};
}

void Click(POINT screen)
{
    MouseDown(screen);
    MouseUp();
}

POINT CentreOf(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::string TextOf(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

int PixelsShown(HWND window, const RECT& client, COLORREF colour)
{
    return PixelsShown(window, client, [colour](COLORREF shown) { return shown == colour; });
}

int PixelsShown(HWND window, const RECT& client, const std::function<bool(COLORREF)>& counted)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(30);
    POINT corner = {client.left, client.top};
    ClientToScreen(window, &corner);
    testing_support::DibSurface shown(client.right - client.left, client.bottom - client.top);
    HDC screen = GetDC(nullptr);
    BitBlt(shown.Dc(), 0, 0, shown.Width(), shown.Height(), screen, corner.x, corner.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    int count = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            count += counted(shown.Pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace panes_testing

namespace panes_testing {

namespace {

// Runs a Windows program of the Wine prefix and waits for it; its exit code, or -1.
int RunWindowsProgram(std::string commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

} // namespace

std::vector<std::string> ExportAndDecode(const std::string& kind, const std::string& key)
{
    unix_tools::ScratchFolder folder;
    std::string path = key;
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    std::vector<std::string> lines;
    if (RunWindowsProgram("reg export \"HKCU\\" + path + "\" \"" + folder.path("saved.reg") + "\" /y") != 0)
        return lines;
    if (unix_tools::run(std::string("python3 ") + PANES_PEER + " " + kind + " " + folder.unixPath("saved.reg") + " " +
                        folder.unixPath("out.txt")) != 0)
        return lines;
    std::ifstream out(folder.path("out.txt"));
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    return lines;
}

} // namespace panes_testing
