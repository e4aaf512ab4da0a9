#include "RunningProgram.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "InputReadiness.h"
#include "TestSupport.h"
#include "UnixTools.h"

namespace scenario {

namespace {

// Time for the program to take in a key or a click.
const DWORD kInputPause = 150;
const DWORD kClickPause = 50;
// Time the window that input goes to gets to be ready for it.
const DWORD kReadyMs = 30000;

// Waits until the window that input goes to is ready for it (what stands in
// its way is asked by notReady); a failure of the test names the input and
// what stood in its way. The input is given either way: what it should have
// done is checked by the test.
template <class NotReady>
void WaitUntilReady(const std::string& input, NotReady notReady)
{
    std::string why;
    if (!WaitFor([&] { return (why = notReady()).empty(); }, kReadyMs))
        ADD_FAILURE() << input << " was given although for " << kReadyMs / 1000 << " s " << why << ".";
}

std::string KeyNames(std::initializer_list<WORD> keys)
{
    std::string names;
    for (const WORD key : keys) {
        char name[16] = {};
        if (!GetKeyNameTextA(LONG(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16, name, sizeof name))
            std::snprintf(name, sizeof name, "0x%02X", key);
        names += (names.empty() ? "" : "+") + std::string(name);
    }
    return names;
}

// The drop-down list that shows for the combo box: a visible top-level
// window of the combo box's thread, of the system's list class.
HWND DroppedList(HWND hCombo)
{
    struct Search
    {
        DWORD threadId;
        HWND found = nullptr;
    } search{GetWindowThreadProcessId(hCombo, nullptr)};
    EnumThreadWindows(
        search.threadId,
        [](HWND hWnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char name[32] = {};
            GetClassNameA(hWnd, name, sizeof name);
            if (IsWindowVisible(hWnd) && lstrcmpiA(name, "ComboLBox") == 0)
                s->found = hWnd;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A mouse button (MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP...) going down or
// up at a point of the screen. The event carries its point: the program also
// learns of each of our moves from the X server, as pointer motion that it may
// take only after our next move, and then puts the pointer back there for a
// moment; a button event without a point of its own would happen there.
void MouseButtonAt(DWORD button, POINT screen)
{
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button, screen);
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
    else
        std::fprintf(stderr, "%s did not start: error %lu.\n", commandLine.c_str(), GetLastError());
}

RunningProgram::~RunningProgram()
{
    if (!m_started)
        return;
    if (WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0)
        TerminateProcess(m_process.hProcess, 99);
    else
        FailOnCrash();
    CloseHandle(m_process.hProcess);
}

template <class Done>
bool RunningProgram::WaitWhileRunning(Done done, DWORD timeoutMs) const
{
    const auto ended = [&] { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0; };
    WaitFor([&] { return done() || ended(); }, timeoutMs);
    if (ended())
        FailOnCrash();
    return done();
}

void RunningProgram::FailOnCrash() const
{
    DWORD exitCode = 0;
    // An exception's status has its severity in the top bits; an exit code
    // that the program or a test chose has not.
    const DWORD kExceptionSeverity = 0x80000000;
    if (m_crashReported || !GetExitCodeProcess(m_process.hProcess, &exitCode) || !(exitCode & kExceptionSeverity))
        return;
    m_crashReported = true;
    char code[16] = {};
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(exitCode));
    ADD_FAILURE() << "Tarnwick.exe ended by a crash, exit code " << code << ".";
}

HWND RunningProgram::WaitForMainWindow(DWORD timeoutMs)
{
    HWND hMain = nullptr;
    WaitWhileRunning(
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

HWND RunningProgram::WaitForDocumentWindow(HWND hMain, DWORD timeoutMs) const
{
    HWND hChild = nullptr;
    WaitWhileRunning(
        [&] {
            HWND hClient = FindWindowExA(hMain, nullptr, "MDICLIENT", nullptr);
            hChild = hClient ? GetWindow(hClient, GW_CHILD) : nullptr;
            return hChild && IsWindowVisible(hChild);
        },
        timeoutMs);
    return hChild && IsWindowVisible(hChild) ? hChild : nullptr;
}

template <class Match>
HWND RunningProgram::FindTopLevelWindow(Match match) const
{
    struct Search
    {
        DWORD process;
        Match& match;
        HWND found = nullptr;
    } search{m_process.dwProcessId, match};
    EnumWindows(
        [](HWND hWnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(hWnd, &owner);
            if (owner != s->process || !IsWindowVisible(hWnd) || !s->match(hWnd))
                return TRUE;
            s->found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND RunningProgram::FindWindowWithCaption(const std::string& caption) const
{
    return FindTopLevelWindow([&](HWND hWnd) {
        char text[256] = {};
        GetWindowTextA(hWnd, text, sizeof text);
        return caption == text;
    });
}

std::string RunningProgram::ShownWindows() const
{
    std::string shown;
    FindTopLevelWindow([&](HWND hWnd) {
        char text[256] = {};
        GetWindowTextA(hWnd, text, sizeof text);
        shown += std::string(shown.empty() ? "" : ", ") + "\"" + text + "\"";
        if (HWND hMessage = GetDlgItem(hWnd, 0xFFFF)) {
            GetWindowTextA(hMessage, text, sizeof text);
            shown += std::string(" saying \"") + text + "\"";
        }
        return false;
    });
    return shown;
}

HWND RunningProgram::WaitForWindow(const std::string& caption, DWORD timeoutMs) const
{
    HWND hWnd = nullptr;
    WaitWhileRunning([&] { return (hWnd = FindWindowWithCaption(caption)) != nullptr; }, timeoutMs);
    return hWnd;
}

bool RunningProgram::WaitUntilGone(const std::string& caption, DWORD timeoutMs) const
{
    return WaitWhileRunning([&] { return FindWindowWithCaption(caption) == nullptr; }, timeoutMs);
}

HWND RunningProgram::WaitForWindowWithControl(int controlId, DWORD timeoutMs) const
{
    HWND hFound = nullptr;
    WaitWhileRunning(
        [&] {
            hFound = FindTopLevelWindow([&](HWND hWnd) {
                char className[16] = {};
                GetClassNameA(hWnd, className, sizeof className);
                return std::string(className) == "#32770" && GetDlgItem(hWnd, controlId) != nullptr;
            });
            return hFound != nullptr;
        },
        timeoutMs);
    return hFound;
}

bool RunningProgram::SaveAs(const std::string& path, WORD typeKey) const
{
    const auto shown = [&] { return FindWindowWithCaption("Save As") != nullptr; };
    if (!MenuCommand(m_process.dwProcessId, 'F', {'A'}, shown))
        return false;
    // The name field has the focus and holds the recording's name; the
    // type list follows it.
    PressKeys({VK_HOME});
    PressKeys({VK_SHIFT, VK_END});
    TypeText(path);
    PressKeys({VK_TAB});
    PressKeys({typeKey});
    PressKeys({VK_RETURN});
    return WaitUntilGone("Save As", 120000);
}

bool RunningProgram::OpenFile(const std::string& path) const
{
    // Keys go to the window in front. Right after a dialog has gone no
    // window of the program may be in front yet, and a shortcut given then
    // is lost: it waits for the program's window, as a user's eyes do, and
    // is given again when no dialog comes. On a busy machine the dialog
    // takes seconds to come and to go.
    const auto programInFront = [&] {
        DWORD owner = 0;
        const HWND hFront = GetForegroundWindow();
        return hFront && GetWindowThreadProcessId(hFront, &owner) && owner == ProcessId();
    };
    HWND hOpen = nullptr;
    for (int attempt = 0; attempt < 3 && !hOpen; ++attempt) {
        if (attempt > 0)
            SayGivenAgain("OpenFile", "the keys Ctrl+O", attempt + 1);
        WaitFor(programInFront, 10000);
        PressKeys({VK_CONTROL, 'O'});
        hOpen = WaitForWindow("Open", 10000);
    }
    if (!hOpen)
        return false;
    TypeText(path);
    PressKeys({VK_RETURN});
    return WaitUntilGone("Open", 30000);
}

DWORD RunningProgram::WaitForExit(DWORD timeoutMs)
{
    DWORD exitCode = 99;
    if (WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(m_process.hProcess, &exitCode);
        FailOnCrash();
    }
    return exitCode;
}

void SayGivenAgain(const std::string& helper, const std::string& input, int times)
{
    std::fprintf(stderr, "%s: %s given again, %d times in all.\n", helper.c_str(), input.c_str(), times);
    std::fflush(stderr);
}

std::string ClickOnWindow(HWND hWnd)
{
    return "a click on " + testing_support::DescribeWindow(hWnd);
}

std::string MenuCommandKeys(WORD menuKey, std::initializer_list<WORD> itemKeys)
{
    std::string keys = "the keys " + KeyNames({VK_MENU, menuKey});
    for (const WORD key : itemKeys)
        keys += ", " + KeyNames({key});
    return keys;
}

void PressKeys(std::initializer_list<WORD> keys)
{
    WaitUntilReady("The keys " + KeyNames(keys), [] { return testing_support::WhyKeysNotTaken(); });
    PressKeysAtOnce(keys);
}

void PressKeysAtOnce(std::initializer_list<WORD> keys)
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

namespace {

void ClickOn(POINT screen, HWND hTarget)
{
    WaitUntilReady("A click at " + std::to_string(screen.x) + "," + std::to_string(screen.y) +
                       (hTarget ? " on " + testing_support::DescribeWindow(hTarget) : ""),
                   [&] { return testing_support::WhyClickNotTaken(screen, hTarget); });
    testing_support::SendClick(screen, kClickPause);
    Sleep(kInputPause);
}

} // namespace

void ClickAt(POINT screen)
{
    ClickOn(screen, nullptr);
}

void DoubleClickAt(POINT screen)
{
    WaitUntilReady("A double click at " + std::to_string(screen.x) + "," + std::to_string(screen.y),
                   [&] { return testing_support::WhyClickNotTaken(screen, nullptr); });
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
    Sleep(kClickPause);
    // Both clicks go at once, so that however busy the machine they come
    // within the double-click time; each button event carries the point, as
    // a late pointer motion from the X server may have moved the pointer
    // away between them (see SendClick).
    for (int click = 0; click < 2; ++click) {
        MouseButtonAt(MOUSEEVENTF_LEFTDOWN, screen);
        MouseButtonAt(MOUSEEVENTF_LEFTUP, screen);
    }
    Sleep(kInputPause);
}

void ClickWindow(HWND hWnd)
{
    RECT rect = {};
    if (!GetWindowRect(hWnd, &rect)) {
        ADD_FAILURE() << "A click on a window that is not there.";
        return;
    }
    ClickOn({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, hWnd);
}

bool CloseWhenEnabled(HWND hMain, DWORD timeoutMs)
{
    return WaitFor([&] { return IsWindowEnabled(hMain) != FALSE; }, timeoutMs) &&
           PostMessageA(hMain, WM_CLOSE, 0, 0);
}

void PressMouseAt(POINT screen)
{
    WaitUntilReady("A drag from " + std::to_string(screen.x) + "," + std::to_string(screen.y),
                   [&] { return testing_support::WhyClickNotTaken(screen, nullptr); });
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
    Sleep(kInputPause);
    MouseButtonAt(MOUSEEVENTF_LEFTDOWN, screen);
    Sleep(kInputPause);
}

void ReleaseMouseAt(POINT screen)
{
    MouseButtonAt(MOUSEEVENTF_LEFTUP, screen);
    Sleep(kInputPause);
}

void DragMouse(POINT from, POINT to)
{
    PressMouseAt(from);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const POINT at = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
        Sleep(20);
    }
    ReleaseMouseAt(to);
}

bool ClickToFocus(HWND hWnd)
{
    DWORD threadId = GetWindowThreadProcessId(hWnd, nullptr);
    const auto focused = [&] {
        GUITHREADINFO info = {sizeof info};
        return GetGUIThreadInfo(threadId, &info) && info.hwndFocus &&
               (info.hwndFocus == hWnd || IsChild(hWnd, info.hwndFocus));
    };
    return ClickUntil(hWnd, focused);
}

void TypeInto(HWND hEdit, const std::string& text)
{
    ClickToFocus(hEdit);
    PressKeys({VK_HOME});
    PressKeys({VK_SHIFT, VK_END});
    TypeText(text);
}

bool CloseByButton(HWND hDialog, int button)
{
    const auto gone = [&] { return !IsWindow(hDialog) || !IsWindowVisible(hDialog); };
    const bool answered = ClickUntil(GetDlgItem(hDialog, button), [&] { return gone() || !IsWindowEnabled(hDialog); });
    return answered && WaitFor(gone, 20000);
}

bool ChooseComboEntry(HWND hCombo, const std::string& part)
{
    const std::vector<std::string> items = ComboItems(hCombo);
    size_t index = 0;
    while (index < items.size() && items[index].find(part) == std::string::npos)
        ++index;
    if (index == items.size())
        return false;
    // A click drops the list down; a lost click is given again.
    const auto dropped = [&] { return SendMessageA(hCombo, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    bool bDropped = false;
    for (int attempt = 0; attempt < 5 && !bDropped; ++attempt) {
        ClickWindow(hCombo);
        bDropped = WaitFor(dropped, 5000);
    }
    if (!bDropped)
        return false;
    PressKeys({VK_HOME});
    for (size_t i = 0; i < index; ++i)
        PressKeys({VK_DOWN});
    // The entry the keys went to is clicked in the list: Enter does not
    // always reach a list that a dialog's keyboard handling looks at first.
    HWND hList = DroppedList(hCombo);
    if (!hList || !WaitFor([&] { return SendMessageA(hList, LB_GETCURSEL, 0, 0) == LRESULT(index); }, 5000))
        return false;
    RECT listRect = {};
    GetClientRect(hList, &listRect);
    MapWindowPoints(hList, nullptr, reinterpret_cast<POINT*>(&listRect), 2);
    const LRESULT row = SendMessageA(hList, LB_GETCURSEL, 0, 0) - SendMessageA(hList, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
    const POINT entry = {(listRect.left + listRect.right) / 2, LONG(listRect.top + row * height + height / 2)};
    ClickAt(entry);
    return WaitFor([&] { return !dropped() && SendMessageA(hCombo, CB_GETCURSEL, 0, 0) == LRESULT(index); }, 5000);
}

std::string ControlText(HWND hWnd, int controlId)
{
    // WM_GETTEXT, as GetWindowText does not ask a window of another
    // process: it would miss what was typed into an edit control.
    char text[1024] = {};
    DWORD_PTR copied = 0;
    if (HWND hControl = GetDlgItem(hWnd, controlId))
        SendMessageTimeoutA(hControl, WM_GETTEXT, sizeof text, LPARAM(text), SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}

std::vector<std::string> ComboItems(HWND hCombo)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    // Wine hands the text to another process in wide characters only.
    for (int i = 0; i < count; ++i) {
        wchar_t wide[128] = {};
        SendMessageW(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide));
        char text[128] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        items.emplace_back(text);
    }
    return items;
}

POINT MenuTitleCentre(HWND menuBar, int title)
{
    RECT bar = {};
    GetWindowRect(menuBar, &bar);
    const scenario::ScreenImage image = scenario::CaptureScreen(bar);
    const DWORD background = image.At(image.width - 2, image.height / 2);
    const int letterGap = 4;
    const int narrowest = 8;
    // The bar's rows of text: bands of lines with more ink across them than
    // the gripper's dots give; a border line is too thin to be one.
    const auto inkedLine = [&](int y) {
        int count = 0;
        for (int x = 0; x < image.width; ++x)
            count += image.At(x, y) != background ? 1 : 0;
        return count > narrowest;
    };
    const int thinnest = 5;
    int found = -1;
    for (int top = 0; top < image.height;) {
        if (!inkedLine(top)) {
            ++top;
            continue;
        }
        int bottom = top;
        while (bottom < image.height && inkedLine(bottom))
            ++bottom;
        const int rowTop = top;
        top = bottom;
        if (bottom - rowTop < thinnest)
            continue;
        const auto inked = [&](int x) {
            for (int y = rowTop; y < bottom; ++y)
                if (image.At(x, y) != background)
                    return true;
            return false;
        };
        for (int x = 0; x < image.width;) {
            if (!inked(x)) {
                ++x;
                continue;
            }
            int end = x, gap = 0;
            for (int scan = x + 1; scan < image.width && gap <= letterGap; ++scan) {
                gap = inked(scan) ? 0 : gap + 1;
                if (!gap)
                    end = scan;
            }
            if (end - x >= narrowest && ++found == title)
                return {bar.left + (x + end) / 2, bar.top + (rowTop + bottom) / 2};
            x = end + letterGap + 1;
        }
    }
    return {bar.left, (bar.top + bar.bottom) / 2};
}

void Snapshot(const std::string& name)
{
    char folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("TARNWICK_SCENARIO_SNAPSHOTS", folder, sizeof folder);
    if (length == 0 || length >= sizeof folder)
        return;
    unix_tools::run("import -display \"$DISPLAY\" -window root '" + std::string(folder) + "/" + name + ".png'");
}

std::string QueryRegistry(const std::string& key)
{
    unix_tools::ScratchFolder folder;
    const std::string output = folder.path("query.txt");
    std::string line = "cmd /c reg query \"HKCU\\" + key + "\" > \"" + output + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return {};
    const DWORD waited = WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (waited != WAIT_OBJECT_0 || code != 0)
        return {};
    std::ifstream file(output);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool ReadWhenWritten(const std::string& command)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        Sleep(200);
        if (unix_tools::run(command) == 0)
            return true;
    }
    return false;
}

std::vector<HWND> ProgramWindows(DWORD processId, const std::string& type)
{
    struct Search
    {
        DWORD processId;
        const std::string& type;
        std::vector<HWND> found;
    } search{processId, type, {}};
    EnumWindows(
        [](HWND hWnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(hWnd, &owner);
            char className[64] = {};
            GetClassNameA(hWnd, className, sizeof className);
            if (owner == s->processId && std::string(className).rfind(s->type, 0) == 0)
                s->found.push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<RECT> ShownPopupMenus(DWORD processId)
{
    std::vector<RECT> places;
    for (HWND hPopup : ProgramWindows(processId, "VaroPopupMenu")) {
        RECT rect = {};
        if (IsWindowVisible(hPopup) && GetWindowRect(hPopup, &rect))
            places.push_back(rect);
    }
    return places;
}

bool OpenFileMenu(DWORD processId)
{
    PressKeys({VK_MENU, 'F'});
    // The sub-menu comes on a timer, late on a loaded machine: a key pressed
    // before it shows would land in it once it does.
    if (!WaitFor([&] { return ShownPopupMenus(processId).size() > 1; }, 15000))
        return false;
    PressKeys({VK_ESCAPE});
    return WaitFor([&] { return ShownPopupMenus(processId).size() == 1; }, 5000);
}

void PressFileMenuLetter(DWORD processId, WORD letter)
{
    OpenFileMenu(processId);
    PressKeys({letter});
}

bool OpenMenu(DWORD processId, WORD menuKey)
{
    if (menuKey == 'F')
        return OpenFileMenu(processId);
    PressKeys({VK_MENU, menuKey});
    return WaitFor([&] { return !ShownPopupMenus(processId).empty(); }, 10000);
}

bool WaitUntilAnswering(HWND hWnd, DWORD timeoutMs)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

bool GiveMenuCommand(HWND hMain, WORD menuKey, std::initializer_list<WORD> itemKeys)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(hMain, &processId);
    const auto taken = [&] { return ShownPopupMenus(processId).empty() || !IsWindowEnabled(hMain); };
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (attempt > 1)
            SayGivenAgain("GiveMenuCommand", MenuCommandKeys(menuKey, itemKeys), attempt);
        CloseMenus(processId);
        if (!OpenMenu(processId, menuKey))
            continue;
        for (const WORD key : itemKeys)
            PressKeys({key});
        if (WaitFor(taken, 15000) || (WaitUntilAnswering(hMain) && WaitFor(taken, 15000)))
            return true;
    }
    return false;
}

void CloseMenus(DWORD processId)
{
    for (int level = 0; level < 4 && !ShownPopupMenus(processId).empty(); ++level)
        PressKeys({VK_ESCAPE});
}

int ScreenImage::CountOtherThan(DWORD colour) const
{
    int count = 0;
    for (const DWORD pixel : pixels)
        count += pixel != colour;
    return count;
}

int ScreenImage::DifferencesFrom(const ScreenImage& other) const
{
    int count = 0;
    for (size_t i = 0; i < pixels.size() && i < other.pixels.size(); ++i)
        count += pixels[i] != other.pixels[i];
    return count;
}

ScreenImage CaptureScreen(const RECT& rect)
{
    ScreenImage image;
    image.width = std::max<int>(0, rect.right - rect.left);
    image.height = std::max<int>(0, rect.bottom - rect.top);
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    if (image.pixels.empty())
        return image;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), image.width, -image.height, 1, 32, BI_RGB};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory && bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, image.width, image.height, screen, rect.left, rect.top, SRCCOPY);
        GdiFlush();
        const auto* source = static_cast<const DWORD*>(bits);
        for (size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = source[i] & 0xFFFFFF;
        SelectObject(memory, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memory)
        DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

ScreenImage SettledScreen(const RECT& rect)
{
    ScreenImage last = CaptureScreen(rect);
    WaitFor([&] {
        ScreenImage now = CaptureScreen(rect);
        const bool same = now.pixels == last.pixels;
        last = std::move(now);
        return same;
    }, 10000);
    return last;
}

RECT VisibleRect(HWND hWnd)
{
    RECT visible = {};
    GetWindowRect(hWnd, &visible);
    for (HWND hParent = GetAncestor(hWnd, GA_PARENT); hParent && hParent != GetDesktopWindow();
         hParent = GetAncestor(hParent, GA_PARENT)) {
        RECT client = {};
        GetClientRect(hParent, &client);
        MapWindowPoints(hParent, nullptr, reinterpret_cast<POINT*>(&client), 2);
        IntersectRect(&visible, &visible, &client);
    }
    return visible;
}

HWND FindDescendant(HWND hParent, int controlId)
{
    struct Search
    {
        int id;
        HWND found = nullptr;
    } search{controlId};
    EnumChildWindows(
        hParent,
        [](HWND hWnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(hWnd) == s->id)
                s->found = hWnd;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaveDisplayOf(HWND hDocument)
{
    const int kWaveDisplayId = 1027;
    HWND hDisplay = FindDescendant(hDocument, kWaveDisplayId);
    while (hDisplay && GetWindow(hDisplay, GW_CHILD))
        hDisplay = GetWindow(hDisplay, GW_CHILD);
    return hDisplay;
}

} // namespace scenario
