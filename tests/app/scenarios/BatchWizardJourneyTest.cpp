// A user converts a folder of recordings with the Batch Processing Wizard:
// the folder with its sub-folder added, a folder made by hand, one file
// previewed; then 48 kHz 24-bit Wave with dithering and a saved effect
// chain, one effect ticked and one not. The run closes the wizard and sox
// reads the files back.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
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
using scenario::WaitFor;

const int kWizardNext = 101;   // the wizard view's Next button
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const char kMusicValue[] = "My Music";
const char kGeneral[] = "Software\\V-EKO\\Tarnwick 5\\General";

// The visible control of a wizard page (its parent's parent holds the
// wizard's Next button), below any of the program's top-level windows: the
// ids of the pages' controls are used by other windows of the program too.
// Null when there is none.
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
                        if (GetDlgCtrlID(hWnd) != s->id || !IsWindowVisible(hWnd) ||
                            !GetDlgItem(GetParent(GetParent(hWnd)), kWizardNext))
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

// The wizard view's Next button, beside the page that shows.
HWND WizardNext(DWORD processId)
{
    for (const int pageControl : {IDC_BATCH_ADD_FOLDER, IDC_BATCH_FILE_TYPE})
        if (HWND hControl = FindControl(processId, pageControl))
            return GetDlgItem(GetParent(GetParent(hControl)), kWizardNext);
    return nullptr;
}

void TypeInto(HWND hEdit, const std::string& text)
{
    scenario::ClickToFocus(hEdit);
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

// The program's visible top-level windows without a caption: its open menus.
int OpenMenus(DWORD processId)
{
    struct Count
    {
        DWORD processId;
        int menus = 0;
    } count{processId};
    EnumWindows(
        [](HWND hTop, LPARAM data) -> BOOL {
            auto* c = reinterpret_cast<Count*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(hTop, &owner);
            if (owner == c->processId && IsWindowVisible(hTop) && GetWindowTextLengthA(hTop) == 0)
                ++c->menus;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.menus;
}

// File > Batch Processing Wizard..., again when the menu did not open in
// time for the keys. The File menu opens with its New sub-menu shown, which
// Escape closes, so that B reaches the File menu.
HWND OpenWizard(DWORD processId)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        PressKeys({VK_MENU, 'F'});
        WaitFor([&] { return OpenMenus(processId) > 0; }, 3000);
        Sleep(500);
        if (OpenMenus(processId) > 1) {
            PressKeys({VK_ESCAPE});
            WaitFor([&] { return OpenMenus(processId) == 1; }, 3000);
        }
        PressKeys({'B'});
        if (HWND hAdd = WaitForControl(processId, IDC_BATCH_ADD_FOLDER, 5000))
            return hAdd;
        while (OpenMenus(processId) > 0)
            PressKeys({VK_ESCAPE});
    }
    return nullptr;
}

// Clicks the button until the window with the caption shows: a click that
// comes while the wizard still takes its place on the screen is lost.
HWND ClickForWindow(const scenario::RunningProgram& program, HWND hButton, const std::string& caption)
{
    HWND hWindow = nullptr;
    for (int attempt = 0; attempt < 5 && !hWindow; ++attempt) {
        scenario::ClickWindow(hButton);
        hWindow = program.WaitForWindow(caption, 2000);
    }
    // Its controls take input once it is the window in front.
    if (hWindow && !WaitFor([&] { return GetForegroundWindow() == hWindow; }, 20000))
        return nullptr;
    Sleep(300);
    return hWindow;
}

// Add folder on the music folder, with its sub-folders, of the file type.
bool AddMusicFolder(scenario::RunningProgram& program, const std::string& type)
{
    HWND hDialog = ClickForWindow(program, FindControl(program.ProcessId(), IDC_BATCH_ADD_FOLDER), "Import Folder");
    if (!hDialog)
        return false;
    if (!scenario::ChooseComboEntry(GetDlgItem(hDialog, IDC_IMPORT_FOLDER_TYPE), type))
        return false;
    scenario::ClickWindow(GetDlgItem(hDialog, IDC_IMPORT_FOLDER_SUBDIRS));
    scenario::ClickWindow(GetDlgItem(hDialog, IDOK));
    return program.WaitUntilGone("Import Folder", 10000);
}

// Start on the target page: the folder is made when asked.
void Start(DWORD processId)
{
    scenario::ClickWindow(WizardNext(processId));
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

// A fresh folder at the root of drive C: the folder tree of Import Folder
// opens on it at once, where a folder in the crowded /tmp takes it long to
// list. path() is as the program opens files, unixPath() as a Linux tool does.
class DriveFolder
{
public:
    DriveFolder() : m_path("C:\\batch-journey-" + std::to_string(GetCurrentProcessId()))
    {
        CreateDirectoryA(m_path.c_str(), nullptr);
        using UnixName = char*(CDECL*)(LPCWSTR);
        const auto unixName = reinterpret_cast<UnixName>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        wchar_t wide[MAX_PATH] = {};
        MultiByteToWideChar(CP_ACP, 0, m_path.c_str(), -1, wide, MAX_PATH);
        if (char* name = unixName ? unixName(wide) : nullptr) {
            m_unixPath = name;
            HeapFree(GetProcessHeap(), 0, name);
        }
    }
    ~DriveFolder()
    {
        if (!m_unixPath.empty())
            unix_tools::run("rm -rf '" + m_unixPath + "'");
    }
    DriveFolder(const DriveFolder&) = delete;
    DriveFolder& operator=(const DriveFolder&) = delete;

    bool Made() const { return !m_unixPath.empty(); }
    std::string path(const std::string& name) const
    {
        std::string windowsName = name;
        std::replace(windowsName.begin(), windowsName.end(), '/', '\\');
        return m_path + "\\" + windowsName;
    }
    std::string unixPath(const std::string& name) const { return m_unixPath + "/" + name; }

private:
    std::string m_path;
    std::string m_unixPath;
};

// A registry value of the current user, put back as it was (or deleted)
// when this ends, so that later scenarios in the same Wine prefix start as
// before.
class KeptValue
{
public:
    KeptValue(const char* key, const char* name) : m_name(name)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
        DWORD size = sizeof m_data;
        m_hadValue = RegQueryValueExA(m_key, name, nullptr, &m_type, m_data, &size) == ERROR_SUCCESS;
        m_size = size;
    }
    ~KeptValue()
    {
        if (m_hadValue)
            RegSetValueExA(m_key, m_name.c_str(), 0, m_type, m_data, m_size);
        else
            RegDeleteValueA(m_key, m_name.c_str());
        RegCloseKey(m_key);
    }
    KeptValue(const KeptValue&) = delete;
    KeptValue& operator=(const KeptValue&) = delete;

    void Set(const std::string& text) const
    {
        RegSetValueExA(m_key, m_name.c_str(), 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
            DWORD(text.size() + 1));
    }

private:
    std::string m_name;
    HKEY m_key = nullptr;
    DWORD m_type = REG_NONE;
    BYTE m_data[1024] = {};
    DWORD m_size = 0;
    bool m_hadValue = false;
};

TEST(BatchWizardJourney, AFolderIsConvertedToTheChosenFormatWithALoadedChain)
{
    const DriveFolder scratch;
    ASSERT_TRUE(scratch.Made());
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
    // The wizard keeps its last file type and folder, which the program's
    // Save As shares.
    const KeptValue lastType(kGeneral, "LastSaveFilter");
    const KeptValue lastFolder(kGeneral, "LastAudioDir");
    const KeptValue music(kShellFolders, kMusicValue);
    music.Set(scratch.path("In"));

    scenario::RunningProgram program("\"" + scratch.path("In/a.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    HWND hDocument = program.WaitForDocumentWindow(hMain, 30000);
    ASSERT_NE(hDocument, nullptr);
    // The keys go to the program once a click has brought it the focus.
    ASSERT_TRUE(scenario::ClickToFocus(hDocument));
    const DWORD process = program.ProcessId();

    // Source Files: the music folder with its sub-folder, all known types.
    ASSERT_NE(OpenWizard(process), nullptr) << program.ShownWindows();
    HWND hNext = WizardNext(process);
    ASSERT_NE(hNext, nullptr);
    EXPECT_FALSE(IsWindowEnabled(hNext)) << "nothing to process yet";
    ASSERT_TRUE(AddMusicFolder(program, "All Known")) << program.ShownWindows();
    HWND hTree = FindControl(process, IDC_BATCH_SOURCE_TREE);
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hTree, TVM_GETCOUNT, 0, 0) == 3; })) << "Live, b.aif, a.wav";
    EXPECT_TRUE(IsWindowEnabled(hNext));

    ASSERT_NE(ClickForWindow(program, FindControl(process, IDC_BATCH_CREATE_FOLDER), "Create New Folder"), nullptr);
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
    ASSERT_TRUE(scenario::ChooseComboEntry(FindControl(process, IDC_BATCH_RESOLUTION), "24"));
    ASSERT_TRUE(scenario::ChooseComboEntry(FindControl(process, IDC_BATCH_DITHERING), "and dithering"));
    ASSERT_TRUE(scenario::ChooseComboEntry(hType, "*.wav")) << testing::PrintToString(scenario::ComboItems(hType));
    ASSERT_NE(ClickForWindow(program, FindControl(process, IDC_BATCH_LOAD_CHAIN), "Open"), nullptr);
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
        EXPECT_TRUE(scenario::ReadWhenWritten("soxi -r " + file + " | grep -qx 48000")) << name;
        EXPECT_TRUE(scenario::ReadWhenWritten("soxi -b " + file + " | grep -qx 24")) << name;
        EXPECT_TRUE(scenario::ReadWhenWritten("soxi -c " + file + " | grep -qx 2")) << name;
    }
    EXPECT_TRUE(scenario::ReadWhenWritten("test -d " + scratch.unixPath("Out/Extra")));
    // -6 dB once (0.5 becomes 0.25), the unticked +12 dB never.
    EXPECT_TRUE(scenario::ReadWhenWritten("sox " + scratch.unixPath("Out/a.wav") +
                                          " -n stat 2>&1 | awk '/Maximum amplitude/ {exit !($3 > 0.22 && $3 < "
                                          "0.28)}'"));
}

} // namespace
