// The waveform view itself: its controls and frame, the channel pictures
// and their clicks, the running task it polls, and the update hints.
#include <gtest/gtest.h>

#include <utility>

#include "RecordingWindowResource.h"
#include "TestSupport.h"
#include "ViewFixture.h"
#include "ViewLink.h"
#include "WindowInput.h"
#include "classlib/com/SafeArray.h"
#include "commandbars/PopupMenu.h"

namespace {

using Range = std::pair<int64_t, int64_t>;

// Runs until the test stops it; its result is a range replaced by output it
// wrote into the document's storage when it started.
class CStoppableTask : public IAudioTask
{
public:
    CStoppableTask(IAudioStorage* storage, bool& destroyed) : m_storage(storage), m_destroyed(destroyed) {}
    ~CStoppableTask() override { m_destroyed = true; }

    bool Start() override
    {
        CComQIPtr<IAudioWriter> writer(m_storage);
        CComSafeArray block(VT_R4, 300);
        if (!writer || FAILED(writer->SetFormat(8000, 1)) || FAILED(writer->BeginWrite()) ||
            FAILED(writer->WriteBlock(block.Get())) || FAILED(writer->EndWrite()))
            ADD_FAILURE() << "the output could not be written";
        return true;
    }
    void Abort() override {}
    bool IsRunning() override { return m_running; }
    float GetProgress() override { return 0.5f; }
    CString GetName() override { return "Stoppable"; }
    bool GetResultSection(CSection& section) override
    {
        section = CSection(0, 100);
        return true;
    }

    volatile bool m_running = true;

private:
    IAudioStorage* m_storage;
    bool& m_destroyed;
};

RECT ChildRect(CWnd* pParent, HWND hChild)
{
    RECT rect = {};
    ::GetWindowRect(hChild, &rect);
    ::MapWindowPoints(nullptr, pParent->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The child windows of the view in creation order: display, ruler, axis.
std::vector<HWND> ChildrenOf(CWnd* pView)
{
    std::vector<HWND> children;
    for (HWND hChild = ::GetWindow(pView->GetSafeHwnd(), GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        children.push_back(hChild);
    return children;
}

TEST(WaveView, ControlsStandAroundTheDisplayAsLaidOut)
{
    testing_support::ComApartment apartment;
    ViewWindow window(NewRampDocument(1000, 8000, 1));
    CRect client;
    window.View()->GetClientRect(&client);
    const int cx = client.Width();
    const int cy = client.Height();
    HWND hDisplay = ::GetDlgItem(window.View()->GetSafeHwnd(), 1027);
    ASSERT_NE(hDisplay, nullptr);
    const RECT display = ChildRect(window.View(), hDisplay);
    EXPECT_EQ(display.left, 55);
    EXPECT_EQ(display.top, 25);
    EXPECT_EQ(display.right, cx);
    EXPECT_EQ(display.bottom, 25 + cy - 29);

    int found = 0;
    for (HWND hChild : ChildrenOf(window.View())) {
        if (hChild == hDisplay)
            continue;
        const RECT rect = ChildRect(window.View(), hChild);
        if (rect.left == 56) {   // the ruler
            EXPECT_EQ(rect.top, 0);
            EXPECT_EQ(rect.right, cx);
            EXPECT_EQ(rect.bottom, 25);
            ++found;
        } else if (rect.left == 20) {   // the axis
            EXPECT_EQ(rect.right, 57);
            EXPECT_EQ(rect.bottom, cy);
            ++found;
        }
    }
    EXPECT_EQ(found, 2);
}

// The pictures' rectangles, read back from the view's clicks: a click in a
// picture's middle flips that channel.
struct ToggleCase
{
    short channels;
    bool zoomedIn;
};

class ChannelPictures : public testing::TestWithParam<ToggleCase>
{
};

TEST_P(ChannelPictures, StandInTheMiddleOfEachChannelsBand)
{
    testing_support::ComApartment apartment;
    const ToggleCase param = GetParam();
    ViewWindow window(NewRampDocument(8000, 8000, param.channels));
    if (param.zoomedIn) {
        window.Display()->put_ViewStart(1000);
        window.Display()->put_ViewEnd(2000);
    }
    CRect client;
    window.View()->GetClientRect(&client);
    testing_support::DibSurface surface(client.Width(), client.Height());
    surface.Fill(RGB(0, 0, 0));
    window.View()->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc()));

    const int scrollBar = param.zoomedIn ? GetSystemMetrics(SM_CYVSCROLL) : 0;
    const int band = (client.Height() - scrollBar - 29) / param.channels;
    for (int i = 0; i < param.channels; ++i) {
        const int top = (band - 16) / 2 + i * band + 25;
        // The frame of the picture is drawn, its transparent corner is the background.
        EXPECT_EQ(surface.Pixel(6 + 5, top + 1), RGB(50, 80, 120)) << "channel " << i;
        EXPECT_EQ(surface.Pixel(6, top), RGB(232, 236, 242)) << "channel " << i;
        EXPECT_EQ(surface.Pixel(6 + 5, top - 1), RGB(232, 236, 242)) << "channel " << i;
    }
    // The strip under the display is painted too.
    EXPECT_EQ(surface.Pixel(client.Width() - 1, client.Height() - 1), RGB(232, 236, 242));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ChannelPictures,
                         testing::Values(ToggleCase{1, false}, ToggleCase{2, false}, ToggleCase{2, true},
                                         ToggleCase{6, false}, ToggleCase{8, false}));

TEST(WaveView, ClickingAChannelPictureAddsOrRemovesItButKeepsTheLastOne)
{
    testing_support::ComApartment apartment;
    ViewWindow window(NewRampDocument(8000, 8000, 2));
    window.View()->UpdateWindow();
    CRect client;
    window.View()->GetClientRect(&client);
    const int band = (client.Height() - 29) / 2;
    const auto pictureCentre = [&](int channel) {
        POINT point = {6 + 8, (band - 16) / 2 + channel * band + 25 + 8};
        window.View()->ClientToScreen(&point);
        return point;
    };
    const auto click = [&](int channel) {
        testing_support::MouseDown(pictureCentre(channel));
        testing_support::MouseUp();
        testing_support::Pump(60);
    };
    window.SetMask(3);
    click(1);
    EXPECT_EQ(window.Mask(), 1);
    click(0);   // the only selected channel stays
    EXPECT_EQ(window.Mask(), 1);
    click(1);
    EXPECT_EQ(window.Mask(), 3);
}

TEST(WaveView, TwoViewsPollTheRunningTaskAndOneHasItFinished)
{
    testing_support::ComApartment apartment;
    ViewWindow window(NewDocument(std::vector<float>(1000), 8000, 1));
    CAudioDoc* doc = window.Doc();
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    auto* second = new CWaveView;
    ASSERT_TRUE(second->Create(nullptr, "", AFX_WS_DEFAULT_VIEW, CRect(0, 0, 200, 100), window.Frame(), 2, &context));

    bool destroyed = false;
    auto* task = new CStoppableTask(doc->m_pStorage, destroyed);
    ASSERT_TRUE(doc->StartTask(task));
    // Still running: ticks pass without finishing it.
    DispatchUntil([] { return false; }, 350);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(LengthOf(doc->m_pAudio), 1000);

    task->m_running = false;
    EXPECT_TRUE(DispatchUntil([&] { return destroyed; }, 2000));
    EXPECT_EQ(doc->m_pRunningTask, nullptr);
    EXPECT_EQ(LengthOf(doc->m_pAudio), 1200);
    // Later ticks find no task and change nothing more.
    DispatchUntil([] { return false; }, 250);
    EXPECT_EQ(LengthOf(doc->m_pAudio), 1200);
}

// Undo, redo and a finished task edit the recording the display already
// shows: the selection stays, or becomes the task's result; only a recording
// replaced as a whole starts the display afresh.
TEST(WaveView, EditsKeepTheSelectionAndAFinishedTaskSelectsItsResult)
{
    testing_support::ComApartment apartment;
    ViewWindow window(NewDocument(std::vector<float>(1000), 8000, 1));
    CAudioDoc* doc = window.Doc();

    CSectionHint chosen(CSection(200, 700));
    doc->UpdateAllViews(nullptr, HINT_RANGE_REPLACED, &chosen);
    EXPECT_EQ(window.Selection(), Range(200, 700));
    doc->UpdateAllViews(nullptr, HINT_HISTORY_MOVED);
    doc->UpdateAllViews(nullptr, HINT_PROPERTIES);
    EXPECT_EQ(window.Selection(), Range(200, 700));

    // The task replaces [0, 100) with 300 frames.
    bool destroyed = false;
    auto* task = new CStoppableTask(doc->m_pStorage, destroyed);
    ASSERT_TRUE(doc->StartTask(task));
    task->m_running = false;
    ASSERT_TRUE(DispatchUntil([&] { return destroyed; }, 2000));
    EXPECT_EQ(window.Selection(), Range(0, 300));

    ASSERT_TRUE(doc->UndoRedo(-1));
    EXPECT_EQ(LengthOf(doc->m_pAudio), 1000);
    EXPECT_EQ(window.Selection(), Range(0, 300));

    doc->UpdateAllViews(nullptr, HINT_NEW_RECORDING);
    EXPECT_EQ(window.Selection(), Range(0, 0));
}

TEST(WaveView, FormatTextNamesRateBitsAndChannels)
{
    testing_support::ComApartment apartment;
    const struct
    {
        short channels;
        const char* text;
    } cases[] = {{1, "8000 Hz, 32 bits, mono"}, {2, "8000 Hz, 32 bits, stereo"}, {6, "8000 Hz, 32 bits, 6 channels"}};
    for (const auto& c : cases) {
        ViewWindow window(NewRampDocument(100, 8000, c.channels));
        window.Doc()->m_pAudio->SetFormat(8000, c.channels, 32);
        EXPECT_EQ(std::string(window.View()->GetFormatText()), c.text);
    }
}

TEST(WaveView, EscapeTypedInTheViewReachesTheDisplay)
{
    testing_support::ComApartment apartment;
    ViewWindow window(NewRampDocument(8000, 8000, 1));
    window.Display()->put_ZoomMode(1);
    window.Select(1000, 3000);
    window.View()->SetFocus();
    MSG msg = {window.View()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1};
    window.View()->PreTranslateMessage(&msg);
    // The display's Escape leaves the selection empty at its start.
    const Range selection = window.Selection();
    EXPECT_EQ(selection.first, selection.second);
}

// The Escape that closes a menu (New's submenu of the File menu, say) is the
// menu's: the selection stays for the command chosen next.
TEST(WaveView, EscapeWhileAMenuIsOpenKeepsTheSelection)
{
    testing_support::ComApartment apartment;
    ViewWindow window(NewRampDocument(8000, 8000, 1));
    window.Select(1000, 3000);
    window.View()->SetFocus();
    HMENU hItems = ::CreatePopupMenu();
    ::AppendMenuA(hItems, MF_STRING, 100, "Item");
    auto* pMenu = new CVaroPopupMenu;
    ASSERT_TRUE(pMenu->Create(window.Frame(), 10, 10, hItems, FALSE, TRUE));
    MSG msg = {window.View()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1};
    window.View()->PreTranslateMessage(&msg);
    EXPECT_EQ(window.Selection(), Range(1000, 3000));
    if (CVaroPopupMenu* pOpen = CVaroPopupMenu::GetActivePopup(); pOpen && pOpen->m_hWnd)
        pOpen->DestroyWindow();
}

} // namespace

namespace {

// The axis follows the display's vertical zoom and the ruler the recording's
// tempo, whatever the values.
TEST(WaveView, RefreshGivesTheAxisItsRangeAndTheRulerItsBeat)
{
    testing_support::ComApartment apartment;
    const struct
    {
        long zoom;
        float tempo;
        long minimum;
        long maximum;
        LONGLONG samplesPerBeat;
    } cases[] = {
        {100, 120.0f, -100, 100, 4000},
        {400, 60.0f, -25, 25, 8000},
        {10000, 1000000.0f, -1, 1, 1},   // less than a frame per beat
        {100, 0.0f, -100, 100, 1},
    };
    ViewWindow window(NewRampDocument(8000, 8000, 2));
    for (const auto& c : cases) {
        window.Display()->put_VerticalZoom(c.zoom);
        window.Doc()->m_fTempo = c.tempo;
        window.Doc()->UpdateAllViews(nullptr, HINT_HISTORY_MOVED);
        long minimum = 0, maximum = 0, channels = 0;
        LONGLONG perBeat = 0;
        window.View()->GetAxis()->get_Minimum(&minimum);
        window.View()->GetAxis()->get_Maximum(&maximum);
        window.View()->GetAxis()->get_ChannelCount(&channels);
        window.View()->GetRuler()->get_SamplesPerBeat(&perBeat);
        EXPECT_EQ(minimum, c.minimum) << "zoom " << c.zoom;
        EXPECT_EQ(maximum, c.maximum) << "zoom " << c.zoom;
        EXPECT_EQ(channels, 2);
        EXPECT_EQ(perBeat, c.samplesPerBeat) << "tempo " << c.tempo;
    }
}

class CLinkRecorder : public CViewLink
{
public:
    void LinkView(CView* pView) override { m_links.push_back(pView); }
    void RefreshLink() override { ++m_refreshes; }
    std::vector<CView*> m_links;
    int m_refreshes = 0;
};

TEST(WaveView, ActivationLinksThePanesAndMarkerChangesRefreshThem)
{
    testing_support::ComApartment apartment;
    CLinkRecorder pane;
    TheShellApp().AddLinkedPane(&pane);
    {
        ViewWindow window(NewRampDocument(1000, 8000, 1));
        window.View()->OnActivateView(TRUE, window.View(), nullptr);
        EXPECT_EQ(TheShellApp().GetActiveView(), window.View());
        ASSERT_FALSE(pane.m_links.empty());
        EXPECT_EQ(pane.m_links.back(), window.View());

        window.Doc()->UpdateAllViews(nullptr, HINT_PROPERTIES);
        EXPECT_EQ(pane.m_refreshes, 1);

        window.View()->OnActivateView(FALSE, nullptr, window.View());
        EXPECT_EQ(TheShellApp().GetActiveView(), nullptr);
        EXPECT_EQ(pane.m_links.back(), nullptr);
    }
    TheShellApp().RemoveLinkedPane(&pane);
}

} // namespace
