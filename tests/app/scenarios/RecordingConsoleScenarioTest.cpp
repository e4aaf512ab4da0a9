// A user records: a new recording, Sound > Record (Ctrl+R) with the format
// chosen, the Recording Console recording with R, pausing with S, going on
// with R, and Keep; then a timed take of five seconds. The program records
// from the engine's null input playing a known file, faster than real
// time, and the saved takes are read back with sox.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Material.h"
#include "RecordingConsole.h"
#include "RunningProgram.h"
#include "UnixTools.h"

namespace {

using scenario::PressKeys;

// Where the first frames of the take lie in the source (it repeats), or -1.
long long FindInSource(const restoration::Audio& source, const restoration::Audio& take)
{
    const size_t c = size_t(source.channels);
    const size_t probe = 32;
    for (size_t offset = 0; offset + probe <= source.Frames(); ++offset) {
        bool same = true;
        for (size_t i = 0; i < probe * c && same; ++i)
            same = std::fabs(source.samples[offset * c + i] - take.samples[i]) < 1e-4f;
        if (same)
            return (long long)offset;
    }
    return -1;
}

// Normalised cross-correlation of the take with the source from the offset on.
double Correlation(const restoration::Audio& source, const restoration::Audio& take, size_t offset)
{
    const size_t c = size_t(source.channels);
    const size_t sourceCount = source.samples.size();
    double sum = 0.0, takeEnergy = 0.0, sourceEnergy = 0.0;
    for (size_t i = 0; i < take.samples.size(); ++i) {
        const double a = take.samples[i];
        const double b = source.samples[(offset * c + i) % sourceCount];
        sum += a * b;
        takeEnergy += a * a;
        sourceEnergy += b * b;
    }
    return sum / std::sqrt(takeEnergy * sourceEnergy);
}

class RecordingConsoleScenario : public testing::Test
{
protected:
    void SetUp() override
    {
        // A known noise, 16-bit so that a 16-bit take keeps it exactly; no DC
        // correction, so that the take is the source itself.
        ASSERT_EQ(unix_tools::run("sox -q -R -n -r 44100 -c 2 -b 16 " + m_scratch.unixPath("source.wav") +
                                  " synth 4 whitenoise vol 0.5"),
                  0);
        ASSERT_TRUE(restoration::ReadWav(m_scratch.path("source.wav"), m_source));
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT", m_scratch.path("source.wav").c_str());
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT_SPEED", "4");

        m_program = std::make_unique<scenario::RunningProgram>();
        ASSERT_TRUE(m_program->Started());
        m_hMain = m_program->WaitForMainWindow(60000);
        ASSERT_NE(m_hMain, nullptr);
        PressKeys({VK_CONTROL, 'N'});
        ASSERT_NE(m_program->WaitForDocumentWindow(m_hMain, 30000), nullptr);
    }

    void TearDown() override
    {
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT", nullptr);
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT_SPEED", nullptr);
    }

    // Saves the recording and reads it back.
    bool SaveAndRead(restoration::Audio& take)
    {
        return m_program->SaveAs(m_scratch.path("take.wav"), 'W') &&
               scenario::ReadWhenWritten("sox -q " + m_scratch.unixPath("take.wav") + " -e float -b 32 " +
                                         m_scratch.unixPath("take.float.wav")) &&
               restoration::ReadWav(m_scratch.path("take.float.wav"), take);
    }

    void Close() { EXPECT_EQ(scenario::CloseAlongWithTheWizard(*m_program, m_hMain), 0u); }

    unix_tools::ScratchFolder m_scratch;
    scenario::UnfilteredRecording m_settings;
    restoration::Audio m_source;
    std::unique_ptr<scenario::RunningProgram> m_program;
    HWND m_hMain = nullptr;
};

TEST_F(RecordingConsoleScenario, RecordPauseContinueAndKeep)
{
    HWND hConsole = scenario::OpenRecordingConsole(*m_program);
    ASSERT_NE(hConsole, nullptr);
    HWND hPage = scenario::RecordingPageOf(hConsole);
    ASSERT_NE(hPage, nullptr);
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 10000));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hConsole, IDOK))) << "nothing to keep yet";
    PressKeys({'R'});
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Recording", 10000));
    Sleep(600);
    PressKeys({'S'});
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 10000));
    Sleep(300);
    PressKeys({'R'});
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Recording", 10000));
    Sleep(600);
    scenario::ClickWindow(GetDlgItem(hConsole, IDOK));
    ASSERT_TRUE(m_program->WaitUntilGone("Recording", 10000));

    restoration::Audio take;
    ASSERT_TRUE(SaveAndRead(take));
    Close();
    EXPECT_EQ(take.channels, 2);
    EXPECT_EQ(take.rate, 44100);
    ASSERT_GT(take.Frames(), 44100u) << "four times real time for over a second of recording";
    // The first run matches the source where the take began.
    const long long offset = FindInSource(m_source, take);
    ASSERT_GE(offset, 0);
    restoration::Audio firstRun = take;
    firstRun.samples.resize(std::min(take.samples.size(), size_t(2 * 44100)));
    EXPECT_GE(Correlation(m_source, firstRun, size_t(offset)), 0.99);
}

TEST_F(RecordingConsoleScenario, TimerRecordTakesExactlyFiveSeconds)
{
    HWND hConsole = scenario::OpenRecordingConsole(*m_program);
    ASSERT_NE(hConsole, nullptr);
    HWND hPage = scenario::RecordingPageOf(hConsole);
    ASSERT_NE(hPage, nullptr);
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 10000));
    ASSERT_TRUE(scenario::ArmTimerRecord(*m_program, hPage, 5));
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Recording", 10000));
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 20000));
    scenario::ClickWindow(GetDlgItem(hConsole, IDOK));
    ASSERT_TRUE(m_program->WaitUntilGone("Recording", 10000));

    restoration::Audio take;
    ASSERT_TRUE(SaveAndRead(take));
    Close();
    EXPECT_EQ(take.Frames(), size_t(5 * 44100));
}

} // namespace
