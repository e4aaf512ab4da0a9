// A user imports tracks from an audio CD: a disc of three recordings and a
// data track, without CD-Text, in the virtual drive. File > Import Tracks
// from Audio CD, yes to the lookup; the CDDB server on loopback knows two
// albums for the disc and the second is chosen; track 2 is previewed; tracks
// 1 and 3 and the data track are extracted. Two recording windows open,
// titled after the chosen album's tracks, and the saved recordings hold the
// source recordings' samples followed by silence, tagged with the album.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CDDBServer.h"
#include "CDProjectResource.h"
#include "OwnedKey.h"
#include "RunningProgram.h"
#include "TestDisc.h"
#include "TestSupport.h"
#include "UnixTools.h"

namespace {

using scenario::ClickAt;
using scenario::PressKeys;
using scenario::WaitFor;

const int kLeadIn = 150;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<int16_t> Samples(const std::string& bytes)
{
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The CDDB disc id of a disc whose tracks start at these sectors (the
// disc's end last), as a drive reports them: with the two-second lead-in.
uint32_t DiscId(const std::vector<int>& starts)
{
    auto seconds = [](int nSector) { return (nSector + kLeadIn) / 75; };
    int nSum = 0;
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        for (int s = seconds(starts[i]); s > 0; s /= 10)
            nSum += s % 10;
    const int nLength = seconds(starts.back()) - seconds(starts.front());
    return static_cast<uint32_t>(nSum % 255) << 24 | static_cast<uint32_t>(nLength) << 8 |
           static_cast<uint32_t>(starts.size() - 1);
}

// The number of the program's popup menus that show, and the place of the
// one furthest left (the menu the others open from).
int LeftmostPopupMenu(DWORD processId, RECT& place)
{
    const std::vector<RECT> menus = scenario::ShownPopupMenus(processId);
    for (const RECT& menu : menus)
        if (&menu == &menus.front() || menu.left < place.left)
            place = menu;
    return static_cast<int>(menus.size());
}

// The texts of a list box of another process.
std::vector<std::string> ListItems(HWND hList)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t wide[256] = {};
        SendMessageW(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
        char text[256] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        items.emplace_back(text);
    }
    return items;
}

// The place of a row of a list view of another process, on the screen.
POINT RowPoint(HWND hList, int row)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(hList, &processId);
    HANDLE hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    RECT rect = {LVIR_BOUNDS, 0, 0, 0};
    if (hProcess) {
        void* remote = VirtualAllocEx(hProcess, nullptr, sizeof rect, MEM_COMMIT, PAGE_READWRITE);
        if (remote && WriteProcessMemory(hProcess, remote, &rect, sizeof rect, nullptr)) {
            SendMessageA(hList, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote));
            ReadProcessMemory(hProcess, remote, &rect, sizeof rect, nullptr);
        }
        if (remote)
            VirtualFreeEx(hProcess, remote, 0, MEM_RELEASE);
        CloseHandle(hProcess);
    }
    POINT point = {rect.left + 40, (rect.top + rect.bottom) / 2};
    ClientToScreen(hList, &point);
    return point;
}

void ClickRow(HWND hList, int row, bool bAdd)
{
    const POINT at = RowPoint(hList, row);
    // The pointer goes into place before Ctrl goes down: when the pointer
    // enters a window, Wine takes the key state from the X server again, and
    // the X server never saw the Ctrl sent here.
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
    Sleep(200);
    if (bAdd) {
        testing_support::SendKey(VK_CONTROL);
        WaitFor([] { return GetAsyncKeyState(VK_CONTROL) < 0; }, 2000);
    }
    testing_support::SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, at);
    testing_support::SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, at);
    if (bAdd)
        testing_support::SendKey(VK_CONTROL, KEYEVENTF_KEYUP);
}

// The captions of the program's document windows inside the main window.
std::vector<std::string> DocumentCaptions(HWND hMain)
{
    std::vector<std::string> captions;
    EnumChildWindows(
        hMain,
        [](HWND hWnd, LPARAM data) -> BOOL {
            char className[64] = {};
            GetClassNameA(hWnd, className, sizeof className);
            char caption[256] = {};
            GetWindowTextA(hWnd, caption, sizeof caption);
            if (std::string(className).find("MDIClient") == std::string::npos && caption[0] &&
                (GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD))
                reinterpret_cast<std::vector<std::string>*>(data)->emplace_back(caption);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&captions));
    return captions;
}

std::string Caption(HWND hWnd)
{
    char caption[256] = {};
    GetWindowTextA(hWnd, caption, sizeof caption);
    return caption;
}

bool HasCaption(HWND hMain, const std::string& caption)
{
    for (const std::string& shown : DocumentCaptions(hMain))
        if (shown.find(caption) != std::string::npos)
            return true;
    return false;
}

TEST(ExtractionJourney, TracksOfADiscNamedFromCddbBecomeRecordings)
{
    unix_tools::ScratchFolder scratch;
    // Lengths that end inside a sector: 1.3 s, 2.1 s and 1.7 s.
    const char* const tones[] = {"1.3 sine 330 sine 440", "2.1 sine 550 sine 660", "1.7 sine 770 sine 880"};
    std::vector<test_disc::Track> tracks;
    std::vector<std::vector<int16_t>> sources;
    for (int i = 0; i < 3; ++i) {
        const std::string wav = scratch.unixPath("source" + std::to_string(i) + ".wav");
        const std::string raw = scratch.unixPath("source" + std::to_string(i) + ".raw");
        ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + wav + " synth " + tones[i] + " gain -6"), 0);
        ASSERT_EQ(unix_tools::run("sox -q " + wav + " -t raw -e signed -b 16 -L " + raw), 0);
        sources.push_back(Samples(ReadBytes(scratch.path("source" + std::to_string(i) + ".raw"))));
        tracks.push_back({sources.back()});
    }
    tracks.push_back({std::vector<int16_t>(588 * 2 * 20, 0x1234), true});
    const test_disc::Drive drive(tracks, "description=Journey Reader\n");
    const test_disc::DriveList drives({drive.Folder()});

    const uint32_t nDiscId = DiscId(drive.Starts());
    using cddb_server::Xmcd;
    const std::vector<int> offsets = {drive.Starts()[0] + kLeadIn, drive.Starts()[1] + kLeadIn,
                                      drive.Starts()[2] + kLeadIn, drive.Starts()[3] + kLeadIn};
    const int nSeconds = (drive.Starts()[4] + kLeadIn) / 75;
    cddb_server::Server server({
        {"rock", nDiscId, "The Loopbacks / First Light",
         Xmcd(offsets, nSeconds, nDiscId,
              {"DTITLE=The Loopbacks / First Light", "DYEAR=2001", "DGENRE=Rock", "TTITLE0=Dawn", "TTITLE1=Noon",
               "TTITLE2=Dusk", "TTITLE3=Data", "EXTD=", "EXTT0=", "EXTT1=", "EXTT2=", "EXTT3=", "PLAYORDER="})},
        {"jazz", nDiscId, "Harbour Band / Second Wind",
         Xmcd(offsets, nSeconds, nDiscId,
              {"DTITLE=Harbour Band / Second Wind", "DYEAR=1999", "DGENRE=Jazz", "TTITLE0=Low Tide",
               "TTITLE1=Gulls", "TTITLE2=Night Ferry", "TTITLE3=Extras", "EXTD=", "EXTT0=", "EXTT1=", "EXTT2=",
               "EXTT3=", "PLAYORDER="})},
    });
    testing_support::OwnedKey cddb("Software\\V-EKO\\Tarnwick 5\\CDDB");
    ASSERT_TRUE(cddb.SetText("", "Server", "127.0.0.1"));
    const DWORD nPort = static_cast<DWORD>(server.HttpPort());
    ASSERT_TRUE(cddb.Set("", "PortNumber", &nPort, sizeof nPort, REG_DWORD));
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    // No recent files: the File menu holds its items where the click expects them.
    const testing_support::OwnedKey recent("Software\\V-EKO\\Tarnwick 5\\Recent File List");

    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);

    // File > Import Tracks from Audio CD, the File menu's third item (the
    // menu opens with the submenu of its first item, New); the disc has no
    // CD-Text, so the program offers the lookup.
    HWND hQuestion = nullptr;
    for (int attempt = 0; attempt < 8 && !hQuestion; ++attempt) {
        PressKeys({VK_MENU, 'F'});
        RECT fileMenu = {};
        if (WaitFor([&] { return LeftmostPopupMenu(program.ProcessId(), fileMenu) == 2; }, 5000)) {
            // Clicked where the menu shows the item, once the menu is drawn.
            scenario::SettledScreen(fileMenu);
            ClickAt({(fileMenu.left + fileMenu.right) / 2, fileMenu.top + (fileMenu.bottom - fileMenu.top) * 58 / 184});
        }
        hQuestion = program.WaitForWindowWithControl(0xFFFF, 5000);
        if (!hQuestion)
            PressKeys({VK_ESCAPE});
    }
    ASSERT_NE(hQuestion, nullptr) << program.ShownWindows();
    EXPECT_NE(scenario::ControlText(hQuestion, 0xFFFF).find("search for album information"), std::string::npos);
    ASSERT_TRUE(scenario::CloseByButton(hQuestion, IDYES));

    HWND hChoose = program.WaitForWindow("Choose Album", 20000);
    ASSERT_NE(hChoose, nullptr) << program.ShownWindows();
    HWND hAlbums = GetDlgItem(hChoose, IDC_ALBUM_LIST);
    EXPECT_EQ(ListItems(hAlbums), (std::vector<std::string>{"First Light", "Second Wind"}));
    EXPECT_EQ(ListItems(GetDlgItem(hChoose, IDC_ALBUM_TRACKS)),
              (std::vector<std::string>{"Dawn", "Noon", "Dusk", "Data"}));
    const int nItemHeight = static_cast<int>(SendMessageA(hAlbums, LB_GETITEMHEIGHT, 0, 0));
    POINT second = {20, nItemHeight + nItemHeight / 2};
    ClientToScreen(hAlbums, &second);
    ASSERT_TRUE(WaitFor(
        [&] {
            ClickAt(second);
            return ListItems(GetDlgItem(hChoose, IDC_ALBUM_TRACKS)).front() == "Low Tide";
        },
        10000));
    ASSERT_TRUE(scenario::CloseByButton(hChoose, IDOK));

    HWND hExtract = program.WaitForWindow("CD Track Extraction", 20000);
    ASSERT_NE(hExtract, nullptr) << program.ShownWindows();
    EXPECT_EQ(scenario::ControlText(hExtract, IDC_EXTRACT_ALBUM), "Second Wind");
    EXPECT_EQ(scenario::ControlText(hExtract, IDC_EXTRACT_ARTIST), "Harbour Band");
    EXPECT_EQ(scenario::ControlText(hExtract, IDC_EXTRACT_YEAR), "1999");
    EXPECT_EQ(scenario::ControlText(hExtract, IDC_EXTRACT_GENRE), "Jazz");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u) << "sites, query and a read of each match";
    char query[64];
    std::snprintf(query, sizeof query, "cmd=cddb+query+%08x+4+", nDiscId);
    EXPECT_NE(requests[1].find(query), std::string::npos) << requests[1];

    // Preview track 2, then stop it.
    HWND hTracks = GetDlgItem(hExtract, IDC_EXTRACT_TRACKS);
    HWND hPreview = GetDlgItem(hExtract, IDC_EXTRACT_PREVIEW);
    ClickRow(hTracks, 1, false);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(hPreview) != FALSE; }, 5000));
    scenario::ClickWindow(hPreview);
    EXPECT_TRUE(WaitFor([&] { return scenario::ControlText(hExtract, IDC_EXTRACT_PREVIEW) == "&Stop"; }, 5000));
    scenario::ClickWindow(hPreview);
    EXPECT_TRUE(WaitFor([&] { return scenario::ControlText(hExtract, IDC_EXTRACT_PREVIEW) == "Preview"; }, 5000));

    // Tracks 1 and 3 and the data track, then Extract: the data track is refused.
    auto selected = [&](int row) { return SendMessageA(hTracks, LVM_GETITEMSTATE, row, LVIS_SELECTED) != 0; };
    ClickRow(hTracks, 0, false);
    ASSERT_TRUE(WaitFor([&] { return selected(0) && !selected(1); }, 5000));
    ClickRow(hTracks, 2, true);
    ASSERT_TRUE(WaitFor([&] { return selected(0) && selected(2); }, 5000));
    ClickRow(hTracks, 3, true);
    ASSERT_TRUE(WaitFor([&] { return selected(0) && selected(2) && selected(3); }, 5000));
    scenario::ClickWindow(GetDlgItem(hExtract, IDOK));
    HWND hRefusal = program.WaitForWindowWithControl(0xFFFF, 10000);
    ASSERT_NE(hRefusal, nullptr) << program.ShownWindows();
    EXPECT_EQ(scenario::ControlText(hRefusal, 0xFFFF), "Extras does not contain audio and cannot be extracted.");
    scenario::CloseByButton(hRefusal, IDOK);
    ASSERT_TRUE(program.WaitUntilGone("CD Track Extraction", 30000)) << program.ShownWindows();

    ASSERT_TRUE(WaitFor([&] { return HasCaption(hMain, "Low Tide") && HasCaption(hMain, "Night Ferry"); }, 20000))
        << program.ShownWindows() << "; documents: " << ::testing::PrintToString(DocumentCaptions(hMain));
    EXPECT_FALSE(HasCaption(hMain, "Gulls"));

    // The last one opened is active: Night Ferry; once it is saved and
    // closed, Low Tide.
    ASSERT_TRUE(program.SaveAs(scratch.path("ferry.wav"), 'W'));
    ASSERT_TRUE(WaitFor([&] { return Caption(hMain).find("[ferry.wav]") != std::string::npos; })) << Caption(hMain);
    // File > Close.
    ASSERT_TRUE(WaitFor(
        [&] {
            scenario::PressFileMenuLetter(program.ProcessId(), 'C');
            if (WaitFor([&] { return !HasCaption(hMain, "ferry.wav"); }, 2000))
                return true;
            scenario::CloseMenus(program.ProcessId());
            return false;
        },
        20000))
        << program.ShownWindows();
    ASSERT_TRUE(WaitFor([&] { return Caption(hMain).find("[Low Tide]") != std::string::npos; }, 5000))
        << Caption(hMain);
    ASSERT_TRUE(program.SaveAs(scratch.path("tide.wav"), 'W'));
    for (const char* name : {"ferry", "tide"})
        ASSERT_TRUE(scenario::ReadWhenWritten("sox -q " + scratch.unixPath(std::string(name) + ".wav") +
                                              " -t raw -e signed -b 16 -L " + scratch.unixPath(std::string(name) + ".raw")))
            << name;

    // The album data and each track's title are the saved files' tags, as
    // exiftool reads them from the RIFF INFO list.
    const std::pair<const char*, const char*> titles[] = {{"tide", "Low Tide"}, {"ferry", "Night Ferry"}};
    for (const auto& [name, title] : titles) {
        const std::string tags = scratch.unixPath(std::string(name) + ".tags");
        ASSERT_EQ(unix_tools::run("exiftool -S -RIFF:Title -RIFF:Artist -RIFF:Product -RIFF:DateCreated -RIFF:Genre " +
                                  scratch.unixPath(std::string(name) + ".wav") + " > " + tags),
                  0);
        EXPECT_EQ(ReadBytes(scratch.path(std::string(name) + ".tags")),
                  "Title: " + std::string(title) +
                      "\nArtist: Harbour Band\nProduct: Second Wind\nDateCreated: 1999\nGenre: Jazz\n")
            << name;
    }

    // Each recording: the source, then zeros up to the next track's start.
    const struct
    {
        const char* name;
        int nTrack;
    } extracted[] = {{"tide", 0}, {"ferry", 2}};
    for (const auto& e : extracted) {
        const std::vector<int16_t> saved = Samples(ReadBytes(scratch.path(std::string(e.name) + ".raw")));
        const std::vector<int16_t>& source = sources[static_cast<size_t>(e.nTrack)];
        const size_t nExpected = static_cast<size_t>(drive.Starts()[e.nTrack + 1] - drive.Starts()[e.nTrack]) * 1176;
        EXPECT_EQ(saved.size(), nExpected) << e.name;
        if (saved.size() != nExpected)
            continue;
        size_t nDifferent = 0;
        for (size_t i = 0; i < saved.size(); ++i)
            nDifferent += saved[i] != (i < source.size() ? source[i] : 0);
        EXPECT_EQ(nDifferent, 0u) << e.name;
    }
}

} // namespace
