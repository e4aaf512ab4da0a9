// A user takes a damaged recording of ten seconds through the Cleaning
// Wizard's pages: the header names every step, the restoration knobs show
// their amounts, and what the user sets on them and on the declipper's
// switch decides what the saved tracks hold.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cmath>
#include <vector>
#include <string>

#include "CleaningWizardResource.h"
#include "Material.h"
#include "RunningProgram.h"
#include "UnixTools.h"
#include "WizardScenario.h"

namespace {

using scenario::ClickForWizardControl;
using scenario::ClickWindow;
using scenario::FindWizardControl;
using scenario::PressKeys;
using scenario::WaitFor;
using scenario::WaitForWizardControl;

// The header's line above the pages: between its top and the pages' top.
const int kHeaderLine = 20;

// How many pixels of each third of the header's top line show something
// other than the view's margin colour: its steps' captions.
std::array<int, 3> StepPixels(HWND hPageControl)
{
    RECT header = {};
    GetWindowRect(GetDlgItem(scenario::WizardViewOf(hPageControl), scenario::kWizardHeader), &header);
    header.bottom = header.top + kHeaderLine;
    const scenario::ScreenImage image = scenario::CaptureScreen(header);
    std::array<int, 3> pixels = {};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) != scenario::kWizardMargins)
                ++pixels[std::min(2, x * 3 / image.width)];
    return pixels;
}

// Whether the header underlines the step: a row of its top line dark across
// most of the step's third.
bool StepUnderlined(HWND hPageControl, int step)
{
    RECT header = {};
    GetWindowRect(GetDlgItem(scenario::WizardViewOf(hPageControl), scenario::kWizardHeader), &header);
    header.bottom = header.top + kHeaderLine;
    const scenario::ScreenImage image = scenario::CaptureScreen(header);
    const int left = image.width * step / 3, right = image.width * (step + 1) / 3;
    for (int y = 0; y < image.height; ++y) {
        int dark = 0;
        for (int x = left; x < right; ++x)
            dark += image.At(x, y) == 0;
        if (dark * 10 > (right - left) * 9)
            return true;
    }
    return false;
}

// Dark pixels in the middle of a knob's bottom line, where its value stands
// and, with the knob at its minimum, the thumb does not.
int ValuePixels(HWND hKnob)
{
    RECT knob = {};
    GetWindowRect(hKnob, &knob);
    const int width = knob.right - knob.left;
    const RECT line = {knob.left + width / 3, knob.bottom - 14, knob.right - width / 3, knob.bottom};
    const scenario::ScreenImage image = scenario::CaptureScreen(line);
    int dark = 0;
    for (DWORD pixel : image.pixels)
        dark += ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) < 3 * 96 ? 1 : 0;
    return dark;
}

// Drags the knob's thumb from its middle past one of its ends.
void DragKnob(HWND hKnob, bool toMaximum)
{
    RECT knob = {};
    GetWindowRect(hKnob, &knob);
    const int y = (knob.top + knob.bottom) / 2 - 6;
    scenario::DragMouse({(knob.left + knob.right) / 2, y}, {toMaximum ? knob.right + 30 : knob.left - 30, y});
}

// Ten seconds of real music, clicked, then clipped at 30 % of its peak.
struct DamagedRecord
{
    restoration::Audio clean;
    restoration::Audio damaged;
    // The samples only a click changed, and the samples at the clip level.
    std::vector<bool> clicked;
    std::vector<bool> clipped;
};

bool MakeClippedRecord(const scenario::DriveFolder& scratch, DamagedRecord& record)
{
    const std::string song = "/usr/share/games/fretsonfire/data/songs/muldjord/armygeddon/";
    if (unix_tools::run("sox -q -m " + song + "song.ogg " + song + "guitar.ogg -r 44100 -b 32 -e float " +
                        scratch.unixPath("clean.wav") + " trim 40 10 gain -n -1") != 0 ||
        !restoration::ReadWav(scratch.path("clean.wav"), record.clean))
        return false;
    const restoration::Audio clicks = restoration::Damaged(record.clean, "clicks");
    record.damaged = restoration::Damaged(clicks, "clip30");
    float level = 0;
    for (float sample : record.damaged.samples)
        level = std::max(level, std::fabs(sample));
    const size_t count = record.clean.samples.size();
    record.clicked.resize(count);
    record.clipped.resize(count);
    for (size_t i = 0; i < count; ++i) {
        record.clipped[i] = std::fabs(record.damaged.samples[i]) >= level * 0.9999f;
        record.clicked[i] = !record.clipped[i] && clicks.samples[i] != record.clean.samples[i];
    }
    return unix_tools::run("mkdir -p " + scratch.unixPath("Music")) == 0 &&
           restoration::WriteWav(scratch.path("Music/record.wav"), record.damaged);
}

// The energy of what a restoration left wrong where the mask is set, in dB.
double RestorationErrorDb(const DamagedRecord& record, const restoration::Audio& restored, const std::vector<bool>& mask)
{
    double error = 1e-30;
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i])
            error += std::pow(double(restored.samples[i]) - record.clean.samples[i], 2);
    return 10.0 * std::log10(error);
}

class PagesScenario : public testing::Test
{
protected:
    // From the restoration page: Next, the files choice, the Wave type and
    // the album; true once the output page shows again.
    bool SaveTracks(HWND hTracks, const std::string& album)
    {
        HWND hFilesChoice = ClickForWizardControl(m_process, scenario::WizardNextBeside(hTracks), IDC_EXPORT_FILES, hTracks);
        if (!hFilesChoice)
            return false;
        m_outputPage = hFilesChoice;
        HWND hType = ClickForWizardControl(m_process, hFilesChoice, IDC_EXPORT_TYPE);
        if (!hType || !scenario::ChooseComboEntry(hType, "*.wav"))
            return false;
        scenario::TypeInto(FindWizardControl(m_process, IDC_EXPORT_ALBUM), album);
        ClickWindow(scenario::WizardNextBeside(hType));
        return WaitForWizardControl(m_process, IDC_EXPORT_FILES, 120000) != nullptr;
    }
    // Previous on the output page, back to the restoration page.
    HWND BackToRestoration()
    {
        HWND hFiles = WaitForWizardControl(m_process, IDC_EXPORT_FILES);
        if (!hFiles)
            return nullptr;
        return ClickForWizardControl(m_process, GetDlgItem(scenario::WizardViewOf(hFiles), scenario::kWizardPrevious), IDC_RESTORE_TRACKS,
                                     hFiles, 60000);
    }
    // The saved track, as floats; empty when it is not there or not whole.
    restoration::Audio SavedTrack(const std::string& album, const DamagedRecord& record)
    {
        const std::string floats = m_scratch.unixPath(album + ".wav");
        restoration::Audio track;
        if (!scenario::ReadWhenWritten("sox -q '" + m_scratch.unixPath("Music/" + album + "/record.wav") +
                                       "' -e float -b 32 " + floats) ||
            !restoration::ReadWav(m_scratch.path(album + ".wav"), track) ||
            track.samples.size() != record.clean.samples.size())
            return {};
        return track;
    }

    const scenario::DriveFolder m_scratch{"wizard-pages"};
    DWORD m_process = 0;
    HWND m_outputPage = nullptr;
};

// With the denoiser off, the declicker at its least and then at its most,
// and then the declipper on at its most: each setting shows in the saved
// track where its damage was. (The declipper starts at 0 %, where it
// leaves the tops as they are.)
TEST_F(PagesScenario, StepsKnobsAndTheSettingsTheUserMakesReachTheSavedTracks)
{
    ASSERT_TRUE(m_scratch.Made());
    DamagedRecord record;
    ASSERT_TRUE(MakeClippedRecord(m_scratch, record));
    const scenario::KeptValue music(scenario::kShellFolders, scenario::kMusicValue);
    music.Set(m_scratch.path("Music"));
    const scenario::KeptValue lastType(scenario::kGeneralSettings, "LastSaveFilter");

    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    ASSERT_NE(program.WaitForMainWindow(60000), nullptr);
    m_process = program.ProcessId();

    HWND hImport = WaitForWizardControl(m_process, IDC_IMPORT_FILE);
    ASSERT_NE(hImport, nullptr) << program.ShownWindows();
    const std::array<int, 3> importSteps = StepPixels(hImport);
    for (int step = 0; step < 3; ++step)
        EXPECT_GT(importSteps[step], 0) << "step " << step + 1 << " shows in the header";
    EXPECT_TRUE(WaitFor([&] { return StepUnderlined(hImport, 0); }, 5000)) << "the first page's step";

    HWND hFiles = ClickForWizardControl(m_process, hImport, IDC_OPEN_FILES);
    ASSERT_NE(hFiles, nullptr);
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hFiles, LVM_GETITEMCOUNT, 0, 0) == 1; })) << "record.wav";
    // The file page lies inside the first step, and its list's one column
    // of names spans the list.
    EXPECT_TRUE(WaitFor([&] { return StepUnderlined(hFiles, 0); }, 5000));
    EXPECT_FALSE(StepUnderlined(hFiles, 1));
    RECT list = {};
    GetClientRect(hFiles, &list);
    EXPECT_EQ(SendMessageA(hFiles, LVM_GETCOLUMNWIDTH, 0, 0), list.right);
    ASSERT_TRUE(scenario::ClickToFocus(hFiles));
    PressKeys({VK_HOME});
    PressKeys({VK_RETURN});
    HWND hTracks = WaitForWizardControl(m_process, IDC_RESTORE_TRACKS, 60000);
    ASSERT_NE(hTracks, nullptr) << program.ShownWindows();
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hTracks, LVM_GETITEMCOUNT, 0, 0) == 1; }));
    // The track list shows its columns whole, "Duration" too.
    RECT tracks = {};
    GetClientRect(hTracks, &tracks);
    EXPECT_LE(SendMessageA(hTracks, LVM_GETCOLUMNWIDTH, 0, 0) + SendMessageA(hTracks, LVM_GETCOLUMNWIDTH, 1, 0),
              tracks.right);
    scenario::Snapshot("wizard-pages-restoration");

    ClickWindow(FindWizardControl(m_process, IDC_RESTORE_DENOISER));
    // The declicker at its least: its knob shows the value where the thumb
    // has left.
    HWND hDeclick = FindWizardControl(m_process, IDC_RESTORE_DECLICK_AMOUNT);
    ASSERT_NE(hDeclick, nullptr);
    DragKnob(hDeclick, false);
    Sleep(300);
    EXPECT_GT(ValuePixels(hDeclick), 10) << "the knob shows its amount";
    ASSERT_TRUE(SaveTracks(hTracks, "Least")) << program.ShownWindows();
    scenario::Snapshot("wizard-pages-output");

    hTracks = BackToRestoration();
    ASSERT_NE(hTracks, nullptr) << program.ShownWindows();
    DragKnob(FindWizardControl(m_process, IDC_RESTORE_DECLICK_AMOUNT), true);
    ASSERT_TRUE(SaveTracks(hTracks, "Most"));

    hTracks = BackToRestoration();
    ASSERT_NE(hTracks, nullptr);
    ClickWindow(FindWizardControl(m_process, IDC_RESTORE_DECLIPPER));
    DragKnob(FindWizardControl(m_process, IDC_RESTORE_DECLIP_AMOUNT), true);
    ASSERT_TRUE(SaveTracks(hTracks, "Declipped"));

    const restoration::Audio least = SavedTrack("Least", record);
    const restoration::Audio most = SavedTrack("Most", record);
    const restoration::Audio declipped = SavedTrack("Declipped", record);
    ASSERT_FALSE(least.samples.empty());
    ASSERT_FALSE(most.samples.empty());
    ASSERT_FALSE(declipped.samples.empty());
    const double clicksLeast = RestorationErrorDb(record, least, record.clicked);
    const double clicksMost = RestorationErrorDb(record, most, record.clicked);
    const double clippedMost = RestorationErrorDb(record, most, record.clipped);
    const double clippedDeclipped = RestorationErrorDb(record, declipped, record.clipped);
    EXPECT_GT(clicksLeast - clicksMost, 3.0)
        << "error left at the clicks, declicking at 0 % and at 100 %: " << clicksLeast << " and " << clicksMost << " dB";
    EXPECT_GT(clippedMost - clippedDeclipped, 1.0)
        << "error left at the clipped tops, declipper off and on: " << clippedMost << " and " << clippedDeclipped
        << " dB";
}

} // namespace
