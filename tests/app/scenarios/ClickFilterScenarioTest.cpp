// A user cleans a recording full of clicks: opens it, selects everything,
// runs the Click Filter from the Enhancement menu with its default settings,
// saves the result under a new name, and the saved file is much closer to
// the clean original than the damaged one was.
#include <gtest/gtest.h>

#include <string>

#include "Material.h"
#include "RunningProgram.h"
#include "UnixTools.h"

namespace {

using scenario::PressKeys;

// Two plucked chords after a second of silence, stereo at 44.1 kHz, peaks
// at -1 dBFS: the restoration bench's music-like material, shortened.
bool MakeCleanRecording(const unix_tools::ScratchFolder& scratch)
{
    const std::string chords[] = {"130.81 164.81 196.00 261.63", "110.00 130.81 164.81 220.00"};
    std::string parts;
    for (int i = 0; i < 2; ++i) {
        std::string plucks;
        for (size_t at = 0; at < chords[i].size();) {
            const size_t end = chords[i].find(' ', at);
            plucks += " pluck " + chords[i].substr(at, end - at);
            at = end == std::string::npos ? chords[i].size() : end + 1;
        }
        const std::string part = scratch.unixPath("chord" + std::to_string(i) + ".wav");
        if (unix_tools::run("sox -q -n -r 44100 -c 4 " + part + " synth 1.2" + plucks + " remix - fade 0 1.2 0.05") != 0)
            return false;
        parts += " " + part;
    }
    const std::string body = scratch.unixPath("body.wav");
    return unix_tools::run("sox -q" + parts + " -r 44100 -b 32 -e float " + body + " remix 1 1 gain -n -1") == 0 &&
           unix_tools::run("sox -q " + body + " " + scratch.unixPath("clean.wav") + " pad 1 0") == 0;
}

TEST(ClickFilterScenario, CleaningAClickyRecordingGainsTenDecibels)
{
    unix_tools::ScratchFolder scratch;
    ASSERT_TRUE(MakeCleanRecording(scratch));
    restoration::Audio clean;
    ASSERT_TRUE(restoration::ReadWav(scratch.path("clean.wav"), clean));
    const restoration::Audio damaged = restoration::Damaged(clean, "clicks");
    ASSERT_TRUE(restoration::WriteWav(scratch.path("clicks.wav"), damaged));

    scenario::RunningProgram program("\"" + scratch.path("clicks.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr) << "the recording is open";

    // Select all, then Enhancement > Click Filter.
    PressKeys({VK_CONTROL, 'A'});
    PressKeys({VK_MENU, 'N'});
    PressKeys({'C'});
    HWND hEffect = program.WaitForWindow("Apply Transform", 20000);
    ASSERT_NE(hEffect, nullptr);
    scenario::CloseByButton(hEffect, IDOK);
    ASSERT_TRUE(program.WaitUntilGone("Apply Transform", 10000));

    ASSERT_TRUE(program.SaveAs(scratch.path("restored.wav"), 'W'));
    ASSERT_TRUE(scenario::ReadWhenWritten("sox -q " + scratch.unixPath("restored.wav") + " -e float -b 32 " +
                                          scratch.unixPath("restored.float.wav")))
        << "sox reads the saved file";
    EXPECT_TRUE(scenario::CloseWhenEnabled(hMain)) << program.ShownWindows();
    EXPECT_EQ(program.WaitForExit(30000), 0u);

    restoration::Audio restored;
    ASSERT_TRUE(restoration::ReadWav(scratch.path("restored.float.wav"), restored));
    EXPECT_EQ(restored.Frames(), clean.Frames());
    const double before = restoration::SnrDb(clean, damaged);
    const double after = restoration::SnrDb(clean, restored);
    EXPECT_GE(after - before, 10.0) << "SNR " << before << " dB damaged, " << after << " dB restored";
}

// While the filter works on a long recording the user presses Delete: the
// recording must not change under the task, and its result must land in the
// recording the user saves, as long as it was.
TEST(ClickFilterScenario, DeleteWhileTheFilterRunsChangesNothing)
{
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("long.wav") +
                              " synth 120 sine 440 gain -6"),
              0);

    scenario::RunningProgram program("\"" + scratch.path("long.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr) << "the recording is open";

    PressKeys({VK_CONTROL, 'A'});
    PressKeys({VK_MENU, 'N'});
    PressKeys({'C'});
    HWND hEffect = program.WaitForWindow("Apply Transform", 20000);
    ASSERT_NE(hEffect, nullptr);
    scenario::CloseByButton(hEffect, IDOK);
    ASSERT_TRUE(program.WaitUntilGone("Apply Transform", 10000));
    PressKeys({VK_DELETE});
    PressKeys({VK_CONTROL, 'Z'});

    bool saved = false;
    for (int attempt = 0; attempt < 10 && !saved; ++attempt)
        saved = program.SaveAs(scratch.path("saved.wav"), 'W');
    ASSERT_TRUE(saved) << "Save As is offered once the filter has finished";
    ASSERT_TRUE(scenario::ReadWhenWritten("sox -q " + scratch.unixPath("saved.wav") + " -e float -b 32 " +
                                          scratch.unixPath("saved.float.wav")));
    EXPECT_TRUE(scenario::CloseWhenEnabled(hMain)) << program.ShownWindows();
    EXPECT_EQ(program.WaitForExit(30000), 0u);

    restoration::Audio savedAudio;
    ASSERT_TRUE(restoration::ReadWav(scratch.path("saved.float.wav"), savedAudio));
    EXPECT_EQ(savedAudio.Frames(), 120u * 44100u);
}

} // namespace
