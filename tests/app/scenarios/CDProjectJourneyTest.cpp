// A user makes an audio CD: a new CD project, three recordings dragged in
// from the file manager and one imported, a track moved by dragging its row
// and one deleted, the disc's CD-Text typed in CD Properties, then two copies
// burnt on the virtual burner, the second after a blank disc goes in. Debian's
// disc tools read both images back.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CDProjectResource.h"
#include "OwnedKey.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "VirtualDrives.h"
#include "WindowQueries.h"

namespace {

using scenario::ClickAt;
using scenario::MenuCommand;
using scenario::PressKeys;
using scenario::WaitFor;
using virtual_drives::TestDrive;

const int kTrackListId = 1008;
const int kDragSourceCorner = 8;
// How long the program and the drag source may take to come to a state:
// a guard against a hang, generous enough for a machine shared by several
// test runs, where a new Wine process alone can take half a minute.
const DWORD kStateMs = 120000;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Memory in another process, for a message whose argument points at a
// structure there.
class RemoteMemory
{
public:
    RemoteMemory(HWND hOwner, size_t size)
    {
        DWORD processId = 0;
        GetWindowThreadProcessId(hOwner, &processId);
        m_hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (m_hProcess)
            m_address = VirtualAllocEx(m_hProcess, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    ~RemoteMemory()
    {
        if (m_address)
            VirtualFreeEx(m_hProcess, m_address, 0, MEM_RELEASE);
        if (m_hProcess)
            CloseHandle(m_hProcess);
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    char* Address() const { return static_cast<char*>(m_address); }
    bool Write(const void* data, size_t size) const
    {
        return m_address && WriteProcessMemory(m_hProcess, m_address, data, size, nullptr);
    }
    bool Read(void* data, size_t size) const
    {
        return m_address && ReadProcessMemory(m_hProcess, m_address, data, size, nullptr);
    }

private:
    HANDLE m_hProcess = nullptr;
    void* m_address = nullptr;
};

// The rows of the CD project's track list: title, begin, end, duration.
std::vector<std::vector<std::string>> Rows(HWND hList)
{
    // The text follows the item, in the other process too.
    struct Item
    {
        LVITEMA item;
        char text[256];
    };
    const RemoteMemory remote(hList, sizeof(Item));
    auto* remoteItem = reinterpret_cast<Item*>(remote.Address());
    std::vector<std::vector<std::string>> rows;
    const int count = static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < 4; ++column) {
            Item data = {};
            data.item.iSubItem = column;
            data.item.pszText = remoteItem->text;
            data.item.cchTextMax = sizeof data.text;
            if (remote.Write(&data, sizeof data))
                SendMessageA(hList, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remoteItem));
            remote.Read(&data, sizeof data);
            data.text[sizeof data.text - 1] = 0;
            cells.emplace_back(data.text);
        }
        rows.push_back(cells);
    }
    return rows;
}

std::string Titles(HWND hList)
{
    std::string titles;
    for (const auto& row : Rows(hList))
        titles += (titles.empty() ? "" : ",") + row[0];
    return titles;
}

// The middle of a row of the list, on the screen.
POINT RowCentre(HWND hList, int row)
{
    RECT rect = {};
    rect.left = LVIR_BOUNDS;
    const RemoteMemory remote(hList, sizeof rect);
    if (remote.Write(&rect, sizeof rect))
        SendMessageA(hList, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote.Address()));
    remote.Read(&rect, sizeof rect);
    POINT centre = {(rect.left + rect.right) / 4, (rect.top + rect.bottom) / 2};
    ClientToScreen(hList, &centre);
    return centre;
}

// The track list of the program's CD project window, once one shows.
HWND WaitForTrackList(DWORD processId)
{
    struct Search
    {
        DWORD processId;
        HWND found = nullptr;
    } search{processId};
    WaitFor([&] {
        EnumWindows(
            [](HWND hTop, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(hTop, &owner);
                if (owner == s->processId)
                    EnumChildWindows(
                        hTop,
                        [](HWND hWnd, LPARAM data) -> BOOL {
                            char className[32] = {};
                            GetClassNameA(hWnd, className, sizeof className);
                            if (GetDlgCtrlID(hWnd) != kTrackListId || std::string(className) != "SysListView32" ||
                                !IsWindowVisible(hWnd))
                                return TRUE;
                            reinterpret_cast<Search*>(data)->found = hWnd;
                            return FALSE;
                        },
                        data);
                return s->found == nullptr;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, kStateMs);
    return search.found;
}

// The number of the program's popup menus that show, and the place of the
// one furthest right (the last submenu opened).
int RightmostPopupMenu(DWORD processId, RECT& place)
{
    const std::vector<RECT> menus = scenario::ShownPopupMenus(processId);
    for (const RECT& menu : menus)
        if (&menu == &menus.front() || menu.left > place.left)
            place = menu;
    return static_cast<int>(menus.size());
}

// The drag source's caption while its drag runs: what the window under the
// cursor would do with the files.
std::string DragFeedback(HWND hSource)
{
    char text[64] = {};
    GetWindowTextA(hSource, text, sizeof text);
    return text;
}

// The button pressed on a window, the mouse moved slowly to the point and
// let go there once the window under it takes the files: a drag that the
// window starts itself.
void DragFrom(HWND hSource, POINT to)
{
    const RECT rect = scenario::RectOf(hSource);
    const POINT from = scenario::Centre(rect);
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from);
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN, from);
    EXPECT_TRUE(WaitFor([&] { return DragFeedback(hSource) != "Drag Source"; }, kStateMs)) << "the drag begins";
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        const POINT at = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
        Sleep(50);
    }
    EXPECT_TRUE(WaitFor([&] { return DragFeedback(hSource) == "Drag Source: copy"; }, kStateMs))
        << "the window under the cursor takes the files: " << DragFeedback(hSource);
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP, to);
}

// The file manager's drag of the files onto the point; the drag source's exit code.
int DropFiles(const std::vector<std::string>& files, POINT to)
{
    std::string commandLine = "\"" + testing_support::BinaryPath("drag-source.exe") + "\" " +
                              std::to_string(kDragSourceCorner) + " " + std::to_string(kDragSourceCorner);
    for (const std::string& file : files)
        commandLine += " \"" + file + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    CloseHandle(process.hThread);
    HWND hSource = nullptr;
    WaitFor([&] {
        hSource = FindWindowA("TarnwickScenarioDragSource", nullptr);
        return hSource && IsWindowVisible(hSource);
    }, kStateMs);
    DWORD exitCode = 99;
    if (hSource) {
        DragFrom(hSource, to);
        // The drop ends once the project has taken the files in.
        if (WaitForSingleObject(process.hProcess, kStateMs) == WAIT_OBJECT_0)
            GetExitCodeProcess(process.hProcess, &exitCode);
    }
    if (exitCode == 99)
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

// The wait for a blank disc: a box titled like the burner, without its controls.
HWND FindWaitBox(DWORD processId)
{
    struct Search
    {
        DWORD processId;
        HWND found = nullptr;
    } search{processId};
    EnumWindows(
        [](HWND hWnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(hWnd, &owner);
            char caption[64] = {};
            GetWindowTextA(hWnd, caption, sizeof caption);
            if (owner == s->processId && IsWindowVisible(hWnd) && std::string(caption) == "CD Burner" &&
                !GetDlgItem(hWnd, IDC_BURN_DEVICE))
                s->found = hWnd;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Moves a burnt image into a folder of the drive's, as a user takes the disc out.
void TakeOut(const TestDrive& drive, const std::string& folder)
{
    std::filesystem::create_directories(drive.Path(folder));
    for (const char* name : {"disc.bin", "disc.cue", "disc.toc"})
        std::filesystem::rename(drive.Path(name), drive.Path(folder + "/" + name));
}

// Largest difference between the image's track and raw 16-bit samples,
// the rest of the track's last sector counted against silence.
int WorstDifference(const TestDrive& drive, int track, const std::string& rawPath)
{
    const std::vector<int16_t> burnt = drive.TrackSamples(track);
    const std::string bytes = virtual_drives::ReadText(rawPath);
    const size_t count = bytes.size() / 2;
    if (count == 0 || burnt.size() < count)
        return 1 << 16;
    int worst = 0;
    for (size_t i = 0; i < burnt.size(); ++i) {
        int16_t expected = 0;
        if (i < count)
            std::memcpy(&expected, bytes.data() + 2 * i, 2);
        worst = std::max(worst, std::abs(burnt[i] - expected));
    }
    return worst;
}

TEST(CDProjectJourney, DroppedAndImportedTracksAreReorderedTitledAndBurntTwice)
{
    unix_tools::ScratchFolder scratch;
    struct Source
    {
        const char* name;
        const char* format;
        const char* tone;
    };
    // Lengths 4 s, 5 s at 48 kHz, 4.5 s and 6 s: each a whole number of
    // seconds or half seconds, so the list shows them exactly.
    const Source sources[] = {{"Harbour.wav", "-r 44100 -c 2", "4 sine 220 sine 330"},
                              {"Meadow.wav", "-r 48000 -c 2", "5 sine 440 sine 550"},
                              {"Quarry.wav", "-r 44100 -c 2", "4.5 sine 660 sine 770"},
                              {"Tide.aiff", "-r 44100 -c 2", "6 sine 880 sine 990"}};
    for (const Source& s : sources)
        ASSERT_EQ(unix_tools::run("sox -q -n " + std::string(s.format) + " -b 16 " + scratch.unixPath(s.name) +
                                  " synth " + s.tone + " gain -6"),
                  0);
    const TestDrive burner("description=Scenario Burner\nwrite speeds=1764,7056,8467\ncd-text=1\n", "blank");
    testing_support::OwnedKey drives("Software\\V-EKO\\Tarnwick 5\\CD Drives");
    // The window layout the program keeps on closing stays with the test.
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    ASSERT_TRUE(drives.SetText("", "0", burner.Folder()));

    scenario::RunningProgram program("\"" + scratch.path("Harbour.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);

    // File > New > CD Project: the File menu opens with the submenu of its
    // first item, New, whose second item is clicked.
    PressKeys({VK_MENU, 'F'});
    RECT newMenu = {};
    ASSERT_TRUE(WaitFor([&] { return RightmostPopupMenu(program.ProcessId(), newMenu) == 2; }, kStateMs));
    ClickAt({(newMenu.left + newMenu.right) / 2, newMenu.top + (newMenu.bottom - newMenu.top) * 7 / 10});
    HWND hList = WaitForTrackList(program.ProcessId());
    ASSERT_NE(hList, nullptr) << "File > New > CD Project opens a project window";

    RECT listRect = {};
    GetWindowRect(hList, &listRect);
    const POINT listCentre = {(listRect.left + listRect.right) / 2, (listRect.top + listRect.bottom) / 2};
    EXPECT_EQ(DropFiles({scratch.path("Harbour.wav"), scratch.path("Meadow.wav"), scratch.path("Quarry.wav")},
                        listCentre),
              0)
        << "the project takes the files";
    ASSERT_TRUE(WaitFor([&] { return Rows(hList).size() == 3; }, kStateMs)) << Titles(hList);

    // CD Project > Import File...
    ASSERT_TRUE(
        MenuCommand(program.ProcessId(), 'C', {'I'}, [&] { return program.WaitForWindow("Open", 0) != nullptr; }))
        << program.ShownWindows();
    scenario::TypeText(scratch.path("Tide.aiff"));
    PressKeys({VK_RETURN});
    ASSERT_TRUE(WaitFor([&] { return Rows(hList).size() == 4; }, kStateMs)) << Titles(hList);

    const std::vector<std::vector<std::string>> expected = {
        {"Harbour", "00:00:00:000", "00:00:04:000", "00:00:04:000"},
        {"Meadow", "00:00:04:000", "00:00:09:000", "00:00:05:000"},
        {"Quarry", "00:00:09:000", "00:00:13:500", "00:00:04:500"},
        {"Tide", "00:00:13:500", "00:00:19:500", "00:00:06:000"}};
    EXPECT_EQ(Rows(hList), expected);
    scenario::Snapshot("cd-project");

    // Track 1 dragged onto track 3 goes below it; then Quarry goes.
    scenario::DragMouse(RowCentre(hList, 0), RowCentre(hList, 2));
    ASSERT_TRUE(WaitFor([&] { return Titles(hList) == "Meadow,Quarry,Harbour,Tide"; }, kStateMs)) << Titles(hList);
    ClickAt(RowCentre(hList, 1));
    PressKeys({VK_DELETE});
    ASSERT_TRUE(WaitFor([&] { return Titles(hList) == "Meadow,Harbour,Tide"; }, kStateMs)) << Titles(hList);

    // CD Project > CD Properties: the disc's title and performer.
    HWND hProperties = nullptr;
    ASSERT_TRUE(MenuCommand(program.ProcessId(), 'C', {'R'},
                            [&] { return (hProperties = program.WaitForWindow("CD Properties", 0)) != nullptr; }))
        << program.ShownWindows();
    scenario::TypeInto(GetDlgItem(hProperties, IDC_CD_TITLE), "Field Days");
    scenario::TypeInto(GetDlgItem(hProperties, IDC_CD_PERFORMER), "The Walkers");
    scenario::Snapshot("cd-properties");
    scenario::CloseByButton(hProperties, IDOK);
    ASSERT_TRUE(program.WaitUntilGone("CD Properties", 10000));

    // CD Project > Burn to CD: two copies.
    HWND hBurner = nullptr;
    const auto burnerShown = [&] {
        return (hBurner = program.WaitForWindowWithControl(IDC_BURN_DEVICE, 0)) != nullptr;
    };
    ASSERT_TRUE(MenuCommand(program.ProcessId(), 'C', {'B'}, burnerShown))
        << program.ShownWindows();
    EXPECT_EQ(scenario::ComboItems(GetDlgItem(hBurner, IDC_BURN_DEVICE)), std::vector<std::string>{"Scenario Burner"});
    EXPECT_EQ(scenario::ComboItems(GetDlgItem(hBurner, IDC_BURN_SPEED)), (std::vector<std::string>{"10X", "40X", "48X"}));
    scenario::TypeInto(GetDlgItem(hBurner, IDC_BURN_COPIES), "2");
    scenario::Snapshot("cd-burner");
    scenario::ClickWindow(GetDlgItem(hBurner, IDOK));
    ASSERT_TRUE(WaitFor([&] { return burner.HasFile("disc.bin"); }, 60000)) << "copy 1 lands";
    TakeOut(burner, "copy1");
    ASSERT_TRUE(WaitFor([&] { return FindWaitBox(program.ProcessId()) != nullptr; }, 30000))
        << "the burner asks for a blank disc";
    scenario::Snapshot("cd-wait-for-blank-disc");
    burner.SetMedium("blank");
    ASSERT_TRUE(WaitFor([&] { return burner.HasFile("disc.bin"); }, 60000)) << "copy 2 lands";
    ASSERT_TRUE(program.WaitUntilGone("CD Burner", 30000));
    TakeOut(burner, "copy2");

    // A CD project is never saved: closing asks nothing. The burner gone,
    // the main window is in front again to take the keys.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == hMain; }, kStateMs)) << program.ShownWindows();
    PressKeys({VK_MENU, VK_F4});
    EXPECT_EQ(program.WaitForExit(kStateMs), 0u);

    // Meadow 5 s at 48 kHz: 220,500 frames, 375 sectors; Harbour 300; Tide 450.
    // What each track should hold, as raw CD samples.
    for (const char* name : {"Meadow.wav", "Harbour.wav", "Tide.aiff"})
        ASSERT_EQ(unix_tools::run("sox -q " + scratch.unixPath(name) + " -t raw -e signed -b 16 -L -r 44100 " +
                                  scratch.unixPath(std::string(name) + ".raw")),
                  0);
    for (const std::string copy : {"copy1", "copy2"}) {
        const std::string toc = burner.Run("cd " + copy + " && cdrdao show-toc disc.toc");
        EXPECT_TRUE(Contains(toc, "END    00:05:00(   375)")) << copy << toc;
        EXPECT_TRUE(Contains(toc, "START  00:05:00(   375)")) << copy << toc;
        EXPECT_TRUE(Contains(toc, "END    00:09:00(   675)")) << copy << toc;
        EXPECT_TRUE(Contains(toc, "END    00:15:00(  1125)")) << copy << toc;
        const std::string info = burner.Run("cd " + copy + " && cd-info --no-device-info --no-cddb --cue-file disc.cue");
        EXPECT_TRUE(Contains(info, "TITLE: Field Days\n\tPERFORMER: The Walkers")) << copy << info;
        EXPECT_TRUE(Contains(info, "CD-TEXT for Track  1:\n\tTITLE: Meadow")) << copy << info;
        EXPECT_TRUE(Contains(info, "CD-TEXT for Track  2:\n\tTITLE: Harbour")) << copy << info;
        EXPECT_TRUE(Contains(info, "CD-TEXT for Track  3:\n\tTITLE: Tide")) << copy << info;
        const std::string breaks = burner.Run("cd " + copy + " && cuebreakpoints disc.cue");
        EXPECT_EQ(breaks, "0:05.00\n0:09.00\n") << copy;
        const std::string printed = burner.Run("cd " + copy + " && cueprint -t '%t\\n' disc.cue");
        EXPECT_EQ(printed, "Meadow\nHarbour\nTide\n") << copy;

        for (const char* name : {"disc.bin", "disc.cue", "disc.toc"}) {
            std::filesystem::remove(burner.Path(name));
            std::filesystem::copy_file(burner.Path(copy + "/" + name), burner.Path(name));
        }
        // Our resampler and sox's differ by a few steps of 16 bits (about -66 dB).
        EXPECT_LE(WorstDifference(burner, 1, scratch.path("Meadow.wav.raw")), 40) << copy << ": resampled";
        EXPECT_EQ(WorstDifference(burner, 2, scratch.path("Harbour.wav.raw")), 0) << copy;
        EXPECT_EQ(WorstDifference(burner, 3, scratch.path("Tide.aiff.raw")), 0) << copy;
    }
}

} // namespace
