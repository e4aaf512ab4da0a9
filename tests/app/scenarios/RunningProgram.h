// Tarnwick.exe running for one scenario, and a user's hands on it: keys
// pressed on the focused window, clicks on controls, and its top-level
// windows found by their captions.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace scenario {

// Asks until the condition holds, every 100 ms; false once the time is out
// (time by the clock: a condition that acts, such as pressing keys and
// waiting for their effect, takes time of its own).
template <class Done>
bool WaitFor(Done done, DWORD timeoutMs = 20000)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(100);
    }
    return true;
}

class RunningProgram
{
public:
    // arguments: the rest of the command line, as a user types it.
    explicit RunningProgram(const std::string& arguments = {});
    // Ends the program by force if it is still running; fails the running
    // case when the program ended by a crash.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return m_started; }
    DWORD ProcessId() const { return m_process.dwProcessId; }
    // The program's visible main window, brought to the front; null when it
    // did not show in time.
    HWND WaitForMainWindow(DWORD timeoutMs);
    // The document window the main window shows first, or null when none
    // shows in time.
    HWND WaitForDocumentWindow(HWND hMain, DWORD timeoutMs) const;
    // The program's visible top-level window with that caption, or null
    // when none shows in time.
    HWND WaitForWindow(const std::string& caption, DWORD timeoutMs) const;
    // True once no window with that caption is shown.
    bool WaitUntilGone(const std::string& caption, DWORD timeoutMs) const;
    // The program's visible dialog box that holds a control of that id (a
    // message box's text is 0xFFFF), or null when none shows in time.
    HWND WaitForWindowWithControl(int controlId, DWORD timeoutMs) const;
    // The captions of the program's visible top-level windows, with a
    // message box's text: what a failing scenario saw.
    std::string ShownWindows() const;
    // File > Save As, offered again while a task of the recording still
    // runs; the name typed over the proposed one, the type chosen by the
    // first letter of its name, Enter. True once the dialog has closed.
    bool SaveAs(const std::string& path, WORD typeKey) const;
    // File > Open (Ctrl+O) with the path typed into the name field, Enter.
    // True once the dialog has closed.
    bool OpenFile(const std::string& path) const;
    // The exit code, or 99 when the program did not end in time.
    DWORD WaitForExit(DWORD timeoutMs);

private:
    // Waits as WaitFor does, no longer once the program has ended (a crash
    // then fails the running case).
    template <class Done>
    bool WaitWhileRunning(Done done, DWORD timeoutMs) const;
    // Fails the running case, once, when the program has ended by a crash:
    // an exception's status as its exit code, such as the 0xC0000005 that
    // Wine gives a process whose fault nothing handled. The words "ended by a
    // crash" tell the test runner not to run the case again: a second run
    // that passes would hide the crash.
    void FailOnCrash() const;
    HWND FindWindowWithCaption(const std::string& caption) const;
    template <class Match>
    HWND FindTopLevelWindow(Match match) const;

    PROCESS_INFORMATION m_process = {};
    bool m_started = false;
    mutable bool m_crashReported = false;
};

// Keys pressed together (a modifier first), released in reverse, once a
// visible, enabled window is in front to take them (a test fails when none
// comes).
void PressKeys(std::initializer_list<WORD> keys);
// The same at once, whatever is in front: keys a user presses while the
// program is busy or a window is disabled.
void PressKeysAtOnce(std::initializer_list<WORD> keys);
// Types the text on the keyboard, character by character.
void TypeText(const std::string& text);
// A left click at a point of the screen, the pointer resting there first.
void ClickAt(POINT screen);
// A double click at a point of the screen, the pointer resting there first.
void DoubleClickAt(POINT screen);
// A left click in the middle of the window.
void ClickWindow(HWND hWnd);
// Posts the main window a close once no modal window runs over it: the
// program ignores a close meanwhile (e.g. while a save's progress still
// shows). False when the window stays disabled.
bool CloseWhenEnabled(HWND hMain, DWORD timeoutMs = 30000);
// The left button pressed at one screen point and released at another,
// with the mouse moved between them.
void DragMouse(POINT from, POINT to);
// The two ends of a drag that waits for the program on its way: the left
// button pressed at a point once the point takes a click, and released at a
// point. Both button events carry their point.
void PressMouseAt(POINT screen);
void ReleaseMouseAt(POINT screen);
// Clicks the window until it, or a window inside it, has the focus of its
// thread; false when it does not take it.
bool ClickToFocus(HWND hWnd);
// Says in the output that a helper gives its input again, and how many times
// it has given it in all, so that a log shows input that a loaded machine
// lost or took late.
void SayGivenAgain(const std::string& helper, const std::string& input, int times);
// A click on the window, as SayGivenAgain names it.
std::string ClickOnWindow(HWND hWnd);
// Clicks the window until the click has done what it should (a click that
// comes while the program still closes a list or places a window can be
// lost); false when it never does. Each click waits longer for its effect
// than the one before: a loaded machine takes its time, and a click given
// again while the first is still being taken would be one too many.
template <class Done>
bool ClickUntil(HWND hWnd, Done done)
{
    for (int attempt = 1; attempt <= 5 && !done(); ++attempt) {
        if (attempt > 1)
            SayGivenAgain("ClickUntil", ClickOnWindow(hWnd), attempt);
        ClickWindow(hWnd);
        WaitFor(done, 3000 * attempt);
    }
    return done();
}
// Clicks the dialog's button until the dialog has gone (or a box it raised
// has disabled it); false when it stays.
bool CloseByButton(HWND hDialog, int button);
// The edit's text replaced by typing.
void TypeInto(HWND hEdit, const std::string& text);
// The first entry of the drop-down list that holds the text, chosen as a
// user does: a click that drops the list down, Home and Down to the entry,
// a click on it. False when no entry holds it or it was not chosen.
bool ChooseComboEntry(HWND hCombo, const std::string& part);
// The entries of a combo box of another process.
std::vector<std::string> ComboItems(HWND hCombo);
// The text of a window's control.
std::string ControlText(HWND hWnd, int controlId);
// The program's top-level windows whose class name begins with the text.
std::vector<HWND> ProgramWindows(DWORD processId, const std::string& type);
// The places of the program's library popup menus that show.
std::vector<RECT> ShownPopupMenus(DWORD processId);
// Presses Escape until none of the program's popup menus shows (a few
// times at most: one level closes per press).
void CloseMenus(DWORD processId);
// Opens the File menu by Alt+F. It shows the sub-menu of its first item,
// New, once the menu show delay is over: that is waited for and closed by
// Escape, so that the keys that follow reach the File menu itself. False
// when the menu did not open so.
bool OpenFileMenu(DWORD processId);
// Opens the File menu and presses an item's letter in it.
void PressFileMenuLetter(DWORD processId, WORD letter);
// Opens a menu of the menu bar by Alt and its letter (the File menu as
// OpenFileMenu does); false when it does not open.
bool OpenMenu(DWORD processId, WORD menuKey);
// The keys of a menu command, as SayGivenAgain names them: "the keys Alt+F, A".
std::string MenuCommandKeys(WORD menuKey, std::initializer_list<WORD> itemKeys);
// A menu command given by keys as a user gives it: the menu opened, then the
// keys that reach the item. Given again, its menus closed first, while its
// effect does not come; false when it never does. Each attempt waits long
// for the effect: a command given twice would be one too many.
template <class Done>
bool MenuCommand(DWORD processId, WORD menuKey, std::initializer_list<WORD> itemKeys, Done done)
{
    for (int attempt = 0; attempt < 3 && !done(); ++attempt) {
        if (attempt > 0)
            SayGivenAgain("MenuCommand", MenuCommandKeys(menuKey, itemKeys), attempt + 1);
        CloseMenus(processId);
        if (!OpenMenu(processId, menuKey))
            continue;
        for (const WORD key : itemKeys)
            PressKeys({key});
        WaitFor(done, 15000);
    }
    return done();
}
// True once the window's thread answers a message: a thread busy with a
// long command (a scan of plug-ins, setting a dialog up) answers nothing
// until it is done or runs a window's message loop.
bool WaitUntilAnswering(HWND hWnd, DWORD timeoutMs = 180000);
// A menu command of the main window given by keys, whose effect may come
// late (a dialog that takes long to set itself up). The command counts as
// taken once the menus have closed, or once it runs a modal window, which
// disables the main window. The keys are given again only when the
// program, answering again, has not taken them: keys given again while it
// sets the command's dialog up would answer the dialog's first box. True
// once taken; the caller waits for the effect as long as it may take.
bool GiveMenuCommand(HWND hMain, WORD menuKey, std::initializer_list<WORD> itemKeys);
// What the screen shows, as the user sees it: colours 0xRRGGBB row by row.
struct ScreenImage
{
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;

    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels are of another colour than that one.
    int CountOtherThan(DWORD colour) const;
    // How many pixels differ from the other image's at the same place.
    int DifferencesFrom(const ScreenImage& other) const;
};
// The screen in that rectangle (screen coordinates).
ScreenImage CaptureScreen(const RECT& rect);
// What the screen shows there once the painting has settled: the same
// picture twice in a row.
ScreenImage SettledScreen(const RECT& rect);
// The part of a window its parents leave visible, in screen coordinates.
RECT VisibleRect(HWND hWnd);
// The middle of the menu bar's title with that number (0 the first, counted
// row by row when the bar wraps), found as the eye finds it: the titles are the
// wide runs of text across each row of the bar, apart from the gripper's dots.
POINT MenuTitleCentre(HWND menuBar, int title);
// The window whose control id that is, anywhere below the parent.
HWND FindDescendant(HWND hParent, int controlId);
// The window of the waveform display control inside a recording window.
HWND WaveDisplayOf(HWND hDocument);
// With TARNWICK_SCENARIO_SNAPSHOTS naming a folder (a Linux path), the
// screen is saved there as NAME.png, for a person to look at what the
// scenario saw; otherwise nothing happens.
void Snapshot(const std::string& name);
// What Wine's own registry tool prints for the key of HKEY_CURRENT_USER
// (reg query), as a user of the prefix reads it; empty when it fails.
std::string QueryRegistry(const std::string& key);
// Runs a Linux command line that reads a file the program writes, again
// while it fails (the program may still be writing); true once it succeeds.
bool ReadWhenWritten(const std::string& command);

} // namespace scenario
