#include "RunningProgram.h"

#include <vector>

#include "TestSupport.h"

namespace scenario {

namespace {

// Time for the program to take in a key or a click.
const DWORD kInputPause = 150;

template <class Done>
bool WaitFor(Done done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(50);
    }
    return true;
}

} // namespace

RunningProgram::RunningProgram(const std::string& arguments)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + testing_support::BinaryPath("Tarnwick.exe") + "\" " + arguments;
    m_started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &m_process) != FALSE;
    if (m_started)
        CloseHandle(m_process.hThread);
}

RunningProgram::~RunningProgram()
{
    if (!m_started)
        return;
    if (WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0)
        TerminateProcess(m_process.hProcess, 99);
    CloseHandle(m_process.hProcess);
}

HWND RunningProgram::WaitForMainWindow(DWORD timeoutMs)
{
    HWND hMain = nullptr;
    WaitFor(
        [&] {
            hMain = FindWindowA("Tarnwick:3D006557-73F9-4673-82C7-4A9DD697D6E7", nullptr);
            DWORD owner = 0;
            if (hMain)
                GetWindowThreadProcessId(hMain, &owner);
            return hMain && owner == m_process.dwProcessId && IsWindowVisible(hMain);
        },
        timeoutMs);
    if (hMain)
        SetForegroundWindow(hMain);
    return hMain;
}

bool RunningProgram::WaitForDocumentWindow(HWND hMain, DWORD timeoutMs) const
{
    return WaitFor(
        [&] {
            HWND hClient = FindWindowExA(hMain, nullptr, "MDICLIENT", nullptr);
            HWND hChild = hClient ? GetWindow(hClient, GW_CHILD) : nullptr;
            return hChild && IsWindowVisible(hChild);
        },
        timeoutMs);
}

HWND RunningProgram::FindWindowWithCaption(const std::string& caption) const
{
    struct Search
    {
        DWORD process;
        const std::string& caption;
        HWND found = nullptr;
    } search{m_process.dwProcessId, caption};
    EnumWindows(
        [](HWND hWnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(hWnd, &owner);
            char text[256] = {};
            GetWindowTextA(hWnd, text, sizeof text);
            if (owner != s->process || !IsWindowVisible(hWnd) || s->caption != text)
                return TRUE;
            s->found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND RunningProgram::WaitForWindow(const std::string& caption, DWORD timeoutMs) const
{
    HWND hWnd = nullptr;
    WaitFor([&] { return (hWnd = FindWindowWithCaption(caption)) != nullptr; }, timeoutMs);
    return hWnd;
}

bool RunningProgram::WaitUntilGone(const std::string& caption, DWORD timeoutMs) const
{
    return WaitFor([&] { return FindWindowWithCaption(caption) == nullptr; }, timeoutMs);
}

DWORD RunningProgram::WaitForExit(DWORD timeoutMs)
{
    DWORD exitCode = 99;
    if (WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_process.hProcess, &exitCode);
    return exitCode;
}

void PressKeys(std::initializer_list<WORD> keys)
{
    for (const WORD key : keys)
        testing_support::SendKey(key);
    for (auto it = keys.end(); it != keys.begin();)
        testing_support::SendKey(*--it, KEYEVENTF_KEYUP);
    Sleep(kInputPause);
}

void TypeText(const std::string& text)
{
    for (const char c : text) {
        const SHORT scan = VkKeyScanA(c);
        const WORD key = LOBYTE(scan);
        if (HIBYTE(scan) & 1)
            PressKeys({VK_SHIFT, key});
        else
            PressKeys({key});
    }
}

void ClickWindow(HWND hWnd)
{
    RECT rect = {};
    GetWindowRect(hWnd, &rect);
    const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, centre);
    testing_support::SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, centre);
    testing_support::SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, centre);
    Sleep(kInputPause);
}

} // namespace scenario
