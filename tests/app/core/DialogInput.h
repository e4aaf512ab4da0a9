// Driving the program's dialogs as a user does: real mouse and keyboard
// input through the system's input queue, scripted on the ticks of a modal
// loop, and the registry values the dialogs leave behind.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "TestApp.h"

namespace dialog_input {

// Input as a user gives it. Inside a step of DialogSteps each returns false,
// giving nothing, while its window is not ready for it; elsewhere it is
// given at once and they return true.
bool ClickAt(POINT screen);
// A click at the point meant for that window.
bool ClickAt(POINT screen, HWND hTarget);
bool ClickControl(HWND hControl);
bool PressKey(WORD key);
bool TypeText(const std::string& text);

// Runs the steps one after the other on the timer ticks of a modal loop;
// a step returns true when it is done. Each step is given the visible dialog
// with the caption (null while there is none).
//
// The input a step gives waits for its window: a click for the window it is
// meant for to show, enabled, with no other window over the point; keys for
// an enabled window of this thread in front. The next step waits until that input has reached the
// thread's windows; input that does not arrive (a loaded machine can lose it)
// is given again by running its step again, a few times at most. Steps that
// stop making progress fail the test, naming the step, and the dialogs are
// closed, so that the modal loop ends instead of hanging.
class DialogSteps
{
public:
    using Step = std::function<bool(HWND)>;
    // progressLimitMs: the time the steps may go without progress.
    DialogSteps(std::string caption, std::vector<Step> steps, DWORD progressLimitMs = 90000);
    ~DialogSteps();
    DialogSteps(const DialogSteps&) = delete;
    DialogSteps& operator=(const DialogSteps&) = delete;
    bool Finished() const { return m_next >= m_steps.size(); }

private:
    bool Tick();
    // Fails the test, naming the step, and closes the dialogs.
    void GiveUp(size_t step, const std::string& why);

    std::string m_caption;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    // The step whose input is on its way, when it was given, how often.
    size_t m_inputStep = 0;
    DWORD m_sentAt = 0;
    int m_attempts = 0;
    DWORD m_progressLimitMs;
    DWORD m_progressAt;
    bool m_bGivenUp = false;
    HHOOK m_hook;
    CScript m_script;
};

// A step that waits until the control's text is the text.
DialogSteps::Step WaitForText(int nID, std::string text);
// A step that clicks the control with the mouse.
DialogSteps::Step Click(int nID);
// A step that waits until the condition holds.
DialogSteps::Step WaitFor(std::function<bool()> condition);
// A step that presses the key once the dialog shows.
DialogSteps::Step Press(WORD key);
// A step that lets the time pass from when it is first asked.
DialogSteps::Step Pause(DWORD ms);
// The step run on the dialog's child dialog that holds the control (a page
// inside the dialog); it waits while there is none.
DialogSteps::Step InChildWith(int nControlID, DialogSteps::Step step);
// A step that selects the combo box's entry with the keyboard and waits
// until the combo box shows it.
DialogSteps::Step ChooseEntry(int nID, int index);
// The same for the entry with that text, looked up when the step first sees
// the dialog.
DialogSteps::Step ChooseEntryNamed(int nID, std::string text);
// A step that waits for the message box the dialog shows, closes it with
// its OK button and counts it; with texts, also keeps the box's message.
DialogSteps::Step CloseMessageBox(int& count, std::vector<std::string>* texts = nullptr);
// A step that replaces the edit control's text as a user does: all of it
// selected, then typed over.
DialogSteps::Step TypeInto(int nID, std::string text);

// Dispatches this thread's messages until done() holds or the time is up.
template <class Done>
bool DispatchUntil(Done done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
    return true;
}

// The edit box of a DirectX plug-in's page shown inside the window: a
// window of the plug-in host's process. Null while there is none.
HWND PlugInPageEdit(HWND hWindow);
// The window's text, asked of the window (it may live in another process).
std::string TextOf(HWND hWnd);
// The edit box of the plug-in page shown inside the window, once it is
// visible and shows the text, this thread's messages dispatched meanwhile;
// null when it never does.
HWND WaitForPlugInPageEdit(HWND hWindow, const std::string& shown);
// Replaces the text of a plug-in page's edit box as a user does: a click
// into it, all of it selected with the keyboard, then typed over. This
// thread's messages are dispatched until the box shows the text; false when
// it never does.
bool TypeIntoPlugInPage(HWND hEdit, const std::string& text);

// The bytes of a registry value under HKEY_CURRENT_USER and its type.
struct RegistryValue
{
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    std::string Text() const { return std::string(bytes.begin(), bytes.end()).c_str(); }
};
RegistryValue ReadValue(const std::string& key, const std::string& name);
std::vector<std::string> ValueNames(const std::string& key);

} // namespace dialog_input
