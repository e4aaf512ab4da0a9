// The demo's application bar as a user leaves it and finds it again, against
// Wine's own shell: docked at the bottom edge with Auto-hide on, closed and
// started again, it waits as its strip at the edge, slides out whole each
// time the mouse comes to the edge, and keeps its docked height in the
// registry through every close.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "DemoProcess.h"
#include "InputReadiness.h"
#include "TestSupport.h"

namespace appbar_restart {

using testing_support::SendMouse;

constexpr char kDemoKey[] = "Software\\LibraryDemo";
constexpr char kBarKey[] = "Software\\LibraryDemo\\VaroAppBars\\VaroAppBar-1";

// Waits for a state; the deadline only guards against a hang.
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

RECT WindowRectOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// The window that holds the mouse in the window's thread.
HWND CaptureOf(HWND window)
{
    GUITHREADINFO info = {sizeof info};
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndCapture : nullptr;
}

std::string Describe(HWND window)
{
    const RECT rect = WindowRectOf(window);
    POINT cursor = {};
    GetCursorPos(&cursor);
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) +
           "," + std::to_string(rect.bottom) + "), the mouse at (" + std::to_string(cursor.x) + "," +
           std::to_string(cursor.y) + ")" +
           (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr) ? "" : ", not answering") +
           (CaptureOf(window) == window ? ", holding the mouse" : "");
}

POINT MiddleOf(HWND window)
{
    const RECT rect = WindowRectOf(window);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

DWORD ReadBarValue(const char* name)
{
    DWORD value = 0, size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, kBarKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return 0;
    return value;
}

// A move, and the pointer there before the next input.
void MoveTo(POINT point)
{
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point);
    EXPECT_TRUE(WaitFor([&] {
        POINT cursor = {};
        return GetCursorPos(&cursor) && cursor.x == point.x && cursor.y == point.y;
    })) << "the pointer reaches (" << point.x << "," << point.y << ")";
}

// The appbar page, started as scripts/run --demo appbar starts it.
class AppBarDemo
{
public:
    // The bar, once it is shown and waits for input.
    HWND WaitForBar()
    {
        WaitFor([&] {
            bar = FindWindowA(nullptr, "Appbar");
            return bar && IsWindowVisible(bar) && process.Idle(0);
        });
        return bar;
    }

    HWND Control(const char* title) const { return FindWindowExA(bar, nullptr, "Button", title); }

    // A click on one of the bar's buttons, once the click would reach it.
    ::testing::AssertionResult ClickControl(const char* title) const
    {
        const HWND control = Control(title);
        if (!control)
            return ::testing::AssertionFailure() << "no " << title << " button";
        const POINT point = MiddleOf(control);
        if (!WaitFor([&] { return testing_support::WhyClickNotTaken(point, control).empty(); }))
            return ::testing::AssertionFailure() << testing_support::WhyClickNotTaken(point, control);
        testing_support::SendClick(point);
        return ::testing::AssertionSuccess();
    }

    // Its exit code once it ends.
    DWORD WaitForExit() const { return process.WaitForExit(); }

    HWND bar = nullptr;

private:
    DemoProcess process{"appbar"};
};

class AppBarRestartScenario : public ::testing::Test
{
protected:
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kDemoKey); }
    void TearDown() override
    {
        SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, Away());
        RegDeleteTreeA(HKEY_CURRENT_USER, kDemoKey);
    }

    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);

    POINT Away() const { return {width / 2, height / 3}; }
    // The bottom edge, reached as a hand reaches it: two moves onto the last row.
    void ToTheEdge() const
    {
        MoveTo({width / 2, height - 1});
        MoveTo({width / 2 + 4, height - 1});
    }

    bool ShowsOnlyItsStrip(HWND bar) const
    {
        const RECT rect = WindowRectOf(bar);
        return rect.bottom == height && rect.bottom - rect.top <= 2;
    }
    bool DockedWhole(HWND bar, LONG dockedHeight) const
    {
        const RECT rect = WindowRectOf(bar);
        return rect.left == 0 && rect.right == width && rect.bottom == height && rect.bottom - rect.top == dockedHeight;
    }
};

TEST_F(AppBarRestartScenario, AutoHiddenAtTheBottomItSlidesOutWholeAfterARestartAndKeepsItsHeight)
{
    MoveTo(Away());
    LONG docked = 0;
    {
        AppBarDemo demo;
        const HWND bar = demo.WaitForBar();
        ASSERT_NE(bar, nullptr) << "the appbar page shows";
        // Dragged by its caption to the bottom edge.
        const RECT floating = WindowRectOf(bar);
        const POINT caption = {floating.left + 120, floating.top + GetSystemMetrics(SM_CYSMCAPTION) / 2};
        ASSERT_TRUE(WaitFor([&] { return testing_support::WhyClickNotTaken(caption, bar).empty(); }))
            << testing_support::WhyClickNotTaken(caption, bar);
        MoveTo(caption);
        SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, caption);
        // The drag is the bar's own, from the moment it holds the mouse.
        ASSERT_TRUE(WaitFor([&] { return CaptureOf(bar) == bar; })) << "the press on the caption starts a drag";
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step)
            MoveTo({caption.x + (width / 2 - caption.x) * step / kSteps,
                    caption.y + (height - 1 - caption.y) * step / kSteps});
        const auto dockedAtTheBottom = [&] {
            const RECT rect = WindowRectOf(bar);
            return rect.left == 0 && rect.right == width && rect.bottom == height && rect.bottom - rect.top > 10;
        };
        SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, {width / 2, height - 1});
        ASSERT_TRUE(WaitFor([&] { return CaptureOf(bar) == nullptr; })) << "the drag ends";
        ASSERT_TRUE(dockedAtTheBottom()) << "docked at the bottom: " << Describe(bar);
        docked = WindowRectOf(bar).bottom - WindowRectOf(bar).top;

        ASSERT_TRUE(demo.ClickControl("Auto-hide"));
        ASSERT_TRUE(WaitFor([&] { return SendMessageA(demo.Control("Auto-hide"), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
        MoveTo(Away());
        ASSERT_TRUE(WaitFor([&] { return ShowsOnlyItsStrip(bar); })) << "it hides at its edge";
        ToTheEdge();
        ASSERT_TRUE(WaitFor([&] { return DockedWhole(bar, docked); })) << "it slides out at the edge";
        ASSERT_TRUE(demo.ClickControl("Close"));
        EXPECT_EQ(demo.WaitForExit(), 0u) << "the page ends cleanly";
    }
    EXPECT_EQ(ReadBarValue("Side"), static_cast<DWORD>(ABE_BOTTOM));
    EXPECT_EQ(ReadBarValue("IsAutoHide"), 1u);
    EXPECT_EQ(ReadBarValue("DimsDock3"), static_cast<DWORD>(docked)) << "the docked height saved";

    MoveTo(Away());
    AppBarDemo demo;
    const HWND bar = demo.WaitForBar();
    ASSERT_NE(bar, nullptr) << "the page shows again";
    ASSERT_TRUE(WaitFor([&] { return ShowsOnlyItsStrip(bar); })) << "it starts as its strip at the bottom";
    // Out and back twice: the first slide out and the ones after it.
    for (int time = 1; time <= 2; ++time) {
        ToTheEdge();
        ASSERT_TRUE(WaitFor([&] { return DockedWhole(bar, docked); }))
            << "the mouse at the edge slides it out whole, time " << time << ": its height is "
            << WindowRectOf(bar).bottom - WindowRectOf(bar).top;
        MoveTo(Away());
        ASSERT_TRUE(WaitFor([&] { return ShowsOnlyItsStrip(bar); })) << "it hides again, time " << time;
    }
    ToTheEdge();
    ASSERT_TRUE(WaitFor([&] { return DockedWhole(bar, docked); }));
    EXPECT_EQ(SendMessageA(demo.Control("Auto-hide"), BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_TRUE(demo.ClickControl("Close"));
    EXPECT_EQ(demo.WaitForExit(), 0u);
    EXPECT_EQ(ReadBarValue("DimsDock3"), static_cast<DWORD>(docked)) << "the docked height is kept";
}

} // namespace appbar_restart
