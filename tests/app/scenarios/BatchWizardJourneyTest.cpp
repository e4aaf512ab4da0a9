// A user converts a folder of recordings with the Batch Processing Wizard:
// the folder with its sub-folder added, a folder made by hand, one file
// previewed; then 48 kHz 24-bit Wave with dithering and a saved effect
// chain, one effect ticked and one not. The run closes the wizard and sox
// reads the files back. Another user takes every file of the folder to MP3
// over an older result: the wizard asks before overwriting it, reports the
// file it cannot read, converts the rest and stays open.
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
#include "WizardScenario.h"
#include "chain/ChainFile.h"
#include "effects/EffectState.h"

namespace {

using scenario::AnswerMessage;
using scenario::ClickForWindow;
using scenario::DriveFolder;
using scenario::FindWizardControl;
using scenario::KeptValue;
using scenario::PressKeys;
using scenario::TypeInto;
using scenario::WaitFor;
using scenario::WaitForWizardControl;
using scenario::kMusicValue;
using scenario::kShellFolders;

// The wizard view's Next button, beside the page that shows.
HWND WizardNext(DWORD processId)
{
    for (const int pageControl : {IDC_BATCH_ADD_FOLDER, IDC_BATCH_FILE_TYPE})
        if (HWND hControl = FindWizardControl(processId, pageControl))
            return scenario::WizardNextBeside(hControl);
    return nullptr;
}

// Add folder on the music folder, with its sub-folders, of the file type.
bool AddMusicFolder(scenario::RunningProgram& program, const std::string& type)
{
    HWND hDialog = ClickForWindow(program, FindWizardControl(program.ProcessId(), IDC_BATCH_ADD_FOLDER), "Import Folder");
    if (!hDialog)
        return false;
    if (!scenario::ChooseComboEntry(GetDlgItem(hDialog, IDC_IMPORT_FOLDER_TYPE), type))
        return false;
    HWND hSubfolders = GetDlgItem(hDialog, IDC_IMPORT_FOLDER_SUBDIRS);
    return scenario::ClickUntil(hSubfolders,
                                [&] { return SendMessageA(hSubfolders, BM_GETCHECK, 0, 0) == BST_CHECKED; }) &&
           scenario::ClickUntil(GetDlgItem(hDialog, IDOK), [&] { return !IsWindowVisible(hDialog); });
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

// In/a.wav, In/Live/b.aif and a text file In/README.
void MakeSourceTree(const DriveFolder& scratch)
{
    ASSERT_EQ(unix_tools::run("mkdir -p " + scratch.unixPath("In/Live")), 0);
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("In/a.wav") +
                              " synth 3 sine 440 sine 660 vol 0.5"),
        0);
    ASSERT_EQ(unix_tools::run("sox -q -n -r 22050 -c 1 -b 16 " + scratch.unixPath("In/Live/b.aif") +
                              " synth 2 sine 330 vol 0.5"),
        0);
    std::ofstream(scratch.path("In/README")) << "Recorded at the harbour.";
}

// The wizard keeps its last file type and folder, which the program's Save
// As shares; the music folder, where Add Folder opens, is pointed at the
// sources. All three are put back afterwards.
struct KeptSettings
{
    explicit KeptSettings(const DriveFolder& scratch) { music.Set(scratch.path("In")); }

    const KeptValue lastType{scenario::kGeneralSettings, "LastSaveFilter"};
    const KeptValue lastFolder{scenario::kGeneralSettings, "LastAudioDir"};
    const KeptValue music{kShellFolders, kMusicValue};
};

// The started program with the keys' focus on its recording; its process
// id, or 0.
DWORD StartOnFirstSource(scenario::RunningProgram& program)
{
    if (!program.Started())
        return 0;
    HWND hMain = program.WaitForMainWindow(60000);
    HWND hDocument = hMain ? program.WaitForDocumentWindow(hMain, 30000) : nullptr;
    // The keys go to the program once a click has brought it the focus.
    if (!hDocument || !scenario::ClickToFocus(hDocument))
        return 0;
    return program.ProcessId();
}

TEST(BatchWizardJourney, AFolderIsConvertedToTheChosenFormatWithALoadedChain)
{
    const DriveFolder scratch("batch-journey");
    ASSERT_TRUE(scratch.Made());
    MakeSourceTree(scratch);
    const std::vector<std::uint8_t> chain = VolumeChain();
    ASSERT_FALSE(chain.empty());
    std::ofstream(scratch.path("volume.aec"), std::ios::binary)
        .write(reinterpret_cast<const char*>(chain.data()), std::streamsize(chain.size()));
    const KeptSettings kept(scratch);

    scenario::RunningProgram program("\"" + scratch.path("In/a.wav") + "\"");
    const DWORD process = StartOnFirstSource(program);
    ASSERT_NE(process, 0u) << program.ShownWindows();

    // Source Files: the music folder with its sub-folder, all known types.
    ASSERT_NE(scenario::OpenBatchWizard(process), nullptr) << program.ShownWindows();
    HWND hNext = WizardNext(process);
    ASSERT_NE(hNext, nullptr);
    EXPECT_FALSE(IsWindowEnabled(hNext)) << "nothing to process yet";
    ASSERT_TRUE(AddMusicFolder(program, "All Known")) << program.ShownWindows();
    HWND hTree = FindWizardControl(process, IDC_BATCH_SOURCE_TREE);
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hTree, TVM_GETCOUNT, 0, 0) == 3; })) << "Live, b.aif, a.wav";
    EXPECT_TRUE(IsWindowEnabled(hNext));

    ASSERT_NE(ClickForWindow(program, FindWizardControl(process, IDC_BATCH_CREATE_FOLDER), "Create New Folder"), nullptr);
    scenario::TypeText("Extra");
    PressKeys({VK_RETURN});
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hTree, TVM_GETCOUNT, 0, 0) == 4; }));

    // a.wav, the last item, played and stopped.
    scenario::ClickWindow(hTree);
    PressKeys({VK_END});
    HWND hStop = FindWizardControl(process, IDC_BATCH_STOP);
    EXPECT_FALSE(IsWindowEnabled(hStop));
    scenario::ClickWindow(FindWizardControl(process, IDC_BATCH_PREVIEW));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(hStop) != FALSE; }, 5000)) << "a.wav plays";
    scenario::ClickWindow(hStop);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowEnabled(hStop); }, 5000));

    // Target Files: 48 kHz, 24 bits with dithering, Wave, the saved chain.
    scenario::ClickWindow(hNext);
    HWND hType = WaitForWizardControl(process, IDC_BATCH_FILE_TYPE);
    ASSERT_NE(hType, nullptr);
    HWND hRate = FindWizardControl(process, IDC_BATCH_RATE);
    EXPECT_FALSE(IsWindowEnabled(hRate)) << "the source's own format by default";
    scenario::ClickWindow(FindWizardControl(process, IDC_BATCH_KEEP_FORMAT));
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(hRate) != FALSE; }, 5000));
    TypeInto(hRate, "48000");
    ASSERT_TRUE(scenario::ChooseComboEntry(FindWizardControl(process, IDC_BATCH_RESOLUTION), "24"));
    ASSERT_TRUE(scenario::ChooseComboEntry(FindWizardControl(process, IDC_BATCH_DITHERING), "and dithering"));
    ASSERT_TRUE(scenario::ChooseComboEntry(hType, "*.wav")) << testing::PrintToString(scenario::ComboItems(hType));
    ASSERT_NE(ClickForWindow(program, FindWizardControl(process, IDC_BATCH_LOAD_CHAIN), "Open"), nullptr);
    scenario::TypeText(scratch.path("volume.aec"));
    PressKeys({VK_RETURN});
    ASSERT_TRUE(program.WaitUntilGone("Open", 10000));
    HWND hEffects = FindWizardControl(process, IDC_BATCH_EFFECTS);
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hEffects, TVM_GETCOUNT, 0, 0) == 2; }));
    TypeInto(FindWizardControl(process, IDC_BATCH_TARGET_FOLDER), scratch.path("Out"));

    Start(process);
    EXPECT_NE(AnswerMessage(program, IDYES).find("does not exist"), std::string::npos);
    ASSERT_TRUE(WaitFor([&] { return FindWizardControl(process, IDC_BATCH_FILE_TYPE) == nullptr; }, 60000))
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

TEST(BatchWizardJourney, EveryFileToMp3AsksBeforeOverwritingAndReportsWhatItCannotRead)
{
    const DriveFolder scratch("batch-journey-mp3");
    ASSERT_TRUE(scratch.Made());
    MakeSourceTree(scratch);
    ASSERT_EQ(unix_tools::run("mkdir -p " + scratch.unixPath("Out")), 0);
    std::ofstream(scratch.path("Out/a.mp3")) << "an older result";
    const KeptSettings kept(scratch);

    scenario::RunningProgram program("\"" + scratch.path("In/a.wav") + "\"");
    const DWORD process = StartOnFirstSource(program);
    ASSERT_NE(process, 0u) << program.ShownWindows();

    ASSERT_NE(scenario::OpenBatchWizard(process), nullptr) << program.ShownWindows();
    ASSERT_TRUE(AddMusicFolder(program, "All Files")) << program.ShownWindows();
    HWND hTree = FindWizardControl(process, IDC_BATCH_SOURCE_TREE);
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hTree, TVM_GETCOUNT, 0, 0) == 4; })) << "Live, b.aif, a.wav, README";

    scenario::ClickWindow(WizardNext(process));
    HWND hType = WaitForWizardControl(process, IDC_BATCH_FILE_TYPE);
    ASSERT_NE(hType, nullptr);
    ASSERT_TRUE(scenario::ChooseComboEntry(hType, "*.mp3")) << testing::PrintToString(scenario::ComboItems(hType));
    TypeInto(FindWizardControl(process, IDC_BATCH_TARGET_FOLDER), scratch.path("Out"));

    Start(process);
    const std::string overwrite = AnswerMessage(program, IDYES);
    EXPECT_NE(overwrite.find("a.mp3 already exists"), std::string::npos) << overwrite;
    const std::string report = AnswerMessage(program, IDOK);
    EXPECT_NE(report.find("README"), std::string::npos)
        << "the unreadable file is named: " << report << "; " << program.ShownWindows();
    EXPECT_NE(WaitForWizardControl(process, IDC_BATCH_FILE_TYPE), nullptr)
        << "the wizard stays open after a run with a skipped file; " << program.ShownWindows();

    // Halvex wrote both; LAME decodes them to the sources' lengths.
    for (const auto& [name, seconds] : {std::pair{"Out/a", 3.0}, std::pair{"Out/Live/b", 2.0}}) {
        const std::string mp3 = scratch.unixPath(std::string(name) + ".mp3");
        const std::string wav = scratch.unixPath(std::string(name) + "-decoded.wav");
        EXPECT_TRUE(scenario::ReadWhenWritten("lame --quiet --decode " + mp3 + " " + wav)) << name;
        EXPECT_TRUE(scenario::ReadWhenWritten("soxi -D " + wav + " | awk '{exit !($1 > " +
                                              std::to_string(seconds - 0.1) + " && $1 < " +
                                              std::to_string(seconds + 0.1) + ")}'"))
            << name;
    }
    EXPECT_NE(unix_tools::run("test -e " + scratch.unixPath("Out/README.mp3")), 0) << "nothing made of it";
}

} // namespace
