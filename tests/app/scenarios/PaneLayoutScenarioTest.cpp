// A user tears the output pane group and its Level Meters tab off the side
// of the main window by mouse, docks one back, leaves by File > Exit and
// starts again: the panes are where they were left, at a size that shows
// them.
#include <gtest/gtest.h>

#include <string>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "WindowQueries.h"
#include "WizardScenario.h"

namespace pane_layout_scenario {

using scenario::Describe;
using scenario::PaneGroupOf;
using scenario::RectOf;
using scenario::Settled;
using scenario::Title;

const int kLevelMetersPaneId = 59424;
const int kOutputVolumePaneId = 59431;

bool IsMiniFrame(HWND hWnd)
{
    char className[64] = {};
    GetClassNameA(hWnd, className, sizeof className);
    return std::string(className).rfind("VaroMiniFrame", 0) == 0;
}

// The floating frame that holds the window, or null while it is docked.
HWND FloatingFrameOf(HWND hWnd)
{
    for (HWND hAncestor = GetParent(hWnd); hAncestor; hAncestor = GetParent(hAncestor))
        if (IsMiniFrame(hAncestor))
            return hAncestor;
    return nullptr;
}

// A point of a docked group's own caption.
POINT CaptionPointOf(HWND hGroup)
{
    const RECT rect = RectOf(hGroup);
    return {rect.left + 24, rect.top + 8};
}

// A point of the floating frame's own caption.
POINT FrameCaptionPoint(HWND hFrame)
{
    const RECT rect = RectOf(hFrame);
    return {rect.left + 24, rect.top + GetSystemMetrics(SM_CYFRAME) + 6};
}

// The window, or a window inside it, has the keyboard focus of its thread.
bool Focused(HWND hWnd)
{
    GUITHREADINFO info = {sizeof info};
    return GetGUIThreadInfo(GetWindowThreadProcessId(hWnd, nullptr), &info) && info.hwndFocus &&
           (info.hwndFocus == hWnd || IsChild(hWnd, info.hwndFocus));
}

bool Under(const RECT& rect, POINT cursor)
{
    return PtInRect(&rect, cursor) != FALSE;
}

// Usable: the frame shows a caption and a body, and lies on the screen.
bool Usable(const RECT& rect)
{
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT common;
    return rect.right - rect.left >= 80 && rect.bottom - rect.top >= 80 && IntersectRect(&common, &rect, &screen) &&
           EqualRect(&common, &rect);
}

struct Program
{
    scenario::RunningProgram running;
    HWND hMain = nullptr;
    HWND hMeters = nullptr;

    explicit Program(const std::string& arguments) : running(arguments) {}

    bool Start()
    {
        hMain = running.Started() ? running.WaitForMainWindow(60000) : nullptr;
        if (!hMain || !running.WaitForDocumentWindow(hMain, 30000))
            return false;
        hMeters = Pane(kLevelMetersPaneId);
        return hMeters != nullptr;
    }

    // The pane docked or floating: a floating pane is no descendant of the
    // main window.
    HWND Pane(int id) const
    {
        HWND hPane = scenario::FindDescendant(hMain, id);
        for (HWND hFrame : scenario::ProgramWindows(running.ProcessId(), "VaroMiniFrame"))
            if (HWND hFloating = scenario::FindDescendant(hFrame, id))
                hPane = hFloating;
        return hPane;
    }

    // A click on the recording where no floating frame covers it, given
    // again until the recording has the focus.
    bool FocusTheRecording() const
    {
        HWND hDocument = scenario::ActiveDocumentWindow(hMain);
        const RECT display = scenario::VisibleRect(scenario::WaveDisplayOf(hDocument));
        const int width = display.right - display.left, height = display.bottom - display.top;
        for (const POINT share : {POINT{1, 1}, POINT{1, 3}, POINT{3, 1}, POINT{3, 3}}) {
            const POINT at = {display.left + width * share.x / 4, display.top + height * share.y / 4};
            if (GetAncestor(WindowFromPoint(at), GA_ROOT) != hMain)
                continue;
            for (int attempt = 1; attempt <= 5 && !Focused(hDocument); ++attempt) {
                if (attempt > 1)
                    scenario::SayGivenAgain("FocusTheRecording", scenario::ClickOnWindow(hDocument), attempt);
                scenario::ClickAt(at);
                scenario::WaitFor([&] { return Focused(hDocument); }, 3000 * attempt);
            }
            return Focused(hDocument);
        }
        return false;
    }

    // The tab of the group that shows the Level Meters, found as a user
    // finds it: clicking along the tab strip from its first tab until a
    // click shows them. Either tab may come first: docked back by a double
    // click, the Level Meters may come back before the Output Volume. A
    // click on a tab puts the focus into its pane, so each click is judged
    // once it has been taken, however late, with the focus taken to the
    // recording before it.
    POINT LevelMetersTab(HWND hGroup) const
    {
        HWND hVolume = Pane(kOutputVolumePaneId);
        const RECT group = RectOf(hGroup);
        const int y = (RectOf(hMeters).bottom + group.bottom) / 2;
        for (int x = group.left + 12; x + 8 < group.right; x += 16) {
            if (!FocusTheRecording())
                return {};
            scenario::ClickAt({x, y});
            // A click between two tabs is taken by neither: the next place is
            // tried once the wait is out.
            scenario::WaitFor([&] { return Focused(hMeters) || Focused(hVolume); });
            if (Focused(hMeters))
                return {x, y};
        }
        return {};
    }

    // View > Level Meter, which shows or hides the pane.
    void ToggleLevelMeters() const
    {
        const DWORD process = running.ProcessId();
        scenario::PressKeys({VK_MENU, 'V'});
        ASSERT_TRUE(scenario::WaitFor([&] { return scenario::ShownPopupMenus(process).size() == 1; }, 15000))
            << "the View menu opens";
        scenario::PressKeys({'L'});
        ASSERT_TRUE(scenario::WaitFor([&] { return scenario::ShownPopupMenus(process).empty(); }));
    }

    // Away from the docking markers, which sit at the view's middle and
    // the middles of its sides.
    POINT OpenPlace() const
    {
        const RECT main = RectOf(hMain);
        return {main.left + (main.right - main.left) * 3 / 10, main.top + 160};
    }

    // File > Exit; the menu is opened again when it did not come in time.
    // Without a recording the program shows the Cleaning Wizard, which asks
    // before it closes.
    bool Exit(bool wizardShows = false)
    {
        const DWORD process = running.ProcessId();
        bool opened = false;
        for (int attempt = 0; attempt < 5 && !opened; ++attempt)
            if (!(opened = scenario::OpenFileMenu(process)))
                scenario::CloseMenus(process);
        if (!opened)
            return false;
        scenario::PressKeys({'X'});
        if (wizardShows && scenario::AnswerMessage(running, IDYES) == "<no message>")
            return false;
        return running.WaitForExit(60000) == 0;
    }
};

TEST(PaneLayoutScenario, PanesDraggedOutAndDockedBackKeepTheirPlacesAcrossARestart)
{
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("tone.wav") + " synth 1 sine 440"), 0);
    const std::string arguments = "\"" + scratch.path("tone.wav") + "\"";
    RECT floatingMeters = {};
    {
        Program program(arguments);
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        HWND hGroup = PaneGroupOf(program.hMeters);
        ASSERT_NE(hGroup, nullptr);
        ASSERT_EQ(FloatingFrameOf(hGroup), nullptr) << "docked at first";
        const RECT docked = RectOf(hGroup);

        // The group's caption dragged into the view: the group floats there,
        // under the cursor.
        const POINT place = program.OpenPlace();
        scenario::DragMouse(CaptionPointOf(hGroup), place);
        HWND hGroupFrame = nullptr;
        ASSERT_TRUE(scenario::WaitFor([&] { return (hGroupFrame = FloatingFrameOf(hGroup)) != nullptr; }))
            << "the group floats";
        ASSERT_TRUE(Settled(hGroupFrame));
        scenario::Snapshot("pane-group-floating");
        const RECT groupFloating = RectOf(hGroup);
        EXPECT_EQ(groupFloating.right - groupFloating.left, docked.right - docked.left) << Describe(groupFloating);
        EXPECT_TRUE(Under(RectOf(hGroupFrame), place)) << Describe(RectOf(hGroupFrame));

        // A double click on its frame's caption docks it back where it was,
        // within a pixel: on the test displays the divider beside it comes
        // back one pixel over. The group leaves its frame before it takes
        // its place, and the frame goes once it has.
        scenario::DoubleClickAt(FrameCaptionPoint(hGroupFrame));
        ASSERT_TRUE(scenario::WaitFor([&] { return !IsWindowVisible(hGroupFrame); })) << "the group docks back";
        EXPECT_EQ(FloatingFrameOf(hGroup), nullptr);
        EXPECT_NEAR(RectOf(hGroup).right, docked.right, 1) << Describe(RectOf(hGroup));

        // The Level Meters tab dragged out alone, right after the click
        // that showed it.
        const POINT tab = program.LevelMetersTab(hGroup);
        ASSERT_NE(tab.x, 0) << "a tab shows the Level Meters";
        scenario::DragMouse(tab, place);
        HWND hMetersFrame = nullptr;
        ASSERT_TRUE(scenario::WaitFor([&] { return (hMetersFrame = FloatingFrameOf(program.hMeters)) != nullptr; }))
            << "the Level Meters pane floats";
        ASSERT_TRUE(Settled(hMetersFrame));
        scenario::Snapshot("level-meters-floating");
        floatingMeters = RectOf(hMetersFrame);
        EXPECT_TRUE(Usable(floatingMeters)) << Describe(floatingMeters);
        EXPECT_TRUE(Under(floatingMeters, place)) << Describe(floatingMeters);
        ASSERT_TRUE(program.Exit());
    }
    {
        // It floats again where it was left, at the same size, also when the
        // program starts with its Cleaning Wizard.
        Program program("");
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        HWND hFrame = FloatingFrameOf(program.hMeters);
        ASSERT_NE(hFrame, nullptr) << "the Level Meters still float";
        ASSERT_TRUE(scenario::WaitFor([&] { return IsWindowVisible(hFrame) != FALSE; }));
        EXPECT_TRUE(IsWindowVisible(program.hMeters));
        const RECT reopened = RectOf(hFrame);
        EXPECT_TRUE(EqualRect(&reopened, &floatingMeters)) << Describe(reopened) << " was " << Describe(floatingMeters);
        scenario::Snapshot("level-meters-after-restart");
        ASSERT_TRUE(program.Exit(true));
    }
    {
        // The user closes the floating Level Meters from the View menu.
        Program program(arguments);
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        HWND hFrame = FloatingFrameOf(program.hMeters);
        ASSERT_NE(hFrame, nullptr);
        ASSERT_TRUE(scenario::WaitFor([&] { return IsWindowVisible(hFrame) != FALSE; }));
        program.ToggleLevelMeters();
        ASSERT_TRUE(scenario::WaitFor([&] { return !IsWindowVisible(hFrame); })) << "the Level Meters close";
        ASSERT_TRUE(program.Exit());
    }
    {
        // Closed they stay; shown again from the View menu, they float where
        // they were.
        Program program(arguments);
        // The layout is read before the main window shows.
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        EXPECT_FALSE(IsWindowVisible(program.hMeters)) << "the Level Meters stay closed";
        HWND hFrame = FloatingFrameOf(program.hMeters);
        EXPECT_FALSE(hFrame && IsWindowVisible(hFrame)) << Describe(RectOf(hFrame));
        scenario::Snapshot("level-meters-closed-after-restart");

        program.ToggleLevelMeters();
        ASSERT_TRUE(scenario::WaitFor([&] { return IsWindowVisible(program.hMeters) != FALSE; }))
            << "the Level Meters show again";
        hFrame = FloatingFrameOf(program.hMeters);
        ASSERT_NE(hFrame, nullptr) << "floating";
        ASSERT_TRUE(scenario::WaitFor([&] { return IsWindowVisible(hFrame) != FALSE; }));
        const RECT shown = RectOf(hFrame);
        EXPECT_TRUE(EqualRect(&shown, &floatingMeters)) << Describe(shown) << " was " << Describe(floatingMeters);
        EXPECT_TRUE(Usable(shown)) << Describe(shown);

        // Docked back by a double click on its caption, which shows above
        // the main window rather than under it.
        ASSERT_TRUE(Settled(hFrame));
        scenario::DoubleClickAt(FrameCaptionPoint(hFrame));
        ASSERT_TRUE(scenario::WaitFor([&] { return FloatingFrameOf(program.hMeters) == nullptr; }))
            << "the Level Meters dock back";
        ASSERT_TRUE(program.Exit());
    }
    Program program(arguments);
    ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
    EXPECT_EQ(FloatingFrameOf(program.hMeters), nullptr) << "docked after the restart";
    const RECT meters = RectOf(program.hMeters);
    const RECT main = RectOf(program.hMain);
    EXPECT_TRUE(IsWindowVisible(program.hMeters));
    EXPECT_GE(meters.right - meters.left, 80) << Describe(meters);
    EXPECT_GT(meters.left, (main.left + main.right) / 2) << "at the right side: " << Describe(meters);
    ASSERT_TRUE(program.Exit());
}

// The program has handled the input given so far: a message sent to its
// window comes back only once its thread takes messages again. The screen
// alone cannot tell, as a busy machine may hold a picture still for a while
// in the middle of a change.
bool InputHandled(HWND hWnd)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &result) != 0;
}

// The main window's bottom border, across its whole width.
RECT BottomBorderOf(HWND hMain)
{
    RECT border = RectOf(hMain);
    border.top = border.bottom - GetSystemMetrics(SM_CYFRAME);
    return border;
}

// The group torn off the right side is still the right side's after a
// restart: a double click on its floating frame's caption docks it there,
// and the main window's border the frame lay over is drawn again.
TEST(PaneLayoutScenario, AGroupFloatingAcrossARestartDocksBackOnTheRight)
{
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("tone.wav") + " synth 1 sine 440"), 0);
    const std::string arguments = "\"" + scratch.path("tone.wav") + "\"";
    {
        Program program(arguments);
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        HWND hGroup = PaneGroupOf(program.hMeters);
        ASSERT_NE(hGroup, nullptr);
        scenario::DragMouse(CaptionPointOf(hGroup), program.OpenPlace());
        ASSERT_TRUE(scenario::WaitFor([&] { return FloatingFrameOf(hGroup) != nullptr; })) << "the group floats";
        ASSERT_TRUE(Settled(FloatingFrameOf(hGroup)));
        ASSERT_TRUE(program.Exit());
    }
    Program program(arguments);
    ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
    HWND hFrame = FloatingFrameOf(program.hMeters);
    ASSERT_NE(hFrame, nullptr) << "the group floats again";
    ASSERT_TRUE(scenario::WaitFor([&] { return IsWindowVisible(hFrame) != FALSE; }));
    ASSERT_TRUE(Settled(hFrame));
    const RECT border = BottomBorderOf(program.hMain);
    const RECT floating = RectOf(hFrame);
    RECT crossed;
    ASSERT_TRUE(IntersectRect(&crossed, &border, &floating)) << "the frame lies over the border: " << Describe(floating);
    scenario::DoubleClickAt(FrameCaptionPoint(hFrame));
    ASSERT_TRUE(scenario::WaitFor([&] { return FloatingFrameOf(program.hMeters) == nullptr; })) << "the group docks";
    HWND hGroup = PaneGroupOf(program.hMeters);
    ASSERT_NE(hGroup, nullptr);
    ASSERT_TRUE(Settled(hGroup));
    scenario::Snapshot("pane-group-docked-after-restart");
    const RECT group = RectOf(hGroup);
    const RECT main = RectOf(program.hMain);
    EXPECT_GT(group.left, (main.left + main.right) / 2) << "at the right side: " << Describe(group);
    ASSERT_TRUE(InputHandled(program.hMain));
    const scenario::ScreenImage shown = scenario::SettledScreen(border);
    RedrawWindow(program.hMain, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    const scenario::ScreenImage fresh = scenario::SettledScreen(border);
    EXPECT_EQ(fresh.DifferencesFrom(shown), 0) << "of " << shown.pixels.size() << " pixels of the bottom border";
    ASSERT_TRUE(program.Exit());
}

// The Level Meters tab dragged out with the X server's own mouse, as a
// user's hand drags it, the program's windows managed as Wine manages them
// for a user: the frame the tab tears off into follows the cursor while the
// button is held and stays where the button comes up.
TEST(PaneLayoutScenario, ATabDraggedOutWithTheServersMouseFollowsTheCursor)
{
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    testing_support::OwnedKey windowManagement("Software\\Wine\\AppDefaults\\Tarnwick.exe\\X11 Driver");
    ASSERT_TRUE(windowManagement.SetText("", "Managed", "Y"));
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("tone.wav") + " synth 1 sine 440"), 0);
    Program program("\"" + scratch.path("tone.wav") + "\"");
    ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
    HWND hGroup = PaneGroupOf(program.hMeters);
    ASSERT_NE(hGroup, nullptr);
    const POINT tab = program.LevelMetersTab(hGroup);
    ASSERT_NE(tab.x, 0) << "a tab shows the Level Meters";

    const auto xdotool = [](const std::string& actions) { return unix_tools::run("xdotool " + actions) == 0; };
    const auto at = [](POINT point) { return " " + std::to_string(point.x) + " " + std::to_string(point.y); };
    const auto frameUnder = [&](POINT cursor) {
        HWND hFrame = FloatingFrameOf(program.hMeters);
        return hFrame && Under(RectOf(hFrame), cursor);
    };
    const POINT place = program.OpenPlace();
    // A hand's pace: each move waits for the frame to come under the cursor.
    // The first step already leaves the tab strip, which tears the tab off.
    constexpr int steps = 6;
    const auto stepTo = [&](int step) {
        return POINT{tab.x + (place.x - tab.x) * step / steps, tab.y + (place.y - tab.y) * step / steps};
    };
    const RECT group = RectOf(hGroup);
    const RECT strip = {group.left, RectOf(program.hMeters).bottom, group.right, group.bottom};
    ASSERT_FALSE(Under(strip, stepTo(1))) << "the tab strip " << Describe(strip);
    ASSERT_TRUE(xdotool("mousemove" + at(tab) + " mousedown 1"));
    std::string notFollowed;
    for (int step = 1; step <= steps; ++step) {
        const POINT cursor = stepTo(step);
        ASSERT_TRUE(xdotool("mousemove" + at(cursor)));
        if (!scenario::WaitFor([&] { return frameUnder(cursor); }, 10000)) {
            HWND hFrame = FloatingFrameOf(program.hMeters);
            notFollowed += " step " + std::to_string(step) + " to " + std::to_string(cursor.x) + "," +
                           std::to_string(cursor.y) + ": " + (hFrame ? Describe(RectOf(hFrame)) : "no frame") + ";";
        }
    }
    ASSERT_TRUE(xdotool("mouseup 1"));
    HWND hFrame = nullptr;
    ASSERT_TRUE(scenario::WaitFor([&] { return (hFrame = FloatingFrameOf(program.hMeters)) != nullptr; }))
        << "the Level Meters pane floats";
    ASSERT_TRUE(Settled(hFrame));
    scenario::Snapshot("level-meters-dragged-by-the-server");
    EXPECT_EQ(notFollowed, "") << "the frame follows the cursor at every step while the button is held";
    EXPECT_TRUE(Under(RectOf(hFrame), place)) << "let go at the cursor: " << Describe(RectOf(hFrame));
    ASSERT_TRUE(program.Exit());
}

// The height of the window's caption: what lies above its client area.
int CaptionHeightOf(HWND hWnd)
{
    POINT clientTop = {0, 0};
    ClientToScreen(hWnd, &clientTop);
    return clientTop.y - RectOf(hWnd).top;
}

// What a user grabs to move a docked pane: its group's caption while it is
// a tab, else its own.
HWND CaptionHolderOf(HWND hPane)
{
    char className[64] = {};
    HWND hGroup = PaneGroupOf(hPane);
    GetClassNameA(hGroup, className, sizeof className);
    return std::string(className).rfind("VaroControlBar", 0) == 0 ? hGroup : hPane;
}

// The Level Meters torn off their group and docked back by double clicks
// several times, across restarts: docked again after a restart, they show a
// caption to grab, as tall as their group's, and a double click on it floats
// them.
TEST(PaneLayoutScenario, APaneDockedBackAfterARestartKeepsItsCaptionAcrossTheNext)
{
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("tone.wav") + " synth 1 sine 440"), 0);
    const std::string arguments = "\"" + scratch.path("tone.wav") + "\"";
    // Apart from the frame the group floats in and from the docking markers.
    const auto otherPlace = [](const Program& program) {
        const RECT main = RectOf(program.hMain);
        return POINT{main.left + (main.right - main.left) * 7 / 10, main.top + 160};
    };
    const auto tearLevelMetersOff = [&](Program& program, HWND hGroup) {
        const POINT tab = program.LevelMetersTab(hGroup);
        ASSERT_NE(tab.x, 0) << "a tab shows the Level Meters";
        scenario::DragMouse(tab, otherPlace(program));
        HWND hFrame = nullptr;
        ASSERT_TRUE(scenario::WaitFor([&] { return (hFrame = FloatingFrameOf(program.hMeters)) != nullptr; }))
            << "the Level Meters float";
        ASSERT_TRUE(Settled(hFrame));
    };
    const auto dockByItsCaption = [](HWND hPane) {
        HWND hFrame = FloatingFrameOf(hPane);
        ASSERT_NE(hFrame, nullptr);
        ASSERT_TRUE(scenario::WaitFor([&] { return IsWindowVisible(hFrame) != FALSE; }));
        ASSERT_TRUE(Settled(hFrame));
        scenario::DoubleClickAt(FrameCaptionPoint(hFrame));
        ASSERT_TRUE(scenario::WaitFor([&] { return FloatingFrameOf(hPane) == nullptr; })) << "docked back";
    };
    {
        Program program(arguments);
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        HWND hVolume = program.Pane(kOutputVolumePaneId);
        HWND hGroup = PaneGroupOf(program.hMeters);
        ASSERT_NE(hGroup, nullptr);
        ASSERT_EQ(PaneGroupOf(hVolume), hGroup) << "one group at first";
        scenario::DragMouse(CaptionPointOf(hGroup), program.OpenPlace());
        ASSERT_TRUE(scenario::WaitFor([&] { return FloatingFrameOf(hGroup) != nullptr; })) << "the group floats";
        ASSERT_TRUE(Settled(FloatingFrameOf(hGroup)));
        ASSERT_NO_FATAL_FAILURE(tearLevelMetersOff(program, hGroup));
        ASSERT_NO_FATAL_FAILURE(dockByItsCaption(hVolume));
        ASSERT_NO_FATAL_FAILURE(dockByItsCaption(program.hMeters));
        hGroup = PaneGroupOf(program.hMeters);
        scenario::Snapshot("level-meters-docked-back");
        ASSERT_EQ(PaneGroupOf(hVolume), hGroup) << "the Level Meters join the Output Volume's group again: in "
                                                << scenario::Title(GetParent(program.hMeters)) << " "
                                                << Describe(RectOf(program.hMeters)) << ", the group "
                                                << Describe(RectOf(PaneGroupOf(hVolume)));
        ASSERT_TRUE(Settled(hGroup));
        ASSERT_NO_FATAL_FAILURE(tearLevelMetersOff(program, hGroup));
        ASSERT_TRUE(program.Exit());
    }
    {
        Program program(arguments);
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        ASSERT_EQ(FloatingFrameOf(program.Pane(kOutputVolumePaneId)), nullptr) << "the Output Volume stays docked";
        ASSERT_NO_FATAL_FAILURE(dockByItsCaption(program.hMeters));
        ASSERT_TRUE(program.Exit());
    }
    Program program(arguments);
    ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
    ASSERT_EQ(FloatingFrameOf(program.hMeters), nullptr) << "docked after the restart";
    HWND hVolumeHolder = CaptionHolderOf(program.Pane(kOutputVolumePaneId));
    HWND hHolder = CaptionHolderOf(program.hMeters);
    ASSERT_TRUE(Settled(hHolder));
    scenario::Snapshot("level-meters-docked-after-two-restarts");
    const int caption = CaptionHeightOf(hVolumeHolder);
    EXPECT_GT(caption, 0) << "the Output Volume's caption: " << Title(hVolumeHolder);
    EXPECT_EQ(CaptionHeightOf(hHolder), caption) << "the Level Meters' caption: " << Title(hHolder) << " "
                                                 << Describe(RectOf(hHolder));
    scenario::DoubleClickAt(CaptionPointOf(hHolder));
    EXPECT_TRUE(scenario::WaitFor([&] { return FloatingFrameOf(program.hMeters) != nullptr; }))
        << "a double click on the caption floats the Level Meters";
    ASSERT_TRUE(program.Exit());
}

} // namespace pane_layout_scenario
