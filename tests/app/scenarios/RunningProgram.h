// Tarnwick.exe running for one scenario, and a user's hands on it: keys
// pressed on the focused window, clicks on controls, and its top-level
// windows found by their captions.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace scenario {

class RunningProgram
{
public:
    // arguments: the rest of the command line, as a user types it.
    explicit RunningProgram(const std::string& arguments);
    // Ends the program by force if it is still running.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return m_started; }
    // The program's visible main window, brought to the front; null when it
    // did not show in time.
    HWND WaitForMainWindow(DWORD timeoutMs);
    // True once the main window shows a document window.
    bool WaitForDocumentWindow(HWND hMain, DWORD timeoutMs) const;
    // The program's visible top-level window with that caption, or null
    // when none shows in time.
    HWND WaitForWindow(const std::string& caption, DWORD timeoutMs) const;
    // True once no window with that caption is shown.
    bool WaitUntilGone(const std::string& caption, DWORD timeoutMs) const;
    // The exit code, or 99 when the program did not end in time.
    DWORD WaitForExit(DWORD timeoutMs);

private:
    HWND FindWindowWithCaption(const std::string& caption) const;

    PROCESS_INFORMATION m_process = {};
    bool m_started = false;
};

// Keys pressed together (a modifier first), released in reverse.
void PressKeys(std::initializer_list<WORD> keys);
// Types the text on the keyboard, character by character.
void TypeText(const std::string& text);
// A left click in the middle of the window.
void ClickWindow(HWND hWnd);

} // namespace scenario
