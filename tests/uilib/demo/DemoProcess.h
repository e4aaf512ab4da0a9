#pragma once
// A page of the library demo, started as scripts/run --demo PAGE starts it;
// a page still running when the test ends is ended with it.
#include <windows.h>

#include <string>

#include "TestSupport.h"

class DemoProcess
{
public:
    explicit DemoProcess(const std::string& page)
    {
        STARTUPINFOA startup = {sizeof startup};
        std::string line = "\"" + testing_support::BinaryPath("LibraryDemo.exe") + "\" " + page;
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
            CloseHandle(m_process.hThread);
    }
    ~DemoProcess()
    {
        if (!m_process.hProcess)
            return;
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process.hProcess, 99);
        CloseHandle(m_process.hProcess);
    }
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    DWORD Id() const { return m_process.dwProcessId; }

    // Whether it waits for input with none left to handle, within the time.
    bool Idle(DWORD timeoutMs) const { return WaitForInputIdle(m_process.hProcess, timeoutMs) == 0; }

    // Its exit code once it ends; STILL_ACTIVE when it does not within a minute.
    DWORD WaitForExit() const
    {
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(m_process.hProcess, 60000) == WAIT_OBJECT_0)
            GetExitCodeProcess(m_process.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION m_process = {};
};
