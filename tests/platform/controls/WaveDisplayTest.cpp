// The waveform display hosted in a window: drawing a known signal, selection
// by mouse, view and zoom, keys, playback on the null device, drops.
#include "ControlHost.h"

#include "StackDispatch.h"
#include "TestAudioReader.h"
#include "TestSupport.h"

#include "classlib/com/ComBSTR.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

namespace {

constexpr LONG kRate = 48000;
constexpr int kWidth = 400;
constexpr int kHeight = 200;
const COLORREF kBack = RGB(16, 24, 48);
const COLORREF kWave = RGB(80, 220, 120);
const COLORREF kSelectedBack = RGB(200, 210, 230);
const COLORREF kPlayCursor = RGB(255, 64, 64);
// How long a wait for the display's timers may take before the case gives
// up: a guard against a hang, far beyond what a loaded machine needs.
constexpr DWORD kPatienceMs = 60000;
// A recording long enough that its playback is still on however slowly a
// loaded machine lets a case look (it plays in real time).
constexpr LONGLONG kLongPlayFrames = LONGLONG(kRate) * 30;

// An audio object holding length frames of signal.
CComPtr<IAudioObject> MakeAudio(short channels, LONGLONG length, TestAudioReader::Signal signal)
{
    CComPtr<IAudioObject> audio;
    EXPECT_EQ(audio.CoCreateInstance(CLSID_AudioObject, nullptr, CLSCTX_INPROC_SERVER), S_OK);
    TestAudioReader reader(kRate, channels, length, std::move(signal));
    EXPECT_EQ(audio->Insert(0, &reader, 0, length), S_OK);
    return audio;
}

// The program hands the display a reference of its own, which the display owns.
IUnknown* Handed(IUnknown* object)
{
    object->AddRef();
    return object;
}

// Mono: +0.5 in the first half, -0.5 in the second.
float HalfUpHalfDown(LONGLONG frame, int, LONGLONG length) { return frame < length / 2 ? 0.5f : -0.5f; }

class WaveDisplayTest : public ControlTest
{
protected:
    void CreateDisplay(CWnd& window, CComPtr<IWaveDisplay>& display, IAudioObject* audio, int left = 0,
                       UINT id = kWaveId)
    {
        Create(window, CLSID_WaveDisplay, {left, 0, left + kWidth, kHeight}, id);
        ASSERT_EQ(window.GetControlUnknown()->QueryInterface(IID_IWaveDisplay, reinterpret_cast<void**>(&display)),
                  S_OK);
        ASSERT_EQ(display->put_AudioObject(Handed(audio)), S_OK);
    }
    static void DrawInto(IWaveDisplay* display, testing_support::DibSurface& surface)
    {
        CComQIPtr<IViewObject2> view(display);
        const RECTL bounds = {0, 0, surface.Width(), surface.Height()};
        ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, surface.Dc(), &bounds, nullptr,
                             nullptr, 0),
                  S_OK);
    }
    static void Drag(HWND window, int fromX, int toX, int y)
    {
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fromX, y));
        SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((fromX + toX) / 2, y));
        SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(toX, y));
    }
    // Lets the window's timers run for the given time.
    static void RunFor(DWORD milliseconds)
    {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < milliseconds) {
            PumpMessages();
            Sleep(5);
        }
    }
    // Lets the timers run until done() holds; answers whether it came to hold.
    template <class Done>
    static bool RunUntil(Done done)
    {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < kPatienceMs)
            RunFor(5);
        return done();
    }
    // The play cursor's column in a drawing of the display, or -1.
    static int PlayCursorX(IWaveDisplay* display)
    {
        testing_support::DibSurface surface(kWidth, kHeight);
        DrawInto(display, surface);
        int playX = -1;
        for (int x = 1; x < kWidth; ++x)
            if (surface.Pixel(x, kHeight / 2 + 20) == kPlayCursor)
                playX = x;
        return playX;
    }
};

TEST_F(WaveDisplayTest, DrawsTheSignalFromPeaksAndSampleBySampleWhenZoomedIn)
{
    const LONGLONG length = 4000;   // ten frames a column
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, MakeAudio(1, length, [&](LONGLONG f, int c) { return HalfUpHalfDown(f, c, length); }));
    LONGLONG value = 0;
    display->get_Length(&value);
    EXPECT_EQ(value, length);

    testing_support::DibSurface surface(kWidth, kHeight);
    DrawInto(display, surface);
    // One lane over the full height: +0.5 lies a quarter down, -0.5 three quarters.
    EXPECT_EQ(surface.Pixel(100, kHeight / 4), kWave);
    EXPECT_EQ(surface.Pixel(100, 3 * kHeight / 4), kBack);
    EXPECT_EQ(surface.Pixel(300, 3 * kHeight / 4), kWave);
    EXPECT_EQ(surface.Pixel(300, kHeight / 4), kBack);

    // Drawn into an area of another size (a print, a thumbnail), the view fills that area.
    // The selection (the second half) lies where it is in that area too.
    display->put_SelectionEnd(length);
    display->put_SelectionStart(length / 2);
    testing_support::DibSurface wide(2 * kWidth, kHeight);
    DrawInto(display, wide);
    EXPECT_EQ(wide.Pixel(kWidth / 2, kHeight / 4), kWave);
    EXPECT_EQ(wide.Pixel(kWidth / 2, 3 * kHeight / 4), kBack);
    EXPECT_EQ(wide.Pixel(3 * kWidth / 2, kHeight / 4), kSelectedBack);
    display->put_SelectionStart(0);
    display->put_SelectionEnd(0);

    display->put_VerticalZoom(50);
    DrawInto(display, surface);
    EXPECT_EQ(surface.Pixel(100, 3 * kHeight / 8), kWave) << "half the vertical zoom, half the height";

    // Twenty frames across 400 pixels: 20 pixels a frame, the step at frame 2000 drawn where it is.
    display->put_VerticalZoom(100);
    display->put_ViewStart(1990);
    display->put_ViewEnd(2010);
    DrawInto(display, surface);
    EXPECT_EQ(surface.Pixel(100, kHeight / 4), kWave);
    EXPECT_EQ(surface.Pixel(300, 3 * kHeight / 4), kWave);
    // Frames 1999 and 2000 sit at x 180 and 200: the step between them is joined.
    bool joined = false;
    for (int y = kHeight / 4 + 5; y < 3 * kHeight / 4 - 5; ++y)
        joined = joined || surface.Pixel(190, y) == kWave;
    EXPECT_TRUE(joined);
}

TEST_F(WaveDisplayTest, MouseDragSelectsAndTellsWhileAndAfter)
{
    const LONGLONG length = 4000;
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, MakeAudio(2, length, [](LONGLONG, int) { return 0.25f; }));
    Drag(window.GetSafeHwnd(), 100, 300, kHeight / 2);
    LONGLONG start = 0, end = 0, cursor = 0;
    display->get_SelectionStart(&start);
    display->get_SelectionEnd(&end);
    display->get_Cursor(&cursor);
    EXPECT_EQ(start, 1000);
    EXPECT_EQ(end, 3000);
    EXPECT_EQ(cursor, 1000);
    LONG mask = 0;
    display->get_ChannelMask(&mask);
    EXPECT_EQ(mask, 3) << "the middle of a stereo display selects both channels";
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"selecting 0 0", "selection 1000 3000"}))
        << "the selection left behind, once, then the new one";

    // Backwards, starting at the top edge of the left channel: the left channel alone.
    m_host.events.clear();
    Drag(window.GetSafeHwnd(), 350, 50, 5);
    display->get_SelectionStart(&start);
    display->get_SelectionEnd(&end);
    display->get_ChannelMask(&mask);
    EXPECT_EQ(start, 500);
    EXPECT_EQ(end, 3500);
    EXPECT_EQ(mask, 1);
    EXPECT_EQ(m_host.events.back(), "selection 500 3500");

    testing_support::DibSurface surface(kWidth, kHeight);
    DrawInto(display, surface);
    EXPECT_EQ(surface.Pixel(200, 10), kSelectedBack) << "the left lane is selected";
    EXPECT_EQ(surface.Pixel(200, kHeight - 10), kBack) << "the right lane is not";

    // The program's own changes are not echoed back.
    m_host.events.clear();
    display->put_SelectionStart(0);
    display->put_SelectionEnd(10);
    EXPECT_TRUE(m_host.events.empty());
}

TEST_F(WaveDisplayTest, ZoomKeepsTheViewInsideTheAudioAndKeysMoveTheCursor)
{
    const LONGLONG length = 4000;
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, MakeAudio(1, length, [](LONGLONG, int) { return 0.0f; }));
    display->ZoomIn();
    LONGLONG start = 0, end = 0;
    display->get_ViewStart(&start);
    display->get_ViewEnd(&end);
    EXPECT_EQ(start, 1000);
    EXPECT_EQ(end, 3000);
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"viewing 0 4000", "view 1000 3000"}))
        << "the visible range left behind, then the new one";

    SendMessageA(window.GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
    display->get_ViewStart(&start);
    display->get_ViewEnd(&end);
    LONGLONG cursor = 0;
    display->get_Cursor(&cursor);
    EXPECT_EQ(start, 2000);
    EXPECT_EQ(end, 4000);
    EXPECT_EQ(cursor, length);

    for (int i = 0; i < 5; ++i)
        display->ZoomOut();
    display->get_ViewStart(&start);
    display->get_ViewEnd(&end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, length) << "zooming out stops at the whole recording";

    SendMessageA(window.GetSafeHwnd(), WM_KEYDOWN, VK_HOME, 0);
    display->get_Cursor(&cursor);
    EXPECT_EQ(cursor, 0);

    // Zoom mode: a drag sets the view instead of the selection.
    display->put_ZoomMode(1);
    Drag(window.GetSafeHwnd(), 100, 200, kHeight / 2);
    display->get_ViewStart(&start);
    display->get_ViewEnd(&end);
    EXPECT_EQ(start, 1000);
    EXPECT_EQ(end, 2000);
    EXPECT_EQ(display->put_VerticalZoom(0), E_INVALIDARG);
}

TEST_F(WaveDisplayTest, PlaysOnTheNullDeviceWithAMovingPlayCursor)
{
    const LONGLONG length = kLongPlayFrames;
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, MakeAudio(1, length, [](LONGLONG, int) { return 0.0f; }));
    ASSERT_EQ(display->Play(1, 0), S_OK);
    VARIANT_BOOL playing = VARIANT_FALSE;
    display->get_IsPlaying(&playing);
    EXPECT_EQ(playing, VARIANT_TRUE);

    // The play cursor leaves the start, short of the end.
    int playX = -1;
    EXPECT_TRUE(RunUntil([&] { return (playX = PlayCursorX(display)) > 0; }));
    EXPECT_LT(playX, kWidth - 1);

    // Pause leaves the cursor where playback was; Escape stops.
    ASSERT_EQ(display->Pause(), S_OK);
    LONGLONG cursor = 0;
    display->get_Cursor(&cursor);
    EXPECT_GT(cursor, 0);
    EXPECT_LT(cursor, length);
    display->get_IsPlaying(&playing);
    EXPECT_EQ(playing, VARIANT_FALSE);

    ASSERT_EQ(display->Play(1, 0), S_OK);
    SendMessageA(window.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    display->get_IsPlaying(&playing);
    EXPECT_EQ(playing, VARIANT_FALSE);
}

// Stands for the meters attached to the program's playback device.
class FeedRecorder : public StackDispatch<IAnalyzer, &IID_IAnalyzer>
{
public:
    STDMETHODIMP SetFormat(LONG, SHORT) override { return S_OK; }
    STDMETHODIMP AddBlock(LONGLONG pos, SAFEARRAY* block) override
    {
        std::lock_guard guard(lock);
        blocks.emplace_back(pos, static_cast<float*>(block->pvData)[0]);
        return S_OK;
    }
    STDMETHODIMP GetPreferredSize(LONG*, LONG*) override { return E_NOTIMPL; }
    std::vector<std::pair<LONGLONG, float>> Blocks()
    {
        std::lock_guard guard(lock);
        return blocks;
    }

private:
    std::mutex lock;
    std::vector<std::pair<LONGLONG, float>> blocks;
};

SHORT IsBusy(IAudioDevice* device)
{
    SHORT busy = -1;
    EXPECT_EQ(device->IsBusy(&busy), S_OK);
    return busy;
}

// A recording given the program's device plays, pauses and scrubs through it.
TEST_F(WaveDisplayTest, PlaysThroughTheRecordingsDevice)
{
    const LONGLONG length = kLongPlayFrames;
    FeedRecorder meter;   // outlives the device that holds it
    auto audio = MakeAudio(1, length, [](LONGLONG, int) { return 0.25f; });
    CComPtr<IAudioDevice> device;
    ASSERT_EQ(device.CoCreateInstance(CLSID_MmePlaybackDriver, nullptr, CLSCTX_INPROC_SERVER), S_OK);
    ASSERT_EQ(device->AttachAnalyzer(&meter), S_OK);
    ASSERT_EQ(audio->SetDevice(device), S_OK);
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, audio);

    const LONGLONG start = length / 4;
    display->put_Cursor(start);
    ASSERT_EQ(display->Play(1, 0), S_OK);
    // The device turns busy once the display's worker starts writing.
    EXPECT_TRUE(RunUntil([&] { return IsBusy(device) == 1; }));
    // However late a loaded machine lets the worker write; half a second
    // played, the display's timer has followed the device for a while.
    LONGLONG heard = -1;
    EXPECT_TRUE(RunUntil([&] { return SUCCEEDED(device->GetPlayPosition(&heard)) && heard > start + kRate / 2; }));
    EXPECT_LT(heard, length);
    const auto blocks = meter.Blocks();
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.front(), std::make_pair(start, 0.25f));

    ASSERT_EQ(display->Pause(), S_OK);
    EXPECT_EQ(IsBusy(device), 0);
    LONGLONG cursor = 0;
    display->get_Cursor(&cursor);
    EXPECT_GT(cursor, start) << "the cursor stays where the device was";
    EXPECT_LT(cursor, length);

    display->put_ScrubMode(1);
    const HWND hwnd = window.GetSafeHwnd();
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kWidth / 2, kHeight / 2));
    EXPECT_TRUE(RunUntil([&] { return IsBusy(device) == 1; })) << "scrubbing plays through it too";
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(kWidth / 2, kHeight / 2));
    EXPECT_EQ(IsBusy(device), 0);
}

// Another player's stream on the program's device is left alone.
TEST_F(WaveDisplayTest, RefusesToPlayWhileTheRecordingsDeviceIsBusy)
{
    auto audio = MakeAudio(1, kLongPlayFrames, [](LONGLONG, int) { return 0.25f; });
    CComPtr<IAudioDevice> device;
    ASSERT_EQ(device.CoCreateInstance(CLSID_MmePlaybackDriver, nullptr, CLSCTX_INPROC_SERVER), S_OK);
    ASSERT_EQ(audio->SetDevice(device), S_OK);
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, audio);

    CComQIPtr<IAudioWriter> other(device.p);
    ASSERT_EQ(device->SetFormat(kRate, 2, 32), S_OK);
    ASSERT_EQ(device->SetStreamPosition(777), S_OK);
    ASSERT_EQ(other->BeginWrite(), S_OK);
    EXPECT_EQ(display->Play(0, 0), HRESULT_FROM_WIN32(ERROR_BUSY));
    VARIANT_BOOL playing = VARIANT_TRUE;
    display->get_IsPlaying(&playing);
    EXPECT_EQ(playing, VARIANT_FALSE);
    LONGLONG position = 0;
    device->GetStreamPosition(&position);
    EXPECT_EQ(position, 777);
    ASSERT_EQ(other->EndWrite(), S_OK);

    ASSERT_EQ(display->Play(0, 0), S_OK);
    EXPECT_TRUE(RunUntil([&] { return IsBusy(device) == 1; }));
    display->Stop();
}

TEST_F(WaveDisplayTest, PlayingASelectionEndsByItself)
{
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, MakeAudio(1, kRate, [](LONGLONG, int) { return 0.0f; }));
    display->put_SelectionEnd(kRate / 20);   // 50 ms
    ASSERT_EQ(display->Play(1, 0), S_OK);
    VARIANT_BOOL playing = VARIANT_TRUE;
    EXPECT_TRUE(RunUntil([&] { return SUCCEEDED(display->get_IsPlaying(&playing)) && playing == VARIANT_FALSE; }));
}

TEST_F(WaveDisplayTest, AudioDraggedToAnotherDisplayArrivesWithItsWholePointer)
{
    const LONGLONG length = 4000;
    CWnd source, target;
    CComPtr<IWaveDisplay> from, to;
    CreateDisplay(source, from, MakeAudio(2, length, [](LONGLONG f, int) { return f * 1e-4f; }), 0, kWaveId);
    CreateDisplay(target, to, MakeAudio(2, length, [](LONGLONG, int) { return 0.0f; }), kWidth + 20, kOtherWaveId);
    from->put_EnableDragAndDrop(1);
    to->put_EnableDragAndDrop(1);
    from->put_SelectionStart(1000);
    from->put_SelectionEnd(2000);

    // The mouse button is up by the time the drag polls it: the audio drops
    // where the pointer stands, in the middle of the second display.
    RECT targetRect;
    ::GetWindowRect(target.GetSafeHwnd(), &targetRect);
    SetCursorPos((targetRect.left + targetRect.right) / 2, (targetRect.top + targetRect.bottom) / 2);
    m_host.events.clear();
    SendMessageA(source.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, kHeight / 2));
    SendMessageA(source.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(170, kHeight / 2));
    ASSERT_EQ(m_host.events, (std::vector<std::string>{"dropped at 2000 mask 3 mode 1"}));

    CComQIPtr<IAudioReader> dropped(m_host.dropped.p);
    ASSERT_TRUE(dropped) << "the event carried a usable pointer";
    LONGLONG droppedLength = 0;
    dropped->GetLength(&droppedLength);
    EXPECT_EQ(droppedLength, 1000) << "the selection's audio";
    m_host.dropped.Release();
}

TEST_F(WaveDisplayTest, DropOfForeignDataIsRefused)
{
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, MakeAudio(1, 100, [](LONGLONG, int) { return 0.0f; }), 0, kOtherWaveId);
    display->put_EnableDragAndDrop(1);
    CComQIPtr<IDropTarget> target(display.p);
    ASSERT_TRUE(target);
    // A data object without the displays' format is no audio.
    CComPtr<IDataObject> text;
    ASSERT_EQ(OleCreateDefaultHandler(CLSID_NULL, nullptr, IID_IDataObject, reinterpret_cast<void**>(&text)), S_OK);
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->Drop(text, 0, {10, 10}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_TRUE(m_host.events.empty());
}

} // namespace

namespace {

TEST_F(WaveDisplayTest, ScrubbingFollowsTheMouseAtTheDevicesPace)
{
    // 480 frames a pixel: a move of 100 pixels is one second of audio, which
    // scrubbing at most four times normal speed needs a quarter second for.
    const LONGLONG length = kRate * 4;
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, MakeAudio(2, length, [](LONGLONG, int) { return 0.1f; }));
    display->put_SelectionStart(1000);
    display->put_SelectionEnd(2000);
    display->put_ScrubMode(1);
    m_host.events.clear();
    const HWND hwnd = window.GetSafeHwnd();
    // The pointer really stands where the scripted mouse is, so the moves
    // the system sends while messages run agree with it.
    auto mouse = [&](UINT message, int x) {
        POINT point = {x, kHeight / 2};
        ClientToScreen(hwnd, &point);
        SetCursorPos(point.x, point.y);
        SendMessageA(hwnd, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, kHeight / 2));
    };

    // Waits until the cursor reaches frame target; answers the milliseconds
    // it took, or -1.
    auto reach = [&](LONGLONG target) {
        const DWORD start = GetTickCount();
        LONGLONG cursor = -1;
        while (GetTickCount() - start < kPatienceMs) {
            RunFor(5);
            display->get_Cursor(&cursor);
            if (cursor == target)
                return static_cast<long>(GetTickCount() - start);
        }
        ADD_FAILURE() << "the cursor stopped at " << cursor << " short of " << target;
        return -1L;
    };

    mouse(WM_LBUTTONDOWN, 100);
    LONGLONG cursor = 0;
    display->get_Cursor(&cursor);
    EXPECT_EQ(cursor, kRate);
    VARIANT_BOOL playing = VARIANT_FALSE;
    display->get_IsPlaying(&playing);
    EXPECT_EQ(playing, VARIANT_TRUE) << "the device plays while the button is held";

    mouse(WM_MOUSEMOVE, 200);
    const long forwards = reach(2 * kRate);
    // The short device buffer takes a little ahead at once; the rest goes at the device's pace.
    EXPECT_GE(forwards, 150) << "the position followed at the device's pace, not in one jump";

    mouse(WM_MOUSEMOVE, 150);
    EXPECT_GE(reach(3 * kRate / 2), 0) << "backwards as well";

    mouse(WM_LBUTTONUP, 150);
    display->get_IsPlaying(&playing);
    EXPECT_EQ(playing, VARIANT_FALSE);
    display->get_Cursor(&cursor);
    EXPECT_EQ(cursor, 3 * kRate / 2) << "the cursor stays where scrubbing ended";
    LONGLONG start = 0, end = 0;
    display->get_SelectionStart(&start);
    display->get_SelectionEnd(&end);
    EXPECT_EQ(start, 1000);
    EXPECT_EQ(end, 2000) << "scrubbing leaves the selection alone";
    EXPECT_TRUE(m_host.events.empty());

    // Zoom mode wins over scrubbing.
    display->put_ZoomMode(1);
    Drag(hwnd, 100, 200, kHeight / 2);
    display->get_ViewStart(&start);
    display->get_ViewEnd(&end);
    EXPECT_EQ(start, kRate);
    EXPECT_EQ(end, 2 * kRate);
}

} // namespace

namespace {

TEST_F(WaveDisplayTest, TellsTheContainerWhenMarkersChange)
{
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CComPtr<IAudioObject> audio = MakeAudio(1, 4000, [](LONGLONG, int) { return 0.0f; });
    CreateDisplay(window, display, audio);
    CComQIPtr<IMarkerList> regions(audio.p);
    CComQIPtr<ILabelList> labels(audio.p);
    ASSERT_TRUE(regions && labels);
    const std::vector<std::string> once = {"markers changed"};

    // Re-reading unchanged markers is no change.
    m_host.events.clear();
    display->RefreshMarkers();
    RunFor(400);
    EXPECT_TRUE(m_host.events.empty());

    // The program adds a region and asks the display to re-read: told at once, and once.
    CComBSTR name(L"Track1");
    audio->BeginEdit(1, CComBSTR(L"Add Region Marker"));
    regions->Add(1000, 2000, name);
    audio->EndEdit();
    display->RefreshMarkers();
    EXPECT_EQ(m_host.events, once);
    RunFor(400);
    EXPECT_EQ(m_host.events, once);

    // Changes made straight on the audio object reach the container too.
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a label added", [&] { labels->Add(500, CComBSTR(L"Label 1")); }},
        {"a region renamed", [&] { regions->Set(0, 1000, 2000, CComBSTR(L"Intro")); }},
        {"a region moved", [&] { regions->Set(0, 1000, 2500, CComBSTR(L"Intro")); }},
        {"a region removed", [&] { regions->Remove(0); }},
    };
    for (const auto& change : changes) {
        m_host.events.clear();
        change.make();
        EXPECT_TRUE(RunUntil([&] { return !m_host.events.empty(); })) << change.what;
        RunFor(300);
        EXPECT_EQ(m_host.events, once) << change.what;
    }

    // Showing another recording is no change of markers.
    m_host.events.clear();
    CComPtr<IAudioObject> other = MakeAudio(1, 4000, [](LONGLONG, int) { return 0.0f; });
    CComQIPtr<ILabelList>(other.p)->Add(100, CComBSTR(L"Elsewhere"));
    display->put_AudioObject(Handed(other));
    RunFor(400);
    EXPECT_TRUE(m_host.events.empty());
}

} // namespace

namespace {

TEST_F(WaveDisplayTest, SpaceKeysPlayTheSelectionEverythingOrALoop)
{
    // A ten-second recording with 50 ms selected a little way in.
    const LONGLONG length = kRate * 10;
    const LONGLONG start = kRate / 10, end = start + kRate / 20;
    struct Case
    {
        const char* keys;
        BYTE modifier;   // 0, VK_SHIFT or VK_CONTROL
        bool playingLater;
        LONGLONG lowest, highest;   // where the cursor is found on Pause
    } cases[] = {
        {"Space plays the selection and ends", 0, false, start, start},
        {"Shift+Space plays everything", VK_SHIFT, true, end + 1, length - 1},
        {"Ctrl+Space loops the selection", VK_CONTROL, true, start, end},
    };
    for (const auto& c : cases) {
        CWnd window;
        CComPtr<IWaveDisplay> display;
        CreateDisplay(window, display, MakeAudio(1, length, [](LONGLONG, int) { return 0.0f; }));
        display->put_SelectionStart(start);
        display->put_SelectionEnd(end);
        display->put_Cursor(start);
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        if (c.modifier)
            keys[c.modifier] = 0x80;
        SetKeyboardState(keys);
        SendMessageA(window.GetSafeHwnd(), WM_KEYDOWN, VK_SPACE, 0);
        keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        // Longer than the selection lasts, much shorter than the recording;
        // playing on, until the play cursor has reached where Pause is to find it.
        VARIANT_BOOL playing = VARIANT_FALSE;
        RunFor(400);
        if (c.playingLater)
            RunUntil([&] { return PlayCursorX(display) > c.lowest * kWidth / length; });
        else
            RunUntil([&] { return SUCCEEDED(display->get_IsPlaying(&playing)) && playing == VARIANT_FALSE; });
        display->get_IsPlaying(&playing);
        EXPECT_EQ(playing == VARIANT_TRUE, c.playingLater) << c.keys;
        display->Pause();
        LONGLONG cursor = -1;
        display->get_Cursor(&cursor);
        EXPECT_GE(cursor, c.lowest) << c.keys;
        EXPECT_LE(cursor, c.highest) << c.keys;
        display->Stop();
        window.DestroyWindow();
    }
}

TEST_F(WaveDisplayTest, GridLinesLieOverTheSelectionOnly)
{
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, MakeAudio(1, 4000, [](LONGLONG, int) { return 0.0f; }));
    display->put_SelectionStart(1000);
    display->put_SelectionEnd(2000);   // x 100 to 200
    display->put_GridLines(3);         // y 50, 100 and 150
    testing_support::DibSurface surface(kWidth, kHeight);
    DrawInto(display, surface);
    const COLORREF grid = RGB(40, 50, 80);
    auto gridPixels = [&](int left, int right) {
        int count = 0;
        for (int x = left; x < right; ++x)
            count += surface.Pixel(x, kHeight / 4) == grid ? 1 : 0;
        return count;
    };
    EXPECT_GT(gridPixels(100, 200), 20);
    EXPECT_EQ(gridPixels(0, 100), 0);
    EXPECT_EQ(gridPixels(200, kWidth), 0);
    EXPECT_EQ(display->put_GridLines(-1), E_INVALIDARG);
}

} // namespace

namespace {

ULONG References(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

TEST_F(WaveDisplayTest, KeepsTheHandedReferenceAndReleasesItWithTheRecording)
{
    CComPtr<IAudioObject> audio = MakeAudio(1, 100, [](LONGLONG, int) { return 0.0f; });
    const ULONG before = References(audio);
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, audio);
    EXPECT_GT(References(audio), before) << "the display holds the recording while it shows it";
    display->put_AudioObject(nullptr);
    EXPECT_EQ(References(audio), before) << "and lets it go with the recording";
}

TEST_F(WaveDisplayTest, FollowsEditsOfTheRecordingsLengthAndFormat)
{
    // An empty recording, as a new window has: no channels, nothing to draw.
    CComPtr<IAudioObject> audio;
    ASSERT_EQ(audio.CoCreateInstance(CLSID_AudioObject, nullptr, CLSCTX_INPROC_SERVER), S_OK);
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, audio);

    // A paste into it: the format, then the audio.
    ASSERT_EQ(audio->SetFormat(kRate, 2, 16), S_OK);
    TestAudioReader source(kRate, 2, 4000, [](LONGLONG, int) { return 0.5f; });
    ASSERT_EQ(audio->Insert(0, &source, 0, 4000), S_OK);
    LONGLONG length = 0, start = 0, end = 0;
    display->get_Length(&length);
    EXPECT_EQ(length, 4000);
    LONG mask = 0;
    display->get_ChannelMask(&mask);
    EXPECT_EQ(mask, 3);
    display->get_ViewEnd(&end);
    EXPECT_EQ(end, 4000) << "a view of everything stays so";
    testing_support::DibSurface surface(kWidth, kHeight);
    DrawInto(display, surface);
    EXPECT_EQ(surface.Pixel(200, kHeight / 8), kWave) << "both lanes drawn";
    EXPECT_EQ(surface.Pixel(200, kHeight / 2 + kHeight / 8), kWave);

    // A cut of the end while the end is selected: the selection stays inside, and the container hears of it.
    display->put_SelectionStart(3000);
    display->put_SelectionEnd(4000);
    m_host.events.clear();
    ASSERT_EQ(audio->Delete(2000, 4000), S_OK);
    EXPECT_TRUE(RunUntil([&] { return m_host.events.size() >= 2; }));
    display->get_SelectionStart(&start);
    display->get_SelectionEnd(&end);
    EXPECT_EQ(start, 2000);
    EXPECT_EQ(end, 2000);
    display->get_ViewEnd(&end);
    EXPECT_EQ(end, 2000);
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"selection 2000 2000", "view 0 2000"}));
}

// A conversion to another sample rate, and its undo, keep the selection,
// the cursor and a zoomed view at their times.
TEST_F(WaveDisplayTest, PositionsKeepTheirTimesWhenTheSampleRateChanges)
{
    CComPtr<IAudioObject> audio = MakeAudio(1, kRate, [](LONGLONG, int) { return 0.25f; });
    CWnd window;
    CComPtr<IWaveDisplay> display;
    CreateDisplay(window, display, audio);
    display->put_SelectionStart(12000);
    display->put_SelectionEnd(36000);
    display->put_Cursor(24000);
    display->put_ViewStart(6000);
    display->put_ViewEnd(30000);

    const struct {
        LONG rate;
        LONGLONG selectionStart, selectionEnd, cursor, viewStart, viewEnd;
    } steps[] = {
        {96000, 24000, 72000, 48000, 12000, 60000},
        {44100, 11025, 33075, 22050, 5513, 27563},
    };
    for (const auto& step : steps) {
        const LONGLONG frames = step.rate;   // one second
        TestAudioReader converted(step.rate, 1, frames, [](LONGLONG, int) { return 0.25f; });
        ASSERT_EQ(audio->SetFormat(step.rate, 1, 16), S_OK);
        ASSERT_EQ(audio->ReplaceAll(&converted, 0, frames), S_OK);
        LONGLONG length = 0, start = 0, end = 0, cursor = 0, viewStart = 0, viewEnd = 0;
        display->get_Length(&length);
        EXPECT_EQ(length, frames);
        display->get_SelectionStart(&start);
        display->get_SelectionEnd(&end);
        display->get_Cursor(&cursor);
        display->get_ViewStart(&viewStart);
        display->get_ViewEnd(&viewEnd);
        EXPECT_EQ(std::vector<LONGLONG>({start, end, cursor, viewStart, viewEnd}),
                  std::vector<LONGLONG>({step.selectionStart, step.selectionEnd, step.cursor, step.viewStart,
                                         step.viewEnd}))
            << step.rate << " Hz";
    }
}

} // namespace
