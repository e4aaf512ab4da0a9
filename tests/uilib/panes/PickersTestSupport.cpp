#include "PickersTestSupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "UnixTools.h"
#include "WindowInput.h"
#include "theme/GlobalData.h"

namespace pickers_testing {

HostWindow::HostWindow(RECT place)
{
    const std::string className = uiGlobals.RegisterWindowClass("PickersHost");
    CreateEx(0, className.c_str(), "Pickers", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, place.left, place.top,
             place.right - place.left, place.bottom - place.top, nullptr, nullptr);
}

HostWindow::~HostWindow()
{
    if (m_hWnd)
        DestroyWindow();
}

int HostWindow::Count(UINT message, WPARAM wParam) const
{
    int count = 0;
    for (const Received& item : received)
        if (item.message == message && (wParam == static_cast<WPARAM>(-1) || item.wParam == wParam))
            ++count;
    return count;
}

LRESULT HostWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND || message == WM_SETMESSAGESTRING || message >= 0xC000)
        received.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
}

std::vector<std::string> RunPeer(const std::string& arguments, const std::vector<std::string>& input)
{
    unix_tools::ScratchFolder folder;
    {
        std::ofstream in(folder.path("in.txt"));
        for (const std::string& line : input)
            in << line << "\n";
    }
    std::string command = arguments;
    for (const char* placeholder : {"IN", "OUT"}) {
        const std::string token = std::string("{") + placeholder + "}";
        if (const size_t at = command.find(token); at != std::string::npos)
            command.replace(at, token.size(),
                            folder.unixPath(std::string(placeholder) == "IN" ? "in.txt" : "out.txt"));
    }
    std::vector<std::string> lines;
    if (unix_tools::run(std::string("python3 ") + PICKERS_PEER + " " + command) != 0)
        return lines;
    std::ifstream out(folder.path("out.txt"));
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    return lines;
}

POINT ScreenCentre(const CWnd& window, RECT client)
{
    POINT centre = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ::ClientToScreen(window.m_hWnd, &centre);
    return centre;
}

namespace {

LPARAM ClientPoint(HWND window, POINT screen)
{
    ::ScreenToClient(window, &screen);
    return MAKELPARAM(screen.x, screen.y);
}

} // namespace

void CtrlDrag(HWND window, POINT from, POINT to)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(held));
    held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    ::SetKeyboardState(held);
    const POINT middle = {(from.x + to.x) / 2, (from.y + to.y) / 2};
    ::SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, ClientPoint(window, from));
    ::SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, ClientPoint(window, middle));
    ::SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, ClientPoint(window, to));
    ::SendMessage(window, WM_LBUTTONUP, MK_CONTROL, ClientPoint(window, to));
    ::SetKeyboardState(keys);
    testing_support::Pump(60);
}

} // namespace pickers_testing
