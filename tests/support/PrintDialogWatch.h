#pragma once
// While it lives, answers the modal windows that printing opens on this
// thread, from within their own message loops: the system's print dialog is
// handed to the action given (which may set its controls and press a
// button), message boxes are answered with OK and their texts kept.
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

class PrintDialogWatch
{
public:
    // The print dialog's page range controls, as the system's template names them.
    static constexpr int allPagesButton = 0x420;
    static constexpr int selectionButton = 0x421;
    static constexpr int pagesButton = 0x422;
    static constexpr int fromPageBox = 0x480;
    static constexpr int toPageBox = 0x481;

    explicit PrintDialogWatch(std::function<void(HWND dialog)> onPrintDialog);
    ~PrintDialogWatch();
    PrintDialogWatch(const PrintDialogWatch&) = delete;
    PrintDialogWatch& operator=(const PrintDialogWatch&) = delete;

    int PrintDialogsShown() const { return m_printDialogs; }
    const std::vector<std::string>& MessageBoxes() const { return m_messageBoxes; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK Answer(HWND window, LPARAM);

    std::function<void(HWND)> m_onPrintDialog;
    UINT_PTR m_timer = 0;
    std::set<HWND> m_answered;
    int m_printDialogs = 0;
    std::vector<std::string> m_messageBoxes;
    static PrintDialogWatch* s_current;
};
