// A user closes the program in full screen, and while a long recording is
// still being opened: the program ends cleanly, and the next start brings
// the window back where it was before full screen.
#include <gtest/gtest.h>

#include <string>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "UnixTools.h"

namespace {

RECT FrameRect(HWND hWnd)
{
    RECT rect = {};
    GetWindowRect(hWnd, &rect);
    return rect;
}

bool WaitForWidth(HWND hWnd, bool (*wanted)(int width))
{
    return scenario::WaitFor([&] {
        const RECT rect = FrameRect(hWnd);
        return wanted(rect.right - rect.left);
    });
}

TEST(ClosingScenario, ClosingInFullScreenKeepsTheWindowsOwnPlace)
{
    // The window's place and layout as this test leaves them stay with the test.
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("tone.wav") + " synth 1 sine 440"), 0);
    const std::string arguments = "\"" + scratch.path("tone.wav") + "\"";
    const RECT placed = {40, 30, 740, 530};
    {
        scenario::RunningProgram program(arguments);
        ASSERT_TRUE(program.Started());
        HWND hMain = program.WaitForMainWindow(60000);
        ASSERT_NE(hMain, nullptr);
        ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);
        SendMessageA(hMain, WM_SYSCOMMAND, SC_RESTORE, 0);
        SetWindowPos(hMain, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                     SWP_NOZORDER);
        ASSERT_TRUE(WaitForWidth(hMain, [](int width) { return width == 700; }));

        scenario::PressKeys({VK_F11});
        ASSERT_TRUE(WaitForWidth(hMain, [](int width) { return width >= GetSystemMetrics(SM_CXSCREEN); }))
            << "F11 shows the program on the whole screen";
        PostMessageA(hMain, WM_CLOSE, 0, 0);
        ASSERT_EQ(program.WaitForExit(30000), 0u);
    }
    scenario::RunningProgram program(arguments);
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    const RECT reopened = FrameRect(hMain);
    EXPECT_TRUE(EqualRect(&reopened, &placed)) << reopened.left << "," << reopened.top << " " << reopened.right << ","
                                                << reopened.bottom;
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);
    PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

// The close arrives while the recording is still being read: the program
// either closes before the recording opens or waits until it is open; it
// never takes the document away from under the reading.
TEST(ClosingScenario, ClosingWhileALongRecordingOpensEndsCleanly)
{
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("long.wav") + " synth 600 sine 440"), 0);
    scenario::RunningProgram program("\"" + scratch.path("long.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    PostMessageA(hMain, WM_CLOSE, 0, 0);
    if (program.WaitForDocumentWindow(hMain, 60000))
        PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

} // namespace
