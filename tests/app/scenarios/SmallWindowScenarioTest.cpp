// A user works in a main window of 960x600 with the Effect Chain docked
// along its bottom: the room left for the documents is short. The Volume
// (Output) pane shows its own colour and Window > Tile leaves every caption
// free to grab.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OwnedKey.h"
#include "RunningProgram.h"
#include "UnixTools.h"
#include "WindowQueries.h"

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

} // namespace small_window_scenario
