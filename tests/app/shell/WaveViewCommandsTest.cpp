// The recording window's transport, selection, cursor and zoom commands,
// and when each is offered.
#include <gtest/gtest.h>

#include <utility>

#include "DialogInput.h"
#include "RecordingWindowResource.h"
#include "TestSupport.h"
#include "ViewFixture.h"
#include "WindowInput.h"
#include "classlib/com/ComBSTR.h"
#include "document/PlaybackDeviceSource.h"

namespace {

using Range = std::pair<int64_t, int64_t>;

struct EnablingCase
{
    const char* situation;
    UINT command;
    bool enabled;
};

// A mono recording of 8000 frames at 8000 Hz, selection [1000, 3000),
// cursor at 1000, the whole recording in view, nothing played.
class CommandsTest : public testing::Test
{
protected:
    CommandsTest() : m_window(NewRampDocument(8000, 8000, 1))
    {
        m_window.Select(1000, 3000);
        m_window.SetCursor(1000);
    }

    testing_support::ComApartment m_apartment;
    ViewWindow m_window;
};

TEST_F(CommandsTest, SelectionCursorAndViewCommandsAreOfferedAsTheirStateAllows)
{
    IWaveDisplay* display = m_window.Display();
    const EnablingCase initial[] = {
        {"cursor at the selection's start", ID_CURSOR_SELECTION_BEGIN, false},
        {"cursor away from the selection's end", ID_CURSOR_SELECTION_END, true},
        {"cursor not at 0", ID_CURSOR_BEGIN, true},
        {"cursor not at the end", ID_CURSOR_END, true},
        {"no selection left behind yet", ID_SELECT_PREVIOUS, false},
        {"selection differs from the view", ID_SELECT_VIEW, true},
        {"the whole recording in view", ID_VIEW_ALL, false},
        {"the whole recording in view", ID_ZOOM_OUT, false},
        {"8000 frames in view", ID_ZOOM_IN, true},
        {"no view left behind", ID_VIEW_PREVIOUS, false},
        {"selection of 2000 frames", ID_VIEW_SELECTION, true},
        {"one channel", ID_SELECT_ALL_CHANNELS, false},
        {"channel 0 selected", ID_CHANNEL_FIRST, true},
        {"only one channel", ID_CHANNEL_FIRST + 1, false},
        {"nothing plays", ID_PLAY_STOP, false},
        {"nothing plays", ID_PLAY_PAUSE, false},
        {"a selection to loop", ID_PLAY_LOOPED, true},
        {"the device is free", ID_PLAY_FROM_CURSOR, true},
        {"selection mode: the selection is not the whole", ID_TOOLBAR_ALL, true},
        {"selection mode: no selection history", ID_TOOLBAR_PREVIOUS, false},
        {"always", ID_SELECT_NUMERICALLY, true},
    };
    for (const auto& c : initial)
        EXPECT_EQ(m_window.State(c.command).enabled, c.enabled) << c.situation << " (" << c.command << ")";

    // A one-frame selection cannot become the view; 100 frames in view is
    // the closest zoom; the scrubbing mode offers neither All nor Previous.
    m_window.Select(500, 501);
    display->put_ViewStart(0);
    display->put_ViewEnd(100);
    display->put_ScrubMode(1);
    const EnablingCase later[] = {
        {"one-frame selection", ID_VIEW_SELECTION, false},
        {"100 frames in view", ID_ZOOM_IN, false},
        {"part in view", ID_VIEW_ALL, true},
        {"part in view", ID_ZOOM_OUT, true},
        {"scrubbing mode", ID_TOOLBAR_ALL, false},
        {"scrubbing mode", ID_TOOLBAR_PREVIOUS, false},
    };
    for (const auto& c : later)
        EXPECT_EQ(m_window.State(c.command).enabled, c.enabled) << c.situation << " (" << c.command << ")";
    EXPECT_EQ(m_window.State(ID_MODE_SCRUB).radio, 1);
    EXPECT_EQ(m_window.State(ID_MODE_SELECTION).radio, 0);

    m_window.Command(ID_VIEW_SELECTION);
    EXPECT_EQ(m_window.ViewRange(), Range(0, 100)) << "a one-frame selection does not become the view";
}

TEST_F(CommandsTest, ChannelCommandsFlipBitsAndFrontLeftNeedsSomeChannel)
{
    ViewWindow stereo(NewRampDocument(1000, 8000, 2));
    stereo.SetMask(3);
    EXPECT_EQ(stereo.State(ID_CHANNEL_FIRST + 1).check, 1);
    stereo.Command(ID_CHANNEL_FIRST + 1);
    EXPECT_EQ(stereo.Mask(), 1);
    EXPECT_EQ(stereo.State(ID_CHANNEL_FIRST + 1).check, 0);
    stereo.Command(ID_CHANNEL_FIRST);
    EXPECT_EQ(stereo.Mask(), 0);
    EXPECT_FALSE(stereo.State(ID_CHANNEL_FIRST).enabled) << "front left waits for some selected channel";
    EXPECT_TRUE(stereo.State(ID_CHANNEL_FIRST + 1).enabled);
    EXPECT_TRUE(stereo.State(ID_SELECT_ALL_CHANNELS).enabled);
    stereo.Command(ID_SELECT_ALL_CHANNELS);
    EXPECT_EQ(stereo.Mask(), 3);
}

TEST_F(CommandsTest, SelectionAndCursorCommandsMoveWhatTheySay)
{
    const struct
    {
        UINT command;
        int64_t cursorBefore;
        Range selectionAfter;
        int64_t cursorAfter;
    } cases[] = {
        {ID_CURSOR_BEGIN, 500, {1000, 3000}, 0},
        {ID_CURSOR_END, 500, {1000, 3000}, 8000},
        {ID_CURSOR_SELECTION_END, 500, {1000, 3000}, 3000},
        {ID_CURSOR_SELECTION_BEGIN, 500, {1000, 3000}, 1000},
        {ID_SELECT_START_AT_CURSOR, 2000, {2000, 3000}, 2000},
        {ID_SELECT_START_AT_CURSOR, 5000, {5000, 5000}, 5000},   // "[" after the end: empty at the cursor
        {ID_SELECT_END_AT_CURSOR, 2000, {1000, 2000}, 2000},
        {ID_SELECT_END_AT_CURSOR, 500, {500, 500}, 500},
        {ID_SELECT_ALL, 500, {0, 8000}, 500},
        {ID_SELECT_VIEW, 500, {0, 8000}, 500},
    };
    for (const auto& c : cases) {
        m_window.Select(1000, 3000);
        m_window.SetCursor(c.cursorBefore);
        m_window.Command(c.command);
        EXPECT_EQ(m_window.Selection(), c.selectionAfter) << c.command;
        EXPECT_EQ(m_window.Cursor(), c.cursorAfter) << c.command;
    }
}

TEST_F(CommandsTest, LabelNavigationTakesTheNearestLabelStrictlyBeyondTheCursor)
{
    CComQIPtr<ILabelList> labels(m_window.Doc()->m_pAudio);
    ASSERT_TRUE(labels);
    for (LONGLONG position : {4000LL, 2000LL, 6000LL})
        labels->Add(position, CComBSTR(L"L"));
    const struct
    {
        UINT command;
        int64_t from;
        int64_t to;
    } cases[] = {
        {ID_CURSOR_NEXT_LABEL, 1000, 2000}, {ID_CURSOR_NEXT_LABEL, 2000, 4000},
        {ID_CURSOR_NEXT_LABEL, 7000, 7000}, {ID_CURSOR_PREVIOUS_LABEL, 5000, 4000},
        {ID_CURSOR_PREVIOUS_LABEL, 2000, 2000}, {ID_CURSOR_PREVIOUS_LABEL, 6000, 4000},
    };
    for (const auto& c : cases) {
        m_window.SetCursor(c.from);
        m_window.Command(c.command);
        EXPECT_EQ(m_window.Cursor(), c.to) << c.command << " from " << c.from;
    }
    // From the cursor to the next label, and from the previous label to it.
    m_window.SetCursor(2500);
    m_window.Command(ID_SELECT_TO_NEXT_LABEL);
    EXPECT_EQ(m_window.Selection(), Range(2500, 4000));
    m_window.SetCursor(4500);
    m_window.Command(ID_SELECT_FROM_PREVIOUS_LABEL);
    EXPECT_EQ(m_window.Selection(), Range(4000, 4500));
}

// Dragging with the mouse selects; Previous goes back to the selection the
// drag left behind, fitted into a recording that became shorter.
TEST_F(CommandsTest, MouseSelectionAndSelectionPrevious)
{
    HWND hDisplay = ::GetDlgItem(m_window.View()->GetSafeHwnd(), 1027);
    ASSERT_NE(hDisplay, nullptr);
    RECT rect;
    ::GetWindowRect(hDisplay, &rect);
    const int y = (rect.top + rect.bottom) / 2;
    const int width = rect.right - rect.left;
    testing_support::MouseDown({rect.left + width / 2, y});
    testing_support::MoveMouse({rect.left + width * 3 / 4, y});
    testing_support::Pump(60);
    testing_support::MouseUp();
    testing_support::Pump(60);
    const Range dragged = m_window.Selection();
    EXPECT_NEAR(static_cast<double>(dragged.first), 4000.0, 100.0);
    EXPECT_NEAR(static_cast<double>(dragged.second), 6000.0, 100.0);

    EXPECT_TRUE(m_window.State(ID_SELECT_PREVIOUS).enabled);
    m_window.Command(ID_SELECT_PREVIOUS);
    EXPECT_EQ(m_window.Selection(), Range(1000, 3000));
    EXPECT_EQ(m_window.Cursor(), 1000);
    EXPECT_FALSE(m_window.State(ID_SELECT_PREVIOUS).enabled);

    // The recording shrinks to 2500 frames: the remembered [4000, 6000)
    // keeps its length inside it.
    m_window.Select(4000, 6000);
    testing_support::MouseDown({rect.left + width / 10, y});
    testing_support::MouseUp();
    testing_support::Pump(60);
    m_window.Doc()->m_pAudio->Delete(2500, 8000);
    m_window.Doc()->UpdateAllViews(nullptr, HINT_HISTORY_MOVED);
    m_window.Command(ID_SELECT_PREVIOUS);
    EXPECT_EQ(m_window.Selection(), Range(500, 2500));
}

TEST_F(CommandsTest, ZoomCommandsAndViewPrevious)
{
    m_window.Command(ID_ZOOM_IN);
    const Range zoomed = m_window.ViewRange();
    EXPECT_LT(zoomed.second - zoomed.first, 8000);
    EXPECT_TRUE(m_window.State(ID_VIEW_PREVIOUS).enabled);
    m_window.Command(ID_ZOOM_IN);
    EXPECT_LT(m_window.ViewRange().second - m_window.ViewRange().first, zoomed.second - zoomed.first);
    m_window.Command(ID_VIEW_PREVIOUS);
    EXPECT_EQ(m_window.ViewRange(), zoomed);

    m_window.Command(ID_VIEW_SELECTION);
    EXPECT_EQ(m_window.ViewRange(), Range(1000, 3000));
    m_window.Command(ID_ZOOM_OUT);
    EXPECT_GT(m_window.ViewRange().second - m_window.ViewRange().first, 2000);
    m_window.Command(ID_VIEW_ALL);
    EXPECT_EQ(m_window.ViewRange(), Range(0, 8000));

    // The zoom mode's toolbar Previous goes back through the views left behind.
    m_window.Command(ID_MODE_ZOOM);
    EXPECT_EQ(m_window.State(ID_MODE_ZOOM).radio, 1);
    EXPECT_TRUE(m_window.State(ID_TOOLBAR_PREVIOUS).enabled);
    m_window.Command(ID_TOOLBAR_PREVIOUS);
    EXPECT_EQ(m_window.ViewRange(), Range(1000, 3000)) << "the range Zoom Out left";
    m_window.Command(ID_TOOLBAR_ALL);
    EXPECT_EQ(m_window.ViewRange(), Range(0, 8000));
    EXPECT_EQ(m_window.Selection(), Range(1000, 3000)) << "in zoom mode All changes the view only";
}

// The frame that the application's playback device plays now.
LONGLONG Heard()
{
    LONGLONG position = -1;
    if (IAudioDevice* pDevice = GetAppPlaybackDevice())
        pDevice->GetPlayPosition(&position);
    return position;
}

TEST_F(CommandsTest, PlayPauseAndStopThroughTheDevice)
{
    // A minute at 8000 Hz through the null device at real-time pace: however
    // long a loaded machine keeps the test from its next command, playback
    // has not reached the end by then.
    ViewWindow window(NewRampDocument(60 * 8000, 8000, 1));
    window.Select(0, 0);
    window.SetCursor(0);
    ASSERT_TRUE(window.State(ID_PLAY_ALL).enabled);
    const DWORD started = GetTickCount();
    window.Command(ID_PLAY_ALL);
    EXPECT_TRUE(window.State(ID_PLAY_STOP).enabled);
    // However late a loaded machine starts the device.
    LONGLONG heard = -1;
    EXPECT_TRUE(DispatchUntil([&] { return (heard = Heard()) > 4000; }, 30000));
    window.Command(ID_PLAY_PAUSE);
    const DWORD elapsed = GetTickCount() - started;
    const int64_t paused = window.Cursor();
    EXPECT_GE(paused, heard) << "the cursor stays where playback got to";
    EXPECT_LT(paused, int64_t(elapsed + 100) * 8) << "no faster than the time that passed";
    EXPECT_FALSE(window.State(ID_PLAY_STOP).enabled);

    // Play from the cursor goes on from there; Stop ends it.
    window.Command(ID_PLAY_FROM_CURSOR);
    EXPECT_TRUE(window.State(ID_PLAY_PAUSE).enabled);
    EXPECT_TRUE(DispatchUntil([&] { return (heard = Heard()) > paused + 2000; }, 30000));
    window.Command(ID_PLAY_PAUSE);
    EXPECT_GE(window.Cursor(), heard);

    // A looped selection keeps playing past its own length: the device is
    // heard starting it over, twice.
    window.Select(0, 800);
    window.Command(ID_PLAY_LOOPED);
    int startsOver = 0;
    LONGLONG last = -1;
    EXPECT_TRUE(DispatchUntil(
        [&] {
            const LONGLONG now = Heard();
            startsOver += now < last;
            last = now;
            return startsOver >= 2;
        },
        30000));
    EXPECT_LE(last, 800);
    EXPECT_TRUE(window.State(ID_PLAY_STOP).enabled) << "0.1 s looped still plays after two passes";
    window.Command(ID_PLAY_STOP);
    EXPECT_FALSE(window.State(ID_PLAY_STOP).enabled);
}

TEST_F(CommandsTest, RewindStopsAtTheStartAndFastForwardAtTheEnd)
{
    m_window.SetCursor(2400);
    m_window.Command(ID_PLAY_REWIND);
    EXPECT_EQ(m_window.State(ID_PLAY_REWIND).check, 1);
    EXPECT_FALSE(m_window.State(ID_PLAY_FAST_FORWARD).enabled);
    EXPECT_TRUE(m_window.State(ID_PLAY_STOP).enabled) << "winding counts as playing for Stop";
    EXPECT_TRUE(DispatchUntil([&] { return m_window.Cursor() == 0; }, 2000));
    DispatchUntil([] { return false; }, 100);
    EXPECT_EQ(m_window.Cursor(), 0) << "rewinding stays at 0 until stopped";
    m_window.Command(ID_PLAY_STOP);
    EXPECT_EQ(m_window.State(ID_PLAY_REWIND).check, 0);

    m_window.SetCursor(7000);
    m_window.Command(ID_PLAY_FAST_FORWARD);
    EXPECT_TRUE(DispatchUntil([&] { return m_window.Cursor() == 8000; }, 2000));
    m_window.Command(ID_PLAY_PAUSE);
    EXPECT_FALSE(m_window.State(ID_PLAY_STOP).enabled);
}

// Playback that starts while fast-forwarding ends the winding; the last
// tick still moves the cursor, a tenth of a second back.
TEST_F(CommandsTest, PlaybackEndsFastForward)
{
    ViewWindow window(NewRampDocument(80000, 8000, 1));
    window.SetCursor(0);
    window.Command(ID_PLAY_FAST_FORWARD);
    EXPECT_TRUE(DispatchUntil([&] { return window.Cursor() >= 4000; }, 2000));
    window.Display()->Play(0, 0);
    int64_t before = window.Cursor();
    ASSERT_TRUE(DispatchUntil(
        [&] {
            if (window.State(ID_PLAY_FAST_FORWARD).check == 0)
                return true;
            before = window.Cursor();
            return false;
        },
        2000));
    EXPECT_EQ(window.Cursor(), before - 800);
    DispatchUntil([] { return false; }, 100);
    EXPECT_EQ(window.Cursor(), before - 800) << "no more winding";
    window.Command(ID_PLAY_STOP);
}

TEST_F(CommandsTest, TimeFormatIsStoredAndMarked)
{
    m_window.Command(ID_TIME_FORMAT_SAMPLES);
    EXPECT_EQ(AfxGetApp()->GetProfileInt("TimeString", "Mode", -1), 4u);
    EXPECT_EQ(m_window.State(ID_TIME_FORMAT_SAMPLES).radio, 1);
    EXPECT_EQ(m_window.State(ID_TIME_FORMAT_CLOCK).radio, 0);
    m_window.Command(ID_TIME_FORMAT_CLOCK);
    EXPECT_EQ(AfxGetApp()->GetProfileInt("TimeString", "Mode", -1), 0u);
}

// The dialog shows the selection as clock times; OK takes the typed range,
// Cancel leaves a range that lies between milliseconds exactly as it was.
TEST_F(CommandsTest, DefineNumericallyShowsAndTakesClockTimes)
{
    ViewWindow window(NewRampDocument(441000, 44100, 1));
    window.Select(0, 44100);
    std::string shownStart, shownEnd;
    {
        dialog_input::DialogSteps steps(
            "Define Selection Numerically",
            {[&](HWND dialog) {
                 if (!dialog)
                     return false;
                 char text[64] = {};
                 GetDlgItemTextA(dialog, IDC_SELECTION_BEGIN, text, sizeof text);
                 shownStart = text;
                 GetDlgItemTextA(dialog, IDC_SELECTION_END, text, sizeof text);
                 shownEnd = text;
                 SetDlgItemTextA(dialog, IDC_SELECTION_BEGIN, "00:00:02:500");
                 SetDlgItemTextA(dialog, IDC_SELECTION_END, "00:00:04:000");
                 return true;
             },
             dialog_input::Click(IDOK)});
        window.Command(ID_SELECT_NUMERICALLY);
        EXPECT_TRUE(steps.Finished());
    }
    EXPECT_EQ(shownStart, "00:00:00:000");
    EXPECT_EQ(shownEnd, "00:00:01:000");
    EXPECT_EQ(window.Selection(), Range(110250, 176400));

    window.Select(7, 44107);
    {
        dialog_input::DialogSteps steps("Define Selection Numerically", {dialog_input::Click(IDCANCEL)});
        window.Command(ID_SELECT_NUMERICALLY);
        EXPECT_TRUE(steps.Finished());
    }
    EXPECT_EQ(window.Selection(), Range(7, 44107));
}

// A typed range that ends before it begins or past the recording's end is
// refused with a message while the dialog stays open for a correction.
TEST_F(CommandsTest, DefineNumericallyRefusesARangeOutsideTheRecording)
{
    ViewWindow window(NewRampDocument(441000, 44100, 1));
    window.Select(7, 44107);
    TheShellApp().m_messages.clear();
    const std::pair<const char*, const char*> refused[] = {{"00:00:04:000", "00:00:02:000"},
                                                           {"00:00:01:000", "00:00:10:001"}};
    for (const auto& [start, end] : refused) {
        SCOPED_TRACE(std::string(start) + " to " + end);
        bool stillOpen = false;
        dialog_input::DialogSteps steps("Define Selection Numerically",
                                        {[&](HWND dialog) {
                                             if (!dialog)
                                                 return false;
                                             SetDlgItemTextA(dialog, IDC_SELECTION_BEGIN, start);
                                             SetDlgItemTextA(dialog, IDC_SELECTION_END, end);
                                             return true;
                                         },
                                         dialog_input::Click(IDOK),
                                         [&](HWND dialog) {
                                             stillOpen = dialog != nullptr;
                                             return true;
                                         },
                                         dialog_input::Click(IDCANCEL)});
        window.Command(ID_SELECT_NUMERICALLY);
        EXPECT_TRUE(steps.Finished());
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(window.Selection(), Range(7, 44107));
    }
    ASSERT_EQ(TheShellApp().m_messages.size(), 2u);
    EXPECT_EQ(TheShellApp().m_messages[1], "The selection must not end before it begins, nor after the end of the "
                                           "recording (00:00:10:000).");
}

} // namespace
