// A user pins the output panes away by the pin in their caption: they go to
// a strip along the main window's right edge, resting the mouse on the strip
// slides them out, and they are still on the strip after a restart; their pin
// brings them back as the group they were, at its size.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "WindowQueries.h"

namespace auto_hide_scenario {

using scenario::PaneGroupOf;
using scenario::RectOf;

const int kLevelMetersPaneId = 59424;
const int kOutputVolumePaneId = 59431;

// The middle of a caption button, found as the eye finds it: the glyphs are
// the narrow runs of ink in the caption from its right end, the close
// button's first and the pin's next. Null when the caption's text comes first.
POINT CaptionButton(HWND pane, int fromRight)
{
    const RECT window = RectOf(pane);
    RECT client = {};
    GetClientRect(pane, &client);
    MapWindowPoints(pane, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const RECT caption = {window.left, window.top, window.right, client.top};
    if (caption.bottom - caption.top < 6)
        return {};
    const scenario::ScreenImage image = scenario::CaptureScreen(caption);
    // The caption's own colour is the one most of it has.
    std::map<DWORD, int> counts;
    for (DWORD colour : image.pixels)
        ++counts[colour];
    DWORD background = 0;
    for (const auto& [colour, count] : counts)
        if (count > counts[background])
            background = colour;
    const auto inked = [&](int x) {
        for (int y = 2; y < image.height - 2; ++y)
            if (image.At(x, y) != background)
                return true;
        return false;
    };
    // A glyph is a button's width at most: a wider run is the caption's text.
    const int narrowest = 5, widest = 16, gap = 2;
    int found = -1;
    for (int x = image.width - 3; x >= 0;) {
        if (!inked(x)) {
            --x;
            continue;
        }
        const int right = x;
        while (x >= 0 && (inked(x) || (x > gap && inked(x - gap))))
            --x;
        if (right - x < narrowest)
            continue;
        if (right - x > widest)
            return {};
        if (++found == fromRight)
            return {caption.left + (x + right) / 2, (caption.top + caption.bottom) / 2};
    }
    return {};
}

POINT PinOf(HWND pane)
{
    return CaptionButton(pane, 1);
}

bool Found(POINT point)
{
    return point.x != 0 || point.y != 0;
}

// The strips along the main window's right edge: the narrow dock bar that
// shows there while a pane is pinned away, or null.
HWND RightStrips(HWND main)
{
    struct Search
    {
        RECT client;
        HWND found;
    } search = {{}, nullptr};
    GetClientRect(main, &search.client);
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&search.client), 2);
    EnumChildWindows(
        main,
        [](HWND window, LPARAM data) -> BOOL {
            auto* wanted = reinterpret_cast<Search*>(data);
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            const RECT rect = RectOf(window);
            if (std::string(name).rfind("VaroDockBar", 0) == 0 && IsWindowVisible(window) &&
                rect.right == wanted->client.right && rect.right - rect.left > 0 &&
                rect.right - rect.left < 40 && rect.bottom - rect.top > 40) {
                wanted->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The mouse rests on the strips from their top down until the meters slide
// out; false when they never do.
bool SlideOutByHovering(HWND strips, HWND meters)
{
    const RECT rect = RectOf(strips);
    const int x = (rect.left + rect.right) / 2;
    for (int y = rect.top + 6; y < rect.bottom - 4; y += 12) {
        testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {x, y});
        Sleep(50);
        testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {x, y + 1});
        if (scenario::WaitFor([&] { return IsWindowVisible(meters) != FALSE; }, 1500))
            return true;
    }
    return false;
}

// The group that shows the Level Meters and the Output Volume as tabs of
// one tab window, docked in the main window and shown; null while they are
// apart (pinned away, each pane then stands in the main window alone).
HWND OutputGroup(HWND main, HWND meters)
{
    HWND tabs = GetParent(meters);
    HWND volume = scenario::FindDescendant(main, kOutputVolumePaneId);
    char name[64] = {};
    GetClassNameA(tabs, name, sizeof name);
    if (!volume || GetParent(volume) != tabs || std::string(name).rfind("VaroTabWnd", 0) != 0)
        return nullptr;
    HWND group = PaneGroupOf(meters);
    return IsWindowVisible(group) && GetAncestor(group, GA_ROOT) == main ? group : nullptr;
}

struct Program
{
    scenario::RunningProgram running;
    HWND main = nullptr;
    HWND meters = nullptr;

    explicit Program(const std::string& arguments) : running(arguments) {}

    bool Start()
    {
        main = running.Started() ? running.WaitForMainWindow(60000) : nullptr;
        if (!main || !running.WaitForDocumentWindow(main, 30000))
            return false;
        meters = scenario::FindDescendant(main, kLevelMetersPaneId);
        return meters != nullptr;
    }

    bool Exit()
    {
        scenario::PressFileMenuLetter(running.ProcessId(), 'X');
        return running.WaitForExit(60000) == 0;
    }
};

TEST(AutoHideScenario, PanesPinnedToAStripSlideOutStayPinnedAcrossARestartAndComeBackByTheirPin)
{
    const testing_support::OwnedKey settings("Software\\V-EKO\\Tarnwick 5\\Settings");
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("tone.wav") + " synth 1 sine 440"), 0);
    const std::string arguments = "\"" + scratch.path("tone.wav") + "\"";
    RECT docked = {};
    {
        Program program(arguments);
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        HWND group = OutputGroup(program.main, program.meters);
        ASSERT_NE(group, nullptr) << "the output panes start as one group";
        docked = RectOf(group);
        POINT pin = {};
        scenario::Snapshot("auto-hide-start");
        ASSERT_TRUE(scenario::WaitFor([&] { return Found(pin = PinOf(group)); }, 10000))
            << "the group's caption shows a pin";
        scenario::ClickAt(pin);
        HWND strips = nullptr;
        ASSERT_TRUE(scenario::WaitFor(
            [&] { return !IsWindowVisible(program.meters) && (strips = RightStrips(program.main)) != nullptr; },
            10000))
            << "the panes go to a strip on the right";
        scenario::Snapshot("auto-hide-pinned");

        ASSERT_TRUE(SlideOutByHovering(strips, program.meters)) << "resting on the strip slides the meters out";
        scenario::Snapshot("auto-hide-slid-out");
        const RECT main = RectOf(program.main);
        testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                                   {(main.left + main.right) / 3, (main.top + main.bottom) / 2});
        EXPECT_TRUE(scenario::WaitFor([&] { return !IsWindowVisible(program.meters); }, 10000))
            << "the meters slide back once the mouse left them";
        ASSERT_TRUE(program.Exit());
    }
    {
        Program program(arguments);
        ASSERT_TRUE(program.Start()) << program.running.ShownWindows();
        HWND strips = nullptr;
        ASSERT_TRUE(scenario::WaitFor([&] { return (strips = RightStrips(program.main)) != nullptr; }, 10000))
            << "still on the strip after the restart";
        EXPECT_FALSE(IsWindowVisible(program.meters));
        ASSERT_TRUE(SlideOutByHovering(strips, program.meters));
        // The pin is read once the meters have slid all the way out: read
        // while they still move, it is clicked where it no longer is.
        ASSERT_TRUE(scenario::Settled(program.meters)) << "the meters come to rest slid out";
        POINT pin = {};
        ASSERT_TRUE(scenario::WaitFor([&] { return Found(pin = PinOf(program.meters)); }, 5000))
            << "the meters slid out show their pin";
        scenario::ClickAt(pin);
        ASSERT_TRUE(scenario::WaitFor([&] { return RightStrips(program.main) == nullptr; }, 10000))
            << "the strip goes";
        // Back as the group they were, docked at its size.
        HWND group = nullptr;
        ASSERT_TRUE(scenario::WaitFor([&] { return (group = OutputGroup(program.main, program.meters)) != nullptr; }))
            << "the Level Meters and the Output Volume are tabs of one group again";
        ASSERT_TRUE(scenario::Settled(group));
        const RECT back = RectOf(group);
        EXPECT_EQ(back.right - back.left, docked.right - docked.left);
        EXPECT_EQ(back.right, docked.right);
        scenario::Snapshot("auto-hide-back");
        EXPECT_TRUE(program.Exit());
    }
}

} // namespace auto_hide_scenario
