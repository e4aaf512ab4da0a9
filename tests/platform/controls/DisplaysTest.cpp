// The time ruler's formats, the level axis's scale and the meters fed from
// another thread.
#include "ControlHost.h"

#include "TestSupport.h"
#include "TimeFormat.h"
#include "classlib/com/SafeArray.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

namespace {

TEST(TimeFormat, WritesPositionsInTheSixModes)
{
    struct Case
    {
        LONG mode;
        LONGLONG position;
        const char* text;
    } cases[] = {
        // 1 h 2 min 3 s 4 ms at 1000 Hz (so every field shows).
        {0, 3723004, "01:02:03:004"},
        {1, 3723004, "62m 03s:004"},
        {3, 3723040, "01:02:03:01"},
        {4, 1234567, "1 234 567"},
        {4, 999, "999"},
        {5, 3723004, "3723004 ms"},
        // 500 frames a beat, 4 beats a bar: frame 2750 is bar 2, beat 2, half way.
        {2, 2750, "2:2:500"},
        {6, 1000, ""},
    };
    for (const auto& c : cases) {
        TimeFormatSettings settings;
        settings.mode = c.mode;
        settings.sampleRate = 1000;
        settings.beatsPerBar = 4;
        settings.samplesPerBeat = 500;
        EXPECT_EQ(FormatTime(c.position, settings), c.text) << "mode " << c.mode;
    }
    TimeFormatSettings unset;
    unset.sampleRate = 0;
    unset.samplesPerBeat = 0;
    unset.beatsPerBar = 0;
    EXPECT_EQ(FormatTime(61, unset), "00:01:01:000") << "a rate of 0 counts as 1, never divides by zero";
    unset.mode = 2;
    EXPECT_EQ(FormatTime(3, unset), "4:1:000");
}

using Displays = ControlTest;

TEST_F(Displays, TimeRulerTakesItsSettingsAndRefusesUnknownFormats)
{
    CWnd window;
    Create(window, CLSID_TimeRuler, {0, 0, 400, 24}, 1149);
    CComQIPtr<ITimeRuler> ruler(window.GetControlUnknown());
    ASSERT_TRUE(ruler);
    EXPECT_EQ(ruler->put_ViewStart(0), S_OK);
    EXPECT_EQ(ruler->put_ViewEnd(48000 * 60), S_OK);
    EXPECT_EQ(ruler->put_SampleRate(48000), S_OK);
    EXPECT_EQ(ruler->put_TimeFormat(5), S_OK);
    EXPECT_EQ(ruler->put_TimeFormat(6), E_INVALIDARG);
    LONG mode = 0;
    ruler->get_TimeFormat(&mode);
    EXPECT_EQ(mode, 5);
    ruler->put_BackColor(RGB(1, 2, 3));
    ruler->put_ForeColor(RGB(250, 250, 250));
    testing_support::DibSurface surface(400, 24);
    CComQIPtr<IViewObject2> view(ruler.p);
    const RECTL bounds = {0, 0, 400, 24};
    ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, surface.Dc(), &bounds, nullptr, nullptr, 0),
              S_OK);
    EXPECT_EQ(surface.Pixel(200, 5), RGB(1, 2, 3));
    EXPECT_EQ(surface.Pixel(0, 20), RGB(250, 250, 250)) << "the tick at the view's start";
}

TEST_F(Displays, LevelAxisDrawsItsDivisionsPerChannel)
{
    CWnd window;
    Create(window, CLSID_LevelAxis, {0, 0, 40, 210}, 100);
    // As the spectrum window sets it up, by dispatch id.
    window.SetProperty(1, VT_BSTR, "dB");
    window.SetProperty(2, VT_I4, -100L);
    window.SetProperty(3, VT_I4, 100L);
    window.SetProperty(5, VT_I4, 0L);          // no labels: only ticks to look at
    window.SetProperty(7, VT_I4, 10L);         // top margin
    window.SetProperty(11, VT_I4, 2L);         // channels
    window.SetProperty(12, VT_I4, 2L);         // divisions
    window.SetProperty(13, VT_I4, static_cast<long>(RGB(0, 0, 0)));
    window.SetProperty(14, VT_I4, static_cast<long>(RGB(255, 255, 255)));
    CString caption;
    window.GetProperty(1, VT_BSTR, &caption);
    EXPECT_STREQ(caption, "dB");
    CComQIPtr<ILevelAxis> axis(window.GetControlUnknown());
    EXPECT_EQ(axis->put_ChannelCount(-1), E_INVALIDARG);

    testing_support::DibSurface surface(40, 210);
    CComQIPtr<IViewObject2> view(axis.p);
    const RECTL bounds = {0, 0, 40, 210};
    ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, surface.Dc(), &bounds, nullptr, nullptr, 0),
              S_OK);
    // Two scales of 100 pixels below the 10 pixel margin, three ticks each.
    for (int y : {10, 59, 109, 110, 159, 209})
        EXPECT_EQ(surface.Pixel(37, y), RGB(255, 255, 255)) << "tick at " << y;
    EXPECT_EQ(surface.Pixel(37, 30), RGB(0, 0, 0));
}

// A stereo tone's two channels read the same levels on the waveform's axis,
// at whatever height the window gives it: the right channel's labels are the
// left one's, one scale further down.
TEST_F(Displays, LevelAxisLabelsEveryChannelAlike)
{
    CWnd window;
    Create(window, CLSID_LevelAxis, {0, 0, 40, 200}, 100);
    CComQIPtr<ILevelAxis> axis(window.GetControlUnknown());
    ASSERT_TRUE(axis);
    // As the waveform view sets it up.
    axis->put_TopMargin(27);
    axis->put_RightMargin(2);
    axis->put_BottomMargin(7);
    axis->put_Minimum(-100);
    axis->put_Maximum(100);
    axis->put_ChannelCount(2);
    axis->put_Divisions(8);
    axis->put_BackColor(RGB(0, 0, 0));
    axis->put_ForeColor(RGB(255, 255, 255));
    axis->put_DecibelScale(VARIANT_TRUE);
    CComQIPtr<IViewObject2> view(axis.p);
    for (int scale = 40; scale <= 260; scale += 6) {
        const int height = 27 + 2 * scale + 7;
        testing_support::DibSurface surface(40, height);
        const RECTL bounds = {0, 0, 40, height};
        ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, surface.Dc(), &bounds, nullptr,
                             nullptr, 0),
                  S_OK);
        int differing = 0;
        int lit = 0;
        for (int y = 0; y < scale; ++y)
            for (int x = 0; x < 40; ++x) {
                const COLORREF left = surface.Pixel(x, 27 + y);
                differing += left != surface.Pixel(x, 27 + scale + y);
                lit += left != RGB(0, 0, 0) && x < 30;
            }
        EXPECT_EQ(differing, 0) << "scales of " << scale << " pixels";
        EXPECT_GT(lit, 0) << "scales of " << scale << " pixels are labelled";
    }
}

// Feeds the analyzer from a thread of its own, as the recorder does.
void FeedFromAnotherThread(IAnalyzer* analyzer, short channels, std::function<float(LONGLONG, int)> signal)
{
    std::thread feeder([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        const LONGLONG frames = 1024;
        for (int block = 0; block < 50; ++block) {
            CComSafeArray samples(VT_R4, static_cast<ULONG>(frames * channels));
            {
                SafeArrayData<float> data(samples);
                for (LONGLONG f = 0; f < frames; ++f)
                    for (int c = 0; c < channels; ++c)
                        data[f * channels + c] = signal(block * frames + f, c);
            }
            EXPECT_EQ(analyzer->AddBlock(block * frames, samples.Get()), S_OK);
        }
        CoUninitialize();
    });
    feeder.join();
}

TEST_F(Displays, MetersShowWhatAnotherThreadFeeds)
{
    struct Case
    {
        const CLSID* clsid;
        short channels;
        std::function<float(LONGLONG, int)> signal;
        POINT lit;     // a pixel the meter lights for this signal
        POINT dark;    // and one it leaves dark
    } cases[] = {
        // Peak 0.0316 = -30 dB: half of the -60..0 dB bar.
        {&CLSID_LevelMeter, 2, [](LONGLONG, int) { return 0.0316f; }, {95, 5}, {110, 5}},
        // Opposed channels: the bar runs from the middle to the left edge.
        {&CLSID_PhaseCorrelationMeter, 2,
         [](LONGLONG f, int c) { return static_cast<float>((c ? -1 : 1) * std::sin(f * 0.1)); }, {5, 10}, {195, 10}},
        // A sine in bin 64 of 512 (a quarter of the band) stands out.
        {&CLSID_FftAnalyzer, 1, [](LONGLONG f, int) { return static_cast<float>(std::sin(2 * std::numbers::pi * 64 * f / 512.0)); },
         {64, 50}, {150, 50}},
    };
    for (const auto& c : cases) {
        CWnd window;
        Create(window, *c.clsid, {0, 0, 200, 20}, 1144);
        CComQIPtr<IAnalyzer> analyzer(window.GetControlUnknown());
        ASSERT_TRUE(analyzer);
        ASSERT_EQ(analyzer->SetFormat(48000, c.channels), S_OK);
        FeedFromAnotherThread(analyzer, c.channels, c.signal);
        PumpMessages();
        const int width = *c.clsid == CLSID_FftAnalyzer ? 256 : 200;
        const int height = *c.clsid == CLSID_FftAnalyzer ? 100 : 20;
        testing_support::DibSurface surface(width, height);
        CComQIPtr<IViewObject2> view(analyzer.p);
        const RECTL bounds = {0, 0, width, height};
        ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, surface.Dc(), &bounds, nullptr,
                             nullptr, 0),
                  S_OK);
        EXPECT_NE(surface.Pixel(c.lit.x, c.lit.y), RGB(0, 0, 0));
        EXPECT_EQ(surface.Pixel(c.dark.x, c.dark.y), RGB(0, 0, 0));
        window.DestroyWindow();
    }
}

// A recorder feeds blocks faster than the eye follows. The meter's thread
// gets only paints and ticks of timers served by a function of their own:
// any other message it takes starts its idle work (every window's commands
// brought up to date) over again. It still draws what comes.
TEST_F(Displays, MetersFedByAnotherThreadLeaveTheWindowsThreadIdle)
{
    CWnd window;
    Create(window, CLSID_LevelMeter, {0, 0, 200, 20}, 1144);
    CComQIPtr<IAnalyzer> analyzer(window.GetControlUnknown());
    ASSERT_TRUE(analyzer);
    ASSERT_EQ(analyzer->SetFormat(48000, 2), S_OK);
    PumpMessages();
    std::atomic<bool> fed{false};
    std::thread feeder([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CComSafeArray samples(VT_R4, 2 * 192);
        for (int block = 0; block < 300; ++block) {
            analyzer->AddBlock(block * 192, samples.Get());
            Sleep(1);
        }
        CoUninitialize();
        fed = true;
    });
    std::vector<UINT> others;
    int paints = 0;
    const auto take = [&] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            const bool meters = message.hwnd == window.GetSafeHwnd();
            if (meters && message.message == WM_PAINT)
                ++paints;
            else if (meters && (message.message != WM_TIMER || message.lParam == 0))
                others.push_back(message.message);
            DispatchMessageA(&message);
        }
    };
    while (!fed) {
        take();
        Sleep(1);
    }
    feeder.join();
    take();
    EXPECT_TRUE(others.empty()) << others.size() << " messages, the first " << std::hex << others.front();
    EXPECT_GT(paints, 0) << "the meter draws what comes";
    window.DestroyWindow();
}

TEST_F(Displays, AnalyzersRefuseBadFormatsAndBlocks)
{
    CComPtr<IAnalyzer> analyzer;
    ASSERT_EQ(analyzer.CoCreateInstance(CLSID_LevelMeter), S_OK);
    EXPECT_EQ(analyzer->SetFormat(0, 2), E_INVALIDARG);
    EXPECT_EQ(analyzer->SetFormat(44100, 0), E_INVALIDARG);
    CComSafeArray integers(VT_I4, 8);
    EXPECT_EQ(analyzer->AddBlock(0, integers.Get()), E_INVALIDARG);
    EXPECT_EQ(analyzer->AddBlock(0, nullptr), E_POINTER);

    CComPtr<IDisplayColor> position;
    ASSERT_EQ(position.CoCreateInstance(CLSID_PositionDisplay), S_OK);
    EXPECT_EQ(position->SetColor(RGB(255, 0, 0)), S_OK);
    LONG width = 0, height = 0;
    CComQIPtr<IAnalyzer> sized(position.p);
    EXPECT_EQ(sized->GetPreferredSize(&width, &height), S_OK);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
}

} // namespace
