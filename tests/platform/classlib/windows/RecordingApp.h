#pragma once
// An application object for tests: message boxes are recorded and answered
// from a script instead of being shown.
#include "classlib/app/WinApp.h"

#include <deque>
#include <string>
#include <vector>

class CRecordingApp : public CWinApp
{
public:
    CRecordingApp() : CWinApp("Class Library Tests")
    {
        m_hInstance = GetModuleHandleA(nullptr);
        AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
    }

    int DoMessageBox(LPCSTR lpszPrompt, UINT, UINT) override
    {
        messages.emplace_back(lpszPrompt ? lpszPrompt : "");
        if (answers.empty())
            return IDCANCEL;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> messages;
    std::deque<int> answers;
};

// Dispatches what is queued for this thread's windows.
inline void PumpPendingMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
