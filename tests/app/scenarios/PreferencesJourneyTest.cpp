// A user sets the program up and listens: in Options > Preferences turns the
// selection grid on with 8 lines, picks the temporary folder through Browse,
// sets the spectrogram's width and a proxy port, and the values are stored
// (65 grid lines and port 70000 are refused on the way); adds a VST folder,
// whose plug-in the Plug-Ins menu offers at once; takes three editing steps
// back at once from the Undo drop-down; types a vertical zoom that only the window it was typed for keeps; opens
// Help > About and finds the version and the link. Then checks for updates
// against the maker's server (on loopback, reached through the system's
// proxy settings), pages through the messages and silences them, which a
// restart heeds; and drags the output fader to the bottom, which silences
// playback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LoopbackHttpServer.h"
#include "OwnedKey.h"
#include "Material.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "UnixTools.h"

#include <commctrl.h>

namespace {

using scenario::PressKeys;

const int kZoomCombo = 1098;
const int kBrowser = 59648;
const int kDontShowAgain = 1003;
const int kNextMessage = 1129;
const int kPreviousMessage = 1166;
const int kOutputFader = 1223;
const char kProfile[] = "Software\\V-EKO\\Tarnwick 5";
const char kUpdateWindow[] = "Update Message Center";

// The window of the control with that id anywhere below the window: the
// shown one, or with shown false one that may be hidden.
HWND FindControl(HWND hTop, int nId, bool shown = true)
{
    struct Search
    {
        int id;
        bool shown;
        HWND found = nullptr;
    } search{nId, shown};
    EnumChildWindows(
        hTop,
        [](HWND hWnd, LPARAM data) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(hWnd) != pSearch->id || (pSearch->shown && !IsWindowVisible(hWnd)))
                return TRUE;
            pSearch->found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// WM_GETTEXT: GetWindowText does not ask a window of another process, and
// would miss what a combo box's edit field shows.
std::string TextOf(HWND hWnd)
{
    char text[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(hWnd, WM_GETTEXT, sizeof text, LPARAM(text), SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}

// True once the window's text begins with the expected one: typed keys and a
// change of the active window reach the program a while after they are sent.
bool TextComesToRead(HWND hWnd, const std::string& expected)
{
    return scenario::WaitFor([&] { return TextOf(hWnd).rfind(expected, 0) == 0; }, 10000);
}

DWORD ProfileNumber(const char* section, const char* name)
{
    DWORD value = 0xFFFFFFFF;
    DWORD size = sizeof value;
    RegGetValueA(HKEY_CURRENT_USER, (std::string(kProfile) + "\\" + section).c_str(), name, RRF_RT_REG_DWORD,
                 nullptr, &value, &size);
    return value;
}

std::string ProfileText(const char* section, const char* name)
{
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    RegGetValueA(HKEY_CURRENT_USER, (std::string(kProfile) + "\\" + section).c_str(), name, RRF_RT_REG_SZ, nullptr,
                 value, &size);
    return value;
}

// The page the sheet shows: a property sheet holds its pages as child
// dialogs. None while it is switching pages and two show.
HWND CurrentPage(HWND hSheet)
{
    HWND hShown = nullptr;
    for (HWND hChild = GetWindow(hSheet, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        char type[16] = {};
        GetClassNameA(hChild, type, sizeof type);
        if (std::string(type) == "#32770" && IsWindowVisible(hChild)) {
            if (hShown)
                return nullptr;
            hShown = hChild;
        }
    }
    return hShown;
}

// Ticks the check box with the mouse, clicking again as a user would when
// the first click came before the page was ready; true once it is ticked.
bool Tick(HWND hCheckBox)
{
    return scenario::ClickUntil(hCheckBox, [&] {
        DWORD_PTR state = 0;
        SendMessageTimeoutA(hCheckBox, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
        return state == BST_CHECKED;
    });
}

// The page after the one that shows, once the sheet shows it.
HWND NextPage(HWND hSheet)
{
    const HWND hShown = CurrentPage(hSheet);
    PressKeys({VK_CONTROL, VK_TAB});
    HWND hNext = nullptr;
    scenario::WaitFor([&] { return (hNext = CurrentPage(hSheet)) != nullptr && hNext != hShown; });
    return hNext != hShown ? hNext : nullptr;
}

// Ctrl+Tab away from a page with an entry out of its range: the sheet keeps
// the page and says why. The message, its box closed; empty when none shows.
std::string RefusalOnLeaving(const scenario::RunningProgram& program, HWND hSheet)
{
    PressKeys({VK_CONTROL, VK_TAB});
    HWND hBox = program.WaitForWindowWithControl(0xFFFF, 10000);
    if (!hBox)
        return {};
    const std::string text = scenario::ControlText(hBox, 0xFFFF);
    scenario::CloseByButton(hBox, IDOK);
    scenario::WaitFor([&] { return !IsWindowVisible(hBox) && CurrentPage(hSheet); }, 10000);
    return text;
}

// The build the program file carries: the last number of its version.
int ProgramBuild()
{
    const std::string path = testing_support::BinaryPath("Tarnwick.exe");
    DWORD handle = 0;
    std::vector<BYTE> info(GetFileVersionInfoSizeA(path.c_str(), &handle));
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT length = 0;
    if (info.empty() || !GetFileVersionInfoA(path.c_str(), 0, DWORD(info.size()), info.data()) ||
        !VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&pFixed), &length))
        return 0;
    return LOWORD(pFixed->dwProductVersionLS);
}

// Closes the program without saving: each question about changes is
// answered No as it comes, however late, until the program has ended.
void CloseProgram(scenario::RunningProgram& program, HWND hMain)
{
    EXPECT_TRUE(scenario::CloseWhenEnabled(hMain));
    DWORD exitCode = 99;
    scenario::WaitFor(
        [&] {
            if ((exitCode = program.WaitForExit(0)) != 99)
                return true;
            if (HWND hAsk = program.WaitForWindowWithControl(IDNO, 0)) {
                EXPECT_TRUE(scenario::CloseByButton(hAsk, IDNO));
            }
            return false;
        },
        120000);
    EXPECT_EQ(exitCode, 0u) << program.ShownWindows();
}

class PreferencesJourney : public testing::Test
{
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(kProfile) + "\\Spectrogram").c_str());
        ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + m_scratch.unixPath("tone.wav") +
                                  " synth 1 sine 440 gain -6"),
                  0);
    }

    // The main window and the recording's window of the program started on
    // tone.wav, once both show.
    void WaitForRecording(scenario::RunningProgram& program, HWND& hMain, HWND& hRecording)
    {
        ASSERT_TRUE(program.Started());
        hMain = program.WaitForMainWindow(60000);
        ASSERT_NE(hMain, nullptr);
        hRecording = program.WaitForDocumentWindow(hMain, 30000);
        ASSERT_NE(hRecording, nullptr);
    }

    unix_tools::ScratchFolder m_scratch;
};

TEST_F(PreferencesJourney, SettingsZoomAndAbout)
{
    scenario::RunningProgram program("\"" + m_scratch.path("tone.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    HWND hFirst = program.WaitForDocumentWindow(hMain, 30000);
    ASSERT_NE(hFirst, nullptr) << "the recording is open";

    // Options > Preferences: Editor, View, Directories, FreeDB, Spectrogram, Wavelet.
    PressKeys({VK_MENU, 'O'});
    PressKeys({'P'});
    HWND hSheet = program.WaitForWindow("Preferences", 20000);
    ASSERT_NE(hSheet, nullptr);
    HWND hView = NextPage(hSheet);
    ASSERT_NE(hView, nullptr);
    ASSERT_TRUE(Tick(GetDlgItem(hView, 519)));
    scenario::TypeInto(GetDlgItem(hView, 1236), "65");
    EXPECT_EQ(RefusalOnLeaving(program, hSheet), "Please enter an integer between 1 and 64.");
    ASSERT_EQ(CurrentPage(hSheet), hView) << "the sheet stays on the page";
    scenario::TypeInto(GetDlgItem(hView, 1236), "8");
    HWND hDirectories = NextPage(hSheet);
    ASSERT_NE(hDirectories, nullptr);
    scenario::ClickWindow(GetDlgItem(hDirectories, 1054));
    ASSERT_NE(program.WaitForWindow("Browse for Folder", 60000), nullptr) << "the folder browser opens";
    PressKeys({VK_RETURN});
    ASSERT_TRUE(program.WaitUntilGone("Browse for Folder", 60000)) << program.ShownWindows();
    HWND hCddb = NextPage(hSheet);
    ASSERT_NE(hCddb, nullptr);
    ASSERT_TRUE(Tick(GetDlgItem(hCddb, 1266)));
    scenario::TypeInto(GetDlgItem(hCddb, 1255), "70000");
    EXPECT_EQ(RefusalOnLeaving(program, hSheet), "Please enter an integer between 0 and 65535.");
    ASSERT_EQ(CurrentPage(hSheet), hCddb) << "the sheet stays on the page";
    scenario::TypeInto(GetDlgItem(hCddb, 1255), "8080");
    HWND hSpectrogram = NextPage(hSheet);
    ASSERT_NE(hSpectrogram, nullptr);
    scenario::TypeInto(GetDlgItem(hSpectrogram, 1055), "2048");
    scenario::CloseByButton(hSheet, IDOK);
    ASSERT_TRUE(program.WaitUntilGone("Preferences", 10000)) << program.ShownWindows();

    EXPECT_EQ(ProfileNumber("General", "ShowSelectionGrid"), 1u);
    EXPECT_EQ(ProfileNumber("General", "GridLineCount"), 8u);
    EXPECT_FALSE(ProfileText("Directories", "Temporary").empty());
    EXPECT_EQ(ProfileNumber("CDDB", "UseProxy"), 1u);
    EXPECT_EQ(ProfileNumber("CDDB", "ProxyPortNumber"), 8080u);
    EXPECT_EQ(ProfileNumber("Spectrogram", "Width"), 2048u);

    // Vertical zoom typed for this window; a new window shows its own.
    HWND hZoom = FindControl(hMain, kZoomCombo);
    ASSERT_NE(hZoom, nullptr);
    HWND hZoomEdit = FindWindowExA(hZoom, nullptr, "Edit", nullptr);
    ASSERT_NE(hZoomEdit, nullptr);
    scenario::TypeInto(hZoomEdit, "500");
    EXPECT_TRUE(TextComesToRead(hZoom, "500")) << TextOf(hZoom);
    // The zoom box keeps the keys it has the focus for: back to the recording.
    scenario::ClickWindow(hFirst);
    PressKeys({VK_CONTROL, 'N'});
    HWND hClient = GetParent(hFirst);
    HWND hSecond = hFirst;
    scenario::WaitFor(
        [&] { return (hSecond = reinterpret_cast<HWND>(SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0))) != hFirst; });
    ASSERT_NE(hSecond, hFirst) << "a new recording window is active";
    EXPECT_TRUE(TextComesToRead(hZoom, "100%")) << TextOf(hZoom);
    PressKeys({VK_CONTROL, VK_F4});
    EXPECT_TRUE(TextComesToRead(hZoom, "500%")) << TextOf(hZoom);

    // Help > About: the version and the maker's link.
    PressKeys({VK_MENU, 'H'});
    PressKeys({'A'});
    HWND hAbout = program.WaitForWindow("About V-EKO Tarnwick 5", 10000);
    ASSERT_NE(hAbout, nullptr);
    EXPECT_EQ(scenario::ControlText(hAbout, 1087), "Version 5.0.0 (build " + std::to_string(ProgramBuild()) + ")");
    EXPECT_EQ(scenario::ControlText(hAbout, 1141), "www.v-eko.example");
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(program.WaitUntilGone("About V-EKO Tarnwick 5", 10000));
    CloseProgram(program, hMain);
}


// Sends a message whose data lies in the program's memory (Wine carries the
// data of few messages between processes): the data written there first
// and read back after. False when the window did not answer non-zero.
template <class Data>
bool SendWithData(HWND hWnd, UINT message, WPARAM wParam, Data& data)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(hWnd, &processId);
    HANDLE hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!hProcess)
        return false;
    bool answered = false;
    void* remote = VirtualAllocEx(hProcess, nullptr, sizeof data, MEM_COMMIT, PAGE_READWRITE);
    if (remote && WriteProcessMemory(hProcess, remote, &data, sizeof data, nullptr)) {
        DWORD_PTR result = 0;
        answered = SendMessageTimeoutA(hWnd, message, wParam, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                                       5000, &result) &&
                   result && ReadProcessMemory(hProcess, remote, &data, sizeof data, nullptr);
    }
    if (remote)
        VirtualFreeEx(hProcess, remote, 0, MEM_RELEASE);
    CloseHandle(hProcess);
    return answered;
}

// The place on the screen of the toolbar's button whose tip begins with the
// text, found as a user finds it: the pointer rests on each button in turn
// until the tip names it. An empty rectangle when no button's tip does;
// seen collects the tips that showed.
RECT FindButtonByTip(DWORD processId, HWND hBar, const std::string& text, std::string& seen)
{
    for (HWND hTip : scenario::ProgramWindows(processId, "tooltips_class32")) {
        const int count = static_cast<int>(SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            TOOLINFOA tool = {TTTOOLINFOA_V1_SIZE};
            if (!SendWithData(hTip, TTM_ENUMTOOLSA, i, tool) || tool.hwnd != hBar)
                continue;
            RECT place = tool.rect;
            MapWindowPoints(hBar, nullptr, reinterpret_cast<POINT*>(&place), 2);
            const POINT middle = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
            testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, middle);
            // The tip of the button before may still show: the text is read
            // once the tip shows for this one.
            const auto showsThisTool = [&] {
                TOOLINFOA current = {TTTOOLINFOA_V1_SIZE};
                return IsWindowVisible(hTip) && SendWithData(hTip, TTM_GETCURRENTTOOLA, 0, current) &&
                       current.hwnd == tool.hwnd && current.uId == tool.uId && !TextOf(hTip).empty();
            };
            scenario::WaitFor(showsThisTool, 10000);
            const std::string tip = TextOf(hTip);
            seen += "[" + tip + "]";
            if (tip.rfind(text, 0) == 0)
                return place;
        }
    }
    return {};
}

// The list box of the program's popup menu that shows one, or null.
HWND PopupListBox(DWORD processId)
{
    struct Search
    {
        HWND found = nullptr;
    } search;
    for (HWND hPopup : scenario::ProgramWindows(processId, "VaroPopupMenu"))
        if (IsWindowVisible(hPopup))
            EnumChildWindows(
            hPopup,
            [](HWND hWnd, LPARAM data) -> BOOL {
                char className[64] = {};
                GetClassNameA(hWnd, className, sizeof className);
                if (lstrcmpiA(className, "ListBox") == 0)
                    reinterpret_cast<Search*>(data)->found = hWnd;
                return reinterpret_cast<Search*>(data)->found == nullptr;
            },
            reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A click on the drop-down arrow at the right end of the button; the list
// of steps that opens, or null. A click is given again only after long:
// given while the first is still being taken, it would close the list.
HWND OpenStepList(DWORD processId, const RECT& button)
{
    const POINT arrow = {button.right - 3, (button.top + button.bottom) / 2};
    HWND hList = nullptr;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (attempt > 1)
            scenario::SayGivenAgain("OpenStepList", "a click on the Undo button's arrow", attempt);
        scenario::ClickAt(arrow);
        if (scenario::WaitFor([&] { return (hList = PopupListBox(processId)) != nullptr; }, 15000))
            return hList;
        PressKeys({VK_ESCAPE});
    }
    return nullptr;
}

// Drags the mouse over the stretch of the recording's display between the
// fractions of its width.
void SelectStretch(HWND hDisplay, double from, double to)
{
    RECT client = {};
    GetClientRect(hDisplay, &client);
    POINT start = {static_cast<LONG>(client.right * from), client.bottom / 2};
    POINT end = {static_cast<LONG>(client.right * to), client.bottom / 2};
    ClientToScreen(hDisplay, &start);
    ClientToScreen(hDisplay, &end);
    scenario::DragMouse(start, end);
}

// A user adds a folder holding a VST plug-in in Plug-Ins > VST Directories
// and finds the plug-in in the Plug-Ins menu at once; then cuts, pastes,
// deletes and mutes, and takes three of the four steps back at once from
// the Undo button's drop-down list.
TEST_F(PreferencesJourney, PlugInFolderAndUndoDropDown)
{
    const std::string folder = m_scratch.path("vst");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(testing_support::BinaryPath("VstGainPan.dll").c_str(), (folder + "\\Gain.dll").c_str(), FALSE));
    const testing_support::OwnedKey folders(std::string(kProfile) + "\\VST Directories");
    const testing_support::OwnedKey plugIns(std::string(kProfile) + "\\Plug Ins\\VST");

    // The plug-in's host process starts under the watchdog's first call:
    // on a loaded machine Wine takes longer than the watchdog's five seconds
    // to start it, and the plug-in would be stopped as not responding.
    SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", "120000");
    scenario::RunningProgram program("\"" + m_scratch.path("tone.wav") + "\"");
    SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", nullptr);
    HWND hMain = nullptr, hRecording = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForRecording(program, hMain, hRecording));

    // Plug-Ins > VST Directories..., the menu's last item; Insert starts a
    // new entry, which takes the folder typed into it.
    ASSERT_TRUE(scenario::GiveMenuCommand(hMain, 'P', {VK_END, VK_RETURN}));
    HWND hFolders = program.WaitForWindow("Choose your VST Directories", 60000);
    ASSERT_NE(hFolders, nullptr) << program.ShownWindows();
    HWND hFolderList = scenario::FindDescendant(hFolders, 1015);
    ASSERT_NE(hFolderList, nullptr);
    ASSERT_TRUE(scenario::ClickToFocus(hFolderList));
    // The new entry is typed into an edit box that takes the focus, and
    // Enter puts it into the list, the box gone.
    const auto editing = [&] {
        GUITHREADINFO info = {sizeof info};
        char type[16] = {};
        return GetGUIThreadInfo(GetWindowThreadProcessId(hFolders, nullptr), &info) && info.hwndFocus &&
               GetClassNameA(info.hwndFocus, type, sizeof type) && lstrcmpiA(type, "Edit") == 0;
    };
    PressKeys({VK_INSERT});
    ASSERT_TRUE(scenario::WaitFor(editing)) << "Insert starts a new entry";
    scenario::TypeText(folder);
    PressKeys({VK_RETURN});
    ASSERT_TRUE(scenario::WaitFor([&] { return !editing(); })) << "Enter ends the entry";
    scenario::CloseByButton(hFolders, IDOK);
    ASSERT_TRUE(program.WaitUntilGone("Choose your VST Directories", 60000)) << program.ShownWindows();
    EXPECT_EQ(ProfileText("VST Directories", "Folder1"), folder);
    // The program looks at the folder's plug-ins before it takes input again.
    ASSERT_TRUE(scenario::WaitUntilAnswering(hMain));

    // Plug-Ins > VST > Gain on a stretch dragged over: the plug-in is there
    // and opens its settings. The plug-in entries end the menu.
    HWND hDisplay = scenario::WaveDisplayOf(hRecording);
    ASSERT_NE(hDisplay, nullptr);
    SelectStretch(hDisplay, 0.1, 0.3);
    auto menusShown = [&](size_t count) {
        return scenario::WaitFor([&] { return scenario::ShownPopupMenus(program.ProcessId()).size() == count; }, 30000);
    };
    PressKeys({VK_MENU, 'P'});
    EXPECT_TRUE(menusShown(1));
    PressKeys({VK_END});
    PressKeys({VK_RIGHT});
    EXPECT_TRUE(menusShown(2));
    PressKeys({'G'});
    HWND hEffect = program.WaitForWindow("Apply Transform", 60000);
    EXPECT_NE(hEffect, nullptr) << program.ShownWindows();
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(program.WaitUntilGone("Apply Transform", 60000)) << program.ShownWindows();

    // Cut that stretch, Paste it back, Delete and Mute others.
    PressKeys({VK_CONTROL, 'X'});
    Sleep(1000);
    PressKeys({VK_CONTROL, 'V'});
    Sleep(1000);
    SelectStretch(hDisplay, 0.5, 0.6);
    PressKeys({VK_DELETE});
    Sleep(1000);
    SelectStretch(hDisplay, 0.7, 0.8);
    PressKeys({VK_CONTROL, 'M'});
    Sleep(1000);

    // The Undo button's drop-down: the pointer slides down to the third
    // step, which marks three, and a click there undoes them.
    HWND hStandardBar = scenario::FindDescendant(hMain, 59392);
    ASSERT_NE(hStandardBar, nullptr);
    std::string tips;
    const RECT undo = FindButtonByTip(program.ProcessId(), hStandardBar, "Undo", tips);
    ASSERT_FALSE(IsRectEmpty(&undo)) << "tips: " << tips;
    HWND hSteps = OpenStepList(program.ProcessId(), undo);
    ASSERT_NE(hSteps, nullptr) << program.ShownWindows();
    EXPECT_EQ(SendMessageA(hSteps, LB_GETCOUNT, 0, 0), 4);
    const int itemHeight = static_cast<int>(SendMessageA(hSteps, LB_GETITEMHEIGHT, 0, 0));
    RECT list = {};
    GetClientRect(hSteps, &list);
    POINT third = {list.right / 2, itemHeight * 2 + itemHeight / 2};
    ClientToScreen(hSteps, &third);
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {third.x, third.y - itemHeight * 2});
    Sleep(200);
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, third);
    EXPECT_TRUE(scenario::WaitFor([&] { return SendMessageA(hSteps, LB_GETSELCOUNT, 0, 0) == 3; }, 30000));
    scenario::ClickAt(third);
    EXPECT_TRUE(scenario::WaitFor([&] { return PopupListBox(program.ProcessId()) == nullptr; }, 30000));

    // One step is left to undo once the three are undone: the list is
    // looked at again until then.
    int left = -1;
    scenario::WaitFor([&] {
        hSteps = OpenStepList(program.ProcessId(), undo);
        left = hSteps ? static_cast<int>(SendMessageA(hSteps, LB_GETCOUNT, 0, 0)) : -1;
        PressKeys({VK_ESCAPE});
        scenario::WaitFor([&] { return PopupListBox(program.ProcessId()) == nullptr; }, 30000);
        return left == 1;
    }, 180000);
    EXPECT_EQ(left, 1) << program.ShownWindows();

    CloseProgram(program, hMain);
}

// Waits until the control shows the text; false when it never does.
bool WaitForText(HWND hDlg, int nId, const std::string& text)
{
    return scenario::WaitFor([&] { return scenario::ControlText(hDlg, nId) == text; });
}

size_t ListRequests(LoopbackHttpServer& server)
{
    const std::vector<std::string> requests = server.Requests();
    return std::count_if(requests.begin(), requests.end(), [](const std::string& request) {
        return request.find("/updates/tarnwick4_us.updates HTTP/1.") != std::string::npos;
    });
}


class UpdatesAndVolumeJourney : public PreferencesJourney
{
protected:
    void SetUp() override
    {
        PreferencesJourney::SetUp();
        RegDeleteKeyValueA(HKEY_CURRENT_USER, (std::string(kProfile) + "\\Updates").c_str(), "LastBuild");
        SetEnvironmentVariableA("TARNWICK_NULL_OUTPUT", m_scratch.path("played.wav").c_str());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("TARNWICK_NULL_OUTPUT", nullptr);
        SetStartCheck(0);
        RegDeleteKeyValueA(HKEY_CURRENT_USER, (std::string(kProfile) + "\\Updates").c_str(), "LastBuild");
    }
    static void SetStartCheck(DWORD value)
    {
        RegSetKeyValueA(HKEY_CURRENT_USER, (std::string(kProfile) + "\\Updates").c_str(), "StartCheck", REG_DWORD,
                        &value, sizeof value);
    }

    const int m_nNewer = ProgramBuild() + 1;
    LoopbackHttpServer m_server{LoopbackHttpServer::Pages{
        {"/updates/tarnwick4_us.updates",
         "url=http://updates.v-eko.example/first.htm,build=" + std::to_string(m_nNewer - 1) +
             "\r\nurl=http://updates.v-eko.example/second.htm,build=" + std::to_string(m_nNewer) + "\r\n"},
        {"/first.htm", "<html><body><p>Tarnwick news.</p></body></html>"},
        {"/second.htm", "<html><body><p>A new build is out.</p></body></html>"},
    }};
    SystemProxy m_proxy{m_server.Address()};
};

TEST_F(UpdatesAndVolumeJourney, UpdateMessagesSilencedForTheNextStartAndTheFaderAtTheBottomIsSilent)
{
    ASSERT_GT(m_nNewer, 1) << "the program carries its version";
    {
        scenario::RunningProgram program("\"" + m_scratch.path("tone.wav") + "\"");
        HWND hMain = nullptr, hRecording = nullptr;
        ASSERT_NO_FATAL_FAILURE(WaitForRecording(program, hMain, hRecording));
        EXPECT_EQ(ListRequests(m_server), 0u) << "no check at start while it is switched off";

        // Help > Check for Updates: two messages, the first shown.
        PressKeys({VK_MENU, 'H'});
        PressKeys({'U'});
        HWND hUpdates = program.WaitForWindow(kUpdateWindow, 30000);
        ASSERT_NE(hUpdates, nullptr) << program.ShownWindows();
        EXPECT_TRUE(WaitForText(hUpdates, kBrowser, "Tarnwick news."));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hUpdates, kPreviousMessage)));
        scenario::ClickWindow(GetDlgItem(hUpdates, kNextMessage));
        EXPECT_TRUE(WaitForText(hUpdates, kBrowser, "A new build is out."));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hUpdates, kNextMessage)));
        scenario::ClickWindow(GetDlgItem(hUpdates, kPreviousMessage));
        EXPECT_TRUE(WaitForText(hUpdates, kBrowser, "Tarnwick news."));
        ASSERT_TRUE(Tick(GetDlgItem(hUpdates, kDontShowAgain)));
        scenario::CloseByButton(hUpdates, IDOK);
        ASSERT_TRUE(program.WaitUntilGone(kUpdateWindow, 10000));
        EXPECT_EQ(ProfileNumber("Updates", "LastBuild"), DWORD(m_nNewer));

        // The output fader dragged to the bottom: playing the tone plays silence.
        // The Volume (Output) pane shares its place with the level meters:
        // its tab is the first of the group's tabs, below the panes.
        HWND hFader = FindControl(hMain, kOutputFader, false);
        ASSERT_NE(hFader, nullptr);
        if (!IsWindowVisible(hFader)) {
            RECT group;
            GetWindowRect(GetParent(GetParent(hFader)), &group);
            const POINT tab = {group.left + 25, group.bottom - 8};
            testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, tab);
            testing_support::SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, tab);
            testing_support::SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, tab);
            scenario::WaitFor([&] { return IsWindowVisible(hFader) != FALSE; });
        }
        ASSERT_TRUE(IsWindowVisible(hFader)) << "the Volume (Output) pane shows";
        RECT fader;
        GetWindowRect(hFader, &fader);
        const int x = (fader.left + fader.right) / 2;
        scenario::DragMouse({x, (fader.top + fader.bottom) / 2}, {x, fader.bottom + 40});
        scenario::ClickWindow(hRecording);
        PressKeys({VK_SHIFT, VK_SPACE});
        restoration::Audio played;
        scenario::WaitFor([&] {
            played = restoration::Audio();
            return restoration::ReadWav(m_scratch.path("played.wav"), played) && played.Frames() >= 44100;
        });
        ASSERT_GE(played.Frames(), 44100u) << "the whole tone was played";
        const float loudest = std::abs(*std::max_element(played.samples.begin(), played.samples.end(),
                                                         [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_EQ(loudest, 0.0f);
        CloseProgram(program, hMain);
    }

    // The next start checks again and stays quiet about the silenced build.
    SetStartCheck(1);
    scenario::RunningProgram program("\"" + m_scratch.path("tone.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);
    EXPECT_EQ(ListRequests(m_server), 2u) << "the start-up check asked for the list";
    EXPECT_EQ(program.WaitForWindow(kUpdateWindow, 3000), nullptr);
    CloseProgram(program, hMain);
}

} // namespace
