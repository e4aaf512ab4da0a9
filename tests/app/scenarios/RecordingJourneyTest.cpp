// A user edits a recording: opens it from the command line, drags over a
// stretch of the waveform and cuts it, saves the result under a new name as
// WAV or MP3, and closes the program; real decoders then read what was
// written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "Material.h"
#include "RunningProgram.h"
#include "UnixTools.h"
#include "WindowQueries.h"

namespace {

using scenario::PressKeys;

// The texts of a system message box and of the program's warning box.
const int kQuestionText = 0xFFFF;
const int kWarningText = 514;

std::string DocumentCaption(HWND hWnd)
{
    char text[256] = {};
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// Frames that a stretch of the display's width stands for while the whole
// recording is in view, rounded to the nearest frame.
long long FrameAtX(long long x, long long width, long long frames)
{
    return (x * frames + width / 2) / width;
}

// Index of the first frame where the two differ, or the shorter length.
std::size_t FirstDifference(const restoration::Audio& a, const restoration::Audio& b, std::size_t fromA = 0,
                            std::size_t fromB = 0)
{
    const int c = a.channels;
    std::size_t frame = 0;
    while (fromA + frame < a.Frames() && fromB + frame < b.Frames()) {
        for (int ch = 0; ch < c; ++ch)
            if (a.samples[(fromA + frame) * c + ch] != b.samples[(fromB + frame) * c + ch])
                return frame;
        ++frame;
    }
    return frame;
}

// The edit both journeys share: a three-second stereo recording opened from
// the command line, and 30 % to 60 % of the display's width dragged over
// with the mouse, across all channels.
class RecordingJourney : public testing::Test
{
protected:
    void OpenAndSelect()
    {
        // Two sweeps, so that every stretch of the recording is unlike the rest.
        ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + m_scratch.unixPath("journey.wav") +
                                  " synth 3 sine 200-3000 sine 300-5000 gain -3"),
                  0);
        ASSERT_TRUE(restoration::ReadWav(m_scratch.path("journey.wav"), m_original));
        const long long frames = static_cast<long long>(m_original.Frames());

        m_program = std::make_unique<scenario::RunningProgram>("\"" + m_scratch.path("journey.wav") + "\"");
        ASSERT_TRUE(m_program->Started());
        HWND hMain = m_program->WaitForMainWindow(60000);
        ASSERT_NE(hMain, nullptr);
        m_document = m_program->WaitForDocumentWindow(hMain, 30000);
        ASSERT_NE(m_document, nullptr) << "the recording is open";
        EXPECT_EQ(WaitForTitle("journey.wav"), "journey.wav");

        HWND hDisplay = scenario::WaveDisplayOf(m_document);
        ASSERT_NE(hDisplay, nullptr);
        // The window may still be growing to its place (the first recording
        // is maximised once it opens): the drag is planned on the size it keeps.
        ASSERT_TRUE(scenario::Settled(hDisplay));
        RECT client = {};
        GetClientRect(hDisplay, &client);
        const int width = client.right;
        ASSERT_GT(width, 100);
        POINT from = {width * 3 / 10, client.bottom / 2};
        POINT to = {width * 6 / 10, client.bottom / 2};
        m_cutStart = FrameAtX(from.x, width, frames);
        m_cutLength = FrameAtX(to.x, width, frames) - m_cutStart;
        ClientToScreen(hDisplay, &from);
        ClientToScreen(hDisplay, &to);
        scenario::DragMouse(from, to);
    }

    // The recording window's title once it has become that name, which it
    // does when the file has been written.
    std::string WaitForTitle(const std::string& title) const
    {
        scenario::WaitFor([&] { return DocumentCaption(m_document) == title; });
        return DocumentCaption(m_document);
    }

    // The original without the frames the drag selected.
    restoration::Audio OriginalWithoutCut() const
    {
        restoration::Audio audio = m_original;
        const auto begin = audio.samples.begin() + m_cutStart * audio.channels;
        audio.samples.erase(begin, begin + m_cutLength * audio.channels);
        return audio;
    }

    unix_tools::ScratchFolder m_scratch;
    restoration::Audio m_original;
    std::unique_ptr<scenario::RunningProgram> m_program;
    HWND m_document = nullptr;
    long long m_cutStart = 0;
    long long m_cutLength = 0;
};

TEST_F(RecordingJourney, CutUndoRedoSaveAsWaveAndCloseWithTheQuestion)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    PressKeys({VK_CONTROL, 'X'});
    PressKeys({VK_CONTROL, 'Z'});
    PressKeys({VK_CONTROL, 'Y'});
    ASSERT_TRUE(m_program->SaveAs(m_scratch.path("cut.wav"), 'W'));
    EXPECT_EQ(WaitForTitle("cut.wav"), "cut.wav") << "the window shows the new name";
    ASSERT_TRUE(scenario::ReadWhenWritten("sox -q " + m_scratch.unixPath("cut.wav") + " -e float -b 32 " +
                                          m_scratch.unixPath("cut.float.wav")))
        << "sox reads the saved file";

    restoration::Audio cut;
    ASSERT_TRUE(restoration::ReadWav(m_scratch.path("cut.float.wav"), cut));
    ASSERT_EQ(cut.channels, m_original.channels);
    EXPECT_EQ(cut.rate, m_original.rate);
    const long long measuredLength = static_cast<long long>(m_original.Frames() - cut.Frames());
    EXPECT_LE(std::llabs(measuredLength - m_cutLength), 1) << "cut " << measuredLength << " of " << m_cutLength;
    // Everything before the cut and everything after it is kept unchanged.
    const std::size_t measuredStart = FirstDifference(m_original, cut);
    EXPECT_LE(std::llabs(static_cast<long long>(measuredStart) - m_cutStart), 1)
        << "cut at " << measuredStart << " for " << m_cutStart;
    EXPECT_EQ(FirstDifference(m_original, cut, measuredStart + measuredLength, measuredStart),
              cut.Frames() - measuredStart)
        << "the audio after the cut follows on";

    // Undo after saving changes the recording again: closing asks.
    PressKeys({VK_CONTROL, 'Z'});
    PressKeys({VK_MENU, VK_F4});
    HWND hQuestion = m_program->WaitForWindowWithControl(kQuestionText, 10000);
    ASSERT_NE(hQuestion, nullptr) << "closing asks about the unsaved change";
    EXPECT_EQ(scenario::ControlText(hQuestion, kQuestionText), "Save changes to cut.wav?");
    ASSERT_TRUE(scenario::CloseByButton(hQuestion, IDYES));
    EXPECT_EQ(m_program->WaitForExit(30000), 0u);

    ASSERT_TRUE(scenario::ReadWhenWritten("sox -q " + m_scratch.unixPath("cut.wav") + " -e float -b 32 " +
                                          m_scratch.unixPath("restored.float.wav")));
    restoration::Audio restored;
    ASSERT_TRUE(restoration::ReadWav(m_scratch.path("restored.float.wav"), restored));
    EXPECT_EQ(restored.Frames(), m_original.Frames()) << "the undone cut is saved on Yes";
    EXPECT_EQ(FirstDifference(m_original, restored), m_original.Frames());
}

TEST_F(RecordingJourney, CutAndSaveAsMp3ThroughTheLossyWarning)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    PressKeys({VK_CONTROL, 'X'});
    ASSERT_TRUE(m_program->SaveAs(m_scratch.path("cut.mp3"), 'M'));
    HWND hWarning = m_program->WaitForWindowWithControl(kWarningText, 10000);
    ASSERT_NE(hWarning, nullptr) << "saving in a lossy format warns";
    ASSERT_TRUE(scenario::CloseByButton(hWarning, IDOK));
    EXPECT_EQ(WaitForTitle("cut.mp3"), "cut.mp3");
    PressKeys({VK_MENU, VK_F4});
    EXPECT_EQ(m_program->WaitForExit(30000), 0u) << "nothing is left unsaved";

    ASSERT_TRUE(scenario::ReadWhenWritten("lame --quiet --decode " + m_scratch.unixPath("cut.mp3") + " " +
                                          m_scratch.unixPath("cut.decoded.wav")))
        << "a real decoder reads the saved file";
    restoration::Audio decoded;
    ASSERT_TRUE(restoration::ReadWav(m_scratch.path("cut.decoded.wav"), decoded));
    ASSERT_EQ(decoded.channels, m_original.channels);
    EXPECT_EQ(decoded.rate, m_original.rate);
    const restoration::Audio expected = OriginalWithoutCut();
    const long long mp3Frame = 1152;
    EXPECT_LE(std::llabs(static_cast<long long>(decoded.Frames()) - static_cast<long long>(expected.Frames())),
              mp3Frame);
    EXPECT_GE(restoration::SnrDb(expected, decoded), 15.0) << "the decoded audio is the recording without the cut";
}

} // namespace
