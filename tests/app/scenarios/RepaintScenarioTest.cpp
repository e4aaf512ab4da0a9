// A user closes windows that lie over another one, maximises one of the
// tiled windows, or hides a pane beside the Batch Processing Wizard: what
// they uncover is painted again, so the window left in front looks as a
// fresh paint of it does, with no frame, button, waveform or scale of the
// others left on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "UnixTools.h"
#include "WindowQueries.h"
#include "WizardScenario.h"

namespace {

using scenario::DocumentWindows;
using scenario::PressKeys;
using scenario::SettledScreen;

// A click on one of the window's caption buttons (HTCLOSE, HTMAXBUTTON),
// found where the window says it is.
bool ClickCaptionButton(HWND hWnd, LRESULT button)
{
    RECT rect = {};
    GetWindowRect(hWnd, &rect);
    for (int y = rect.top; y < rect.top + 40; y += 2)
        for (int x = rect.right - 1; x > rect.right - 80; x -= 2) {
            DWORD_PTR hit = 0;
            if (SendMessageTimeoutA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000, &hit) &&
                static_cast<LRESULT>(hit) == button) {
                scenario::ClickAt({x, y});
                return true;
            }
        }
    return false;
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
    ASSERT_TRUE(scenario::MenuCommand(program.ProcessId(), 'A', {'S'},
                                      [&] { return DocumentWindows(hMain).size() == 3; }));
    Sleep(2000);   // the map is computed and drawn

    // The spectrogram, in front, then the second recording, each by its
    // close button.
    ASSERT_TRUE(ClickCaptionButton(DocumentWindows(hMain).front(), HTCLOSE));
    ASSERT_TRUE(scenario::WaitFor([&] { return DocumentWindows(hMain).size() == 2; }));
    ASSERT_TRUE(ClickCaptionButton(DocumentWindows(hMain).front(), HTCLOSE));
    ASSERT_TRUE(scenario::WaitFor([&] { return DocumentWindows(hMain).size() == 1; }));
    Sleep(1000);

    HWND hRemaining = DocumentWindows(hMain).front();
    RECT area = {};
    GetWindowRect(hRemaining, &area);
    const scenario::ScreenImage shown = scenario::CaptureScreen(area);
    RedrawWindow(hRemaining, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(1000);
    const scenario::ScreenImage fresh = scenario::CaptureScreen(area);
    EXPECT_EQ(fresh.DifferencesFrom(shown), 0) << "of " << shown.pixels.size() << " pixels";

    PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

std::string TitleOf(HWND hWnd)
{
    char text[256] = {};
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// Window > Tile with three recordings and a spectrogram, then a tile's
// maximise button: the recording fills the area whole, with none of the other
// tiles or the spectrogram's intensity scale left on it.
TEST(RepaintScenario, MaximisingATileLeavesItAsAFreshPaintShowsIt)
{
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    unix_tools::ScratchFolder scratch;
    for (const char* name : {"first", "second", "third"})
        ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath(std::string(name) + ".wav") +
                                  " synth 3 sine 440 gain -3"),
                  0);
    scenario::RunningProgram program("\"" + scratch.path("first.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);
    ASSERT_TRUE(program.OpenFile(scratch.path("second.wav")));
    ASSERT_TRUE(program.OpenFile(scratch.path("third.wav")));
    ASSERT_TRUE(scenario::WaitFor([&] { return DocumentWindows(hMain).size() == 3; }));
    PressKeys({VK_CONTROL, 'A'});
    ASSERT_TRUE(scenario::MenuCommand(program.ProcessId(), 'A', {'S'},
                                      [&] { return DocumentWindows(hMain).size() == 4; }));

    const HWND hClient = FindWindowExA(hMain, nullptr, "MDICLIENT", nullptr);
    RECT client = {};
    GetClientRect(hClient, &client);
    const auto tiled = [&] {
        // Four tiles: none reaches further than half the area in both directions.
        for (HWND hWnd : DocumentWindows(hMain)) {
            RECT rect = {};
            GetWindowRect(hWnd, &rect);
            if ((rect.right - rect.left) * 2 > client.right + 8 || (rect.bottom - rect.top) * 2 > client.bottom + 8)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(scenario::MenuCommand(program.ProcessId(), 'W', {'T'}, tiled)) << program.ShownWindows();
    const RECT area = scenario::VisibleRect(hClient);
    SettledScreen(area);

    // The recording tile that lies behind the others.
    HWND hRecording = nullptr;
    for (HWND hWnd : DocumentWindows(hMain))
        if (TitleOf(hWnd).find("spectrogram") == std::string::npos)
            hRecording = hWnd;
    ASSERT_NE(hRecording, nullptr);
    ASSERT_TRUE(ClickCaptionButton(hRecording, HTMAXBUTTON));
    ASSERT_TRUE(scenario::WaitFor([&] { return IsZoomed(hRecording) != FALSE; }));
    const scenario::ScreenImage shown = SettledScreen(area);
    scenario::Snapshot("maximised-tile");
    RedrawWindow(hClient, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const scenario::ScreenImage fresh = SettledScreen(area);
    EXPECT_EQ(fresh.DifferencesFrom(shown), 0) << "of " << shown.pixels.size() << " pixels";

    PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

// View > Effect Chain (a click on the menu's title, then its letter: the
// wizard's page takes Alt and a letter for its own controls), given again
// while the pane has not come or gone; then the wizard's room changes.
testing::AssertionResult ToggleEffectChain(DWORD processId, HWND hMain, HWND hView, bool roomTaken)
{
    HWND menuBar = scenario::VisibleChild(hMain, "Menu Bar");
    if (!menuBar)
        return testing::AssertionFailure() << "no menu bar";
    RECT before = {};
    GetClientRect(hView, &before);
    // Judged by the pane, not by the wizard's room: a command that came late
    // would otherwise be given a second time and undo the first.
    const auto paneAsAsked = [&] { return (scenario::VisibleChild(hMain, "Effect Chain") != nullptr) == roomTaken; };
    int menusOpened = 0;
    for (int attempt = 0; attempt < 3 && !paneAsAsked(); ++attempt) {
        scenario::CloseMenus(processId);
        scenario::ClickAt(scenario::MenuTitleCentre(menuBar, 1));
        if (scenario::WaitFor([&] { return !scenario::ShownPopupMenus(processId).empty(); }, 10000)) {
            ++menusOpened;
            PressKeys({'E'});
        }
        scenario::WaitFor(paneAsAsked, 15000);
    }
    if (!paneAsAsked())
        return testing::AssertionFailure() << "the pane did not " << (roomTaken ? "show" : "hide") << "; the View menu opened "
                                           << menusOpened << " of 3 times";
    const auto roomChanged = [&] {
        RECT now = {};
        GetClientRect(hView, &now);
        return roomTaken ? now.bottom < before.bottom : now.bottom > before.bottom;
    };
    if (scenario::WaitFor(roomChanged, 15000))
        return testing::AssertionSuccess();
    RECT now = {};
    GetClientRect(hView, &now);
    HWND hChild = GetParent(hView);
    HWND hPane = scenario::VisibleChild(hMain, "Effect Chain");
    return testing::AssertionFailure() << "the pane " << (roomTaken ? "shows" : "hides") << " ("
                                       << (hPane ? scenario::Describe(scenario::RectOf(hPane)) : "none")
                                       << ") but the wizard's room stays " << now.bottom << " high; document area "
                                       << scenario::Describe(scenario::RectOf(scenario::ClientOf(hMain)))
                                       << ", the wizard's window " << scenario::Describe(scenario::RectOf(hChild))
                                       << (IsZoomed(hChild) ? " maximised" : "") << ", the active one "
                                       << scenario::Title(scenario::ActiveDocumentWindow(hMain));
}

// File > Batch Processing Wizard..., then View > Effect Chain, which docks
// below the wizard and takes room from it, and again, which gives the room
// back: the wizard grows back and shows as a fresh paint of it does, with
// nothing of the pane or of its own buttons left where they stood.
TEST(RepaintScenario, AWizardGivenRoomBackByAPaneLeavesItAsAFreshPaintShowsIt)
{
    const testing_support::OwnedKey layout("Software\\V-EKO\\Tarnwick 5\\Settings");
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("take.wav") +
                              " synth 3 sine 440 gain -3"),
              0);
    scenario::RunningProgram program("\"" + scratch.path("take.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    HWND hDocument = program.WaitForDocumentWindow(hMain, 30000);
    ASSERT_TRUE(hDocument && scenario::ClickToFocus(hDocument));
    const DWORD process = program.ProcessId();
    const HWND hAdd = scenario::OpenBatchWizard(process);
    ASSERT_NE(hAdd, nullptr) << program.ShownWindows();
    const HWND hView = scenario::WizardViewOf(hAdd);
    // The command shows the wizard's window before it maximises it: its
    // room is judged from there.
    ASSERT_TRUE(scenario::WaitFor([&] { return IsZoomed(GetParent(hView)) != FALSE; })) << "the wizard maximised";
    SettledScreen(scenario::VisibleRect(hView));

    ASSERT_TRUE(ToggleEffectChain(process, hMain, hView, true));
    SettledScreen(scenario::VisibleRect(hView));
    ASSERT_TRUE(ToggleEffectChain(process, hMain, hView, false));
    const RECT area = scenario::VisibleRect(hView);
    const scenario::ScreenImage shown = SettledScreen(area);
    scenario::Snapshot("wizard-room-given-back");
    RedrawWindow(hView, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const scenario::ScreenImage fresh = SettledScreen(area);
    EXPECT_EQ(fresh.DifferencesFrom(shown), 0) << "of " << shown.pixels.size() << " pixels";

    // Closing the program closes the wizard, which asks first.
    PostMessageA(hMain, WM_CLOSE, 0, 0);
    scenario::AnswerMessage(program, IDYES);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

} // namespace
