// The library demo program as a user runs it: a pane group torn off on the
// bars page floats, shown, where it was left after the page is closed and
// started again. The demo saves its layout at its close and reads it at its
// start as any program of the library does. Its toolbars and panes move with
// the mouse in the library's first docking mode (an outline follows the
// cursor), which the demo keeps.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DemoProcess.h"
#include "InputReadiness.h"
#include "TestSupport.h"
#include "UnixTools.h"

namespace demo_restart {

using testing_support::SendKey;
using testing_support::SendMouse;

constexpr char kLayoutKey[] = "Software\\LibraryDemo";

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 60000)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(20);
    }
    return true;
}

std::vector<HWND> TopLevelWindowsOf(DWORD process)
{
    struct Search
    {
        DWORD process;
        std::vector<HWND> found;
    } search{process, {}};
    EnumWindows(
        [](HWND window, LPARAM data) {
            auto& search = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search.process && IsWindowVisible(window))
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string ClassOf(HWND window)
{
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

HWND ShownFloatingFrameOf(DWORD process)
{
    for (HWND window : TopLevelWindowsOf(process))
        if (ClassOf(window).rfind("VaroMiniFrame", 0) == 0)
            return window;
    return nullptr;
}

std::vector<HWND> ShownChildrenTitled(HWND parent, const char* title)
{
    struct Search
    {
        const char* title;
        std::vector<HWND> found;
    } search{title, {}};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) {
            auto& search = *reinterpret_cast<Search*>(data);
            char text[64] = {};
            GetWindowTextA(window, text, sizeof text);
            if (IsWindowVisible(window) && std::string(text) == search.title)
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ShownChildTitled(HWND parent, const char* title)
{
    const std::vector<HWND> found = ShownChildrenTitled(parent, title);
    return found.empty() ? nullptr : found.front();
}

// The bars page, started as scripts/run --demo bars starts it.
class DemoPage
{
public:
    DWORD Id() const { return process.Id(); }

    // Once the page waits for input with none left to handle.
    bool WaitUntilIdle() const { return process.Idle(60000); }

    // The page's frame, once it takes input.
    HWND WaitForFrame()
    {
        HWND frame = nullptr;
        WaitFor([&] {
            frame = FindWindowA(nullptr, "Bars");
            return frame && IsWindowVisible(frame) && process.Idle(0);
        });
        return frame;
    }

    // Ends the page as a user does: a click on its frame's document area, at
    // the right, away from what the test floated; then Alt+F4. Its exit code.
    DWORD CloseByKeys(HWND frame)
    {
        RECT area = {};
        GetWindowRect(frame, &area);
        const POINT empty = {area.right - 60, (area.top + area.bottom) / 2};
        WaitFor([&] { return testing_support::WhyClickNotTaken(empty, nullptr).empty(); });
        testing_support::SendClick(empty);
        if (!WaitFor([&] { return GetForegroundWindow() == frame; }))
            return STILL_ACTIVE;
        SendKey(VK_MENU);
        SendKey(VK_F4);
        SendKey(VK_F4, KEYEVENTF_KEYUP);
        SendKey(VK_MENU, KEYEVENTF_KEYUP);
        return process.WaitForExit();
    }

private:
    DemoProcess process{"bars"};
};

// A drag with the left button held, in steps, as a hand moves.
void Drag(POINT from, POINT to)
{
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from);
    SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, from);
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step) {
        Sleep(30);
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                  {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
    }
    SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, to);
}

class DemoRestartScenario : public ::testing::Test
{
protected:
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kLayoutKey); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kLayoutKey); }
};

TEST_F(DemoRestartScenario, AGroupFloatedOnTheBarsPageFloatsShownWhereItWasAfterARestart)
{
    RECT floated = {};
    {
        DemoPage page;
        const HWND frame = page.WaitForFrame();
        ASSERT_NE(frame, nullptr) << "the bars page shows";
        HWND labels = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (labels = ShownChildTitled(frame, "Labels")) != nullptr; }))
            << "the Labels pane docked at the left";
        RECT pane = {};
        GetWindowRect(labels, &pane);
        const POINT caption = {pane.left + 30, pane.top + 6};
        ASSERT_EQ(testing_support::WhyClickNotTaken(caption, nullptr), "");
        Drag(caption, {caption.x + 400, caption.y + 200});
        HWND floating = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (floating = ShownFloatingFrameOf(page.Id())) != nullptr; }))
            << "the group floats after the drag of its caption";
        GetWindowRect(floating, &floated);
        EXPECT_EQ(page.CloseByKeys(frame), 0u) << "the page ends cleanly";
    }
    DemoPage page;
    ASSERT_NE(page.WaitForFrame(), nullptr);
    HWND floating = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (floating = ShownFloatingFrameOf(page.Id())) != nullptr; }))
        << "the group floats, shown, after the restart";
    RECT back = {};
    GetWindowRect(floating, &back);
    EXPECT_TRUE(EqualRect(&back, &floated)) << "where it was: (" << back.left << "," << back.top << ") for ("
                                            << floated.left << "," << floated.top << ")";
    EXPECT_NE(ShownChildTitled(floating, "Labels"), nullptr) << "the Labels pane in it";
}

// Two clicks at the point, each button event carrying the point.
void DoubleClickAt(POINT point)
{
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point);
    for (int click = 0; click < 2; ++click) {
        SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, point);
        SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, point);
    }
}

RECT WindowRectOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

bool IsFloatingFrame(HWND window)
{
    return window && ClassOf(window).rfind("VaroMiniFrame", 0) == 0 && IsWindowVisible(window);
}

// The popup menus the process shows.
std::vector<HWND> ShownMenusOf(DWORD process)
{
    std::vector<HWND> menus;
    for (HWND window : TopLevelWindowsOf(process))
        if (ClassOf(window).rfind("VaroPopupMenu", 0) == 0)
            menus.push_back(window);
    return menus;
}

// The bars page shown.
class DemoBarsPage : public DemoRestartScenario
{
protected:
    void SetUp() override
    {
        DemoRestartScenario::SetUp();
        page = std::make_unique<DemoPage>();
        frame = page->WaitForFrame();
        ASSERT_NE(frame, nullptr) << "the bars page shows";
        ASSERT_TRUE(WaitFor([&] { return (edit = ShownChildTitled(frame, "Edit")) != nullptr; }));
        ASSERT_TRUE(WaitFor([&] { return ShownChildTitled(frame, "Labels") != nullptr; }));
    }

    // The Edit toolbar's grip, at its left end.
    POINT EditGrip() const
    {
        const RECT bar = WindowRectOf(edit);
        return {bar.left + 3, (bar.top + bar.bottom) / 2};
    }

    void ReadyToClick(POINT point) const
    {
        ASSERT_TRUE(WaitFor([&] { return testing_support::WhyClickNotTaken(point, nullptr).empty(); }))
            << testing_support::WhyClickNotTaken(point, nullptr);
    }

    // Floats the Edit toolbar into the view by its grip; its floating frame.
    HWND FloatEdit(POINT& dropped)
    {
        const POINT grip = EditGrip();
        dropped = {grip.x + 150, grip.y + 220};
        ReadyToClick(grip);
        Drag(grip, dropped);
        HWND floating = nullptr;
        WaitFor([&] { return IsFloatingFrame(floating = GetParent(edit)); });
        return IsFloatingFrame(floating) ? floating : nullptr;
    }

    // Closes the page, starts it again and expects the Edit toolbar floating, shown, at the rectangle's corner.
    void ExpectEditFloatsShownAfterRestartAt(const RECT& floated)
    {
        EXPECT_EQ(page->CloseByKeys(frame), 0u) << "the page ends cleanly";
        page = std::make_unique<DemoPage>();
        frame = page->WaitForFrame();
        ASSERT_NE(frame, nullptr);
        HWND back = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            for (HWND window : TopLevelWindowsOf(page->Id()))
                if (IsFloatingFrame(window) && ShownChildTitled(window, "Edit"))
                    return (back = window) != nullptr;
            return false;
        })) << "the Edit toolbar floats, shown, after the restart";
        const RECT window = WindowRectOf(back);
        EXPECT_EQ(window.left, floated.left);
        EXPECT_EQ(window.top, floated.top);
    }

    std::unique_ptr<DemoPage> page;
    HWND frame = nullptr;
    HWND edit = nullptr;
};

TEST_F(DemoBarsPage, AToolbarDraggedByItsGripFloatsWhereItIsLetGoAndADoubleClickOnItsCaptionDocksItBack)
{
    const HWND row = GetParent(edit);
    POINT dropped = {};
    const HWND floating = FloatEdit(dropped);
    ASSERT_NE(floating, nullptr) << "the toolbar floats after its grip was dragged into the view";
    const RECT window = WindowRectOf(floating);
    EXPECT_TRUE(PtInRect(&window, dropped)) << "where it was let go: (" << window.left << "," << window.top
                                            << ") for (" << dropped.x << "," << dropped.y << ")";

    const POINT caption = {window.left + 20, window.top + 4};
    ReadyToClick(caption);
    DoubleClickAt(caption);
    EXPECT_TRUE(WaitFor([&] { return GetParent(edit) == row && IsWindowVisible(edit); }))
        << "docked back in its row";
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(floating) || !IsWindowVisible(floating); }))
        << "its floating frame gone";
}

// The X server's own pointer, as a user's hand moves it: Wine takes these
// presses through the X server, where the window under the pointer may take
// the X focus, which input sent from inside Wine never does.
bool ServerPointer(const std::string& action, POINT point)
{
    return unix_tools::run("xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) +
                           (action.empty() ? "" : " " + action)) == 0;
}

TEST_F(DemoBarsPage, AFloatingToolbarDraggedByItsCaptionWithTheServersPointerStaysShownAndFloatsWhereItIsLetGo)
{
    POINT dropped = {};
    const HWND floating = FloatEdit(dropped);
    ASSERT_NE(floating, nullptr) << "the toolbar floats after its grip was dragged into the view";
    const RECT before = WindowRectOf(floating);
    const POINT caption = {before.left + 20, before.top + 4};
    ReadyToClick(caption);
    ASSERT_TRUE(ServerPointer("mousedown 1", caption));
    ASSERT_TRUE(page->WaitUntilIdle()) << "the press taken";
    bool shownThroughout = IsWindowVisible(floating) != FALSE;
    constexpr int kSteps = 8;
    const POINT target = {caption.x + 160, caption.y + 90};
    for (int step = 1; step <= kSteps; ++step) {
        ASSERT_TRUE(ServerPointer("", {caption.x + (target.x - caption.x) * step / kSteps,
                                       caption.y + (target.y - caption.y) * step / kSteps}));
        ASSERT_TRUE(page->WaitUntilIdle());
        shownThroughout = shownThroughout && IsWindowVisible(floating);
    }
    ASSERT_TRUE(ServerPointer("mouseup 1", target));
    EXPECT_TRUE(shownThroughout) << "the frame stays on screen while its caption is held";
    EXPECT_TRUE(WaitFor([&] { return WindowRectOf(floating).left == before.left + 160; }))
        << "moved where it was let go: " << WindowRectOf(floating).left << " for " << before.left + 160;
    EXPECT_TRUE(IsWindowVisible(floating)) << "shown after the release";
    EXPECT_EQ(GetParent(edit), floating) << "the toolbar still in it";
}

TEST_F(DemoBarsPage, StartsWithNoMenuDroppedDownFirstAndAfterARestart)
{
    EXPECT_TRUE(ShownMenusOf(page->Id()).empty()) << "no menu open at the first start";
    EXPECT_EQ(page->CloseByKeys(frame), 0u) << "the page ends cleanly";
    page = std::make_unique<DemoPage>();
    frame = page->WaitForFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(ShownMenusOf(page->Id()).empty()) << "no menu open after the restart";
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == frame; })) << "the frame takes the keys";
}

TEST_F(DemoBarsPage, AToolbarDraggedAlongItsRowMovesThere)
{
    const HWND row = GetParent(edit);
    const RECT before = WindowRectOf(edit);
    const POINT grip = EditGrip();
    ReadyToClick(grip);
    Drag(grip, {grip.x + 80, grip.y});
    EXPECT_TRUE(WaitFor([&] { return WindowRectOf(edit).left == before.left + 80; }))
        << "moved along the row: " << WindowRectOf(edit).left << " for " << before.left + 80;
    EXPECT_EQ(GetParent(edit), row);
}

TEST_F(DemoBarsPage, AGroupTornOffByItsCaptionFloatsWhereItIsLetGo)
{
    const RECT pane = WindowRectOf(ShownChildTitled(frame, "Labels"));
    const POINT caption = {pane.left + 30, pane.top + 6};
    const POINT dropped = {caption.x + 400, caption.y + 200};
    ReadyToClick(caption);
    Drag(caption, dropped);
    HWND floating = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (floating = ShownFloatingFrameOf(page->Id())) != nullptr; }));
    const RECT window = WindowRectOf(floating);
    EXPECT_TRUE(PtInRect(&window, dropped)) << "where it was let go: (" << window.left << "," << window.top
                                            << ") for (" << dropped.x << "," << dropped.y << ")";
}

TEST_F(DemoBarsPage, AToolbarLeftFloatingFloatsShownWhereItWasAfterARestart)
{
    POINT dropped = {};
    const HWND floating = FloatEdit(dropped);
    ASSERT_NE(floating, nullptr);
    ExpectEditFloatsShownAfterRestartAt(WindowRectOf(floating));
}

TEST_F(DemoBarsPage, AToolbarLeftFloatingBesideAFloatingGroupFloatsShownWhereItWasAfterARestart)
{
    const RECT pane = WindowRectOf(ShownChildTitled(frame, "Labels"));
    const POINT caption = {pane.left + 30, pane.top + 6};
    ReadyToClick(caption);
    Drag(caption, {caption.x + 500, caption.y + 250});
    ASSERT_TRUE(WaitFor([&] { return ShownFloatingFrameOf(page->Id()) != nullptr; })) << "the group floats";
    POINT dropped = {};
    const HWND floating = FloatEdit(dropped);
    ASSERT_NE(floating, nullptr);
    ExpectEditFloatsShownAfterRestartAt(WindowRectOf(floating));
}

bool IsMDIChild(HWND window)
{
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

// The document windows titled so, the recordings' and those that show a pane.
int DocumentsTitled(HWND frame, const char* title)
{
    int count = 0;
    for (HWND window : ShownChildrenTitled(frame, title))
        count += IsMDIChild(window) ? 1 : 0;
    return count;
}

// The pane so titled, shown in a recording's place: in a document window.
bool PaneShownAsDocument(HWND frame, const char* title)
{
    for (HWND window : ShownChildrenTitled(frame, title))
        if (!IsMDIChild(window) && IsMDIChild(GetParent(window)))
            return true;
    return false;
}

// The tab groups' windows together cover the whole document area.
bool GroupsFillTheDocumentArea(HWND frame)
{
    const HWND client = FindWindowExA(frame, nullptr, "MDIClient", nullptr);
    RECT area = {}, groups = {};
    if (!client || !GetClientRect(client, &area))
        return false;
    MapWindowPoints(client, nullptr, reinterpret_cast<POINT*>(&area), 2);
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && !IsMDIChild(child)) {
            const RECT group = WindowRectOf(child);
            UnionRect(&groups, &groups, &group);
        }
    return EqualRect(&groups, &area) != FALSE;
}

TEST_F(DemoBarsPage, APaneLeftAsATabbedDocumentComesBackAsOneBesideTheRecordingsAfterARestart)
{
    const RECT pane = WindowRectOf(ShownChildTitled(frame, "Labels"));
    const POINT caption = {pane.left + 30, pane.top + 6};
    ReadyToClick(caption);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, caption);
    SendMouse(MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_ABSOLUTE, caption);
    SendMouse(MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_ABSOLUTE, caption);
    ASSERT_TRUE(WaitFor([&] { return !ShownMenusOf(page->Id()).empty(); })) << "the pane's menu opens";
    ASSERT_TRUE(page->WaitUntilIdle()) << "and takes keys";
    SendKey('T');
    SendKey('T', KEYEVENTF_KEYUP);
    ASSERT_TRUE(WaitFor([&] { return PaneShownAsDocument(frame, "Labels"); }))
        << "Tabbed Document shows the pane as a document";

    EXPECT_EQ(page->CloseByKeys(frame), 0u) << "the page ends cleanly";
    page = std::make_unique<DemoPage>();
    frame = page->WaitForFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(WaitFor([&] { return PaneShownAsDocument(frame, "Labels"); }))
        << "the pane is a document again after the restart";
    EXPECT_EQ(DocumentsTitled(frame, "Labels"), 1) << "one document window for the pane, no recording of its name";
    EXPECT_EQ(DocumentsTitled(frame, "Recording 1"), 1) << "the recordings are back, once each";
    EXPECT_EQ(DocumentsTitled(frame, "Recording 2"), 1);
    EXPECT_TRUE(WaitFor([&] { return GroupsFillTheDocumentArea(frame); })) << "no empty strip beside the tabs";
}

} // namespace demo_restart
