// A user closes windows that lie over another one: what they uncover is
// painted again, so the remaining window looks as a fresh paint of it does,
// with no frame, button or waveform of the closed ones left on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "UnixTools.h"

namespace {

using scenario::PressKeys;

std::vector<HWND> DocumentWindows(HWND hMain)
{
    std::vector<HWND> windows;
    HWND hClient = FindWindowExA(hMain, nullptr, "MDICLIENT", nullptr);
    for (HWND hChild = hClient ? GetWindow(hClient, GW_CHILD) : nullptr; hChild;
         hChild = GetWindow(hChild, GW_HWNDNEXT))
        if (IsWindowVisible(hChild))
            windows.push_back(hChild);
    return windows;
}

// A click on the window's close button, found where the window says it is.
bool ClickCloseButton(HWND hWnd)
{
    RECT rect = {};
    GetWindowRect(hWnd, &rect);
    for (int y = rect.top; y < rect.top + 40; y += 2)
        for (int x = rect.right - 1; x > rect.right - 80; x -= 2) {
            DWORD_PTR hit = 0;
            if (SendMessageTimeoutA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000, &hit) &&
                hit == HTCLOSE) {
                scenario::ClickAt({x, y});
                return true;
            }
        }
    return false;
}

int Differences(const scenario::ScreenImage& a, const scenario::ScreenImage& b)
{
    int count = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        count += a.pixels[i] != b.pixels[i];
    return count;
}

TEST(RepaintScenario, ClosingWindowsOverARecordingLeavesItAsAFreshPaintShowsIt)
{
    // The window layout of a first start, whatever another test left.
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("first.wav") +
                              " synth 3 sine 440 gain -3"),
              0);
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 1 -b 16 " + scratch.unixPath("second.wav") +
                              " synth 5 square 110 gain -12"),
              0);
    scenario::RunningProgram program("\"" + scratch.path("first.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);
    ASSERT_TRUE(program.OpenFile(scratch.path("second.wav")));
    ASSERT_TRUE(scenario::WaitFor([&] { return DocumentWindows(hMain).size() == 2; }));
    // Select All, Analysis > Spectrogram: a third window over the others.
    PressKeys({VK_CONTROL, 'A'});
    PressKeys({VK_MENU, 'A'});
    PressKeys({'S'});
    ASSERT_TRUE(scenario::WaitFor([&] { return DocumentWindows(hMain).size() == 3; }));
    Sleep(2000);   // the map is computed and drawn

    // The spectrogram, in front, then the second recording, each by its
    // close button.
    ASSERT_TRUE(ClickCloseButton(DocumentWindows(hMain).front()));
    ASSERT_TRUE(scenario::WaitFor([&] { return DocumentWindows(hMain).size() == 2; }));
    ASSERT_TRUE(ClickCloseButton(DocumentWindows(hMain).front()));
    ASSERT_TRUE(scenario::WaitFor([&] { return DocumentWindows(hMain).size() == 1; }));
    Sleep(1000);

    HWND hRemaining = DocumentWindows(hMain).front();
    RECT area = {};
    GetWindowRect(hRemaining, &area);
    const scenario::ScreenImage shown = scenario::CaptureScreen(area);
    RedrawWindow(hRemaining, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(1000);
    const scenario::ScreenImage fresh = scenario::CaptureScreen(area);
    EXPECT_EQ(Differences(shown, fresh), 0) << "of " << shown.pixels.size() << " pixels";

    PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

} // namespace
