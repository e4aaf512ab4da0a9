// The windows the program shows beside its main window stay where a user
// can reach them: a floating pane stays in front of the main window when
// another pane docks and when it is shown again, an effect's settings
// dialog opened a second time stands in front of it, a pane torn off at the
// screen's corner stays there with its caption in reach, also after a
// restart, and a pane floating shown at exit floats shown where it was after
// a restart.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InputReadiness.h"
#include "OwnedKey.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "WindowQueries.h"

namespace floating_windows_scenario {

using scenario::Centre;
using scenario::Describe;
using scenario::PaneGroupOf;
using scenario::PressKeys;
using scenario::RectOf;
using scenario::Settled;
using scenario::StaysOnTop;
using scenario::WaitFor;

const char kSettings[] = "Software\\V-EKO\\Tarnwick 5\\Settings";
const int kLevelMetersPaneId = 59424;
const int kPlaybackPositionPaneId = 59425;
const int kEffectChainPaneId = 59430;
const int kOutputVolumePaneId = 59431;
const int kEffectListId = 1150;

std::string ClassOf(HWND window)
{
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The top-level window that holds the pane: the main window while it is docked.
HWND FrameOf(HWND pane)
{
    return GetAncestor(pane, GA_ROOT);
}

// A point of a docked pane's or group's own caption.
POINT CaptionPointOf(HWND pane)
{
    const RECT rect = RectOf(pane);
    return {rect.left + 24, rect.top + 8};
}

// A point of the pane's caption that a press reaches: a floating frame may
// lie over part of it, and a press there would drag that frame's pane.
POINT ReachableCaptionPointOf(HWND pane)
{
    const RECT rect = RectOf(pane);
    POINT found = CaptionPointOf(pane);
    WaitFor([&] {
        for (LONG x = rect.left + 24; x < rect.right - 60; x += 40)
            if (testing_support::WhyClickNotTaken({x, rect.top + 8}, pane).empty()) {
                found = {x, rect.top + 8};
                return true;
            }
        return false;
    }, 10000);
    return found;
}

RECT WorkArea()
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// A point of a floating frame's caption that lies on the work area, where the
// mouse takes the frame; (-1, -1) when its caption has none of that.
POINT ReachableCaptionPoint(HWND frame)
{
    const RECT rect = RectOf(frame);
    const RECT work = WorkArea();
    const POINT point = {std::max(rect.left, work.left) + 10, rect.top + 8};
    const bool onWork = point.x < std::min(rect.right, work.right) && point.y >= work.top && point.y < work.bottom;
    return onWork && WindowFromPoint(point) == frame ? point : POINT{-1, -1};
}

std::vector<HWND> Shown(const std::vector<HWND>& windows)
{
    std::vector<HWND> shown;
    for (HWND window : windows)
        if (IsWindowVisible(window))
            shown.push_back(window);
    return shown;
}

struct Program
{
    scenario::RunningProgram running;
    HWND main = nullptr;

    explicit Program(const std::string& arguments) : running(arguments) {}

    bool Start()
    {
        main = running.Started() ? running.WaitForMainWindow(60000) : nullptr;
        return main && running.WaitForDocumentWindow(main, 30000);
    }

    // A pane of the main window, docked or floating.
    HWND Pane(int id) const
    {
        if (HWND pane = scenario::FindDescendant(main, id))
            return pane;
        for (HWND frame : scenario::ProgramWindows(running.ProcessId(), "VaroMiniFrame"))
            if (HWND pane = scenario::FindDescendant(frame, id))
                return pane;
        return nullptr;
    }

    // The floating frames that show.
    std::vector<HWND> ShownFrames() const
    {
        return Shown(scenario::ProgramWindows(running.ProcessId(), "VaroMiniFrame"));
    }

    // Alt+V and the item's letter, which shows or hides its pane.
    void ViewMenuItem(WORD letter) const
    {
        const DWORD process = running.ProcessId();
        PressKeys({VK_MENU, 'V'});
        ASSERT_TRUE(WaitFor([&] { return scenario::ShownPopupMenus(process).size() == 1; }, 15000))
            << "the View menu opens";
        PressKeys({letter});
        ASSERT_TRUE(WaitFor([&] { return scenario::ShownPopupMenus(process).empty(); }, 5000));
    }

    // The pane's caption dragged onto the docking marker that the choice
    // picks among those shown, and let go once the marker shows where the
    // pane goes.
    template <class Pick>
    bool DockOnMarker(HWND pane, Pick pick) const
    {
        const POINT from = ReachableCaptionPointOf(pane);
        const POINT middle = Centre(RectOf(main));
        // The button events carry their points: without one the press or the
        // release happens wherever a late pointer motion from the X server
        // has put the pointer for a moment, beside the caption or the marker.
        scenario::PressMouseAt(from);
        for (int step = 1; step <= 8; ++step) {
            const POINT at = {from.x + (middle.x - from.x) * step / 8, from.y + (middle.y - from.y) * step / 8};
            testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
            Sleep(30);
        }
        const DWORD process = running.ProcessId();
        std::vector<HWND> markers;
        const bool shown = WaitFor(
            [&] { return !(markers = Shown(scenario::ProgramWindows(process, "VaroSmartDockingMarker"))).empty(); },
            10000);
        if (shown) {
            const POINT target = Centre(RectOf(pick(markers)));
            testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {target.x, target.y - 4});
            Sleep(30);
            testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, target);
            WaitFor([&] { return !Shown(scenario::ProgramWindows(process, "VaroPlaceMarker")).empty(); }, 10000);
        }
        scenario::ReleaseMouseAt(shown ? Centre(RectOf(pick(markers))) : middle);
        return shown;
    }

    bool Exit()
    {
        scenario::PressFileMenuLetter(running.ProcessId(), 'X');
        return running.WaitForExit(60000) == 0;
    }
};

class FloatingWindowsScenario : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("tone.wav") + " synth 1 sine 440"),
                  0);
    }

    std::string Arguments() const { return "\"" + scratch.path("tone.wav") + "\""; }

    // The output group, dragged by its caption onto the left part of the
    // main window: its floating frame once it is still, else null.
    static HWND FloatTheOutputGroup(Program& program)
    {
        HWND meters = program.Pane(kLevelMetersPaneId);
        HWND group = meters ? PaneGroupOf(meters) : nullptr;
        if (!group) {
            ADD_FAILURE() << "the Level Meters lie in a group";
            return nullptr;
        }
        const RECT main = RectOf(program.main);
        scenario::DragMouse(CaptionPointOf(group), {main.left + (main.right - main.left) * 3 / 10, main.top + 160});
        HWND frame = nullptr;
        if (!WaitFor([&] { return (frame = FrameOf(group)) != program.main; }, 5000)) {
            ADD_FAILURE() << "the group floats";
            return nullptr;
        }
        if (!Settled(frame)) {
            ADD_FAILURE() << "the floating group keeps still";
            return nullptr;
        }
        return frame;
    }

    const testing_support::OwnedKey layout{kSettings};
    unix_tools::ScratchFolder scratch;
};

// The output group floats; the Effect Chain, shown below the recordings,
// is dragged onto the main window's left docking marker: the floating group
// stays in front of the main window, also once the Level Meters are hidden
// and shown again from the View menu.
TEST_F(FloatingWindowsScenario, AFloatingPaneStaysInFrontWhenAnotherPaneDocksAndWhenShownAgain)
{
    Program program(Arguments());
    ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
    HWND floating = FloatTheOutputGroup(program);
    ASSERT_NE(floating, nullptr);
    HWND meters = program.Pane(kLevelMetersPaneId);
    const RECT main = RectOf(program.main);
    ASSERT_TRUE(StaysOnTop(floating)) << "the group floats in front of the main window";

    PressKeys({VK_SHIFT, 'C'});
    HWND chain = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (chain = program.Pane(kEffectChainPaneId)) && IsWindowVisible(chain); }, 10000))
        << "the Effect Chain shows";
    const auto leftmost = [](const std::vector<HWND>& markers) {
        HWND left = markers.front();
        for (HWND marker : markers)
            if (RectOf(marker).left < RectOf(left).left)
                left = marker;
        return left;
    };
    ASSERT_TRUE(program.DockOnMarker(chain, leftmost)) << "the docking markers show";
    // Docked below the recordings it starts at the left too: at the left it
    // takes the height of the main window's middle.
    const auto dockedAtTheLeft = [&] {
        const RECT rect = RectOf(chain);
        return rect.left < (main.left + main.right) / 2 && rect.bottom - rect.top > (main.bottom - main.top) / 2 &&
               FrameOf(chain) == program.main;
    };
    ASSERT_TRUE(WaitFor(dockedAtTheLeft, 10000))
        << "the Effect Chain docks at the left: " << Describe(RectOf(chain));
    // The docking is over once the frame the Effect Chain was dragged in has
    // gone too: the pane leaves it before the frame goes.
    ASSERT_TRUE(WaitFor([&] { return program.ShownFrames() == std::vector<HWND>{floating}; }, 10000))
        << "the Effect Chain's frame goes";
    EXPECT_TRUE(StaysOnTop(floating)) << "the floating group stays in front of the main window";
    scenario::Snapshot("floating-group-after-a-pane-docked");

    program.ViewMenuItem('L');
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(meters); }, 5000)) << "the Level Meters hide";
    program.ViewMenuItem('L');
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(meters) != FALSE; }, 5000)) << "the Level Meters show again";
    floating = FrameOf(meters);
    ASSERT_NE(floating, program.main) << "floating";
    EXPECT_TRUE(StaysOnTop(floating)) << "shown again in front of the main window";
    ASSERT_TRUE(program.Exit());
}

// The output group floats and its first tab, the Output Volume, is dragged
// off it, so that the Level Meters and the Output Volume float apart; the
// Level Meters are hidden from the View menu and the program left by File >
// Exit. After a new start the Output Volume floats shown, and the Level
// Meters, shown from the View menu, come back where they were, in front of
// the main window.
TEST_F(FloatingWindowsScenario, AFloatingPaneHiddenAtExitComesInFrontWhenShownAfterARestart)
{
    RECT floating = {};
    {
        Program program(Arguments());
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        ASSERT_NE(FloatTheOutputGroup(program), nullptr);
        HWND meters = program.Pane(kLevelMetersPaneId);
        HWND group = PaneGroupOf(meters);
        const RECT main = RectOf(program.main);
        // The tabs lie below the pane that shows; the first is the Output Volume's.
        const POINT volumeTab = {RectOf(group).left + 12, (RectOf(meters).bottom + RectOf(group).bottom) / 2};
        scenario::DragMouse(volumeTab, {main.left + 220, main.bottom - 160});
        HWND volume = program.Pane(kOutputVolumePaneId);
        ASSERT_NE(volume, nullptr);
        ASSERT_TRUE(WaitFor([&] { return program.ShownFrames().size() == 2 && FrameOf(volume) != FrameOf(meters); },
                            10000))
            << "the Output Volume floats apart from the Level Meters";
        ASSERT_TRUE(Settled(FrameOf(volume)));
        floating = RectOf(FrameOf(meters));
        program.ViewMenuItem('L');
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(meters); }, 5000)) << "the Level Meters hide";
        ASSERT_TRUE(program.Exit());
    }
    Program program(Arguments());
    ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
    HWND volume = program.Pane(kOutputVolumePaneId);
    HWND meters = program.Pane(kLevelMetersPaneId);
    ASSERT_TRUE(volume && meters);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(volume) && FrameOf(volume) != program.main; }, 10000))
        << "the Output Volume floats shown";
    ASSERT_FALSE(IsWindowVisible(meters));
    program.ViewMenuItem('L');
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(meters) != FALSE; }, 5000)) << "the Level Meters show";
    HWND frame = FrameOf(meters);
    ASSERT_NE(frame, program.main) << "floating";
    EXPECT_EQ(Describe(RectOf(frame)), Describe(floating));
    EXPECT_TRUE(StaysOnTop(frame)) << "in front of the main window";
    // Also on the screen: in a virtual desktop Wine once left the X window
    // under the main window's while the window order had it in front.
    testing::AssertionResult onScreen = testing::AssertionFailure();
    WaitFor([&] { return bool(onScreen = scenario::ShownOverByTheXServer(frame, program.main)); }, 10000);
    EXPECT_TRUE(onScreen) << "on the screen in front of the main window";
    scenario::Snapshot("level-meters-shown-after-a-restart");
    ASSERT_TRUE(program.Exit());
}

// A pane torn off near the bottom right corner of the screen stays where it
// was let go, reaching beyond the screen's edges, with its caption on the
// screen; after a restart it comes back there and its caption takes it back
// onto the screen.
TEST_F(FloatingWindowsScenario, APaneTornOffAtTheScreensCornerStaysThereWithItsCaptionInReach)
{
    RECT floating = {};
    {
        Program program(Arguments());
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        HWND group = PaneGroupOf(program.Pane(kLevelMetersPaneId));
        ASSERT_NE(group, nullptr);
        const POINT corner = {GetSystemMetrics(SM_CXSCREEN) - 40, GetSystemMetrics(SM_CYSCREEN) - 30};
        scenario::DragMouse(CaptionPointOf(group), corner);
        HWND frame = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (frame = FrameOf(group)) != program.main; }, 5000)) << "the group floats";
        ASSERT_TRUE(Settled(frame));
        scenario::Snapshot("group-torn-off-at-the-corner");
        floating = RectOf(frame);
        const RECT work = WorkArea();
        EXPECT_TRUE(floating.right > work.right || floating.bottom > work.bottom)
            << "left where it was let go: " << Describe(floating);
        EXPECT_NE(ReachableCaptionPoint(frame).x, -1) << Describe(floating);
        ASSERT_TRUE(program.Exit());
    }
    Program program(Arguments());
    ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
    HWND frame = FrameOf(program.Pane(kLevelMetersPaneId));
    ASSERT_NE(frame, program.main) << "still floating";
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(frame) != FALSE; }, 5000));
    EXPECT_EQ(Describe(RectOf(frame)), Describe(floating));
    const POINT caption = ReachableCaptionPoint(frame);
    ASSERT_NE(caption.x, -1) << Describe(RectOf(frame));
    // Away from the docking markers, which stand at the middle and the edges.
    const RECT main = RectOf(program.main);
    const POINT to = {main.left + 220, main.bottom - 160};
    scenario::DragMouse(caption, to);
    RECT expected = floating;
    OffsetRect(&expected, to.x - caption.x, to.y - caption.y);
    EXPECT_TRUE(WaitFor([&] { return Describe(RectOf(frame)) == Describe(expected); }, 5000))
        << "taken by its caption to " << Describe(RectOf(frame)) << ", not " << Describe(expected);
    ASSERT_TRUE(program.Exit());
}

// The Playback Position, which the program floats hidden at every start,
// shown from the View menu and moved by its caption, floats shown at the
// same place after File > Exit and a new start, in front of the main
// window, and its View menu item takes it as shown: the item hides it.
TEST_F(FloatingWindowsScenario, AFloatingPaneShownAtExitFloatsShownWhereItWasAfterARestart)
{
    RECT floating = {};
    {
        Program program(Arguments());
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        program.ViewMenuItem('B');
        HWND pane = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (pane = program.Pane(kPlaybackPositionPaneId)) && IsWindowVisible(pane); },
                            10000))
            << "the Playback Position shows";
        HWND frame = FrameOf(pane);
        ASSERT_NE(frame, program.main) << "it floats";
        const RECT shown = RectOf(frame);
        const RECT main = RectOf(program.main);
        scenario::DragMouse(CaptionPointOf(frame), {main.left + 220, main.bottom - 160});
        ASSERT_TRUE(Settled(frame));
        floating = RectOf(frame);
        ASSERT_FALSE(EqualRect(&floating, &shown)) << "moved from " << Describe(shown);
        ASSERT_TRUE(program.Exit());
    }
    Program program(Arguments());
    ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
    HWND pane = program.Pane(kPlaybackPositionPaneId);
    ASSERT_NE(pane, nullptr);
    HWND frame = FrameOf(pane);
    ASSERT_NE(frame, program.main) << "still floating";
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(frame) && IsWindowVisible(pane); }, 5000)) << "shown";
    scenario::Snapshot("playback-position-after-a-restart");
    EXPECT_EQ(Describe(RectOf(frame)), Describe(floating));
    EXPECT_TRUE(StaysOnTop(frame)) << "in front of the main window";
    program.ViewMenuItem('B');
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(pane); }, 5000)) << "its View menu item hides it";
    ASSERT_TRUE(program.Exit());
}

// Echo added to the Effect Chain and double-clicked: its settings show, in
// front of the main window also when the list is double-clicked again, are
// closed by their own close button, and shown by a double click again, in
// front of the main window.
TEST_F(FloatingWindowsScenario, AnEffectsSettingsShownAgainStandInFrontOfTheMainWindow)
{
    Program program(Arguments());
    ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
    PressKeys({VK_SHIFT, 'C'});
    HWND chain = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (chain = program.Pane(kEffectChainPaneId)) && IsWindowVisible(chain); }, 10000))
        << "the Effect Chain shows";
    HWND list = scenario::FindDescendant(chain, kEffectListId);
    ASSERT_NE(list, nullptr);

    // The pane's first button adds an effect through the browser: Effects, Echo, Enter.
    HWND toolbar = FindWindowExA(chain, nullptr, nullptr, nullptr);
    while (toolbar && ClassOf(toolbar).rfind("VaroToolBar", 0) != 0)
        toolbar = FindWindowExA(chain, toolbar, nullptr, nullptr);
    ASSERT_NE(toolbar, nullptr);
    const RECT bar = RectOf(toolbar);
    HWND browser = nullptr;
    for (int x = bar.left + 8; !browser && x < bar.left + 32; x += 6) {
        scenario::ClickAt({x, (bar.top + bar.bottom) / 2});
        browser = program.running.WaitForWindow("Processing Tools Browser", 2000);
    }
    ASSERT_NE(browser, nullptr) << "the browser opens from the pane's first button";
    ASSERT_TRUE(scenario::ClickToFocus(GetDlgItem(browser, 1137)));
    PressKeys({VK_HOME});
    PressKeys({VK_DOWN});
    PressKeys({VK_DOWN});
    ASSERT_TRUE(scenario::ClickToFocus(GetDlgItem(browser, 1138)));
    PressKeys({'E'});
    PressKeys({VK_RETURN});
    ASSERT_TRUE(program.running.WaitUntilGone("Processing Tools Browser", 10000));

    const RECT client = [&] {
        RECT rect = {};
        GetClientRect(list, &rect);
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }();
    const POINT echo = {client.left + 30, client.top + 9};
    const auto doubleClickEcho = [&] { scenario::DoubleClickAt(echo); };
    doubleClickEcho();
    HWND settings = program.running.WaitForWindow("Edit Transform Settings", 10000);
    ASSERT_NE(settings, nullptr) << "Echo's settings show";
    EXPECT_TRUE(StaysOnTop(settings)) << "in front of the main window";
    // Double-clicked again while they show, the list takes the keyboard focus in the main window.
    doubleClickEcho();
    EXPECT_TRUE(StaysOnTop(settings)) << "in front of the main window once it is active";

    // The close button at the right end of the caption.
    const auto close = [settings] {
        const RECT window = RectOf(settings);
        const int caption = GetSystemMetrics(SM_CYCAPTION);
        scenario::ClickAt({window.right - GetSystemMetrics(SM_CXDLGFRAME) - caption / 2,
                           window.top + GetSystemMetrics(SM_CYDLGFRAME) + caption / 2});
        return WaitFor([&] { return !IsWindowVisible(settings); }, 5000);
    };
    ASSERT_TRUE(close()) << "closed by its close button";

    doubleClickEcho();
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(settings) != FALSE; }, 10000)) << "shown again";
    scenario::Snapshot("effect-settings-shown-again");
    EXPECT_TRUE(StaysOnTop(settings)) << "again in front of the main window";
    ASSERT_TRUE(close());
    ASSERT_TRUE(program.Exit());
}

} // namespace floating_windows_scenario
