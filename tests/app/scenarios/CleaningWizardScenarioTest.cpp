// A user starts the program without a file and meets the Cleaning Wizard:
// closing it midway asks before the wizard's work is lost; a damaged record
// of two songs goes from the music folder to two cleaned track files of an
// album; and two songs recorded from the record player go onto an audio CD.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "CDProjectResource.h"
#include "CleaningWizardResource.h"
#include "CoreResource.h"
#include "Material.h"
#include "OwnedKey.h"
#include "RunningProgram.h"
#include "UnixTools.h"
#include "VirtualDrives.h"
#include "WizardScenario.h"

namespace {

using scenario::ClickForWizardControl;
using scenario::ClickWindow;
using scenario::FindWizardControl;
using scenario::PressKeys;
using scenario::WaitFor;
using scenario::WaitForWizardControl;

const int kMessageText = 0xFFFF;
const int kRate = 44100;

TEST(CleaningWizardScenario, OpensWithoutAFileAndAsksBeforeClosingMidway)
{
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    const DWORD process = program.ProcessId();
    HWND hImport = WaitForWizardControl(process, IDC_IMPORT_FILE);
    ASSERT_NE(hImport, nullptr) << "the wizard's import page shows: " << program.ShownWindows();
    EXPECT_EQ(FindWizardControl(process, IDC_OPEN_FILES), nullptr);

    ASSERT_NE(ClickForWizardControl(process, hImport, IDC_OPEN_FILES), nullptr) << "the file page shows";
    EXPECT_EQ(FindWizardControl(process, IDC_IMPORT_FILE), nullptr);

    PostMessageA(hMain, WM_CLOSE, 0, 0);
    HWND hQuestion = program.WaitForWindowWithControl(kMessageText, 20000);
    ASSERT_NE(hQuestion, nullptr) << "closing asks";
    EXPECT_EQ(scenario::ControlText(hQuestion, kMessageText),
              "If you close the wizard now, you will lose your changes. Are you sure you want to close the wizard?");
    ASSERT_TRUE(scenario::CloseByButton(hQuestion, IDNO));
    Sleep(500);
    EXPECT_NE(FindWizardControl(process, IDC_OPEN_FILES), nullptr) << "No keeps the wizard on its page";

    PostMessageA(hMain, WM_CLOSE, 0, 0);
    hQuestion = program.WaitForWindowWithControl(kMessageText, 20000);
    ASSERT_NE(hQuestion, nullptr);
    ASSERT_TRUE(scenario::CloseByButton(hQuestion, IDYES));
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

// Two passages of real music, 31 s each, after a second of silence and
// with three seconds of silence between them, stereo float at 44.1 kHz.
const double kSongSeconds = 31.0;
const double kGapSeconds = 3.0;

bool MakeRecord(const scenario::DriveFolder& scratch)
{
    const std::string songs = "/usr/share/games/fretsonfire/data/songs/muldjord/";
    const std::string passages[] = {"armygeddon 40", "internal_degeneration 30"};
    std::string parts;
    for (int i = 0; i < 2; ++i) {
        const std::string song = passages[i].substr(0, passages[i].find(' '));
        const std::string start = passages[i].substr(passages[i].find(' ') + 1);
        const std::string part = scratch.unixPath("song" + std::to_string(i) + ".wav");
        if (unix_tools::run("sox -q -m " + songs + song + "/song.ogg " + songs + song + "/guitar.ogg -r 44100 -b 32 -e float " +
                            part + " trim " + start + " " + std::to_string(kSongSeconds) + " gain -n -1") != 0)
            return false;
        parts += " " + part;
    }
    const std::string gap = scratch.unixPath("gap.wav");
    return unix_tools::run("sox -q -n -r 44100 -c 2 -b 32 -e float " + gap + " trim 0 " + std::to_string(kGapSeconds)) == 0 &&
           unix_tools::run("sox -q " + scratch.unixPath("song0.wav") + " " + gap + " " + scratch.unixPath("song1.wav") +
                           " " + scratch.unixPath("clean.wav") + " pad 1 0.5") == 0;
}

// The clicks of the damage land in the songs only: the silence around
// them stays as a record's lead-in and run-out grooves would be, below the
// threshold of the track detection.
restoration::Audio DamagedInTheSongs(const restoration::Audio& clean)
{
    restoration::Audio damaged = restoration::Damaged(clean, "clicks");
    const auto keepClean = [&](double fromSecond, std::size_t toSample) {
        const std::size_t from = std::size_t(fromSecond * kRate) * 2;
        std::copy(clean.samples.begin() + from, clean.samples.begin() + toSample, damaged.samples.begin() + from);
    };
    keepClean(1 + kSongSeconds, std::size_t((1 + kSongSeconds + kGapSeconds) * kRate) * 2);
    keepClean(1 + 2 * kSongSeconds + kGapSeconds, clean.samples.size());
    return damaged;
}

restoration::Audio Frames(const restoration::Audio& audio, std::size_t first, std::size_t count)
{
    restoration::Audio part;
    part.samples.assign(audio.samples.begin() + first * 2, audio.samples.begin() + (first + count) * 2);
    return part;
}

// Where the track starts in the record: tracks are found in steps of a
// hundredth of a second, so the start is searched in those steps around
// where the song begins.
std::size_t TrackStart(const restoration::Audio& record, const restoration::Audio& track, double songStart)
{
    const std::size_t step = kRate / 100;
    const std::size_t compared = std::min<std::size_t>(track.Frames(), kRate);
    std::size_t best = 0;
    double bestDistance = INFINITY;
    for (long k = -100; k <= 100; ++k) {
        const long first = long(songStart * kRate) + k * long(step);
        if (first < 0 || std::size_t(first) + compared > record.Frames())
            continue;
        double distance = 0;
        for (std::size_t i = 0; i < compared * 2; ++i)
            distance += std::fabs(record.samples[std::size_t(first) * 2 + i] - track.samples[i]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = std::size_t(first);
        }
    }
    return best;
}

TEST(CleaningWizardScenario, ADamagedRecordFromTheMusicFolderBecomesTwoCleanerTrackFiles)
{
    const scenario::DriveFolder scratch("cleaning-journey");
    ASSERT_TRUE(scratch.Made());
    ASSERT_TRUE(MakeRecord(scratch));
    restoration::Audio clean;
    ASSERT_TRUE(restoration::ReadWav(scratch.path("clean.wav"), clean));
    const restoration::Audio damaged = DamagedInTheSongs(clean);
    ASSERT_EQ(unix_tools::run("mkdir -p " + scratch.unixPath("Music")), 0);
    ASSERT_TRUE(restoration::WriteWav(scratch.path("Music/record.wav"), damaged));
    const scenario::KeptValue music(scenario::kShellFolders, scenario::kMusicValue);
    music.Set(scratch.path("Music"));
    const scenario::KeptValue lastType(scenario::kGeneralSettings, "LastSaveFilter");

    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    ASSERT_NE(program.WaitForMainWindow(60000), nullptr);
    const DWORD process = program.ProcessId();

    // Import an audio file: the file page lists the music folder.
    HWND hImport = WaitForWizardControl(process, IDC_IMPORT_FILE);
    ASSERT_NE(hImport, nullptr) << program.ShownWindows();
    HWND hFiles = ClickForWizardControl(process, hImport, IDC_OPEN_FILES);
    ASSERT_NE(hFiles, nullptr);
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hFiles, LVM_GETITEMCOUNT, 0, 0) == 1; })) << "record.wav";
    ASSERT_TRUE(scenario::ClickToFocus(hFiles));
    PressKeys({VK_HOME});
    PressKeys({VK_RETURN});

    // Restoration: the record's one region, then the two songs found.
    HWND hTracks = WaitForWizardControl(process, IDC_RESTORE_TRACKS, 60000);
    ASSERT_NE(hTracks, nullptr) << program.ShownWindows();
    HWND hStop = FindWizardControl(process, IDC_RESTORE_STOP);
    ClickWindow(FindWizardControl(process, IDC_RESTORE_PLAY_ALL));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(hStop) != FALSE; }, 5000)) << "the preview plays";
    // The record has clicks and nothing else: the decrackler and the
    // denoiser switched off while it plays, the declicker left at its amount.
    ClickWindow(FindWizardControl(process, IDC_RESTORE_DECRACKLER));
    Sleep(300);
    ClickWindow(FindWizardControl(process, IDC_RESTORE_DENOISER));
    EXPECT_TRUE(IsWindowEnabled(hStop)) << "switching does not stop the preview";
    ClickWindow(hStop);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowEnabled(hStop); }, 5000));

    HWND hSplitting = scenario::ClickForWindow(program, FindWizardControl(process, IDC_RESTORE_REDETECT),
                                               "Automatic Track Splitting");
    ASSERT_NE(hSplitting, nullptr) << program.ShownWindows();
    ClickWindow(GetDlgItem(hSplitting, IDOK));
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hTracks, LVM_GETITEMCOUNT, 0, 0) == 2; }))
        << SendMessageA(hTracks, LVM_GETITEMCOUNT, 0, 0) << " tracks";

    // The first track renamed.
    ASSERT_TRUE(scenario::ClickToFocus(hTracks));
    PressKeys({VK_HOME});
    ClickWindow(FindWizardControl(process, IDC_RESTORE_TRACK_EDIT));
    HWND hLabel = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hLabel = reinterpret_cast<HWND>(SendMessageA(hTracks, LVM_GETEDITCONTROL, 0, 0))) != nullptr; }));
    scenario::TypeText("Opening Song");
    PressKeys({VK_RETURN});

    // Output: files of the Wave type in the album "Test" of the music folder.
    HWND hFilesChoice = ClickForWizardControl(process, scenario::WizardNextBeside(hTracks), IDC_EXPORT_FILES, hTracks);
    ASSERT_NE(hFilesChoice, nullptr);
    HWND hType = ClickForWizardControl(process, hFilesChoice, IDC_EXPORT_TYPE);
    ASSERT_NE(hType, nullptr);
    ASSERT_TRUE(scenario::ChooseComboEntry(hType, "*.wav")) << testing::PrintToString(scenario::ComboItems(hType));
    scenario::TypeInto(FindWizardControl(process, IDC_EXPORT_ALBUM), "Test");
    ClickWindow(scenario::WizardNextBeside(hType));
    ASSERT_NE(WaitForWizardControl(process, IDC_EXPORT_FILES, 120000), nullptr)
        << "the output page shows again once the tracks are saved; " << program.ShownWindows();

    const std::string names[] = {"Opening Song", "Track2"};
    const double songStarts[] = {1.0, 1.0 + kSongSeconds + kGapSeconds};
    for (int i = 0; i < 2; ++i) {
        const std::string saved = scratch.unixPath("Music/Test/" + names[i] + ".wav");
        const std::string floats = scratch.unixPath("track" + std::to_string(i) + ".wav");
        ASSERT_TRUE(scenario::ReadWhenWritten("sox -q '" + saved + "' -e float -b 32 " + floats)) << names[i];
        restoration::Audio track;
        ASSERT_TRUE(restoration::ReadWav(scratch.path("track" + std::to_string(i) + ".wav"), track));
        EXPECT_NEAR(double(track.Frames()) / kRate, kSongSeconds, 0.05) << names[i] << " is its song";
        const std::size_t start = TrackStart(damaged, track, songStarts[i]);
        const std::size_t frames = std::min(track.Frames(), clean.Frames() - start);
        const restoration::Audio original = Frames(clean, start, frames);
        const double before = restoration::SnrDb(original, Frames(damaged, start, frames));
        const double after = restoration::SnrDb(original, Frames(track, 0, frames));
        EXPECT_GE(after - before, 6.0) << names[i] << " from " << start << ": SNR " << before << " dB damaged, " << after << " dB saved";
    }
}

std::string ReadLine(std::istream& in)
{
    std::string line;
    std::getline(in, line);
    return line;
}

// The record player plays two tones of 31 s with 3 s of silence between
// and after them, ten times faster than real time, from the moment the
// recording page opens; the 30 s of silence before them leave the user
// three seconds to press Record. The null input repeats the side: a take
// of 95 s to 125 s of it holds both tones once and less than a track of
// the repeat.
class RecordPlayer
{
public:
    explicit RecordPlayer(const unix_tools::ScratchFolder& scratch)
    {
        const std::string side = scratch.unixPath("side.wav");
        m_ready = unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("a.wav") +
                                  " synth 31 sine 440 sine 550 gain -6 pad 30 3") == 0 &&
                  unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("b.wav") +
                                  " synth 31 sine 660 sine 770 gain -6 pad 0 3") == 0 &&
                  unix_tools::run("sox -q " + scratch.unixPath("a.wav") + " " + scratch.unixPath("b.wav") + " " +
                                  side) == 0;
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT", scratch.path("side.wav").c_str());
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT_SPEED", "10");
    }
    ~RecordPlayer()
    {
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT", nullptr);
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT_SPEED", nullptr);
    }
    RecordPlayer(const RecordPlayer&) = delete;
    RecordPlayer& operator=(const RecordPlayer&) = delete;

    bool Ready() const { return m_ready; }
    // A take of about 100 s.
    static constexpr DWORD kTakeMs = 10000;

private:
    bool m_ready = false;
};

TEST(CleaningWizardScenario, TwoSongsFromTheRecordPlayerAreBurntAsTwoTracks)
{
    unix_tools::ScratchFolder scratch;
    const RecordPlayer player(scratch);
    ASSERT_TRUE(player.Ready());
    const virtual_drives::TestDrive burner("description=Wizard Burner\nwrite speeds=1764,7056\n", "blank");
    testing_support::OwnedKey drives("Software\\V-EKO\\Tarnwick 5\\CD Drives");
    ASSERT_TRUE(drives.SetText("", "0", burner.Folder()));

    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    ASSERT_NE(program.WaitForMainWindow(60000), nullptr);
    const DWORD process = program.ProcessId();

    HWND hRecordPlayer = WaitForWizardControl(process, IDC_IMPORT_RECORD_PLAYER);
    ASSERT_NE(hRecordPlayer, nullptr) << program.ShownWindows();
    HWND hRecord = ClickForWizardControl(process, hRecordPlayer, IDC_RECORD);
    ASSERT_NE(hRecord, nullptr) << "the recording page shows";
    // The page's controls show one after the other.
    HWND hState = WaitForWizardControl(process, IDC_RECORD_STATE);
    ASSERT_NE(hState, nullptr);
    ClickWindow(hRecord);
    ASSERT_TRUE(WaitFor([&] { return scenario::ControlText(GetParent(hState), IDC_RECORD_STATE) == "Recording"; }, 60000))
        << scenario::ControlText(GetParent(hState), IDC_RECORD_STATE);
    Sleep(RecordPlayer::kTakeMs);

    // Next ends the take and finds its tracks: the two songs, and again
    // when a slow machine let the take run on into the side's repeat.
    HWND hTracks = ClickForWizardControl(process, scenario::WizardNextBeside(hRecord), IDC_RESTORE_TRACKS, hRecord, 60000);
    ASSERT_NE(hTracks, nullptr) << program.ShownWindows();
    int tracks = 0;
    EXPECT_TRUE(WaitFor([&] { return (tracks = int(SendMessageA(hTracks, LVM_GETITEMCOUNT, 0, 0))) >= 2; }))
        << tracks << " tracks";

    HWND hBurnChoice = ClickForWizardControl(process, scenario::WizardNextBeside(hTracks), IDC_EXPORT_BURN, hTracks);
    ASSERT_NE(hBurnChoice, nullptr);
    // The choice was taken once the burner's dialog is on its way (it
    // disables the wizard's window first) or shows. Only a lost click is
    // given again.
    HWND hWizardWindow = GetAncestor(hBurnChoice, GA_ROOT);
    scenario::ClickUntil(hBurnChoice, [&] {
        return !IsWindowEnabled(hWizardWindow) || program.WaitForWindowWithControl(IDC_BURN_DEVICE, 0) != nullptr;
    });
    HWND hBurner = program.WaitForWindowWithControl(IDC_BURN_DEVICE, 60000);
    ASSERT_NE(hBurner, nullptr) << program.ShownWindows();
    EXPECT_EQ(scenario::ComboItems(GetDlgItem(hBurner, IDC_BURN_DEVICE)), std::vector<std::string>{"Wizard Burner"});
    // Burning disables the button once it has begun.
    HWND hBurn = GetDlgItem(hBurner, IDOK);
    scenario::ClickUntil(hBurn, [&] { return !IsWindow(hBurn) || !IsWindowEnabled(hBurn); });
    ASSERT_TRUE(WaitFor([&] { return burner.HasFile("disc.cue"); }, 120000)) << program.ShownWindows();
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(hBurner) || !IsWindowVisible(hBurner); }, 60000));

    // One disc track per track found, each a song: 31 s and the hundredth
    // of a second the detection rounds up to, in whole sectors.
    const std::string info = burner.Run("cd-info --no-device-info --no-cddb --cue-file disc.cue");
    EXPECT_NE(info.find("CD-ROM Track List (1 - " + std::to_string(tracks) + ")"), std::string::npos) << info;
    const std::string breaks = burner.Run("cuebreakpoints disc.cue");
    std::istringstream lines(breaks);
    int previous = 0;
    for (int minutes = 0, seconds = 0, sectors = 0; std::sscanf(ReadLine(lines).c_str(), "%d:%d.%d", &minutes, &seconds, &sectors) == 3;) {
        const int at = (minutes * 60 + seconds) * 75 + sectors;
        EXPECT_GE(at - previous, 31 * 75) << breaks;
        EXPECT_LE(at - previous, 31 * 75 + 2) << breaks;
        previous = at;
    }
    EXPECT_GT(previous, 0) << breaks;
}

} // namespace
