// The program starts, shows its main window and ends cleanly; its string
// table carries the 1252 characters intact.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace {

const char kMainWindowTitle[] = "V-EKO Tarnwick 5";

HWND WaitForWindow(const char* title, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        if (HWND window = FindWindowA(nullptr, title))
            return window;
        Sleep(50);
    }
    return nullptr;
}

TEST(Startup, MainWindowAppearsAndClosesWithExitCodeZero)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + testing_support::BinaryPath("Tarnwick.exe") + "\"";
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    CloseHandle(process.hThread);

    HWND mainWindow = WaitForWindow(kMainWindowTitle, 30000);
    EXPECT_NE(mainWindow, nullptr);
    if (mainWindow) {
        DWORD owner = 0;
        GetWindowThreadProcessId(mainWindow, &owner);
        EXPECT_EQ(owner, process.dwProcessId);
        EXPECT_TRUE(IsWindowVisible(mainWindow));
        PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    }

    const DWORD waited = WaitForSingleObject(process.hProcess, 30000);
    if (waited != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 99);
    DWORD exitCode = 99;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_EQ(exitCode, 0u);
}

TEST(Startup, SectionSignLoadsAsSingleByte)
{
    HMODULE program = LoadLibraryExA(testing_support::BinaryPath("Tarnwick.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    char text[256] = {};
    const int length = LoadStringA(program, 353, text, sizeof text);
    FreeLibrary(program);

    const std::string message(text, length);
    EXPECT_EQ(message, "Unable to create instance of a required COM class. Please reinstall \xA7"
                       "APPNAME\xA7.");
}

} // namespace
