#include "SingleInstance.h"

#include <utility>

#include "classlib/app/WinApp.h"

const char kSingleInstanceMutexName[] = "Global\\V-EKO Tarnwick.EXE";
const char kMainWindowClassName[] = "Tarnwick:3D006557-73F9-4673-82C7-4A9DD697D6E7";
const char kSecondInstanceMessageName[] = "{C157017B-DA6D-470e-A735-FE61EC098878}";

UINT g_nAudioDropMessage = 0;
UINT g_nSecondInstanceMessage = 0;

void RegisterSharedMessages()
{
    g_nAudioDropMessage = AudioDropMessage();
    g_nSecondInstanceMessage = RegisterWindowMessageA(kSecondInstanceMessageName);
}

BOOL CSingleInstance::Claim()
{
    KernelHandle mutex(CreateMutexA(nullptr, FALSE, kSingleInstanceMutexName));
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS)
        return FALSE;
    m_mutex = std::move(mutex);
    return TRUE;
}

BOOL HandOverToFirstInstance(const CString& strCommandLine)
{
    HWND hFirst = FindWindowA(kMainWindowClassName, nullptr);
    if (!hFirst)
        return FALSE;
    if (IsIconic(hFirst))
        ShowWindow(hFirst, SW_RESTORE);
    SetForegroundWindow(hFirst);
    if (!strCommandLine.IsEmpty()) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->WriteProfileString("General", "LastCmdLine", strCommandLine);
        PostMessageA(hFirst, g_nSecondInstanceMessage, 0, 0);
    }
    return TRUE;
}
