#pragma once
// A top-level window above everything that hosts the controls under test and
// records the WM_COMMAND messages its children send, and typing helpers.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "RectCompare.h"
#include "WindowInput.h"

class CWnd;

namespace panes_testing {

using namespace testing_support;

struct Command
{
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Command&) const = default;
};

class ControlHost
{
public:
    explicit ControlHost(SIZE size = {420, 300});
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    CWnd* Window() const;
    HWND Handle() const { return hWnd; }
    // The WM_COMMAND messages received since the last call.
    std::vector<Command> TakeCommands();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND hWnd = nullptr;
};

// The EN_CHANGE and EN_UPDATE notifications among the commands.
std::vector<Command> ChangeNotifications(const std::vector<Command>& commands);
// The edit's own text change sends its notifications; a change that a
// browse action makes is then announced again: EN_CHANGE, then EN_UPDATE,
// posted with the edit's id and window.
bool EndsWithChangeThenUpdate(const std::vector<Command>& commands, const CWnd& edit);

void Click(POINT screen);
POINT CentreOf(HWND window);
std::string TextOf(HWND window);
// The pixels of the colour that the screen shows in the client rectangle of the window.
int PixelsShown(HWND window, const RECT& client, COLORREF colour);
// The pixels shown there whose colour the function counts.
int PixelsShown(HWND window, const RECT& client, const std::function<bool(COLORREF)>& counted);

} // namespace panes_testing

namespace panes_testing {

// Exports the registry key (below HKEY_CURRENT_USER) with Wine's `reg
// export` and decodes the saved form of the kind ("outlook", "tasks") in it
// with Python's struct (peers/panes_peer.py); one field a line, empty when
// either tool failed.
std::vector<std::string> ExportAndDecode(const std::string& kind, const std::string& key);

} // namespace panes_testing
