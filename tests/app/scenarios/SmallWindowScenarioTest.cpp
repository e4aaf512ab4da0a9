// A user works in a main window of 960x600 with the Effect Chain docked
// along its bottom: the room left for the documents is short. The Volume
// (Output) pane shows its own colour, Window > Tile leaves every caption
// free to grab and the Batch Processing Wizard keeps its buttons in reach
// and scrolls a page that needs more room than there is.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BatchWizardResource.h"
#include "OwnedKey.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "WindowQueries.h"
#include "WizardScenario.h"

namespace small_window_scenario {

using scenario::ActiveDocumentWindow;
using scenario::ClientOf;
using scenario::DocumentWindows;
using scenario::MenuCommand;
using scenario::WaitFor;

// The program with one recording, its main window 960x600 and the Effect
// Chain shown, docked along the bottom as it comes.
class SmallMainWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int n = 1; n <= 3; ++n)
            unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + m_scratch.unixPath(Name(n)) + " synth " +
                            std::to_string(n + 2) + " sine " + std::to_string(220 * n) + " gain -6");
        m_program = std::make_unique<scenario::RunningProgram>("\"" + m_scratch.path(Name(1)) + "\"");
        ASSERT_TRUE(m_program->Started());
        m_hMain = m_program->WaitForMainWindow(60000);
        ASSERT_NE(m_hMain, nullptr);
        ASSERT_NE(m_program->WaitForDocumentWindow(m_hMain, 30000), nullptr) << m_program->ShownWindows();
        ShowWindow(m_hMain, SW_RESTORE);
        MoveWindow(m_hMain, 0, 0, 960, 600, TRUE);
        ASSERT_TRUE(WaitFor([&] {
            const RECT now = scenario::RectOf(m_hMain);
            return now.right - now.left == 960 && now.bottom - now.top == 600;
        })) << scenario::Describe(scenario::RectOf(m_hMain));
        // View > Effect Chain.
        ASSERT_TRUE(MenuCommand(ProcessId(), 'V', {'E'},
                                [&] { return scenario::VisibleChild(m_hMain, "Effect Chain") != nullptr; }));
        const RECT chain = scenario::RectOf(scenario::VisibleChild(m_hMain, "Effect Chain"));
        const RECT client = scenario::RectOf(ClientOf(m_hMain));
        ASSERT_GE(chain.top, client.bottom) << "the Effect Chain lies below the documents";
    }
    void TearDown() override
    {
        if (!m_hMain)
            return;
        scenario::CloseMenus(ProcessId());
        PostMessageA(m_hMain, WM_CLOSE, 0, 0);
        // An open wizard asks whether to give up its changes.
        if (m_program->WaitForExit(3000) == 99)
            if (HWND hQuestion = m_program->WaitForWindowWithControl(0xFFFF, 10000))
                scenario::CloseByButton(hQuestion, IDYES);
        m_program->WaitForExit(30000);
    }

    static std::string Name(int n) { return "r" + std::to_string(n) + ".wav"; }
    // From the source page of a fresh wizard on to its target page, with a
    // folder made by hand as the source: the target page's file type box.
    HWND GoToTargetPage(HWND hAdd)
    {
        const HWND hCreate = scenario::FindWizardControl(ProcessId(), IDC_BATCH_CREATE_FOLDER);
        if (!hCreate || !scenario::ClickForWindow(*m_program, hCreate, "Create New Folder"))
            return nullptr;
        scenario::TypeText("Extra");
        scenario::PressKeys({VK_RETURN});
        const HWND hNext = GetDlgItem(scenario::WizardViewOf(hAdd), scenario::kWizardNext);
        if (!WaitFor([&] { return IsWindowEnabled(hNext) != FALSE; }))
            return nullptr;
        return scenario::ClickForWizardControl(ProcessId(), hNext, IDC_BATCH_FILE_TYPE, hAdd);
    }
    DWORD ProcessId() const { return m_program->ProcessId(); }

    // The window layout of a first start, whatever another test left.
    testing_support::OwnedKey m_layout{"Software\\V-EKO\\Tarnwick 5\\Settings"};
    unix_tools::ScratchFolder m_scratch;
    std::unique_ptr<scenario::RunningProgram> m_program;
    HWND m_hMain = nullptr;
};

// The pane's dialog, found by its caption among the main window's windows.
HWND VolumePane(HWND hMain)
{
    struct Search
    {
        HWND found = nullptr;
    } search;
    EnumChildWindows(
        hMain,
        [](HWND hWnd, LPARAM data) {
            char text[64] = {};
            GetWindowTextA(hWnd, text, sizeof text);
            if (std::string(text) != "Volume (Output)")
                return TRUE;
            reinterpret_cast<Search*>(data)->found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(SmallMainWindow, TheVolumePaneShowsItsOwnBackground)
{
    HWND hPane = VolumePane(m_hMain);
    ASSERT_NE(hPane, nullptr);
    // It shares its place with the level meters; its tab is the first below them.
    if (!IsWindowVisible(hPane)) {
        const RECT group = scenario::RectOf(scenario::PaneGroupOf(hPane));
        scenario::ClickAt({group.left + 25, group.bottom - 8});
        WaitFor([&] { return IsWindowVisible(hPane) != FALSE; });
    }
    ASSERT_TRUE(IsWindowVisible(hPane));
    // Beside the slider, which stands in the middle.
    RECT client;
    GetClientRect(hPane, &client);
    POINT corner = {3, client.bottom - 4};
    ClientToScreen(hPane, &corner);
    const scenario::ScreenImage shown = scenario::SettledScreen({corner.x, corner.y, corner.x + 2, corner.y + 2});
    scenario::Snapshot("volume-pane");
    EXPECT_EQ(shown.CountOtherThan(0x285582), 0) << std::hex << shown.At(0, 0);
}

// After Tile the three windows lie side by side without overlap, and a
// click on each one's caption brings it to the front.
TEST_F(SmallMainWindow, TileLeavesEveryCaptionFreeToGrab)
{
    for (int n = 2; n <= 3; ++n) {
        ASSERT_TRUE(m_program->OpenFile(m_scratch.path(Name(n))));
        ASSERT_TRUE(WaitFor([&] { return DocumentWindows(m_hMain).size() == static_cast<size_t>(n); }));
    }
    ASSERT_TRUE(MenuCommand(ProcessId(), 'W', {'T'}, [&] {
        const std::vector<HWND> windows = DocumentWindows(m_hMain);
        for (size_t i = 0; i < windows.size(); ++i)
            for (size_t j = i + 1; j < windows.size(); ++j) {
                RECT a = scenario::RectOf(windows[i]), b = scenario::RectOf(windows[j]), both;
                if (IntersectRect(&both, &a, &b))
                    return false;
            }
        return true;
    })) << "the tiles overlap";
    const RECT area = scenario::VisibleRect(ClientOf(m_hMain));
    scenario::Snapshot("tiled-small");
    for (HWND hWnd : DocumentWindows(m_hMain)) {
        const RECT place = scenario::RectOf(hWnd);
        RECT inside;
        EXPECT_TRUE(IntersectRect(&inside, &place, &area) && EqualRect(&inside, &place))
            << scenario::Describe(place) << " lies outside " << scenario::Describe(area);
        const POINT caption = {place.left + 40, place.top + GetSystemMetrics(SM_CYFRAME) + 6};
        EXPECT_EQ(WindowFromPoint(caption), hWnd) << "nothing lies over the caption of " << scenario::Title(hWnd);
        EXPECT_EQ(SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION)
            << scenario::Title(hWnd);
        scenario::ClickAt(caption);
        EXPECT_TRUE(WaitFor([&] { return ActiveDocumentWindow(m_hMain) == hWnd; }, 10000)) << scenario::Title(hWnd);
    }
}

// Whether the whole window lies within the rectangle.
testing::AssertionResult LiesWithin(HWND hWnd, const RECT& area)
{
    const RECT place = scenario::RectOf(hWnd);
    RECT inside;
    if (IntersectRect(&inside, &place, &area) && EqualRect(&inside, &place))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << scenario::Title(hWnd) << " at " << scenario::Describe(place)
                                       << " reaches out of " << scenario::Describe(area);
}

// The wizard fills the short room left for the documents: its Previous and
// Next and the source page's Preview and Stop lie within it, and a click on
// Next takes the user on to the target page.
TEST_F(SmallMainWindow, TheBatchWizardKeepsItsButtonsWithinReach)
{
    HWND hAdd = scenario::OpenBatchWizard(ProcessId());
    ASSERT_NE(hAdd, nullptr) << m_program->ShownWindows();
    HWND hView = scenario::WizardViewOf(hAdd);
    const std::vector<HWND> buttons = {GetDlgItem(hView, scenario::kWizardPrevious),
                                       GetDlgItem(hView, scenario::kWizardNext),
                                       scenario::FindWizardControl(ProcessId(), IDC_BATCH_PREVIEW),
                                       scenario::FindWizardControl(ProcessId(), IDC_BATCH_STOP)};
    // The wizard's window is maximised as it opens and lays its page out anew.
    const auto allWithin = [&] {
        const RECT area = scenario::VisibleRect(ClientOf(m_hMain));
        for (HWND hButton : buttons)
            if (!hButton || !LiesWithin(hButton, area))
                return false;
        return true;
    };
    WaitFor(allWithin, 10000);
    scenario::Snapshot("batch-wizard-small");
    const RECT area = scenario::VisibleRect(ClientOf(m_hMain));
    for (HWND hButton : buttons) {
        ASSERT_NE(hButton, nullptr);
        EXPECT_TRUE(LiesWithin(hButton, area));
    }

    // A folder made by hand is enough to go on.
    EXPECT_NE(GoToTargetPage(hAdd), nullptr) << "the target page shows";
}

// The page's visible controls, each with its place on the screen.
std::vector<std::pair<HWND, RECT>> ControlsOf(HWND hPage)
{
    std::vector<std::pair<HWND, RECT>> controls;
    for (HWND hChild = GetWindow(hPage, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
        if (IsWindowVisible(hChild))
            controls.emplace_back(hChild, scenario::RectOf(hChild));
    return controls;
}

// Whether the whole control shows within the part of the page on the screen.
bool InView(HWND hControl)
{
    const RECT shown = scenario::VisibleRect(hControl);
    const RECT place = scenario::RectOf(hControl);
    return EqualRect(&shown, &place) != FALSE;
}

// Turns the wheel over the point, a notch at a time, until done.
bool TurnWheelUntil(POINT screen, int notch, const std::function<bool()>& done)
{
    for (int turn = 0; turn < 40 && !done(); ++turn) {
        testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
        INPUT wheel = {};
        wheel.type = INPUT_MOUSE;
        wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
        wheel.mi.mouseData = static_cast<DWORD>(notch * WHEEL_DELTA);
        SendInput(1, &wheel, sizeof wheel);
        WaitFor(done, 500);
    }
    return done();
}

// The target page needs more room than the short area gives: it keeps its
// designed layout, with no control over another and the effects tree tall
// enough for a few effects, and scrolls. The wheel brings its last row into
// view, where Browse opens the folder browser; Tab brings the folder box
// into view from the top.
TEST_F(SmallMainWindow, TheBatchWizardsTargetPageScrollsToEveryControl)
{
    HWND hAdd = scenario::OpenBatchWizard(ProcessId());
    ASSERT_NE(hAdd, nullptr) << m_program->ShownWindows();
    HWND hFileType = GoToTargetPage(hAdd);
    ASSERT_NE(hFileType, nullptr) << "the target page shows";
    HWND hPage = GetParent(hFileType);
    HWND hTree = GetDlgItem(hPage, IDC_BATCH_EFFECTS);
    HWND hBrowse = GetDlgItem(hPage, IDC_BATCH_BROWSE);
    HWND hFolder = GetDlgItem(hPage, IDC_BATCH_TARGET_FOLDER);
    ASSERT_TRUE(hTree && hBrowse && hFolder);
    WaitFor([&] { return (GetWindowLongA(hPage, GWL_STYLE) & WS_VSCROLL) != 0; }, 10000);
    scenario::Snapshot("batch-target-small");
    ASSERT_TRUE(GetWindowLongA(hPage, GWL_STYLE) & WS_VSCROLL) << "the page shows a vertical scroll bar";

    const auto controls = ControlsOf(hPage);
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            RECT both;
            EXPECT_FALSE(IntersectRect(&both, &controls[i].second, &controls[j].second))
                << GetDlgCtrlID(controls[i].first) << " at " << scenario::Describe(controls[i].second) << " and "
                << GetDlgCtrlID(controls[j].first) << " at " << scenario::Describe(controls[j].second);
        }
    RECT tree;
    GetClientRect(hTree, &tree);
    const LRESULT row = SendMessageA(hTree, TVM_GETITEMHEIGHT, 0, 0);
    EXPECT_GE(tree.bottom, 4 * row) << "the effects tree shows at least four effects";

    // The wheel over the page's left margin, beside every control.
    const RECT page = scenario::VisibleRect(hPage);
    const POINT margin = {page.left + 3, (page.top + page.bottom) / 2};
    ASSERT_FALSE(InView(hBrowse)) << "the last row lies below the area";
    ASSERT_TRUE(TurnWheelUntil(margin, -1, [&] { return InView(hBrowse); }))
        << "Browse at " << scenario::Describe(scenario::RectOf(hBrowse)) << " in "
        << scenario::Describe(scenario::VisibleRect(hPage));
    scenario::Snapshot("batch-target-scrolled");
    ASSERT_NE(scenario::ClickForWindow(*m_program, hBrowse, "Browse for Folder"), nullptr);
    scenario::PressKeys({VK_ESCAPE});
    ASSERT_TRUE(m_program->WaitUntilGone("Browse for Folder", 10000)) << m_program->ShownWindows();

    ASSERT_TRUE(TurnWheelUntil(margin, 1, [&] { return InView(hTree); }));
    ASSERT_FALSE(InView(hFolder));
    ASSERT_TRUE(scenario::ClickToFocus(hTree));
    const DWORD threadId = GetWindowThreadProcessId(hPage, nullptr);
    const auto focus = [&] {
        GUITHREADINFO info = {sizeof info};
        return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
    };
    for (int press = 0; press < 20 && focus() != hFolder; ++press) {
        const HWND hBefore = focus();
        scenario::PressKeys({VK_TAB});
        WaitFor([&] { return focus() != hBefore; }, 5000);
    }
    ASSERT_EQ(focus(), hFolder) << "Tab reaches the folder box";
    EXPECT_TRUE(WaitFor([&] { return InView(hFolder); }, 5000))
        << scenario::Describe(scenario::RectOf(hFolder)) << " in " << scenario::Describe(scenario::VisibleRect(hPage));
}

// The main window's title names the active document once: beside the
// program's name while the document's window is restored, in brackets
// while it is maximised, through restoring, switching and maximising again.
TEST_F(SmallMainWindow, TheMainTitleNamesTheActiveDocumentOnce)
{
    ASSERT_NE(scenario::OpenBatchWizard(ProcessId()), nullptr) << m_program->ShownWindows();
    HWND hWizard = ActiveDocumentWindow(m_hMain);
    ASSERT_NE(hWizard, nullptr);
    const std::string program = "V-EKO Tarnwick 5";
    const std::string wizard = "Batch Processing Wizard";
    const auto mainTitle = [&] {
        char text[256] = {};
        GetWindowTextA(m_hMain, text, sizeof text);
        return std::string(text);
    };
    const auto titled = [&](const std::string& expected) {
        return WaitFor([&] { return mainTitle() == expected; }, 10000);
    };
    EXPECT_TRUE(titled(program + " - [" + wizard + "]")) << mainTitle();

    // Window > Cascade shows every window restored.
    ASSERT_TRUE(MenuCommand(ProcessId(), 'W', {'C'}, [&] { return !IsZoomed(hWizard); }));
    EXPECT_TRUE(titled(program + " - " + wizard)) << mainTitle();
    const auto captionOf = [](HWND hWnd) {
        const RECT place = scenario::RectOf(hWnd);
        return POINT{place.left + 40, place.top + GetSystemMetrics(SM_CYFRAME) + 6};
    };
    HWND hRecording = nullptr;
    for (HWND hWnd : DocumentWindows(m_hMain))
        if (hWnd != hWizard)
            hRecording = hWnd;
    ASSERT_NE(hRecording, nullptr);
    scenario::ClickAt(captionOf(hRecording));
    ASSERT_TRUE(WaitFor([&] { return ActiveDocumentWindow(m_hMain) == hRecording; }));
    EXPECT_TRUE(titled(program + " - " + Name(1))) << mainTitle();
    // The recording now lies over the wizard's caption.
    scenario::PressKeys({VK_CONTROL, VK_F6});
    ASSERT_TRUE(WaitFor([&] { return ActiveDocumentWindow(m_hMain) == hWizard; }));
    EXPECT_TRUE(titled(program + " - " + wizard)) << mainTitle();

    scenario::DoubleClickAt(captionOf(hWizard));
    ASSERT_TRUE(WaitFor([&] { return IsZoomed(hWizard) != FALSE; }));
    EXPECT_TRUE(titled(program + " - [" + wizard + "]")) << mainTitle();
}

} // namespace small_window_scenario
