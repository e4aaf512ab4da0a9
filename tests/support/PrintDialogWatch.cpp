#include "PrintDialogWatch.h"

PrintDialogWatch* PrintDialogWatch::s_current = nullptr;

PrintDialogWatch::PrintDialogWatch(std::function<void(HWND dialog)> onPrintDialog)
    : m_onPrintDialog(std::move(onPrintDialog))
{
    s_current = this;
    // A thread timer fires in whichever modal loop is pumping.
    m_timer = SetTimer(nullptr, 0, 25, Tick);
}

PrintDialogWatch::~PrintDialogWatch()
{
    KillTimer(nullptr, m_timer);
    s_current = nullptr;
}

void CALLBACK PrintDialogWatch::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_current)
        EnumThreadWindows(GetCurrentThreadId(), Answer, 0);
}

BOOL CALLBACK PrintDialogWatch::Answer(HWND window, LPARAM)
{
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    PrintDialogWatch& watch = *s_current;
    if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window) || !watch.m_answered.insert(window).second)
        return TRUE;
    if (GetDlgItem(window, allPagesButton)) {
        ++watch.m_printDialogs;
        watch.m_onPrintDialog(window);
    } else if (HWND text = GetDlgItem(window, 0xFFFF)) {
        char message[512] = {};
        GetWindowTextA(text, message, sizeof message);
        watch.m_messageBoxes.push_back(message);
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}
