// A user records: a new recording, Sound > Record (Ctrl+R) with the format
// chosen, the Recording Console recording with R, pausing with S, going on
// with R, and Keep; then a timed take of five seconds; then another device
// chosen in Options > Device Settings. The program records from the
// engine's null input playing a known file, faster than real time, or from
// the test drivers, and the saved takes are read back with sox.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "ListedDrivers.h"
#include "Material.h"
#include "OwnedKey.h"
#include "RecordingConsole.h"
#include "RunningProgram.h"
#include "TestDrivers.h"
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
    }

    // Starts the program with a new recording; its null input plays the
    // source at the speed, in times real time.
    void Start(const char* inputSpeed)
    {
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT", m_scratch.path("source.wav").c_str());
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT_SPEED", inputSpeed);
        m_program = std::make_unique<scenario::RunningProgram>();
        ASSERT_TRUE(m_program->Started());
        m_hMain = m_program->WaitForMainWindow(60000);
        ASSERT_NE(m_hMain, nullptr);
        // On a loaded machine the start-up can still be settling when the
        // main window shows, and take Ctrl+N for nothing: it is given again,
        // as OpenFile gives Ctrl+O, while no recording comes.
        HWND hDocument = nullptr;
        for (int attempt = 1; attempt <= 3 && !hDocument; ++attempt) {
            if (attempt > 1)
                scenario::SayGivenAgain("New recording", "the keys Ctrl+N", attempt);
            PressKeys({VK_CONTROL, 'N'});
            hDocument = m_program->WaitForDocumentWindow(m_hMain, 30000);
        }
        ASSERT_NE(hDocument, nullptr);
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
    ASSERT_NO_FATAL_FAILURE(Start("4"));
    HWND hConsole = scenario::OpenRecordingConsole(*m_program);
    ASSERT_NE(hConsole, nullptr);
    HWND hPage = scenario::RecordingPageOf(hConsole);
    ASSERT_NE(hPage, nullptr);
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 10000));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hConsole, IDOK))) << "nothing to keep yet";
    // Each run records for a while, as a user lets it: the length of the
    // take, which needs no more than the second checked below.
    PressKeys({'R'});
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Recording", 10000));
    Sleep(600);
    PressKeys({'S'});
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 10000));
    PressKeys({'R'});
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Recording", 10000));
    Sleep(600);
    scenario::CloseByButton(hConsole, IDOK);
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
    // At real time, so that the take lasts long enough to be seen recording
    // however slowly a loaded machine lets the test look.
    ASSERT_NO_FATAL_FAILURE(Start("1"));
    HWND hConsole = scenario::OpenRecordingConsole(*m_program);
    ASSERT_NE(hConsole, nullptr);
    HWND hPage = scenario::RecordingPageOf(hConsole);
    ASSERT_NE(hPage, nullptr);
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 10000));
    ASSERT_TRUE(scenario::ArmTimerRecord(*m_program, hPage, 5));
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Recording", 10000));
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 20000));
    scenario::CloseByButton(hConsole, IDOK);
    ASSERT_TRUE(m_program->WaitUntilGone("Recording", 10000));

    restoration::Audio take;
    ASSERT_TRUE(SaveAndRead(take));
    Close();
    EXPECT_EQ(take.Frames(), size_t(5 * 44100));
}

// The line of Wine's reg output that names the value.
std::string ValueLine(const std::string& query, const std::string& name)
{
    std::istringstream lines(query);
    for (std::string line; std::getline(lines, line);)
        if (line.find(name) != std::string::npos)
            return line;
    return {};
}

std::string HexBytes(const void* data, size_t size)
{
    std::string hex;
    for (size_t i = 0; i < size; ++i) {
        char pair[3] = {};
        std::snprintf(pair, sizeof pair, "%02X", static_cast<const unsigned char*>(data)[i]);
        hex += pair;
    }
    return hex;
}

// Options > Device Settings lists the test driver's devices after the
// engine's own, its "Settings..." opens the driver's dialog, and OK stores
// the second device; the next take holds that device's level.
TEST_F(RecordingConsoleScenario, TheNextRecordingReadsFromTheDeviceChosenInDeviceSettings)
{
    ASSERT_NO_FATAL_FAILURE(Start("4"));
    const testing_support::OwnedKey recordingDevice("Software\\V-EKO\\Tarnwick 5\\Recording Device");
    const testing_support::OwnedKey playbackDevice("Software\\V-EKO\\Tarnwick 5\\Playback Device");
    const testing_support::ListedDrivers inputs(testing_support::kInputDriversKey,
                                                {{"Tarnwick Test Dual", CLSID_TestDualDriver}});
    const testing_support::ListedDrivers outputs(testing_support::kOutputDriversKey,
                                                 {{"Tarnwick Test Dual", CLSID_TestDualDriver}});
    PressKeys({VK_MENU, 'O'});
    PressKeys({'D'});
    HWND hDevices = m_program->WaitForWindow("Device Settings", 20000);
    ASSERT_NE(hDevices, nullptr) << m_program->ShownWindows();
    const HWND hRecording = GetDlgItem(hDevices, 1082);
    for (HWND hCombo : {hRecording, GetDlgItem(hDevices, 1083)}) {
        const std::vector<std::string> items = scenario::ComboItems(hCombo);
        ASSERT_GE(items.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(items.end() - 2, items.end()),
                  (std::vector<std::string>{"Test Device 1", "Test Device 2"}))
            << "the engine's devices come first, then the test driver's";
    }
    ASSERT_TRUE(scenario::ChooseComboEntry(hRecording, "Test Device 2"));
    const HWND hSettings = GetDlgItem(hDevices, 1225);
    ASSERT_TRUE(scenario::WaitFor([&] { return IsWindowEnabled(hSettings) != FALSE; }, 5000));
    scenario::ClickWindow(hSettings);
    HWND hDriverBox = m_program->WaitForWindow("Test Driver Settings", 10000);
    ASSERT_NE(hDriverBox, nullptr) << "the driver's own dialog";
    EXPECT_EQ(scenario::ControlText(hDriverBox, 0xFFFF), "Test Device 2");
    scenario::Snapshot("device-settings");
    PressKeys({VK_RETURN});
    ASSERT_TRUE(m_program->WaitUntilGone("Test Driver Settings", 10000));
    scenario::CloseByButton(hDevices, IDOK);
    ASSERT_TRUE(m_program->WaitUntilGone("Device Settings", 10000));

    const std::string stored = scenario::QueryRegistry("Software\\V-EKO\\Tarnwick 5\\Recording Device");
    const std::string driver = ValueLine(stored, "DriverCLSID");
    EXPECT_NE(driver.find("REG_BINARY"), std::string::npos) << stored;
    EXPECT_NE(driver.find(HexBytes(&CLSID_TestDualDriver, 16)), std::string::npos) << stored;
    const std::string index = ValueLine(stored, "DeviceIndex");
    EXPECT_NE(index.find("REG_DWORD"), std::string::npos) << stored;
    EXPECT_NE(index.find("0x1"), std::string::npos) << stored;

    HWND hConsole = scenario::OpenRecordingConsole(*m_program);
    ASSERT_NE(hConsole, nullptr);
    HWND hPage = scenario::RecordingPageOf(hConsole);
    ASSERT_NE(hPage, nullptr);
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Paused", 10000));
    PressKeys({'R'});
    ASSERT_TRUE(scenario::WaitForRecordingState(hPage, "Recording", 10000));
    Sleep(400); // a take's length, as a user lets it record
    scenario::Snapshot("recording-console");
    scenario::CloseByButton(hConsole, IDOK);
    ASSERT_TRUE(m_program->WaitUntilGone("Recording", 10000));

    restoration::Audio take;
    ASSERT_TRUE(SaveAndRead(take));
    Close();
    ASSERT_GT(take.Frames(), 0u);
    float lowest = 1.0f, highest = -1.0f;
    for (float sample : take.samples) {
        lowest = std::min(lowest, sample);
        highest = std::max(highest, sample);
    }
    EXPECT_EQ(lowest, TestDeviceLevel(1)) << "every sample from the second device";
    EXPECT_EQ(highest, TestDeviceLevel(1));
}

} // namespace
