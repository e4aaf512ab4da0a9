// Recording: the worker on the test drivers and the engine's null input
// (takes of exact lengths, start and stop conditions, failures), its
// processing against the phono curve and DC, and the Recording Console and
// Timer Record dialogs answered with the mouse and the keyboard.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "CoreResource.h"
#include "DeviceSettings.h"
#include "DialogInput.h"
#include "TestAudioWriter.h"
#include "TestDrivers.h"
#include "document/DocumentFixture.h"
#include "record/RecordDlg.h"
#include "record/RecordPage.h"
#include "record/TimerRecordDlg.h"

namespace record_test {

using namespace document_test;
using namespace dialog_input;

const long kRate = 44100;
const char kConsoleCaption[] = "Recording";
const char kTimerCaption[] = "Timer Record";

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The worker on its own thread over a recording of the test document.
class WorkerTest : public DocumentTest
{
protected:
    WorkerTest()
    {
        Audio()->SetFormat(kRate, 2, 16);
        writer = doc->GetTaskDestination();
        state.writer = writer;
        state.driver = CLSID_TestPlainInputDriver;
        state.sampleRate = kRate;
        state.channels = 2;
        state.sampleType = 16;
    }
    ~WorkerTest() override { Stop(); }

    void Start() { worker = std::thread([this] { exitCode = RecordThreadProc(&state); }); }
    void Stop()
    {
        state.stopRequest = true;
        if (worker.joinable())
            worker.join();
    }
    // The take the worker stored, read back from the storage.
    Samples Take()
    {
        CComQIPtr<IAudioStorage> storage(writer);
        CComPtr<IUnknown> data;
        if (!storage || storage->GetData(&data.p) != S_OK || !data)
            return {};
        return ReadAll(data);
    }

    CComPtr<IAudioWriter> writer;
    RecordState state;
    std::thread worker;
    UINT exitCode = 99;
};

TEST_F(WorkerTest, StopsAfterExactlyTheLengthRecordedSinceTheRunStarted)
{
    for (int64_t takeStart : {int64_t(0), int64_t(20 * kRate)}) {
        state.stopRequest = false;
        state.recorded = takeStart;
        state.takeStart = takeStart;
        state.stopMode = RecordState::StopAfterLength;
        state.lengthLimit = 5 * kRate;
        state.recording = true;
        Start();
        ASSERT_TRUE(WaitUntil([&] { return !state.recording; })) << takeStart;
        Stop();
        EXPECT_EQ(exitCode, 0u);
        EXPECT_TRUE(state.finished);
        EXPECT_EQ(state.recorded - takeStart, 5 * kRate);
        const Samples take = Take();
        ASSERT_EQ(take.size(), size_t(2 * 5 * kRate)) << takeStart;
        EXPECT_EQ(take.front(), kPlainInputLevel);
        EXPECT_EQ(take.back(), kPlainInputLevel);
    }
}

// A level equal to the threshold counts as signal for the start and as
// silence while recording; the block that starts the take is not stored.
TEST_F(WorkerTest, StartsOnASignalAtTheThresholdAndStopsAfterTheSilenceLimit)
{
    state.threshold = kPlainInputLevel;
    state.startMode = RecordState::StartOnSignal;
    state.stopMode = RecordState::StopOnSilence;
    state.silenceLimit = kRate;
    Start();
    ASSERT_TRUE(WaitUntil([&] { return state.recorded > 0 && !state.recording; }));
    Stop();
    EXPECT_EQ(state.startMode, RecordState::StartNone);
    // 25 blocks of 1764 frames make exactly one second.
    EXPECT_EQ(Take().size(), size_t(2 * kRate));
}

TEST_F(WorkerTest, WaitsWhileTheSignalStaysBelowTheThreshold)
{
    state.threshold = std::nextafter(kPlainInputLevel, 1.0f);
    state.startMode = RecordState::StartOnSignal;
    Start();
    ASSERT_TRUE(WaitUntil([&] { return state.blockPeak > 0.0f; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Stop();
    EXPECT_EQ(state.recorded, 0);
    EXPECT_EQ(state.startMode, RecordState::StartOnSignal);
}

// A start time that cannot be composed never comes; one that has passed
// starts at once.
TEST_F(WorkerTest, StartsAtATimeThatHasCome)
{
    state.startMode = RecordState::StartAtTime;
    state.startTimeValid = false;
    Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(state.recording);
    SYSTEMTIME now;
    GetLocalTime(&now);
    double fNow = 0.0;
    SystemTimeToVariantTime(&now, &fNow);
    state.startTime = fNow - 1.0 / 86400.0;
    state.startTimeValid = true;
    EXPECT_TRUE(WaitUntil([&] { return state.recording.load(); }));
    Stop();
}

// A positive result from the driver ends the worker too: whoever waits for
// it must see the end.
TEST_F(WorkerTest, EndsWithTheResultOfADriverThatAnswersSFalse)
{
    state.driver = CLSID_TestStalledInputDriver;
    Start();
    ASSERT_TRUE(WaitUntil([&] { return state.result != S_OK; }));
    worker.join();
    EXPECT_EQ(state.result, S_FALSE);
    EXPECT_EQ(exitCode, UINT(-1));
    EXPECT_FALSE(state.finished);
}

// The filter tables hold eight channels: a ninth is refused, nothing recorded.
TEST_F(WorkerTest, RefusesMoreThanEightChannels)
{
    state.channels = 9;
    state.recording = true;
    Start();
    worker.join();
    EXPECT_EQ(state.result, E_INVALIDARG);
    EXPECT_EQ(state.recorded, 0);
}

TEST_F(WorkerTest, EndsWithTheFailureOfADriverThatCannotBeMade)
{
    state.driver = CLSID_TestBrokenDriver;
    Start();
    worker.join();
    EXPECT_TRUE(FAILED(state.result.load()));
}

// The storage refuses a block: what came before stays, finished by the
// writer, and the worker ends with the refusal.
TEST_F(WorkerTest, KeepsTheTakeBeforeAFailedWrite)
{
    struct RefusingWriter : TestAudioWriter
    {
        STDMETHODIMP WriteBlock(SAFEARRAY* block) override
        {
            return ++writes > 4 ? E_FAIL : TestAudioWriter::WriteBlock(block);
        }
        std::atomic<int> writes{0};
    } refusing;
    state.writer = &refusing;
    state.recording = true;
    Start();
    worker.join();
    EXPECT_EQ(state.result, E_FAIL);
    EXPECT_EQ(refusing.Samples().size(), size_t(4 * 1764 * 2));
    EXPECT_EQ(refusing.Ends(), 1);
    EXPECT_FALSE(state.finished);
}

// Without input monitoring of its own the driver's blocks go to the playback
// device; one that cannot be made leaves the recording going.
TEST_F(WorkerTest, RecordsOnWhenTheMonitoringDeviceCannotBeMade)
{
    WriteDeviceSettings(false, CLSID_TestBrokenDriver, 0);
    state.monitor = true;
    state.recording = true;
    state.stopMode = RecordState::StopAfterLength;
    state.lengthLimit = kRate;
    Start();
    ASSERT_TRUE(WaitUntil([&] { return !state.recording; }));
    Stop();
    WriteDeviceSettings(false, DefaultDriverClass(false), 0);
    EXPECT_EQ(state.result, S_OK);
    EXPECT_EQ(Take().size(), size_t(2 * kRate));
}

TEST_F(WorkerTest, RecordsTheChosenDeviceOfTheDriver)
{
    state.driver = CLSID_TestDualDriver;
    state.deviceIndex = 1;
    state.recording = true;
    state.stopMode = RecordState::StopAfterLength;
    state.lengthLimit = kRate / 10;
    Start();
    ASSERT_TRUE(WaitUntil([&] { return !state.recording; }));
    Stop();
    const Samples take = Take();
    ASSERT_FALSE(take.empty());
    EXPECT_EQ(take[0], TestDeviceLevel(1));
}

// Gain, then the phono de-emphasis, then the DC filter, on every channel;
// the block peak and the held peak follow.
TEST(ProcessRecordBlock, AppliesTheGainAndKeepsThePeaks)
{
    RecordState state;
    state.channels = 2;
    state.gain = 2.0f;
    state.peakHold = 0.9f;
    std::vector<float> block = {0.1f, -0.2f, 0.3f, -0.4f};
    ProcessRecordBlock(block.data(), 2, state);
    EXPECT_EQ(block, (std::vector<float>{0.2f, -0.4f, 0.6f, -0.8f}));
    EXPECT_FLOAT_EQ(state.blockPeak, 0.8f);
    EXPECT_FLOAT_EQ(state.peakHold, 0.9f);
}

double ToDb(double gain)
{
    return 20.0 * std::log10(gain);
}

// The recorded level of a sine through the page's RIAA filter, in dB.
double RecordedSineLevel(CIIR2Filter& filter, double frequency)
{
    RecordState state;
    state.channels = 1;
    state.riaa = true;
    state.riaaFilters[0] = &filter;
    filter.Reset();
    const int64_t frames = kRate * 2;
    std::vector<float> sine(size_t(frames), 0.0f);
    for (int64_t i = 0; i < frames; ++i)
        sine[size_t(i)] = float(0.5 * std::sin(2.0 * std::numbers::pi * frequency * double(i) / kRate));
    ProcessRecordBlock(sine.data(), frames, state);
    // The level of the last second, past the filter's settling, by
    // correlation with the tone.
    std::complex<double> sum = 0.0;
    for (int64_t i = kRate; i < frames; ++i)
        sum += double(sine[size_t(i)]) * std::polar(1.0, -2.0 * std::numbers::pi * frequency * double(i) / kRate);
    return ToDb(2.0 * std::abs(sum) / double(frames - kRate) / 0.5);
}

// The response of the filter's own difference equation at the frequency.
double EquationLevel(const CIIR2Filter& f, double frequency)
{
    const std::complex<double> z = std::polar(1.0, -2.0 * std::numbers::pi * frequency / kRate);
    return ToDb(std::abs((f.b0 + f.b1 * z + f.b2 * z * z) / (1.0 + f.a1 * z + f.a2 * z * z)));
}

// The phono playback curve from its three time constants.
double RiaaCurve(double frequency)
{
    const std::complex<double> s(0.0, 2.0 * std::numbers::pi * frequency);
    return ToDb(std::abs((1.0 + s * 318e-6) / ((1.0 + s * 3180e-6) * (1.0 + s * 75e-6))));
}

TEST(RecordRiaa, FollowsItsEquationAndThePhonoCurve)
{
    CIIR2Filter filter;
    filter.SetSampleRate(kRate);
    CRecordPage::DesignRiaa(filter, kRate);
    const double offset = EquationLevel(filter, 1000.0) - RiaaCurve(1000.0);
    for (double frequency = 20.0; frequency <= 20000.0; frequency *= 1.5) {
        EXPECT_NEAR(RecordedSineLevel(filter, frequency), EquationLevel(filter, frequency), 0.05) << frequency;
        if (frequency <= 2000.0) {
            EXPECT_NEAR(EquationLevel(filter, frequency) - offset, RiaaCurve(frequency), 0.3) << frequency;
        }
    }
}

TEST(RecordDcCorrection, RemovesAnOffsetWithinTwoSeconds)
{
    CIIR2Filter filter;
    filter.SetSampleRate(kRate);
    filter.DesignDCHighPass();
    RecordState state;
    state.channels = 1;
    state.correctDC = true;
    state.dcFilters[0] = &filter;
    std::vector<float> input(size_t(4 * kRate));
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = float(0.05 + 0.3 * std::sin(2.0 * std::numbers::pi * 440.0 * double(i) / kRate));
    ProcessRecordBlock(input.data(), int64_t(input.size()), state);
    double sum = 0.0;
    for (size_t i = size_t(2 * kRate); i < input.size(); ++i)
        sum += input[i];
    EXPECT_LT(std::fabs(sum / double(input.size() - size_t(2 * kRate))), 1e-4);
}

TEST(RecordPageTexts, ShowThePeakAndTheSliderGain)
{
    const std::pair<float, const char*> peaks[] = {
        {1.0f, "Clipping"}, {0.0f, "-oo dB"}, {0.000005f, "-100.0 dB"}, {0.5f, "-6.0 dB"}};
    for (auto [peak, text] : peaks)
        EXPECT_STREQ(CRecordPage::FormatPeak(peak), text) << peak;
    const std::pair<long, float> gains[] = {{0, 1.0f}, {1000, 1.0f}, {1500, 10.0f}, {2000, 100.0f}};
    for (auto [value, gain] : gains)
        EXPECT_NEAR(CRecordPage::GainOfSliderValue(value), gain, gain * 1e-5f) << value;
}

// The console on a recording of the test document, recording from the
// plain test driver.
class ConsoleTest : public DocumentTest
{
protected:
    ConsoleTest()
    {
        Audio()->SetFormat(kRate, 2, 16);
        WriteDeviceSettings(true, CLSID_TestPlainInputDriver, 0);
    }
    ~ConsoleTest() override { WriteDeviceSettings(true, DefaultDriverClass(true), 0); }

    Samples StoredTake()
    {
        CComQIPtr<IAudioStorage> storage(doc->GetTaskDestination());
        CComPtr<IUnknown> data;
        if (!storage || storage->GetData(&data.p) != S_OK || !data)
            return {};
        return ReadAll(data);
    }
};

std::string Text(HWND hWnd, int nID)
{
    char text[256] = {};
    ::GetDlgItemTextA(hWnd, nID, text, sizeof text);
    return text;
}

DialogSteps::Step InPage(DialogSteps::Step step)
{
    return InChildWith(IDC_RECORD_STATE, step);
}

HWND RecordingPageOf(HWND hConsole)
{
    for (HWND hChild = ::GetWindow(hConsole, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (::GetDlgItem(hChild, IDC_RECORD_STATE))
            return hChild;
    return nullptr;
}

TEST_F(ConsoleTest, RecordsPausesContinuesAndKeepsTheTakeWithItsMarkers)
{
    CRecordDlg console(doc);
    int64_t recordedAtPause = 0;
    DialogSteps steps(kConsoleCaption,
                      {InPage(WaitForText(IDC_RECORD_STATE, "Paused")), Press('R'),
                       InPage(WaitForText(IDC_RECORD_STATE, "Recording")),
                       WaitFor([&] { return console.m_page.m_state.recorded > kRate / 2; }),
                       InPage(Click(IDC_RECORD_MARKER)), Press('S'), InPage(WaitForText(IDC_RECORD_STATE, "Paused")),
                       [&](HWND) {
                           recordedAtPause = console.m_page.m_state.recorded;
                           return true;
                       },
                       WaitFor([&] { return console.m_page.m_state.blockPeak > 0.0f; }), Press('R'),
                       WaitFor([&] { return console.m_page.m_state.recorded > recordedAtPause + kRate / 2; }),
                       InPage(Click(IDC_RECORD_MARKER)), Click(IDOK)});
    ASSERT_EQ(console.DoModal(), IDOK);
    EXPECT_TRUE(steps.Finished());
    const int64_t recorded = console.m_page.m_state.recorded;
    EXPECT_GT(recorded, recordedAtPause);
    const Samples take = StoredTake();
    EXPECT_EQ(take.size(), size_t(2 * recorded));
    ASSERT_EQ(console.m_page.m_markers.GetCount(), 2);
    const int64_t first = console.m_page.m_markers.GetHead();
    const int64_t second = console.m_page.m_markers.GetTail();
    EXPECT_LE(first, recordedAtPause);
    EXPECT_GT(second, recordedAtPause);
    EXPECT_LE(second, recorded);
}

TEST_F(ConsoleTest, KeepStaysDisabledUntilSomethingIsRecordedAndDiscardEmptiesTheTake)
{
    CRecordDlg console(doc);
    bool keepEnabledAtFirst = true;
    DialogSteps steps(kConsoleCaption,
                      {InPage(WaitForText(IDC_RECORD_STATE, "Paused")),
                       [&](HWND hDlg) {
                           keepEnabledAtFirst = ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != FALSE;
                           return true;
                       },
                       Press('R'), WaitFor([&] { return console.m_page.m_state.recorded > 0; }),
                       InPage(Click(IDC_RECORD_DISCARD)),
                       WaitFor([&] { return console.m_page.m_state.recorded == 0; }), Click(IDCANCEL)});
    EXPECT_EQ(console.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.Finished());
    EXPECT_FALSE(keepEnabledAtFirst);
    EXPECT_TRUE(StoredTake().empty());
}

// The settings of the switches come back in the next console.
TEST_F(ConsoleTest, RemembersTheSwitches)
{
    OwnedKey recording("Software\\V-EKO\\Tarnwick 5\\Recording");
    {
        CRecordDlg console(doc);
        DialogSteps steps(kConsoleCaption, {InPage(WaitForText(IDC_RECORD_STATE, "Paused")),
                                            InPage(Click(IDC_RECORD_CORRECT_DC)), InPage(Click(IDC_RECORD_RIAA)),
                                            InPage(Click(IDC_RECORD_MONITOR)), Click(IDCANCEL)});
        console.DoModal();
        ASSERT_TRUE(steps.Finished());
    }
    for (auto [name, value] : {std::pair{"CorrectDC", 0u}, std::pair{"RIAA", 1u}, std::pair{"Monitor", 1u}}) {
        const RegistryValue stored = ReadValue("Software\\V-EKO\\Tarnwick 5\\Recording", name);
        ASSERT_EQ(stored.type, DWORD(REG_DWORD)) << name;
        EXPECT_EQ(*reinterpret_cast<const DWORD*>(stored.bytes.data()), value) << name;
    }
}

TEST_F(ConsoleTest, ReportsADriverThatStallsAndClosesWithoutWaitingForIt)
{
    WriteDeviceSettings(true, CLSID_TestStalledInputDriver, 0);
    CRecordDlg console(doc);
    DialogSteps steps(kConsoleCaption,
                      {WaitFor([] { return !TheTestApp().m_messages.empty(); }), Click(IDCANCEL)});
    EXPECT_EQ(console.DoModal(), IDCANCEL);
    ASSERT_EQ(TheTestApp().m_messages.size(), 1u);
    EXPECT_EQ(TheTestApp().m_messages[0], "An error occured while recording");
}

TEST_F(ConsoleTest, TimerRecordRefusesAStartTimeThatHasPassed)
{
    OwnedKey timer(std::string(kTestProfileKey) + "\\TimerRec");
    RecordState state;
    state.sampleRate = kRate;
    CTimerRecordDlg dialog(state);
    GetLocalTime(&dialog.m_date);
    dialog.m_date.wYear -= 1;
    DialogSteps steps(kTimerCaption, {Click(IDC_TIMER_START_AT_TIME), Click(IDOK),
                                      WaitFor([] { return !TheTestApp().m_messages.empty(); }), Click(IDCANCEL)});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(TheTestApp().m_messages.size(), 1u);
    EXPECT_EQ(TheTestApp().m_messages[0], "The start time is before the current date and time.");
    EXPECT_EQ(state.startMode, RecordState::StartNone);
}

// The step run on the shown top-level window with that caption (a dialog
// that the console opens) instead of the console.
DialogSteps::Step InWindow(const char* pszCaption, DialogSteps::Step step)
{
    return [pszCaption, step](HWND) mutable {
        const HWND hWnd = ::FindWindowA(nullptr, pszCaption);
        return hWnd && ::IsWindowVisible(hWnd) && step(hWnd);
    };
}

DialogSteps::Step InTimer(DialogSteps::Step step)
{
    return InWindow(kTimerCaption, step);
}

// A step that waits until the condition holds or the time is out, so that
// a page that never gets there fails the test instead of hanging it.
DialogSteps::Step WaitAtMost(DWORD ms, std::function<bool()> condition)
{
    return [ms, condition, start = DWORD(0)](HWND) mutable {
        start = start ? start : GetTickCount();
        return condition() || GetTickCount() - start >= ms;
    };
}

// The time the control shows, to the second.
bool ShowsTime(HWND hTime, const SYSTEMTIME& time)
{
    SYSTEMTIME shown = {};
    return ::SendMessageA(hTime, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)) == GDT_VALID &&
           shown.wHour == time.wHour && shown.wMinute == time.wMinute && shown.wSecond == time.wSecond;
}

// Local time the seconds from now.
SYSTEMTIME LocalTimeIn(int seconds)
{
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks = {{now.dwLowDateTime, now.dwHighDateTime}};
    ticks.QuadPart += ULONGLONG(seconds) * 10000000;
    const FILETIME later = {ticks.LowPart, ticks.HighPart};
    SYSTEMTIME utc = {}, local = {};
    FileTimeToSystemTime(&later, &utc);
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    return local;
}

std::string TwoDigits(int value)
{
    return {char('0' + value / 10), char('0' + value % 10)};
}

double OleDate(const SYSTEMTIME& time)
{
    SYSTEMTIME whole = time;
    whole.wMilliseconds = 0;
    double date = 0.0;
    SystemTimeToVariantTime(&whole, &date);
    return date;
}

// Armed through the console's timer button for a start time typed into the
// time's minutes and seconds, the page waits as "Timer Record" with nothing
// recorded, starts no earlier than that time, then records exactly the
// length chosen and pauses.
TEST_F(ConsoleTest, TimerRecordWaitsForItsStartTime)
{
    // The start lies this far ahead of the moment it is typed: room for the
    // few steps up to OK on a slow machine.
    constexpr int kLeadSeconds = 15;
    OwnedKey timer(std::string(kTestProfileKey) + "\\TimerRec");
    CRecordDlg console(doc);
    const RecordState& state = console.m_page.m_state;
    int64_t recordedWhileWaiting = -1;
    SYSTEMTIME start = {}, seenRecording = {};
    std::vector<DialogSteps::Step> steps = {
        InPage(WaitForText(IDC_RECORD_STATE, "Paused")),
        // The hour the dialog shows stays the start's: minutes away from the next.
        WaitFor([] {
            SYSTEMTIME now = {};
            GetLocalTime(&now);
            return now.wMinute < 57;
        }),
        InPage(Click(IDC_RECORD_TIMER)), InTimer(Click(IDC_TIMER_START_AT_TIME)),
        InTimer(Click(IDC_TIMER_STOP_AFTER_LENGTH)), InTimer(TypeInto(IDC_TIMER_MINUTES, "0")),
        InTimer(WaitForText(IDC_TIMER_MINUTES, "0")), InTimer(TypeInto(IDC_TIMER_SECONDS, "5")),
        InTimer(WaitForText(IDC_TIMER_SECONDS, "5")),
        InTimer([](HWND hTimer) {
            RECT time = {};
            ::GetWindowRect(::GetDlgItem(hTimer, IDC_TIMER_TIME), &time);
            return ClickAt({time.left + 6, (time.top + time.bottom) / 2});
        }),
        InTimer(Press(VK_RIGHT)),
        InTimer([&](HWND) {
            if (start.wYear == 0)
                start = LocalTimeIn(kLeadSeconds);
            return TypeText(TwoDigits(start.wMinute));
        }),
        InTimer(Press(VK_RIGHT)), InTimer([&](HWND) { return TypeText(TwoDigits(start.wSecond)); }),
        InTimer([&](HWND hTimer) { return ShowsTime(::GetDlgItem(hTimer, IDC_TIMER_TIME), start); })};
    std::string waitingCaption, endCaption;
    steps.insert(steps.end(), {InTimer(Click(IDOK)), Pause(600),
                               [&](HWND hDlg) {
                                   waitingCaption = Text(RecordingPageOf(hDlg), IDC_RECORD_STATE);
                                   return true;
                               },
                               Pause(600),
                               [&](HWND) {
                                   recordedWhileWaiting = state.recorded;
                                   return true;
                               },
                               // The test driver runs at ten times real time: the
                               // take can be over before a step sees it recording.
                               WaitAtMost((kLeadSeconds + 60) * 1000,
                                          [&] {
                                              GetLocalTime(&seenRecording);
                                              return state.recorded != 0;
                                          }),
                               WaitAtMost(30000, [&] { return state.recording == 0; }), Pause(600),
                               [&](HWND hDlg) {
                                   endCaption = Text(RecordingPageOf(hDlg), IDC_RECORD_STATE);
                                   return true;
                               },
                               Click(IDOK)});
    DialogSteps script(kConsoleCaption, steps);
    ASSERT_EQ(console.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(TheTestApp().m_messages.empty()) << TheTestApp().m_messages.front();
    EXPECT_EQ(waitingCaption, "Timer Record");
    EXPECT_EQ(recordedWhileWaiting, 0);
    EXPECT_GE(OleDate(seenRecording), OleDate(start)) << "not before its start time";
    EXPECT_EQ(endCaption, "Paused");
    EXPECT_EQ(state.recorded, 5 * kRate);
    EXPECT_EQ(StoredTake().size(), size_t(2 * 5 * kRate));
}

// Armed to start on a signal above the input's level, the page waits as
// "Waiting for input signal" and records nothing; S pauses it.
TEST_F(ConsoleTest, TimerRecordWaitsForASignalAboveTheThreshold)
{
    OwnedKey timer(std::string(kTestProfileKey) + "\\TimerRec");
    CRecordDlg console(doc);
    const RecordState& state = console.m_page.m_state;
    int64_t recordedWhileWaiting = -1;
    DialogSteps script(kConsoleCaption,
                       {InPage(WaitForText(IDC_RECORD_STATE, "Paused")), InPage(Click(IDC_RECORD_TIMER)),
                        InTimer(Click(IDC_TIMER_START_ON_SIGNAL)), InTimer(TypeInto(IDC_TIMER_THRESHOLD, "-10")),
                        InTimer(Click(IDOK)), InPage(WaitForText(IDC_RECORD_STATE, "Waiting for input signal")),
                        Pause(1000),
                        [&](HWND) {
                            recordedWhileWaiting = state.recorded;
                            return true;
                        },
                        Press('S'), InPage(WaitForText(IDC_RECORD_STATE, "Paused")), Click(IDCANCEL)});
    EXPECT_EQ(console.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(recordedWhileWaiting, 0) << "the input's level 0.125 stays below -10 dB";
    EXPECT_NEAR(state.threshold, 0.3162f, 0.0001f);
    EXPECT_EQ(state.startMode, RecordState::StartNone);
}

TEST(TimerRecordDlg, OffersTheDefaultsOnFirstUseAndHandsTheLimitsOver)
{
    TheTestApp();
    OwnedKey timer(std::string(kTestProfileKey) + "\\TimerRec");
    RecordState state;
    state.sampleRate = 96000;
    CTimerRecordDlg dialog(state);
    EXPECT_EQ(dialog.m_nStartMode, 1);
    EXPECT_EQ(dialog.m_nStopMode, 1);
    EXPECT_EQ(dialog.m_nSilenceSeconds, 10);
    EXPECT_EQ(dialog.m_nRecMinutes, 90);
    EXPECT_EQ(dialog.m_nRecSeconds, 0);
    EXPECT_EQ(dialog.m_nThreshold, -30);
    dialog.m_nRecMinutes = 600;
    DialogSteps steps(kTimerCaption, {Click(IDOK)});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(state.lengthLimit, int64_t(600) * 60 * 96000);
    EXPECT_EQ(state.silenceLimit, 10 * 96000);
    EXPECT_NEAR(state.threshold, 0.0316f, 0.0001f);
    EXPECT_EQ(state.startMode, RecordState::StartOnSignal);
}

// Each radio button reaches the recording state, also those of the stop
// group that follow the group's edit boxes.
TEST(TimerRecordDlg, HandsOverTheModesChosenWithTheMouse)
{
    TheTestApp();
    OwnedKey timer(std::string(kTestProfileKey) + "\\TimerRec");
    struct Case
    {
        int nStartButton, nStopButton;
        RecordState::StartMode startMode;
        RecordState::StopMode stopMode;
    };
    for (const Case& c : {Case{IDC_TIMER_START_NOW, IDC_TIMER_STOP_AFTER_LENGTH, RecordState::StartNone,
                               RecordState::StopAfterLength},
                          Case{IDC_TIMER_START_ON_SIGNAL, IDC_TIMER_STOP_NEVER, RecordState::StartOnSignal,
                               RecordState::StopNone},
                          Case{IDC_TIMER_START_NOW, IDC_TIMER_STOP_ON_SILENCE, RecordState::StartNone,
                               RecordState::StopOnSilence}}) {
        RecordState state;
        state.sampleRate = kRate;
        state.startMode = RecordState::StartAtTime;
        CTimerRecordDlg dialog(state);
        DialogSteps steps(kTimerCaption, {Click(c.nStartButton), Click(c.nStopButton), Click(IDOK)});
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.nStopButton;
        EXPECT_EQ(state.startMode, c.startMode) << c.nStopButton;
        EXPECT_EQ(state.stopMode, c.stopMode) << c.nStopButton;
    }
}

// The length and silence boxes take every digit typed, and each box's unit
// stands beside it on its row, inside the dialog.
TEST(TimerRecordDlg, TheLengthBoxesTakeEveryDigitTypedAndShowTheirUnitsBeside)
{
    TheTestApp();
    OwnedKey timer(std::string(kTestProfileKey) + "\\TimerRec");
    RecordState state;
    state.sampleRate = kRate;
    CTimerRecordDlg dialog(state);
    std::vector<std::string> misplaced;
    const auto unitsBeside = [&](HWND hDlg) {
        RECT client = {};
        GetClientRect(hDlg, &client);
        for (int nEdit : {IDC_TIMER_SILENCE_SECONDS, IDC_TIMER_MINUTES, IDC_TIMER_SECONDS}) {
            // The box, its spin button at its right, then its unit.
            const HWND hSpin = GetNextWindow(GetDlgItem(hDlg, nEdit), GW_HWNDNEXT);
            const HWND hLabel = GetNextWindow(hSpin, GW_HWNDNEXT);
            RECT spin = {}, label = {};
            GetWindowRect(hSpin, &spin);
            GetWindowRect(hLabel, &label);
            MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&spin), 2);
            MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&label), 2);
            if (label.left < spin.right || label.top >= spin.bottom || label.bottom <= spin.top ||
                label.right > client.right)
                misplaced.push_back(TextOf(hLabel));
        }
        return true;
    };
    DialogSteps steps(kTimerCaption, {unitsBeside, Click(IDC_TIMER_STOP_AFTER_LENGTH),
                                      TypeInto(IDC_TIMER_MINUTES, "125"), TypeInto(IDC_TIMER_SECONDS, "45"),
                                      TypeInto(IDC_TIMER_SILENCE_SECONDS, "120"), Click(IDOK)});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(state.stopMode, RecordState::StopAfterLength);
    EXPECT_EQ(state.lengthLimit, int64_t(125 * 60 + 45) * kRate) << "125 minutes and 45 seconds";
    EXPECT_EQ(state.silenceLimit, int64_t(120) * kRate);
    EXPECT_TRUE(misplaced.empty()) << "not beside their boxes: " << testing::PrintToString(misplaced);
}

} // namespace record_test
