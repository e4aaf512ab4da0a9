// A pane's own menu: dropped from its window-position caption button or
// opened by a right click, its items greyed and checked for where the pane
// is, and each choice floating, docking, auto-hiding or hiding the pane.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "DemoMDIFrame.h"
#include "DockingTestSupport.h"
#include "classlib/gdi/Menu.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockingControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "frames/BaseTabWnd.h"
#include "theme/VisualManager.h"
#include "theme/VisualManagerVS2005.h"

using namespace bars_testing;
using testing_support::SendKey;

namespace {

constexpr DWORD paneStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP | VARO_CBRS_BORDER_BOTTOM | 0x8;

// What the menu offered, item by item: "text" with "+" when checked and "-" when grey.
class CRecordingPane : public CVaroDockingControlBar
{
public:
    BOOL OnShowBarMenu(CMenu& menu) override
    {
        items.clear();
        for (int index = 0; index < menu.GetMenuItemCount(); ++index) {
            char text[64] = {};
            GetMenuStringA(menu.GetSafeHmenu(), static_cast<UINT>(index), text, sizeof text, MF_BYPOSITION);
            const UINT state = GetMenuState(menu.GetSafeHmenu(), static_cast<UINT>(index), MF_BYPOSITION);
            items.push_back(std::string(text) + (state & MF_CHECKED ? "+" : "") + (state & MF_GRAYED ? "-" : ""));
        }
        return showMenu;
    }
    std::vector<std::string> items;
    BOOL showMenu = TRUE;
};

// True while a menu runs its loop: the platform's (the thread is in menu
// mode) or one of the library's popups.
bool AMenuIsOpen()
{
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    return CVaroPopupMenu::GetActivePopup() ||
           (GetGUIThreadInfo(GetCurrentThreadId(), &thread) && (thread.flags & GUI_INMENUMODE));
}

// Runs the action inside the menu's own loop once the menu shows. On a busy
// machine the test's loop can take the timer before the click that opens
// the menu arrives, so the timer waits for the menu; and the click or key
// that the action gives can be lost, so while the menu stays open the
// action is given again now and then, and a menu that never shows or never
// closes fails the test instead of holding it forever.
struct MenuAction {
    std::function<void()> action;
    int ticks = 0;  // 100 ms each, since the timer started or the action last ran
    int runs = 0;
};
MenuAction inMenuLoop;
constexpr int kTicksToShow = 100;
constexpr int kTicksBetweenRuns = 20;
constexpr int kMostRuns = 5;

void CloseOpenMenus()
{
    EndMenu();
    if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup())
        popup->SendMessage(WM_CLOSE);
}

void CALLBACK RunInMenuLoop(HWND, UINT, UINT_PTR id, DWORD)
{
    MenuAction& pending = inMenuLoop;
    const bool open = AMenuIsOpen();
    ++pending.ticks;
    if (pending.action && open && pending.runs < kMostRuns && (pending.runs == 0 || pending.ticks > kTicksBetweenRuns)) {
        ++pending.runs;
        pending.ticks = 0;
        pending.action();
        return;
    }
    const bool waitingToShow = !open && pending.runs == 0 && pending.ticks <= kTicksToShow;
    const bool waitingToClose = open && pending.runs < kMostRuns;
    if (pending.action && (waitingToShow || waitingToClose))
        return;
    if (pending.action && open) {
        ADD_FAILURE() << "the menu stayed open";
        CloseOpenMenus();
    } else if (pending.action && pending.runs == 0) {
        ADD_FAILURE() << "the menu did not show";
    }
    KillTimer(nullptr, id);
    pending = {};
}

void WhenTheMenuShows(std::function<void()> action)
{
    inMenuLoop = {std::move(action)};
    SetTimer(nullptr, 0, 100, RunInMenuLoop);
}

// The enabled item of the open library popup with the text, on the screen; empty when there is none.
RECT PopupItem(const std::string& text)
{
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    CVaroPopupMenuBar* bar = popup ? popup->GetMenuBar() : nullptr;
    for (int index = 0; bar && index < bar->GetCount(); ++index)
        if (bar->GetButton(index)->text == text && !bar->GetButton(index)->IsDisabled()) {
            RECT rect = bar->GetButton(index)->rect;
            bar->ClientToScreen(&rect);
            return rect;
        }
    return {};
}

// A click given to the input queue, for the menu's loop to take; without
// an item to click the menu is closed, so that its loop ends.
void QueueClick(const RECT& rect)
{
    if (IsRectEmpty(&rect)) {
        ADD_FAILURE() << "no such item to choose";
        if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup())
            popup->SendMessage(WM_CLOSE);
        return;
    }
    const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, centre);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

class PaneMenuTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        // The look that shows the window-position button.
        SetDefaultVisualManager(RUNTIME_CLASS(CVaroVisualManagerVS2005));
        GetVisualManager();
        ASSERT_TRUE(frame->dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY));
        ASSERT_TRUE(pane.CreateWithSize("Levels", frame, {200, 150}, TRUE, 0xE820, paneStyle));
        pane.EnableDocking(VARO_CBRS_ALIGN_ANY);
        ASSERT_TRUE(pane.DockToFrameWindow(VARO_CBRS_ALIGN_LEFT));
        Pump(20);
    }
    void TearDown() override
    {
        inMenuLoop = {};
        CloseMenus();
        if (pane.m_hWnd)
            pane.DestroyWindow();
        SetDefaultVisualManager(nullptr);
        GetVisualManager();
        DemoFrameTest::TearDown();
    }

    RECT MenuButton()
    {
        RECT window;
        pane.GetWindowRect(&window);
        CVaroCaptionButton* button = pane.FindCaptionButton(VARO_HTMENU);
        RECT rect = button ? button->GetRect() : RECT{};
        OffsetRect(&rect, window.left, window.top);
        return rect;
    }
    void ClickMenuButton()
    {
        const RECT button = MenuButton();
        Click({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        Pump(50);
    }

    CRecordingPane pane;
};

TEST_F(PaneMenuTest, TheItemsFollowWhereThePaneIsAndWhatItMayDo)
{
    pane.showMenu = FALSE;
    const std::vector<std::string> docked = {"&Floating", "&Docking+", "&Tabbed Document-", "&Auto Hide", "&Hide"};
    ClickMenuButton();
    EXPECT_EQ(pane.items, docked);
    // The menu was refused: nothing opened, and the button is up again.
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_FALSE(pane.FindCaptionButton(VARO_HTMENU)->pushed);

    // A pane that may neither close nor auto-hide.
    pane.SetControlBarStyle(VARO_CBRS_CAN_FLOAT | VARO_CBRS_CAN_RESIZE);
    pane.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    pane.items.clear();
    ClickMenuButton();
    EXPECT_EQ(pane.items,
              (std::vector<std::string>{"&Floating", "&Docking+", "&Tabbed Document-", "&Auto Hide-", "&Hide-"}));
    pane.SetControlBarStyle(0xF);

    // Slid away to its strip: only Auto Hide is left to choose, checked.
    pane.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE);
    Pump(50);
    pane.items.clear();
    pane.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane.m_hWnd), MAKELPARAM(-1, -1));
    // Without the context-menu manager a right click shows no menu of the pane's own.
    EXPECT_TRUE(pane.items.empty());
    CVaroContextMenuManager manager;
    pane.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane.m_hWnd), MAKELPARAM(-1, -1));
    EXPECT_EQ(pane.items,
              (std::vector<std::string>{"&Floating-", "&Docking-", "&Tabbed Document-", "&Auto Hide+", "&Hide-"}));
    pane.SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE);
    Pump(50);

    // Floating: Floating is checked, and a floating pane cannot auto-hide.
    ASSERT_TRUE(pane.FloatBar({300, 200, 500, 350}, 0, TRUE));
    Pump(50);
    pane.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane.m_hWnd), MAKELPARAM(-1, -1));
    EXPECT_EQ(pane.items,
              (std::vector<std::string>{"&Floating+", "&Docking", "&Tabbed Document-", "&Auto Hide-", "&Hide"}));
}

TEST_F(PaneMenuTest, ChoosingFloatingFromTheWindowPositionButtonFloatsThePaneAndDockingBringsItBack)
{
    CVaroContextMenuManager manager;
    const RECT button = MenuButton();
    ASSERT_FALSE(IsRectEmpty(&button));
    POINT menuCorner = {-1, -1};
    BOOL pushedWhileOpen = FALSE;
    WhenTheMenuShows([&] {
        CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
        ASSERT_NE(popup, nullptr);
        RECT rect;
        popup->GetWindowRect(&rect);
        menuCorner = {rect.left, rect.top};
        pushedWhileOpen = pane.FindCaptionButton(VARO_HTMENU)->pushed;
        QueueClick(PopupItem("&Floating"));
    });
    ClickMenuButton();
    Pump(100);
    // The menu dropped from the button's bottom-left corner, one pixel down, with the button held in.
    EXPECT_EQ(menuCorner.x, button.left);
    EXPECT_EQ(menuCorner.y, button.bottom + 1);
    EXPECT_TRUE(pushedWhileOpen);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    CVaroMiniFrameWnd* miniFrame = pane.GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    EXPECT_TRUE(miniFrame->IsWindowVisible());

    // Floating, a right click on the pane offers Docking, which puts it back on its edge.
    WhenTheMenuShows([] { QueueClick(PopupItem("&Docking")); });
    RECT window;
    pane.GetWindowRect(&window);
    const POINT inside = {(window.left + window.right) / 2, (window.top + window.bottom) / 2};
    MoveMouse(inside);
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    Pump(300);
    EXPECT_EQ(pane.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(pane.GetCurrentAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_LEFT));
    EXPECT_TRUE(pane.IsWindowVisible());
}

TEST_F(PaneMenuTest, AutoHideAndHideFromTheMenuActOnThePane)
{
    CVaroContextMenuManager manager;
    WhenTheMenuShows([] { QueueClick(PopupItem("&Auto Hide")); });
    ClickMenuButton();
    Pump(300);
    EXPECT_TRUE(pane.IsAutoHideMode());
    pane.SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE);
    Pump(50);

    WhenTheMenuShows([] { QueueClick(PopupItem("&Hide")); });
    ClickMenuButton();
    Pump(100);
    EXPECT_FALSE(pane.IsWindowVisible());
}

TEST_F(PaneMenuTest, WithoutTheManagerTheButtonShowsThePlatformsMenu)
{
    // The platform's menu runs its own loop; its mnemonic chooses Auto Hide.
    WhenTheMenuShows([] {
        SendKey('A');
        SendKey('A', KEYEVENTF_KEYUP);
    });
    ClickMenuButton();
    Pump(300);
    EXPECT_TRUE(pane.IsAutoHideMode());
    EXPECT_FALSE(pane.FindCaptionButton(VARO_HTMENU)->pushed);
}

// The library's MDI frame, whose documents show on tabs: a pane may become one of them.
class PaneDocumentMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CDemoMDIFrame;
        frame->tabGroups = TRUE;
        ASSERT_TRUE(docking_testing::ShowDemoMDIFrameOnTop(*frame));
    }
    void TearDown() override
    {
        inMenuLoop = {};
        while (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup()) {
            popup->DestroyWindow();
            Pump(20);
        }
        if (frame && IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        Pump(20);
    }

    // A right click in the middle of the window, its menu's item chosen.
    static void ChooseFromRightClick(CWnd& window, const char* item)
    {
        WhenTheMenuShows([item] { QueueClick(PopupItem(item)); });
        RightClickMiddle(window);
    }

    static void RightClickMiddle(CWnd& window)
    {
        RECT rect;
        window.GetWindowRect(&rect);
        MoveMouse({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        SendMouse(MOUSEEVENTF_RIGHTDOWN);
        SendMouse(MOUSEEVENTF_RIGHTUP);
        Pump(300);
    }

    CDemoMDIFrame* frame = nullptr;
    CVaroContextMenuManager manager;
};

TEST_F(PaneDocumentMenuTest, TabbedDocumentIsOfferedOnlyWhileTheFrameAllowsItAndDoesNotBlockIt)
{
    CDemoPane& labels = frame->labelsPane;
    struct Case
    {
        BOOL allowed, blocked, offered;
    };
    for (const Case& test : {Case{TRUE, FALSE, TRUE}, Case{TRUE, TRUE, FALSE}, Case{FALSE, FALSE, FALSE}}) {
        SCOPED_TRACE(testing::Message() << "allowed " << test.allowed << ", blocked " << test.blocked);
        frame->tabbedPanesAllowed = test.allowed;
        frame->tabbedDocumentsBlocked = test.blocked;
        BOOL offered = FALSE;
        WhenTheMenuShows([&offered] {
            const RECT item = PopupItem("&Tabbed Document");
            offered = !IsRectEmpty(&item);
            if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup())
                popup->SendMessage(WM_CLOSE);
        });
        RightClickMiddle(labels);
        EXPECT_EQ(offered, test.offered);
        EXPECT_FALSE(labels.IsHostedInMDIChild());
    }
}

TEST_F(PaneDocumentMenuTest, TabbedDocumentTurnsThePaneIntoADocumentAndBackIntoAPane)
{
    CDemoPane& labels = frame->labelsPane;
    CVaroBaseTabbedBar* tabbed = labels.GetParentTabbedBar();
    ASSERT_NE(tabbed, nullptr);
    tabbed->GetTabWindow()->SetActiveTab(tabbed->GetTabWindow()->GetTabFromHwnd(labels.m_hWnd));
    Pump(20);

    // The tabbed pane's menu makes its active tab a document.
    ChooseFromRightClick(labels, "&Tabbed Document");
    ASSERT_TRUE(labels.IsHostedInMDIChild());
    const HWND document = ::GetParent(labels.m_hWnd);
    EXPECT_EQ(frame->levelsPane.GetParentTabbedBar(), tabbed);

    // As a document its menu has the item checked; choosing it docks the pane again.
    ChooseFromRightClick(labels, "&Tabbed Document");
    EXPECT_FALSE(labels.IsHostedInMDIChild());
    EXPECT_FALSE(IsWindow(document));
    EXPECT_TRUE(labels.IsWindowVisible());
    EXPECT_NE(::GetParent(labels.m_hWnd), document);
}

} // namespace
