// The program starts, shows its main window and ends cleanly; its string
// table carries the 1252 characters intact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "ViewFixture.h"

namespace {

const char kMainWindowTitle[] = "V-EKO Tarnwick 5";

// Asks again every 50 ms until the answer is yes; false when time runs out.
// The program may start slowly while other tests load the machine.
template <class Done>
bool WaitUntil(Done done, DWORD timeoutMs = 30000)
{
    for (const DWORD start = GetTickCount(); !done(); Sleep(50))
        if (GetTickCount() - start >= timeoutMs)
            return false;
    return true;
}

// The window once it is shown: the program creates it before showing it.
// It is found by its window class, as a second start finds it: its title
// soon carries the active document's name too.
HWND WaitForVisibleWindow(const char* title, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    const size_t length = std::strlen(title);
    while (GetTickCount() - start < timeoutMs) {
        HWND window = FindWindowA("Tarnwick:3D006557-73F9-4673-82C7-4A9DD697D6E7", nullptr);
        char text[256] = {};
        if (window)
            GetWindowTextA(window, text, sizeof text);
        if (window && IsWindowVisible(window) && std::strncmp(text, title, length) == 0)
            return window;
        Sleep(50);
    }
    return nullptr;
}

using scenario::RunningProgram;

// The message box of that process whose text holds the given part, or null.
HWND FindMessageOf(DWORD process, const std::string& part)
{
    struct Search
    {
        DWORD process;
        const std::string& part;
        HWND found = nullptr;
    } search{process, part};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            char name[16] = {};
            GetClassNameA(window, name, sizeof name);
            if (owner != s->process || lstrcmpA(name, "#32770") != 0 || !IsWindowVisible(window))
                return TRUE;
            char text[1024] = {};
            for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                GetWindowTextA(child, text, sizeof text);
                if (std::string(text).find(s->part) != std::string::npos) {
                    s->found = window;
                    return FALSE;
                }
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

const char kCloseWizardQuestion[] = "If you close the wizard now, you will lose your changes.";

// Closes the main window; the Cleaning Wizard that a start without a file
// opened asks before it goes, and is answered Yes.
DWORD CloseAnsweringTheWizard(RunningProgram& program, HWND mainWindow, WPARAM command = 0)
{
    if (command)
        PostMessageA(mainWindow, WM_COMMAND, command, 0);
    else
        PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    HWND question = nullptr;
    WaitUntil([&] { return (question = FindMessageOf(program.ProcessId(), kCloseWizardQuestion)) != nullptr; });
    EXPECT_NE(question, nullptr);
    if (question)
        PostMessageA(question, WM_COMMAND, IDYES, 0);
    return program.WaitForExit(30000);
}

TEST(Startup, MainWindowAppearsAndClosesWithExitCodeZero)
{
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND mainWindow = WaitForVisibleWindow(kMainWindowTitle, 30000);
    ASSERT_NE(mainWindow, nullptr);
    DWORD owner = 0;
    GetWindowThreadProcessId(mainWindow, &owner);
    EXPECT_EQ(owner, program.ProcessId());
    EXPECT_EQ(CloseAnsweringTheWizard(program, mainWindow), 0u);
}

// The visible splash window of that process: the window without a caption
// that shows the version text.
HWND FindSplashOf(DWORD process)
{
    struct Search
    {
        DWORD process;
        HWND found = nullptr;
    } search{process};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s->process || !IsWindowVisible(window) || (GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION ||
                !GetDlgItem(window, 1087))
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(Startup, TheSplashShowsTheVersionWhileStartingAndClosesByItself)
{
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND splash = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (splash = FindSplashOf(program.ProcessId())) != nullptr; }));
    char version[64] = {};
    GetDlgItemTextA(splash, 1087, version, sizeof version);
    EXPECT_EQ(std::string(version).rfind("Version 5.0.0 (build ", 0), 0u) << version;
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(splash) || !IsWindowVisible(splash); }));
    HWND mainWindow = WaitForVisibleWindow(kMainWindowTitle, 30000);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(CloseAnsweringTheWizard(program, mainWindow), 0u);
}

// A file named on the command line that cannot be opened is reported with
// the open's own message, and start-up ends once the user has read it.
TEST(Startup, FileOnTheCommandLineThatCannotBeOpenedIsReportedAndEndsTheStart)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string missing = std::string(folder) + "tarnwick-startup-missing.wav";
    const std::string text = std::string(folder) + "tarnwick-startup-notes.wav";
    DeleteFileA(missing.c_str());
    HANDLE file = CreateFileA(text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "not audio at all", 16, &written, nullptr);
    CloseHandle(file);

    const struct
    {
        std::string path, message;
    } cases[] = {
        {missing, "Cannot find this file."},
        {text, "The file format of " + text + " is not supported by V-EKO Tarnwick 5."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RunningProgram program("\"" + c.path + "\"");
        ASSERT_TRUE(program.Started());
        HWND message = nullptr;
        WaitUntil([&] { return (message = FindMessageOf(program.ProcessId(), c.message)) != nullptr; });
        ASSERT_NE(message, nullptr);
        PostMessageA(message, WM_COMMAND, IDOK, 0);
        EXPECT_NE(program.WaitForExit(30000), 99u);
    }
    DeleteFileA(text.c_str());
}

TEST(Startup, MultipleDocumentWindowWhoseFileExitEndsTheProgram)
{
    const UINT kExitCommand = 0xE141;
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND mainWindow = WaitForVisibleWindow(kMainWindowTitle, 30000);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_NE(FindWindowExA(mainWindow, nullptr, "MDICLIENT", nullptr), nullptr);

    // The main menu's File popup holds Exit (read from the program's resources:
    // menus of another process cannot be read here).
    HMODULE resources = LoadLibraryExA(testing_support::BinaryPath("Tarnwick.exe").c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(resources, nullptr);
    HMENU menu = LoadMenuA(resources, MAKEINTRESOURCEA(128));
    char text[32] = {};
    GetMenuStringA(GetSubMenu(menu, 0), kExitCommand, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "E&xit");
    DestroyMenu(menu);
    FreeLibrary(resources);

    EXPECT_EQ(CloseAnsweringTheWizard(program, mainWindow, kExitCommand), 0u);
}

// Some window below parent (at any depth) of that class, or null. The
// recordings' controls are looked for in the MDI client: the main window's
// panes hold engine controls too.
HWND FindDescendant(HWND parent, const char* className)
{
    struct Search
    {
        const char* className;
        HWND found = nullptr;
    } search{className};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (lstrcmpA(name, s->className) == 0) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(Startup, NewRecordingShowsItsWaveformAndClosesWithoutQuestions)
{
    const UINT kNewCommand = 0xE100;
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND mainWindow = WaitForVisibleWindow(kMainWindowTitle, 30000);
    ASSERT_NE(mainWindow, nullptr);
    PostMessageA(mainWindow, WM_COMMAND, kNewCommand, 0);

    // The recording's frame is shown once its view and display exist.
    HWND display = nullptr;
    WaitUntil([&] {
        display = FindDescendant(FindDescendant(mainWindow, "MDIClient"), "TarnwickEngineControl");
        return display && IsWindowVisible(display);
    });
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(IsWindowVisible(display));
    RECT area = {};
    GetClientRect(display, &area);
    EXPECT_GT(area.right, 0);
    EXPECT_GT(area.bottom, 0);

    // An untouched recording closes with the program without a question;
    // only the wizard asks.
    EXPECT_EQ(CloseAnsweringTheWizard(program, mainWindow), 0u);
}

TEST(Startup, EscapeInARecordingAbortsItsTask)
{
    const WORD kAbortTaskCommand = 32812;
    const int kRecordingResource = 129;
    HMODULE program = LoadLibraryExA(testing_support::BinaryPath("Tarnwick.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    HACCEL table = LoadAcceleratorsA(program, MAKEINTRESOURCEA(kRecordingResource));
    ASSERT_NE(table, nullptr);
    ACCEL keys[16] = {};
    const int count = CopyAcceleratorTableA(table, keys, 16);
    DestroyAcceleratorTable(table);
    FreeLibrary(program);

    bool found = false;
    for (int i = 0; i < count; ++i)
        found |= keys[i].key == VK_ESCAPE && keys[i].cmd == kAbortTaskCommand &&
                 (keys[i].fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT)) == FVIRTKEY;
    EXPECT_TRUE(found);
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

// The top-level window of the process with the title, or null.
HWND FindWindowOf(DWORD processId, const char* title)
{
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, nullptr, title)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

// The titles of the documents' windows inside the main window.
std::vector<std::string> DocumentTitles(HWND mainWindow)
{
    std::vector<std::string> titles;
    const HWND client = FindWindowExA(mainWindow, nullptr, "MDICLIENT", nullptr);
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[128] = {};
        GetWindowTextA(child, text, sizeof text);
        titles.emplace_back(text);
    }
    std::sort(titles.begin(), titles.end());
    return titles;
}

// The titles once they are as expected, or as they are when time runs out.
std::vector<std::string> WaitForTitles(HWND mainWindow, const std::vector<std::string>& expected)
{
    std::vector<std::string> titles;
    WaitUntil([&] { return (titles = DocumentTitles(mainWindow)) == expected; });
    return titles;
}

TEST(Startup, TracksSplitOffOpenInRecordingWindowsOfTheirOwn)
{
    const char kSettings[] = "Software\\V-EKO\\Tarnwick 5\\Track Splitting";
    const WORD kSplitCommand = 32862;
    RegDeleteTreeA(HKEY_CURRENT_USER, kSettings);
    HKEY settings = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettings, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &settings, nullptr),
              ERROR_SUCCESS);
    for (const auto& [name, value] : {std::pair<const char*, DWORD>{"CreateNewWindows", 1}, {"MinimumPauseLength", 50},
                                      {"MinimumTrackLength", 100}})
        RegSetValueExA(settings, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(settings);
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string side = std::string(folder) + "tarnwick-side.wav";
    WriteWave(side, {{12000, true}, {8000, false}, {12000, true}});

    RunningProgram program("\"" + side + "\"");
    ASSERT_TRUE(program.Started());
    HWND mainWindow = WaitForVisibleWindow(kMainWindowTitle, 30000);
    ASSERT_NE(mainWindow, nullptr);
    // The command reaches the recording once its window is the active one.
    HWND display = nullptr;
    WaitUntil([&] {
        display = FindDescendant(FindDescendant(mainWindow, "MDIClient"), "TarnwickEngineControl");
        return display && IsWindowVisible(display);
    });
    HWND dialog = nullptr;
    for (int attempt = 0; attempt < 15 && !dialog; ++attempt) {
        PostMessageA(mainWindow, WM_COMMAND, kSplitCommand, 0);
        WaitUntil([&] { return (dialog = FindWindowOf(program.ProcessId(), "Automatic Track Splitting")) != nullptr; },
                  2000);
    }
    ASSERT_NE(dialog, nullptr);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);

    // Frames take their document's title when the program is next idle.
    const std::vector<std::string> expected = {"Track1", "Track2", "tarnwick-side.wav"};
    EXPECT_EQ(WaitForTitles(mainWindow, expected), expected);
    RegDeleteTreeA(HKEY_CURRENT_USER, kSettings);
    DeleteFileA(side.c_str());
}

// The window of a file opened at start-up shows its status bar across the
// bottom of the frame, below the waveform.
TEST(Startup, RecordingWindowShowsItsStatusBarBelowTheWaveform)
{
    const int kStatusBarId = 200, kViewId = 0xE900;
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "tarnwick-status.wav";
    WriteWave(path, {{8000, true}});

    RunningProgram program("\"" + path + "\"");
    ASSERT_TRUE(program.Started());
    HWND mainWindow = WaitForVisibleWindow(kMainWindowTitle, 30000);
    ASSERT_NE(mainWindow, nullptr);
    RECT bar = {}, view = {};
    HWND statusBar = nullptr;
    // The window is laid out before it is shown.
    WaitUntil([&] {
        HWND frame = GetWindow(FindWindowExA(mainWindow, nullptr, "MDICLIENT", nullptr), GW_CHILD);
        statusBar = frame ? GetDlgItem(frame, kStatusBarId) : nullptr;
        HWND waveView = frame ? GetDlgItem(frame, kViewId) : nullptr;
        if (statusBar && waveView) {
            GetWindowRect(statusBar, &bar);
            GetWindowRect(waveView, &view);
        }
        return bar.bottom > bar.top && bar.top == view.bottom && IsWindowVisible(statusBar);
    });
    ASSERT_NE(statusBar, nullptr);
    EXPECT_TRUE(IsWindowVisible(statusBar));
    EXPECT_GT(bar.bottom, bar.top);
    EXPECT_EQ(bar.top, view.bottom);
    EXPECT_EQ(bar.left, view.left);
    EXPECT_EQ(bar.right, view.right);
    DeleteFileA(path.c_str());
}

TEST(Startup, DocumentTemplatesCarryTheirStrings)
{
    const struct
    {
        int resource;
        const char* text;
    } templates[] = {
        {129, "\nRecording\nRecording\n\n\nWave.Document\nAudio recordings"},
        {136, "\nCD Project\nCD Project\n\n\nCDProject.Document\nCD projects"},
        {133, "\nSpectrogram\nSpectrogram\n\n\nSpectrogram.Document\nSpectrogram"},
        {279, "\nCleaning Wizard\nCleaning Wizard\n\n\nWizard.Document\nCleaning Wizard"},
        {530, "\nBatch Processing Wizard\nBatch Processing Wizard\n\n\nWizard.Document\nBatch Processing Wizard"},
    };
    HMODULE program = LoadLibraryExA(testing_support::BinaryPath("Tarnwick.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    for (const auto& t : templates) {
        char text[256] = {};
        LoadStringA(program, t.resource, text, sizeof text);
        EXPECT_STREQ(text, t.text) << t.resource;
    }
    FreeLibrary(program);
}

TEST(Startup, WithoutAFileTheCleaningWizardOpensMaximised)
{
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND mainWindow = WaitForVisibleWindow(kMainWindowTitle, 30000);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(WaitForTitles(mainWindow, {"Cleaning Wizard"}), std::vector<std::string>{"Cleaning Wizard"});
    const HWND client = FindWindowExA(mainWindow, nullptr, "MDICLIENT", nullptr);
    // Its title may come before it is maximised.
    HWND wizard = nullptr;
    WaitUntil([&] { return (wizard = GetWindow(client, GW_CHILD)) && IsZoomed(wizard); });
    EXPECT_TRUE(wizard && IsZoomed(wizard));
    EXPECT_EQ(CloseAnsweringTheWizard(program, mainWindow), 0u);
}

// "General"/"LastCmdLine" as a second start left it; empty when missing.
std::string LastCommandLine()
{
    char text[1024] = {};
    DWORD size = sizeof text;
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\V-EKO\\Tarnwick 5\\General", "LastCmdLine", RRF_RT_REG_SZ,
                     nullptr, text, &size) != ERROR_SUCCESS)
        return {};
    return text;
}

// Whether the process showed a top-level window of its own.
bool HasVisibleWindow(DWORD processId)
{
    struct Search
    {
        DWORD process;
        bool found = false;
    } search{processId};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            s->found |= owner == s->process && IsWindowVisible(window);
            return !s->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A second start brings the first one's window forward (restored when it
// was minimised) and ends without a window; the files it was given open
// in the first one.
TEST(Startup, SecondStartHandsItsFilesToTheFirst)
{
    RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\V-EKO\\Tarnwick 5\\General", "LastCmdLine");
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string wave = std::string(folder) + "tarnwick-second.wav";
    WriteWave(wave, {{800, true}});

    RunningProgram first;
    ASSERT_TRUE(first.Started());
    HWND mainWindow = WaitForVisibleWindow(kMainWindowTitle, 30000);
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_EQ(WaitForTitles(mainWindow, {"Cleaning Wizard"}), std::vector<std::string>{"Cleaning Wizard"});

    {
        RunningProgram bare;
        ASSERT_TRUE(bare.Started());
        EXPECT_NE(bare.WaitForExit(30000), 99u);
        EXPECT_FALSE(HasVisibleWindow(bare.ProcessId()));
        EXPECT_EQ(LastCommandLine(), "");
    }

    ShowWindow(mainWindow, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(mainWindow));
    const std::string arguments = "\"" + wave + "\"";
    RunningProgram second(arguments);
    ASSERT_TRUE(second.Started());
    EXPECT_NE(second.WaitForExit(30000), 99u);
    EXPECT_FALSE(HasVisibleWindow(second.ProcessId()));
    EXPECT_FALSE(IsIconic(mainWindow));
    EXPECT_EQ(LastCommandLine(), arguments);
    const std::vector<std::string> expected = {"Cleaning Wizard", "tarnwick-second.wav"};
    EXPECT_EQ(WaitForTitles(mainWindow, expected), expected);

    EXPECT_EQ(CloseAnsweringTheWizard(first, mainWindow), 0u);
    DeleteFileA(wave.c_str());
}

} // namespace
