// A user records what the sound card hears, through the sound path of a
// Linux desktop: PulseAudio with a null sink, whose monitor Wine's WinMM
// offers as its recording device. paplay plays a known file into the sink
// while the Recording Console records six seconds by its timer; the saved
// take holds the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <windows.h>
#include <mmsystem.h>

#include "Material.h"
#include "RecordingConsole.h"
#include "RunningProgram.h"
#include "UnixTools.h"

namespace {

using scenario::PressKeys;

const int kRecordSource = 1063;
const int kRecordState = 1187;

size_t FirstLoud(const restoration::Audio& audio, float level)
{
    for (size_t i = 0; i < audio.samples.size(); ++i)
        if (std::fabs(audio.samples[i]) > level)
            return i / size_t(audio.channels);
    return audio.Frames();
}

// Normalised cross-correlation of the source with the take from the frame on.
double Correlation(const restoration::Audio& source, const restoration::Audio& take, size_t at)
{
    const size_t c = size_t(source.channels);
    double sum = 0.0, a2 = 0.0, b2 = 0.0;
    for (size_t i = 0; i < source.samples.size() && at * c + i < take.samples.size(); ++i) {
        const double a = source.samples[i], b = take.samples[at * c + i];
        sum += a * b;
        a2 += a * a;
        b2 += b * b;
    }
    return a2 > 0 && b2 > 0 ? sum / std::sqrt(a2 * b2) : 0.0;
}

// The names of the source lines of the recording destination that records
// from wave-in device 0, as WinMM tells any program that lists its mixers.
std::vector<std::string> RecordingLinesOfFirstDevice()
{
    std::vector<std::string> names;
    for (UINT nMixer = 0; nMixer < mixerGetNumDevs() && names.empty(); ++nMixer) {
        HMIXER hMixer = nullptr;
        if (mixerOpen(&hMixer, nMixer, 0, 0, MIXER_OBJECTF_MIXER) != MMSYSERR_NOERROR)
            continue;
        const auto object = reinterpret_cast<HMIXEROBJ>(hMixer);
        MIXERLINEA destination = {sizeof destination};
        destination.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
        if (mixerGetLineInfoA(object, &destination, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) ==
                MMSYSERR_NOERROR &&
            destination.Target.dwType == MIXERLINE_TARGETTYPE_WAVEIN && destination.Target.dwDeviceID == 0) {
            for (DWORD i = 0; i < destination.cConnections; ++i) {
                MIXERLINEA source = {sizeof source};
                source.dwDestination = destination.dwDestination;
                source.dwSource = i;
                if (mixerGetLineInfoA(object, &source, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_SOURCE) ==
                    MMSYSERR_NOERROR)
                    names.emplace_back(source.szName);
            }
        }
        mixerClose(hMixer);
    }
    return names;
}

TEST(PulseRecordingScenario, RecordsWhatPlaysIntoTheSink)
{
    unix_tools::ScratchFolder scratch;
    // Two seconds of pink noise: in the take its start follows the sink's
    // silence, and no stretch of it resembles another.
    ASSERT_EQ(unix_tools::run("sox -q -R -n -r 44100 -c 2 -b 16 " + scratch.unixPath("source.wav") +
                              " synth 2 pinknoise vol 0.5"),
              0);
    restoration::Audio source;
    ASSERT_TRUE(restoration::ReadWav(scratch.path("source.wav"), source));

    const scenario::UnfilteredRecording settings;
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    PressKeys({VK_CONTROL, 'N'});
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);
    HWND hConsole = scenario::OpenRecordingConsole(program);
    ASSERT_NE(hConsole, nullptr);
    HWND hPage = scenario::RecordingPageOf(hConsole);
    ASSERT_NE(hPage, nullptr);
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 10000));
    // The console offers the input lines of the recording device's own
    // mixer, which Wine's PulseAudio driver does not give for the device's
    // number.
    const std::vector<std::string> lines = RecordingLinesOfFirstDevice();
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(scenario::ComboItems(GetDlgItem(hPage, kRecordSource)), lines);
    EXPECT_EQ(SendDlgItemMessageA(hPage, kRecordSource, CB_GETCURSEL, 0, 0), 0);

    ASSERT_TRUE(scenario::ArmTimerRecord(program, hPage, 6));
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Recording", 10000))
        << "the console shows " << scenario::ControlText(hPage, kRecordState) << "; windows shown: "
        << program.ShownWindows();
    // The take opens with a second of the sink's silence, so that the file
    // begins inside it: part of the take, not a wait.
    Sleep(1000);
    EXPECT_EQ(unix_tools::run("paplay " + scratch.unixPath("source.wav")), 0);
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 20000));
    scenario::CloseByButton(hConsole, IDOK);
    ASSERT_TRUE(program.WaitUntilGone("Recording", 10000));

    ASSERT_TRUE(program.SaveAs(scratch.path("take.wav"), 'W'));
    ASSERT_TRUE(scenario::ReadWhenWritten("sox -q " + scratch.unixPath("take.wav") + " -e float -b 32 " +
                                          scratch.unixPath("take.float.wav")));
    EXPECT_EQ(scenario::CloseAlongWithTheWizard(program, hMain), 0u);

    restoration::Audio take;
    ASSERT_TRUE(restoration::ReadWav(scratch.path("take.float.wav"), take));
    EXPECT_NEAR(double(take.Frames()) / 44100.0, 6.0, 0.040);
    // The file's start in the take, then the best alignment near it.
    const size_t onset = FirstLoud(take, 0.05f);
    const size_t sourceOnset = FirstLoud(source, 0.05f);
    ASSERT_LT(onset, take.Frames());
    double best = 0.0;
    const size_t from = onset > sourceOnset + 2000 ? onset - sourceOnset - 2000 : 0;
    for (size_t at = from; at < onset + 2000 && at < take.Frames(); ++at)
        best = std::max(best, Correlation(source, take, at));
    EXPECT_GE(best, 0.99);
}

} // namespace
