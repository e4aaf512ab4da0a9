// A user converts a folder of recordings with the Batch Processing Wizard:
// the folder with its sub-folder added, a folder made by hand, one file
// previewed; then 48 kHz 24-bit Wave with dithering and a saved effect
// chain, one effect ticked and one not. The run closes the wizard and sox
// reads the files back. A second run takes every file, README too, to MP3:
// README is reported and skipped and the wizard stays; a third run into the
// first folder asks before overwriting.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BatchWizardResource.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "chain/ChainFile.h"
#include "effects/EffectState.h"

namespace {

using scenario::PressKeys;

const int kWizardNext = 101;   // the wizard view's Next button
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const char kMusicValue[] = "My Music";

template <class Done>
bool WaitFor(Done done, DWORD timeoutMs = 20000)
{
    for (DWORD waited = 0; !done(); waited += 100) {
        if (waited > timeoutMs)
            return false;
        Sleep(100);
    }
    return true;
}

// The program's visible window with the control id, below any of its
// top-level windows; null when there is none.
HWND FindControl(DWORD processId, int id)
{
    struct Search
    {
        DWORD processId;
        int id;
        HWND found = nullptr;
    } search{processId, id};
    EnumWindows(
        [](HWND hTop, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(hTop, &owner);
            if (owner == s->processId && IsWindowVisible(hTop))
                EnumChildWindows(
                    hTop,
                    [](HWND hWnd, LPARAM data) -> BOOL {
                        auto* s = reinterpret_cast<Search*>(data);
                        if (GetDlgCtrlID(hWnd) != s->id || !IsWindowVisible(hWnd))
                            return TRUE;
                        s->found = hWnd;
                        return FALSE;
                    },
                    data);
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForControl(DWORD processId, int id, DWORD timeoutMs = 20000)
{
    HWND hControl = nullptr;
    WaitFor([&] { return (hControl = FindControl(processId, id)) != nullptr; }, timeoutMs);
    return hControl;
}

// The combo box's first entry that holds the text, chosen with the keyboard.
bool ChooseEntry(HWND hCombo, const std::string& part)
{
    const std::vector<std::string> items = scenario::ComboItems(hCombo);
    for (size_t index = 0; index < items.size(); ++index) {
        if (items[index].find(part) == std::string::npos)
            continue;
        scenario::ClickWindow(hCombo);
        Sleep(300);
        PressKeys({VK_HOME});
        for (size_t i = 0; i < index; ++i)
            PressKeys({VK_DOWN});
        PressKeys({VK_RETURN});
        return WaitFor([&] { return SendMessageA(hCombo, CB_GETCURSEL, 0, 0) == LRESULT(index); }, 5000);
    }
    return false;
}

void TypeInto(HWND hEdit, const std::string& text)
{
    scenario::ClickWindow(hEdit);
    PressKeys({VK_HOME});
    PressKeys({VK_SHIFT, VK_END});
    scenario::TypeText(text);
}

// The message box the program shows: its text, then the button clicked.
std::string AnswerMessage(scenario::RunningProgram& program, int button)
{
    HWND hBox = program.WaitForWindowWithControl(0xFFFF, 20000);
    if (!hBox)
        return "<no message>";
    const std::string text = scenario::ControlText(hBox, 0xFFFF);
    scenario::ClickWindow(GetDlgItem(hBox, button));
    WaitFor([&] { return !IsWindow(hBox) || !IsWindowVisible(hBox); }, 5000);
    return text;
}

// File > Batch Processing Wizard...
HWND OpenWizard(DWORD processId)
{
    PressKeys({VK_MENU, 'F'});
    Sleep(500);
    PressKeys({'B'});
    return WaitForControl(processId, IDC_BATCH_ADD_FOLDER);
}

// Add folder on the music folder, with its sub-folders, of the file type.
bool AddMusicFolder(scenario::RunningProgram& program, const std::string& type)
{
    scenario::ClickWindow(FindControl(program.ProcessId(), IDC_BATCH_ADD_FOLDER));
    HWND hDialog = program.WaitForWindow("Import Folder", 10000);
    if (!hDialog)
        return false;
    if (!ChooseEntry(GetDlgItem(hDialog, IDC_IMPORT_FOLDER_TYPE), type))
        return false;
    scenario::ClickWindow(GetDlgItem(hDialog, IDC_IMPORT_FOLDER_SUBDIRS));
    scenario::ClickWindow(GetDlgItem(hDialog, IDOK));
    return program.WaitUntilGone("Import Folder", 10000);
}

// Start on the target page: the folder is made when asked.
void Start(DWORD processId)
{
    scenario::ClickWindow(FindControl(processId, kWizardNext));
}

// An effect chain file: Adjust Volume at -6 dB ticked, at +12 dB not.
std::vector<std::uint8_t> VolumeChain()
{
    const GUID adjustVolume = {0xE9C6C612, 0x3921, 0x44F8, {0xB7, 0xDA, 0x83, 0x6A, 0x8A, 0x5C, 0xA9, 0xB3}};
    std::vector<chainfile::Entry> entries;
    for (const auto& [decibels, enabled] : {std::pair{-6.0f, 1}, std::pair{12.0f, 0}}) {
        chainfile::Entry entry;
        std::memcpy(entry.classId.data(), &adjustVolume, sizeof adjustVolume);
        entry.enabled = static_cast<std::uint8_t>(enabled);
        entry.state = audiocore::EffectStateCodec::Encode({"AdjustVolume", 1, {decibels, decibels}, {}});
        entries.push_back(entry);
    }
    return chainfile::Write(entries).value_or(std::vector<std::uint8_t>{});
}

// Points the user's music folder at the folder while it lives.
class MusicFolder
{
public:
    explicit MusicFolder(const std::string& folder)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
        char old[MAX_PATH] = {};
        DWORD size = sizeof old;
        m_hadValue = RegQueryValueExA(m_key, kMusicValue, nullptr, &m_type, reinterpret_cast<BYTE*>(old), &size) ==
                     ERROR_SUCCESS;
        m_old = old;
        RegSetValueExA(m_key, kMusicValue, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
            DWORD(folder.size() + 1));
    }
    ~MusicFolder()
    {
        if (m_hadValue)
            RegSetValueExA(m_key, kMusicValue, 0, m_type, reinterpret_cast<const BYTE*>(m_old.c_str()),
                DWORD(m_old.size() + 1));
        else
            RegDeleteValueA(m_key, kMusicValue);
        RegCloseKey(m_key);
    }
    MusicFolder(const MusicFolder&) = delete;
    MusicFolder& operator=(const MusicFolder&) = delete;

private:
    HKEY m_key = nullptr;
    DWORD m_type = REG_EXPAND_SZ;
    bool m_hadValue = false;
    std::string m_old;
};

TEST(BatchWizardJourney, AFolderIsConvertedWithEffectsThenToMp3WithAnUnreadableFileSkipped)
{
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("mkdir -p " + scratch.unixPath("In/Live")), 0);
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("In/a.wav") +
                              " synth 3 sine 440 sine 660 vol 0.5"),
        0);
    ASSERT_EQ(unix_tools::run("sox -q -n -r 22050 -c 1 -b 16 " + scratch.unixPath("In/Live/b.aif") +
                              " synth 2 sine 330 vol 0.5"),
        0);
    std::ofstream(scratch.path("In/README")) << "Recorded at the harbour.";
    const std::vector<std::uint8_t> chain = VolumeChain();
    ASSERT_FALSE(chain.empty());
    std::ofstream(scratch.path("volume.aec"), std::ios::binary)
        .write(reinterpret_cast<const char*>(chain.data()), std::streamsize(chain.size()));
    const MusicFolder music(scratch.path("In"));

    scenario::RunningProgram program("\"" + scratch.path("In/a.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);
    const DWORD process = program.ProcessId();

    // Source Files: the music folder with its sub-folder, all known types.
    ASSERT_NE(OpenWizard(process), nullptr) << program.ShownWindows();
    HWND hNext = FindControl(process, kWizardNext);
    ASSERT_NE(hNext, nullptr);
    EXPECT_FALSE(IsWindowEnabled(hNext)) << "nothing to process yet";
    ASSERT_TRUE(AddMusicFolder(program, "All Known")) << program.ShownWindows();
    HWND hTree = FindControl(process, IDC_BATCH_SOURCE_TREE);
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hTree, TVM_GETCOUNT, 0, 0) == 3; })) << "Live, b.aif, a.wav";
    EXPECT_TRUE(IsWindowEnabled(hNext));

    scenario::ClickWindow(FindControl(process, IDC_BATCH_CREATE_FOLDER));
    ASSERT_NE(program.WaitForWindow("Create New Folder", 10000), nullptr);
    scenario::TypeText("Extra");
    PressKeys({VK_RETURN});
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hTree, TVM_GETCOUNT, 0, 0) == 4; }));

    // a.wav, the last item, played and stopped.
    scenario::ClickWindow(hTree);
    PressKeys({VK_END});
    HWND hStop = FindControl(process, IDC_BATCH_STOP);
    EXPECT_FALSE(IsWindowEnabled(hStop));
    scenario::ClickWindow(FindControl(process, IDC_BATCH_PREVIEW));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(hStop) != FALSE; }, 5000)) << "a.wav plays";
    scenario::ClickWindow(hStop);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowEnabled(hStop); }, 5000));

    // Target Files: 48 kHz, 24 bits with dithering, Wave, the saved chain.
    scenario::ClickWindow(hNext);
    HWND hType = WaitForControl(process, IDC_BATCH_FILE_TYPE);
    ASSERT_NE(hType, nullptr);
    HWND hRate = FindControl(process, IDC_BATCH_RATE);
    EXPECT_FALSE(IsWindowEnabled(hRate)) << "the source's own format by default";
    scenario::ClickWindow(FindControl(process, IDC_BATCH_KEEP_FORMAT));
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(hRate) != FALSE; }, 5000));
    TypeInto(hRate, "48000");
    ASSERT_TRUE(ChooseEntry(FindControl(process, IDC_BATCH_RESOLUTION), "24"));
    ASSERT_TRUE(ChooseEntry(FindControl(process, IDC_BATCH_DITHERING), "and dithering"));
    ASSERT_TRUE(ChooseEntry(hType, "*.wav")) << testing::PrintToString(scenario::ComboItems(hType));
    scenario::ClickWindow(FindControl(process, IDC_BATCH_LOAD_CHAIN));
    ASSERT_NE(program.WaitForWindow("Open", 10000), nullptr);
    scenario::TypeText(scratch.path("volume.aec"));
    PressKeys({VK_RETURN});
    ASSERT_TRUE(program.WaitUntilGone("Open", 10000));
    HWND hEffects = FindControl(process, IDC_BATCH_EFFECTS);
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hEffects, TVM_GETCOUNT, 0, 0) == 2; }));
    TypeInto(FindControl(process, IDC_BATCH_TARGET_FOLDER), scratch.path("Out"));

    Start(process);
    EXPECT_NE(AnswerMessage(program, IDYES).find("does not exist"), std::string::npos);
    ASSERT_TRUE(WaitFor([&] { return FindControl(process, IDC_BATCH_FILE_TYPE) == nullptr; }, 60000))
        << "the wizard closes itself after the run; " << program.ShownWindows();

    for (const char* name : {"Out/a.wav", "Out/Live/b.wav"}) {
        const std::string file = scratch.unixPath(name);
        EXPECT_TRUE(scenario::ReadWhenWritten("test \"$(soxi -r " + file + ")\" = 48000")) << name;
        EXPECT_TRUE(scenario::ReadWhenWritten("test \"$(soxi -b " + file + ")\" = 24")) << name;
        EXPECT_TRUE(scenario::ReadWhenWritten("test \"$(soxi -c " + file + ")\" = 2")) << name;
    }
    EXPECT_TRUE(scenario::ReadWhenWritten("test -d " + scratch.unixPath("Out/Extra")));
    // -6 dB once (0.5 becomes 0.25), the unticked +12 dB never.
    EXPECT_TRUE(scenario::ReadWhenWritten("sox " + scratch.unixPath("Out/a.wav") +
                                          " -n stat 2>&1 | awk '/Maximum amplitude/ {exit !($3 > 0.22 && $3 < "
                                          "0.28)}'"));

    // All files to MP3 through Halvex: README is reported and skipped.
    ASSERT_NE(OpenWizard(process), nullptr) << program.ShownWindows();
    ASSERT_TRUE(AddMusicFolder(program, "All Files")) << program.ShownWindows();
    scenario::ClickWindow(FindControl(process, kWizardNext));
    hType = WaitForControl(process, IDC_BATCH_FILE_TYPE);
    ASSERT_NE(hType, nullptr);
    ASSERT_TRUE(ChooseEntry(hType, "*.mp3")) << testing::PrintToString(scenario::ComboItems(hType));
    HWND hFolder = FindControl(process, IDC_BATCH_TARGET_FOLDER);
    EXPECT_EQ(scenario::ControlText(GetParent(hFolder), IDC_BATCH_TARGET_FOLDER), scratch.path("Out"))
        << "the last target folder";
    TypeInto(hFolder, scratch.path("Mp3"));
    Start(process);
    EXPECT_NE(AnswerMessage(program, IDYES).find("does not exist"), std::string::npos);
    const std::string report = AnswerMessage(program, IDOK);
    EXPECT_NE(report.find("README"), std::string::npos) << report;
    EXPECT_EQ(report.find("a.wav"), std::string::npos) << report;
    EXPECT_NE(FindControl(process, IDC_BATCH_FILE_TYPE), nullptr) << "the wizard stays open";
    for (const char* name : {"Mp3/a.mp3", "Mp3/Live/b.mp3"})
        EXPECT_TRUE(scenario::ReadWhenWritten("file -b " + scratch.unixPath(name) + " | grep -q -e MPEG -e ID3"))
            << name;
    EXPECT_NE(unix_tools::run("test -e " + scratch.unixPath("Mp3/README.mp3")), 0);

    // Back into the first folder as Wave: it asks before overwriting.
    ASSERT_TRUE(ChooseEntry(hType, "*.wav"));
    TypeInto(hFolder, scratch.path("Out"));
    Start(process);
    EXPECT_NE(AnswerMessage(program, IDNO).find("already exists"), std::string::npos);
    EXPECT_TRUE(program.WaitUntilGone("Processing Files", 10000));
    EXPECT_NE(FindControl(process, IDC_BATCH_FILE_TYPE), nullptr) << "the page stays";
}

} // namespace
