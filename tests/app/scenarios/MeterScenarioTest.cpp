// A user plays recordings and watches the Level Meters pane in its place at
// the side of the main window: the meter follows what plays, a loud
// recording higher than a quiet one, and goes dark once playback stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "UnixTools.h"

namespace {

using scenario::PressKeys;

const int kLevelMetersPaneId = 59424;

int DocumentWindowCount(HWND hMain)
{
    int count = 0;
    HWND hClient = FindWindowExA(hMain, nullptr, "MDICLIENT", nullptr);
    for (HWND hChild = hClient ? GetWindow(hClient, GW_CHILD) : nullptr; hChild;
         hChild = GetWindow(hChild, GW_HWNDNEXT))
        count += IsWindowVisible(hChild) ? 1 : 0;
    return count;
}

// The share of the meter's visible area that is lit.
double LitShare(HWND hMeter)
{
    const scenario::ScreenImage shown = scenario::CaptureScreen(scenario::VisibleRect(hMeter));
    if (shown.pixels.empty())
        return 0.0;
    return static_cast<double>(shown.CountOtherThan(0)) / static_cast<double>(shown.pixels.size());
}

// The highest share seen while it plays for a second: the meter is looked
// at through a stretch of the playback, not waited on.
double LitWhilePlaying(HWND hMeter)
{
    double highest = 0.0;
    for (int sample = 0; sample < 10; ++sample) {
        highest = std::max(highest, LitShare(hMeter));
        Sleep(100);
    }
    return highest;
}

TEST(MeterScenario, TheLevelMeterFollowsWhatPlaysAndFallsBackWhenItStops)
{
    // The window layout of a first start: the meter in its tab at the right.
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    unix_tools::ScratchFolder scratch;
    // Sines peaking at -1 and -30 dBFS. The loud one plays far longer than
    // any wait for Stop to take: a meter that falls back only at its end
    // does not pass for one that Stop put out.
    struct Tone
    {
        const char* name;
        const char* seconds;
        const char* gain;
    };
    for (const Tone& tone : {Tone{"quiet.wav", "4", "-30"}, Tone{"loud.wav", "60", "-1"}})
        ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath(tone.name) + " synth " +
                                  tone.seconds + " sine 440 gain " + tone.gain),
                  0);
    scenario::RunningProgram program("\"" + scratch.path("loud.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);
    HWND hPane = scenario::FindDescendant(hMain, kLevelMetersPaneId);
    ASSERT_NE(hPane, nullptr);
    HWND hMeter = FindWindowExA(hPane, nullptr, "TarnwickEngineControl", nullptr);
    ASSERT_NE(hMeter, nullptr);
    const RECT visible = scenario::VisibleRect(hMeter);
    ASSERT_TRUE(IsWindowVisible(hMeter) && !IsRectEmpty(&visible)) << "the meter shows";
    const auto dark = [&] { return LitShare(hMeter) < 0.01; };
    ASSERT_TRUE(scenario::WaitFor(dark)) << "nothing plays yet: " << LitShare(hMeter);

    // Space plays the loud recording and stops it again.
    const auto lit = [&] { return LitShare(hMeter) > 0.05; };
    PressKeys({VK_SPACE});
    ASSERT_TRUE(scenario::WaitFor(lit)) << "the meter lights up";
    const double loud = LitWhilePlaying(hMeter);
    PressKeys({VK_SPACE});
    EXPECT_TRUE(scenario::WaitFor(dark)) << "after Stop the meter still shows " << LitShare(hMeter);

    // The quiet one, opened then, played to its end.
    ASSERT_TRUE(program.OpenFile(scratch.path("quiet.wav")));
    ASSERT_TRUE(scenario::WaitFor([&] { return DocumentWindowCount(hMain) == 2; }, 30000)) << "both recordings open";
    PressKeys({VK_SPACE});
    ASSERT_TRUE(scenario::WaitFor(lit)) << "the meter lights up";
    const double quiet = LitWhilePlaying(hMeter);
    // -30 dB sits halfway up the meter's scale of -60 to 0 dB.
    EXPECT_LT(quiet, 0.75 * loud) << "quiet " << quiet << ", loud " << loud;
    EXPECT_GT(quiet, 0.25 * loud) << "quiet " << quiet << ", loud " << loud;
    EXPECT_TRUE(scenario::WaitFor(dark)) << "after the end the meter still shows " << LitShare(hMeter);

    PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

} // namespace
