#pragma once
// Fixtures of the picker tests: a plain window that hosts a picker and
// records what it is told, and the Python peer that gives reference values.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/windows/Wnd.h"

namespace pickers_testing {

// A visible top-level window at a fixed place that records the commands and
// registered messages its children send it.
class HostWindow : public CWnd
{
public:
    explicit HostWindow(RECT place = {100, 100, 500, 460});
    ~HostWindow() override;

    struct Received
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Received> received;
    // How often a message (with the given wParam unless -1) arrived.
    int Count(UINT message, WPARAM wParam = static_cast<WPARAM>(-1)) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Runs the Python peer with the arguments (paths as Linux sees them) and
// answers the lines it wrote to its output file.
std::vector<std::string> RunPeer(const std::string& arguments, const std::vector<std::string>& input = {});

// The centre of a client rectangle of a window, on the screen.
POINT ScreenCentre(const CWnd& window, RECT client);

// A left-button drag with Ctrl held, from one screen point to another over a
// window. Wine's X11 driver takes the modifier state from the X pointer events
// that real mouse input makes, so a Ctrl pressed through SendInput never
// reaches the mouse messages: the drag is sent as the window's own mouse
// messages, with the thread's key state saying Ctrl is down meanwhile.
void CtrlDrag(HWND window, POINT from, POINT to);

} // namespace pickers_testing
