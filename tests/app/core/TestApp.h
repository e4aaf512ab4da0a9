// The application object of the tests: the program's name, a profile under a
// key the tests own, and message boxes recorded instead of shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "classlib/app/WinApp.h"

class CTestApp : public CWinApp
{
public:
    CTestApp();
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    std::vector<std::string> m_messages;
    // The buttons each recorded box offered (MB_OK, MB_YESNO ...).
    std::vector<UINT> m_buttons;
    // The button every box is answered with.
    int m_answer = IDOK;
    // Runs while a box is up, before it is answered: what the user sees then.
    std::function<void()> m_whileAsked;
};

CTestApp& TheTestApp();

// The profile's key under HKEY_CURRENT_USER.
extern const char kTestProfileKey[];

// Runs the action on every tick (50 ms) of a thread timer until it returns
// true; timers of the thread keep firing inside modal dialogs' loops.
class CScript
{
public:
    explicit CScript(std::function<bool()> step);
    ~CScript();

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR m_timer;
};

// Runs the action on this thread as a dialog with that caption receives
// WM_INITDIALOG, before the dialog's own code sees it: a step that must come
// before what the dialog starts, without racing a timer against it.
class CBeforeDialogInit
{
public:
    CBeforeDialogInit(const char* caption, std::function<void()> action);
    ~CBeforeDialogInit();
    CBeforeDialogInit(const CBeforeDialogInit&) = delete;
    CBeforeDialogInit& operator=(const CBeforeDialogInit&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK m_hook;
};

// The visible top-level window of this process with that caption, or null.
HWND FindDialog(const char* caption);
