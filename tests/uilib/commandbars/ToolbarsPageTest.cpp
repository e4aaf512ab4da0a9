// The demo program's toolbars page as a user drives it: a Format sub-menu
// dragged off by its caption floats as a toolbar whose buttons run the
// menu's commands; the Find bar's edit box and Zoom combo take what is typed
// and picked; holding the Editing button drops its commands down and the one
// released on runs; the tabbed toolbar's tabs switch their toolbars and show
// their own tips, drawn as the page's tooltip manager says.
#include <gtest/gtest.h>

#include <thread>

#include "BarsTestSupport.h"
#include "ToolbarsPage.h"
#include "commandbars/DropDownFrame.h"
#include "commandbars/DropDownToolbarButton.h"
#include "commandbars/PopupMenu.h"
#include "frames/TabWnd.h"

namespace toolbars_page {

using namespace bars_testing;

class ToolbarsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = new CToolbarsPage; // deletes itself with its window
        ASSERT_TRUE(page->CreatePage(CRect(40, 40, 900, 520)));
        handle = page->m_hWnd;
        page->SetForegroundWindow();
        Pump(100);
    }

    void TearDown() override
    {
        SendMouse(MOUSEEVENTF_LEFTUP);
        while (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup())
            popup->DestroyWindow();
        if (IsWindow(handle))
            page->DestroyWindow();
        Pump();
    }

    std::string Line(int line) const
    {
        char text[256] = {};
        page->log.GetText(line, text);
        return text;
    }

    CToolbarsPage* page = nullptr;
    HWND handle = nullptr;
};

POINT MiddleOnScreen(const CWnd& window, RECT rect)
{
    POINT middle = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    window.ClientToScreen(&middle);
    return middle;
}

// The tooltip window of the thread that shows the text, or null.
HWND ShownTip(const std::string& text)
{
    struct Search
    {
        std::string text;
        HWND found = nullptr;
    } search = {text};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) {
            auto* wanted = reinterpret_cast<Search*>(param);
            char name[64] = {}, shown[256] = {};
            GetClassNameA(window, name, sizeof name);
            GetWindowTextA(window, shown, sizeof shown);
            if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && IsWindowVisible(window) && wanted->text == shown)
                wanted->found = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(ToolbarsPageTest, AFormatSubMenuDraggedOffFloatsAsAToolbarThatRunsItsCommands)
{
    Click(ButtonCentre(page->menuBar, 1));
    PressChord({VK_HOME});
    PressChord({VK_RIGHT});
    CVaroPopupMenu* colours = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(colours, nullptr);
    ASSERT_TRUE(colours->HasTearOffCaption());

    // Once the menu hides, the new bar holds the mouse: a second hand carries it and lets go.
    const DWORD uiThread = GetCurrentThreadId();
    const HWND menuWindow = colours->m_hWnd;
    std::thread hand([=] {
        GUITHREADINFO info = {sizeof info};
        for (int tries = 0; tries < 400; ++tries) {
            if (GetGUIThreadInfo(uiThread, &info) && info.hwndCapture && !IsWindowVisible(menuWindow))
                break;
            Sleep(5);
        }
        for (int step = 1; step <= 4; ++step) {
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {500 + 20 * step, 300 + 10 * step});
            Sleep(40);
        }
        SendMouse(MOUSEEVENTF_LEFTUP);
    });
    MouseDown(MiddleOnScreen(*colours, colours->tearOffRect));
    MoveMouse({500, 300});
    hand.join();
    Pump(100);

    CVaroToolBar* bar = page->GetFrameImpl()->FindTearOffBar(CToolbarsPage::FirstTearOffId);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsFloating());
    ASSERT_EQ(bar->GetCount(), 3);
    Click(ButtonCentre(*bar, 1));
    Pump(50);
    EXPECT_EQ(Line(CToolbarsPage::LastCommandLine), "Last command: Green");
}

TEST_F(ToolbarsPageTest, TheFindBoxAndTheZoomBoxTakeWhatIsTypedAndPicked)
{
    Click(ButtonCentre(page->findBar, 0));
    testing_support::Type("hiss");
    Pump(50);
    EXPECT_EQ(Line(CToolbarsPage::FindLine), "Find: hiss");

    Click(ButtonCentre(page->findBar, 1));
    Pump(100);
    PressChord({VK_DOWN});
    PressChord({VK_RETURN});
    Pump(100);
    EXPECT_EQ(Line(CToolbarsPage::ZoomLine), "Zoom: 200%");
}

TEST_F(ToolbarsPageTest, HoldingEditingDropsItsCommandsDownAndTheOneReleasedOnRunsAndStays)
{
    auto* editing = dynamic_cast<CVaroDropDownToolbarButton*>(page->findBar.GetButton(2));
    ASSERT_NE(editing, nullptr);
    MouseDown(ButtonCentre(page->findBar, 2));
    Pump(CVaroDropDownToolbarButton::holdDelay + 200);
    ASSERT_NE(editing->frame, nullptr);
    CVaroToolBar& shown = editing->frame->toolBar;
    const int cut = shown.CommandToIndex(ID_DEMO_CUT);
    ASSERT_GE(cut, 0);
    MoveMouse(ButtonCentre(shown, cut));
    MouseUp();
    Pump(100);
    EXPECT_EQ(Line(CToolbarsPage::LastCommandLine), "Last command: Cut");
    EXPECT_EQ(editing->id, static_cast<UINT>(ID_DEMO_CUT));

    // A short click now runs Cut again.
    page->SendMessage(WM_COMMAND, ID_DEMO_UNDO);
    Click(ButtonCentre(page->findBar, 2));
    Pump(CVaroDropDownToolbarButton::holdDelay + 100);
    EXPECT_EQ(Line(CToolbarsPage::LastCommandLine), "Last command: Cut");
}

// Whether a tooltip window of the thread shows.
bool AnyTipShown()
{
    bool shown = false;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) {
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && IsWindowVisible(window))
                *reinterpret_cast<bool*>(param) = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// The mouse comes onto Editing and presses it at once, before the tip's
// delay is over: while the button is held, and over the commands it drops
// down, no tip comes up.
TEST_F(ToolbarsPageTest, NoTipComesUpWhileEditingIsHeldOrOverWhatItDropsDown)
{
    auto* editing = dynamic_cast<CVaroDropDownToolbarButton*>(page->findBar.GetButton(2));
    ASSERT_NE(editing, nullptr);
    MoveMouse({5, 5});
    Pump(100);
    MoveMouse(ButtonCentre(page->findBar, 2));
    MouseDown(ButtonCentre(page->findBar, 2));
    bool tipShown = false;
    for (UINT waited = 0; waited < CVaroDropDownToolbarButton::holdDelay + 1500; waited += 100) {
        Pump(100);
        tipShown = tipShown || AnyTipShown();
    }
    ASSERT_NE(editing->frame, nullptr);
    EXPECT_FALSE(tipShown);
}

TEST_F(ToolbarsPageTest, TheTabsSwitchTheirToolbarsAndShowTheirOwnRoundedTips)
{
    CVaroTabWnd* tabs = page->tabbedBar.GetTabWnd();
    ASSERT_NE(tabs, nullptr);
    RECT editTab = {}, fileTab = {};
    ASSERT_TRUE(tabs->GetTabRect(1, editTab));
    ASSERT_TRUE(tabs->GetTabRect(0, fileTab));
    Click(MiddleOnScreen(*tabs, editTab));
    Pump(50);
    EXPECT_EQ(tabs->GetActiveTab(), 1);
    EXPECT_TRUE(page->editBar.IsWindowVisible());
    EXPECT_FALSE(page->fileBar.IsWindowVisible());
    Click(ButtonCentre(page->editBar, page->editBar.CommandToIndex(ID_DEMO_PASTE)));
    Pump(50);
    EXPECT_EQ(Line(CToolbarsPage::LastCommandLine), "Last command: Paste");

    // Resting on a tab shows the page's text for it, in the manager's rounded tip.
    MoveMouse(MiddleOnScreen(*tabs, fileTab));
    HWND tip = nullptr;
    for (int waited = 0; waited < 3000 && !tip; waited += 100) {
        Pump(100);
        tip = ShownTip(CToolbarsPage::TabTip(0));
    }
    ASSERT_NE(tip, nullptr);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(tip, region), ERROR);
    DeleteObject(region);
}

TEST_F(ToolbarsPageTest, AToolbarButtonsTipTakesTheRoundedLookTheManagerWasGiven)
{
    const int index = page->fileBar.CommandToIndex(ID_DEMO_NEW);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(page->fileBar.IsWindowVisible());
    const std::string text = page->fileBar.GetButtonTooltip(index);
    ASSERT_FALSE(text.empty());
    MoveMouse(ButtonCentre(page->fileBar, index));
    HWND tip = nullptr;
    for (int waited = 0; waited < 10000 && !tip; waited += 100) {
        Pump(100);
        tip = ShownTip(text);
    }
    ASSERT_NE(tip, nullptr);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(tip, region), ERROR);
    DeleteObject(region);
}

} // namespace toolbars_page
