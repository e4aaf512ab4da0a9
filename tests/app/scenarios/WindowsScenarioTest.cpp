// A user moves between the program's windows and the dialogs they open:
// the wizards from a recording's File menu, the open recordings from the
// Window menu of a spectrogram or a wizard, Window > Tile, and dialogs that
// open over the main window wherever it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "UnixTools.h"
#include "WindowQueries.h"

namespace windows_scenario {

using scenario::ActiveDocumentWindow;
using scenario::ClientOf;
using scenario::DocumentWindows;
using scenario::MenuCommand;
using scenario::PressKeys;
using scenario::WaitFor;

std::string TitleOf(HWND hWnd)
{
    char text[256] = {};
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// The program with two recordings open, the second one active.
class TwoRecordings
{
public:
    TwoRecordings() : m_program(Start())
    {
        if (!m_program.Started())
            return;
        m_hMain = m_program.WaitForMainWindow(60000);
        m_hFirst = m_hMain ? m_program.WaitForDocumentWindow(m_hMain, 30000) : nullptr;
        if (m_hFirst && m_program.OpenFile(m_scratch.path("second.wav")))
            WaitFor([&] { return DocumentWindows(m_hMain).size() == 2; });
    }
    ~TwoRecordings()
    {
        if (m_hMain) {
            scenario::CloseMenus(m_program.ProcessId());
            PostMessageA(m_hMain, WM_CLOSE, 0, 0);
            // An open wizard asks whether to give up its changes.
            if (m_program.WaitForExit(3000) == 99)
                if (HWND hQuestion = m_program.WaitForWindowWithControl(0xFFFF, 10000))
                    scenario::CloseByButton(hQuestion, IDYES);
            m_program.WaitForExit(30000);
        }
    }

    bool Ready() const { return m_hMain && m_hFirst && DocumentWindows(m_hMain).size() == 2; }
    scenario::RunningProgram& Program() { return m_program; }
    HWND Main() const { return m_hMain; }
    HWND First() const { return m_hFirst; }
    DWORD ProcessId() const { return m_program.ProcessId(); }

private:
    std::string Start()
    {
        unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + m_scratch.unixPath("first.wav") + " synth 3 sine 440 gain -3");
        unix_tools::run("sox -q -n -r 44100 -c 1 -b 16 " + m_scratch.unixPath("second.wav") +
                        " synth 4 square 110 gain -12");
        return "\"" + m_scratch.path("first.wav") + "\"";
    }

    // The window layout of a first start, whatever another test left.
    testing_support::OwnedKey m_layout{"Software\\V-EKO\\Tarnwick 5\\Settings"};
    unix_tools::ScratchFolder m_scratch;
    scenario::RunningProgram m_program;
    HWND m_hMain = nullptr;
    HWND m_hFirst = nullptr;
};

// Window, then the first window's number: the first recording comes to the
// front.
bool FirstWindowFromTheWindowMenu(TwoRecordings& program)
{
    return MenuCommand(program.ProcessId(), 'W', {'1'},
                       [&] { return ActiveDocumentWindow(program.Main()) == program.First(); });
}

TEST(WindowsScenario, TheWizardAndTheOpenRecordingsAreReachedFromEveryWindow)
{
    TwoRecordings program;
    ASSERT_TRUE(program.Ready()) << program.Program().ShownWindows();

    // The recording's File menu: New, Open, Import Tracks from Audio CD, then
    // past a separator the Cleaning Wizard.
    ASSERT_TRUE(MenuCommand(program.ProcessId(), 'F', {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
                            [&] { return DocumentWindows(program.Main()).size() == 3; }))
        << program.Program().ShownWindows();
    const HWND hWizard = ActiveDocumentWindow(program.Main());
    EXPECT_NE(TitleOf(hWizard).find("Cleaning Wizard"), std::string::npos) << TitleOf(hWizard);
    EXPECT_TRUE(FirstWindowFromTheWindowMenu(program)) << "from the wizard's Window menu";

    // Select All, Analysis > Spectrogram: the spectrogram's Window menu too.
    PressKeys({VK_CONTROL, 'A'});
    ASSERT_TRUE(
        MenuCommand(program.ProcessId(), 'A', {'S'}, [&] { return DocumentWindows(program.Main()).size() == 4; }));
    ASSERT_NE(ActiveDocumentWindow(program.Main()), program.First());
    EXPECT_TRUE(FirstWindowFromTheWindowMenu(program)) << "from the spectrogram's Window menu";
}

// After Window > Tile every window shows as a fresh paint of it does: no
// caption, button or waveform of the old places is left.
TEST(WindowsScenario, TilingLeavesEveryWindowAsAFreshPaintShowsIt)
{
    TwoRecordings program;
    ASSERT_TRUE(program.Ready()) << program.Program().ShownWindows();
    // The places before, once the second recording has taken its own.
    std::vector<RECT> before;
    for (HWND hWnd : DocumentWindows(program.Main())) {
        ASSERT_TRUE(scenario::Settled(hWnd)) << TitleOf(hWnd);
        before.push_back(scenario::RectOf(hWnd));
    }

    ASSERT_TRUE(MenuCommand(program.ProcessId(), 'W', {'T'}, [&] {
        std::vector<RECT> now;
        for (HWND hWnd : DocumentWindows(program.Main())) {
            now.emplace_back();
            GetWindowRect(hWnd, &now.back());
        }
        return now.size() == before.size() && !std::equal(now.begin(), now.end(), before.begin(),
                                                           [](const RECT& a, const RECT& b) { return EqualRect(&a, &b); });
    }));
    for (HWND hWnd : DocumentWindows(program.Main()))
        ASSERT_TRUE(scenario::Settled(hWnd)) << TitleOf(hWnd);
    const RECT area = scenario::VisibleRect(ClientOf(program.Main()));
    const scenario::ScreenImage shown = scenario::SettledScreen(area);
    scenario::Snapshot("tiled");

    RedrawWindow(ClientOf(program.Main()), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const scenario::ScreenImage fresh = scenario::SettledScreen(area);
    EXPECT_EQ(fresh.DifferencesFrom(shown), 0) << "of " << shown.pixels.size() << " pixels";
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The main window made small in the screen's top-left corner: the
// Equalizer's dialog, grown to its pages, Edit Properties and Convert
// Sample Format open whole on the screen, over the main window as far as the
// screen allows.
TEST(WindowsScenario, DialogsOpenWholeOnTheScreenOverTheMainWindow)
{
    TwoRecordings program;
    ASSERT_TRUE(program.Ready()) << program.Program().ShownWindows();
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ShowWindow(program.Main(), SW_RESTORE);
    const RECT mainPlace = {work.left, work.top, work.left + 700, work.top + 560};
    MoveWindow(program.Main(), mainPlace.left, mainPlace.top, mainPlace.right - mainPlace.left,
               mainPlace.bottom - mainPlace.top, TRUE);
    ASSERT_TRUE(WaitFor([&] {
        const RECT now = scenario::RectOf(program.Main());
        return EqualRect(&now, &mainPlace) != FALSE;
    })) << scenario::Describe(scenario::RectOf(program.Main()));

    struct Case
    {
        const char* name;
        WORD menuKey;
        WORD itemKey;
    } cases[] = {{"Equalizer", 'N', 'E'}, {"Edit Properties", 'F', 'P'}, {"Convert Sample Format", 'E', 'F'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressKeys({VK_CONTROL, 'A'});   // an effect needs a selection
        HWND hBefore = GetForegroundWindow();
        HWND hDialog = nullptr;
        ASSERT_TRUE(MenuCommand(program.ProcessId(), c.menuKey, {c.itemKey}, [&] {
            hDialog = GetForegroundWindow();
            return hDialog != hBefore && hDialog != program.Main() && IsWindowVisible(hDialog);
        })) << program.Program().ShownWindows();
        // The Equalizer grows to its pages once it shows.
        ASSERT_TRUE(scenario::Settled(hDialog));
        scenario::Snapshot(std::string("placed-") + c.name);
        const RECT shown = scenario::RectOf(hDialog);
        EXPECT_TRUE(Inside(shown, work));
        // Centred on the main window, unless the screen's edge holds it back.
        const int x = std::max<int>(work.left, (mainPlace.left + mainPlace.right - (shown.right - shown.left)) / 2);
        const int y = std::max<int>(work.top, (mainPlace.top + mainPlace.bottom - (shown.bottom - shown.top)) / 2);
        EXPECT_NEAR(shown.left, x, 1);
        EXPECT_NEAR(shown.top, y, 1);
        PressKeys({VK_ESCAPE});
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(hDialog); }, 10000));
    }
}

} // namespace windows_scenario
