// A maximised MDI child's buttons on the menu bar, used with the mouse: the
// system-menu icon, minimise, restore and close; and the library's own
// mouse-leave notification.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "BarsTestSupport.h"
#include "classlib/docview/MDIChildWnd.h"
#include "commandbars/HelpComboBoxButton.h"
#include "commandbars/MouseLeave.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolbarMenuButtonsButton.h"
#include "commandbars/ToolbarSystemMenuButton.h"
#include "frames/MDIFrameWnd.h"

using namespace bars_testing;

namespace {

using testing_support::DoubleClick;

class CDemoMDIFrame : public CVaroMDIFrameWnd
{
public:
    BOOL CreateDemo()
    {
        if (!Create(nullptr, "Recordings", WS_POPUP | WS_CLIPCHILDREN, {40, 40, 680, 440}, nullptr,
                    MAKEINTRESOURCEA(IDR_DEMO_MENU)))
            return FALSE;
        m_hMenuDefault = ::GetMenu(m_hWnd);
        if (!EnableDocking(VARO_CBRS_ALIGN_ANY) ||
            !menuBar.Create(this, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, IDR_DEMO_MENU_BAR))
            return FALSE;
        menuBar.EnableDocking(VARO_CBRS_ALIGN_ANY);
        frameImpl.SetMenuBar(&menuBar);
        menuBar.SetDefaultMenuResId(IDR_DEMO_MENU);
        if (!DockControlBar(&menuBar, VARO_DOCKBAR_TOP))
            return FALSE;
        SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        RecalcLayout();
        return TRUE;
    }
    // A child recording window; the frame's client deletes it with its window.
    CMDIChildWnd* OpenChild(DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)
    {
        auto* child = new CMDIChildWnd;
        if (!child->Create(nullptr, "Recording", style, {0, 0, 300, 200}, this))
            return nullptr;
        return child;
    }
    // What the program's idle time does for the frame.
    void Idle()
    {
        SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        Pump(30);
    }

    CVaroMenuBar menuBar;
};

class MdiChildButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CDemoMDIFrame;
        ASSERT_TRUE(frame->CreateDemo());
        child = frame->OpenChild();
        ASSERT_NE(child, nullptr);
        MoveMouse({5, 5});
        Pump(50);
    }
    void TearDown() override
    {
        MouseUp();
        if (frame->m_hWnd)
            frame->DestroyWindow();
        Pump(20);
        GetMenuHash().CloseAll();
        RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\Bars");
    }
    CVaroMenuBar& Bar() { return frame->menuBar; }
    void Maximise()
    {
        child->MDIMaximize();
        frame->Idle();
    }
    // The system commands of the child's buttons at the end of the bar, in order.
    std::vector<UINT> ChildButtons()
    {
        std::vector<UINT> commands;
        for (int i = 0; i < Bar().GetCount(); ++i)
            if (auto* button = dynamic_cast<CVaroToolbarMenuButtonsButton*>(Bar().GetButton(i)))
                commands.push_back(button->systemCommand);
        return commands;
    }
    int IndexOf(UINT command)
    {
        for (int i = 0; i < Bar().GetCount(); ++i)
            if (auto* button = dynamic_cast<CVaroToolbarMenuButtonsButton*>(Bar().GetButton(i));
                button && button->systemCommand == command)
                return i;
        return -1;
    }
    const std::vector<UINT> allButtons{SC_MINIMIZE, SC_RESTORE, SC_CLOSE};

    CDemoMDIFrame* frame = nullptr;
    CMDIChildWnd* child = nullptr;
};

TEST_F(MdiChildButtonsTest, MaximisedChildLendsItsButtonsToTheMenuBarUntilRestored)
{
    const int items = Bar().GetCount();
    Maximise();
    ASSERT_TRUE(Bar().IsMaximizeMode());
    ASSERT_NE(Bar().GetSystemMenuButton(), nullptr);
    EXPECT_EQ(ChildButtons(), allButtons);
    EXPECT_EQ(Bar().GetCount(), items + 4);

    // The buttons sit at the far end of the bar, one pixel apart.
    RECT client, minimise, restore, close;
    Bar().GetClientRect(&client);
    Bar().GetItemRect(IndexOf(SC_MINIMIZE), minimise);
    Bar().GetItemRect(IndexOf(SC_RESTORE), restore);
    Bar().GetItemRect(IndexOf(SC_CLOSE), close);
    EXPECT_GT(close.right, client.right - 8);
    EXPECT_EQ(restore.right + 1, close.left);
    EXPECT_EQ(minimise.right + 1, restore.left);
    // The system's menu-bar button cell less the caption glyph's two-pixel frame.
    EXPECT_EQ(close.right - close.left, GetSystemMetrics(SM_CXMENUSIZE) - 4);

    // Restore gives the child its caption back and the bar its own items.
    Click(ButtonCentre(Bar(), IndexOf(SC_RESTORE)));
    EXPECT_FALSE(child->IsZoomed());
    frame->Idle();
    EXPECT_FALSE(Bar().IsMaximizeMode());
    EXPECT_EQ(Bar().GetCount(), items);
    EXPECT_EQ(Bar().GetSystemMenuButton(), nullptr);

    Maximise();
    Click(ButtonCentre(Bar(), IndexOf(SC_MINIMIZE)));
    EXPECT_TRUE(child->IsIconic());

    Maximise();
    const HWND childWindow = child->m_hWnd;
    Click(ButtonCentre(Bar(), IndexOf(SC_CLOSE)));
    Pump(30);
    EXPECT_FALSE(IsWindow(childWindow));
    frame->Idle();
    EXPECT_FALSE(Bar().IsMaximizeMode());
    EXPECT_EQ(Bar().GetCount(), items);
}

TEST_F(MdiChildButtonsTest, ChildButtonsFollowTheSystemMenuButtonSize)
{
    Maximise();
    RECT before;
    Bar().GetItemRect(IndexOf(SC_CLOSE), before);
    NONCLIENTMETRICSA metrics = {sizeof metrics};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const NONCLIENTMETRICSA saved = metrics;
    metrics.iMenuWidth += 10;
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    Bar().SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS);
    RECT after;
    Bar().GetItemRect(IndexOf(SC_CLOSE), after);
    NONCLIENTMETRICSA restore = saved;
    SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof restore, &restore, 0);
    Bar().SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 10);
}

TEST_F(MdiChildButtonsTest, DropsAndHitTestsKeepClearOfTheChildsButtons)
{
    Maximise();
    ASSERT_NE(Bar().GetSystemMenuButton(), nullptr);
    RECT system, first, close;
    Bar().GetItemRect(0, system);
    Bar().GetItemRect(1, first);
    Bar().GetItemRect(IndexOf(SC_CLOSE), close);
    RECT marker;
    // Customise-mode drops: never before the system menu, never after the child's buttons.
    EXPECT_EQ(Bar().FindDropIndex({system.left + 1, (system.top + system.bottom) / 2}, marker), -1);
    EXPECT_EQ(Bar().FindDropIndex({close.right - 2, (close.top + close.bottom) / 2}, marker), IndexOf(SC_MINIMIZE));

    // Accessibility's hit test numbers the items after the system menu from 0.
    const auto hit = [&](const RECT& rect) {
        POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        Bar().ClientToScreen(&point);
        return static_cast<int>(Bar().SendMessage(CVaroMenuBar::AccHitTestMessage(), 0, MAKELPARAM(point.x, point.y)));
    };
    EXPECT_EQ(hit(system), -10);
    EXPECT_EQ(hit(first), 0);

    // Reached from the keyboard, the bar lights its first item, not the child's system menu.
    ASSERT_EQ(Bar().navigationIndex, -1);
    Bar().SetFocus();
    Pump(30);
    EXPECT_EQ(Bar().navigationIndex, 1);
}

TEST_F(MdiChildButtonsTest, ShowingTheSameMenuAgainKeepsTheChildButtons)
{
    Maximise();
    Bar().CreateFromMenu(Bar().GetMenu());
    EXPECT_TRUE(Bar().IsMaximizeMode());
    EXPECT_NE(Bar().GetSystemMenuButton(), nullptr);
    EXPECT_EQ(ChildButtons(), allButtons);

    // Another menu is built with the buttons around it again.
    HMENU document = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_DEMO_DOCUMENT_MENU));
    Bar().CreateFromMenu(document);
    EXPECT_NE(Bar().GetSystemMenuButton(), nullptr);
    EXPECT_EQ(Bar().GetButton(1)->text, "&File");
    EXPECT_EQ(ChildButtons(), allButtons);
    Bar().CreateFromMenu(Bar().GetDefaultMenu());
    DestroyMenu(document);
}

TEST_F(MdiChildButtonsTest, HelpComboBoxStandsAtTheFarEndBeforeTheChildButtons)
{
    constexpr UINT helpCommand = 4321;
    Bar().SetHelpComboBox(helpCommand, 120, "Type a question");
    Bar().CreateFromMenu(Bar().GetMenu(), FALSE, TRUE);
    frame->RecalcLayout();
    CHelpComboBoxButton* combo = Bar().GetHelpComboBox();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetPrompt(), "Type a question");
    const int index = Bar().ButtonToIndex(combo);
    RECT client, place, lastItem;
    Bar().GetClientRect(&client);
    Bar().GetItemRect(index, place);
    Bar().GetItemRect(index - 1, lastItem);
    EXPECT_EQ(place.right - place.left, 120);
    EXPECT_GT(place.right, client.right - 8);
    EXPECT_LT(lastItem.right, place.left);
    // Its window stands where the bar put it, inside its one-pixel border.
    RECT window;
    ::GetWindowRect(combo->GetHwnd(), &window);
    Bar().ScreenToClient(&window);
    EXPECT_EQ(window.left, place.left + 1);
    // A customise-mode drop beyond it goes before it.
    RECT marker;
    EXPECT_EQ(Bar().FindDropIndex({place.right - 2, (place.top + place.bottom) / 2}, marker), index);

    Maximise();
    ASSERT_EQ(Bar().GetHelpComboBox(), combo);
    RECT minimise;
    Bar().GetItemRect(Bar().ButtonToIndex(combo), place);
    Bar().GetItemRect(IndexOf(SC_MINIMIZE), minimise);
    EXPECT_EQ(place.right + 1, minimise.left);
    EXPECT_EQ(place.right - place.left, 120);

    // Another menu and back: the snapshot brings the combo and its prompt back.
    HMENU document = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_DEMO_DOCUMENT_MENU));
    Bar().CreateFromMenu(document);
    Bar().CreateFromMenu(Bar().GetDefaultMenu());
    ASSERT_NE(Bar().GetHelpComboBox(), nullptr);
    EXPECT_EQ(Bar().GetHelpComboBox()->GetPrompt(), "Type a question");
    EXPECT_EQ(Bar().CommandToIndex(helpCommand) + 1, IndexOf(SC_MINIMIZE));
    DestroyMenu(document);
}

TEST_F(MdiChildButtonsTest, DoubleClickOnTheIconClosesTheChildUnlessCloseIsGreyed)
{
    Maximise();
    HMENU systemMenu = ::GetSystemMenu(child->m_hWnd, FALSE);
    EnableMenuItem(systemMenu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // The bar shows the state the child's close command has when it takes the buttons.
    child->MDIRestore();
    frame->Idle();
    Maximise();
    EXPECT_TRUE(Bar().GetButton(IndexOf(SC_CLOSE))->IsDisabled());
    CVaroToolbarSystemMenuButton* icon = Bar().GetSystemMenuButton();
    ASSERT_NE(icon, nullptr);
    HMENU shown = icon->BuildMenu();
    EXPECT_TRUE(GetMenuState(shown, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    DestroyMenu(shown);

    const HWND childWindow = child->m_hWnd;
    const POINT onIcon = ButtonCentre(Bar(), 0);
    DoubleClick(onIcon);
    ASSERT_TRUE(IsWindow(childWindow));

    EnableMenuItem(systemMenu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    DoubleClick(onIcon);
    EXPECT_FALSE(IsWindow(childWindow));
}

TEST_F(MdiChildButtonsTest, ChildWithoutMinimiseBoxShowsOnlyRestoreAndClose)
{
    child->DestroyWindow();
    child = frame->OpenChild(WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX);
    ASSERT_NE(child, nullptr);
    Maximise();
    EXPECT_EQ(ChildButtons(), (std::vector<UINT>{SC_RESTORE, SC_CLOSE}));
}

TEST_F(MdiChildButtonsTest, DoubleClickOnTheIconOfTheFloatingMenuBarClosesTheChild)
{
    Maximise();
    ASSERT_TRUE(Bar().FloatBar({120, 300, 520, 340}, 0, TRUE));
    Pump(50);
    ASSERT_TRUE(Bar().IsFloating());
    ASSERT_NE(Bar().GetSystemMenuButton(), nullptr);
    const HWND childWindow = child->m_hWnd;
    const POINT onIcon = ButtonCentre(Bar(), 0);
    DoubleClick(onIcon);
    EXPECT_FALSE(IsWindow(childWindow));
}

TEST_F(MdiChildButtonsTest, ClosingTheSystemMenuWhileCustomisingLeavesTheChildsMenuAlone)
{
    Maximise();
    CVaroToolbarSystemMenuButton* icon = Bar().GetSystemMenuButton();
    ASSERT_NE(icon, nullptr);
    const HWND sheet = CreateWindowExA(0, "STATIC", "Customize", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(CVaroToolBar::SetCustomizeMode(sheet));
    ASSERT_TRUE(icon->OpenPopupMenu(&Bar()));
    Pump(30);
    ASSERT_NE(icon->popupMenu, nullptr);
    icon->OnCancelMode();
    Pump(30);
    EXPECT_EQ(icon->popupMenu, nullptr);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    // Edits while customising never reach the child's own system menu.
    EXPECT_EQ(icon->systemMenu, ::GetSystemMenu(child->m_hWnd, FALSE));
    EXPECT_TRUE(IsMenu(icon->systemMenu));
    CVaroToolBar::SetCustomizeMode(nullptr);
    DestroyWindow(sheet);
}

TEST_F(MdiChildButtonsTest, WhileCustomisingChoosingTheIconOpensNoMenuAndClosesTheOpenOne)
{
    Maximise();
    CVaroToolbarSystemMenuButton* icon = Bar().GetSystemMenuButton();
    ASSERT_NE(icon, nullptr);
    auto* file = dynamic_cast<CVaroToolbarMenuButton*>(Bar().GetButton(1));
    ASSERT_NE(file, nullptr);
    const HWND sheet = CreateWindowExA(0, "STATIC", "Customize", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(CVaroToolBar::SetCustomizeMode(sheet));
    // As a click on each, in turn, chooses it.
    Bar().SetHotButton(1);
    Pump(30);
    EXPECT_NE(file->popupMenu, nullptr);
    Bar().SetHotButton(0);
    Pump(30);
    EXPECT_EQ(file->popupMenu, nullptr);
    EXPECT_EQ(icon->popupMenu, nullptr);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_EQ(Bar().GetSelectedIndex(), 0);
    CVaroToolBar::SetCustomizeMode(nullptr);
    DestroyWindow(sheet);
}

TEST_F(MdiChildButtonsTest, SavingLoadingAndResettingTheMenusKeepTheChildsButtons)
{
    Maximise();
    const std::pair<const char*, std::function<BOOL()>> operations[] = {
        {"save", [&] { return Bar().SaveState(testProfile); }},
        {"load", [&] { return Bar().LoadState(testProfile); }},
        {"reset", [&] { return Bar().RestoreOriginalState(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(operation());
        EXPECT_NE(Bar().GetSystemMenuButton(), nullptr);
        EXPECT_EQ(ChildButtons(), allButtons);
        EXPECT_EQ(Bar().GetButton(1)->text, "&File");
    }
    // The frame's helper knows the default menu that the reset made anew.
    EXPECT_TRUE(IsMenu(Bar().GetDefaultMenu()));
    EXPECT_EQ(frame->frameImpl.GetDefaultMenu(), Bar().GetDefaultMenu());
}

TEST_F(MdiChildButtonsTest, ChildWithoutSystemMenuLendsItsMenuOnlyWhileAnObjectIsActiveInIt)
{
    // The child had a system menu once; an object active in place takes it over.
    HMENU systemMenu = ::GetSystemMenu(child->m_hWnd, FALSE);
    ASSERT_NE(systemMenu, nullptr);
    child->ModifyStyle(WS_SYSMENU, 0);
    Maximise();
    EXPECT_FALSE(Bar().IsMaximizeMode());
    EXPECT_TRUE(ChildButtons().empty());

    int inPlaceObject = 0;
    child->m_pNotifyHook = &inPlaceObject;
    child->MDIRestore();
    frame->Idle();
    Maximise();
    child->m_pNotifyHook = nullptr;
    ASSERT_NE(Bar().GetSystemMenuButton(), nullptr);
    EXPECT_EQ(Bar().GetSystemMenuButton()->systemMenu, systemMenu);
}

// A window that records the timers and mouse-leave notices it receives. The
// watch's own timer calls its procedure without the window procedure; the
// loop shows it to the window first, so its looks are counted there.
class CWatchedWnd : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER)
            timers.push_back(wParam);
        if (message == WM_MOUSELEAVE)
            ++leaves;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    BOOL PreTranslateMessage(MSG* message) override
    {
        if (message->message == WM_TIMER && message->lParam)
            ++watchLooks;
        return CWnd::PreTranslateMessage(message);
    }
    int TimerCount(WPARAM id) const { return static_cast<int>(std::count(timers.begin(), timers.end(), id)); }
    std::vector<WPARAM> timers;
    int leaves = 0;
    int watchLooks = 0;
};

// How long a wait for the watch or the window's timers may take before the
// case gives up: a guard against a hang, far beyond what a loaded machine needs.
constexpr DWORD kWatchPatienceMs = 60000;

class MouseLeaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(watched.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, {100, 100, 300, 200}, nullptr, 0));
        MoveMouse({200, 150});
    }
    void TearDown() override
    {
        if (cover.m_hWnd)
            cover.DestroyWindow();
        watched.DestroyWindow();
    }
    TRACKMOUSEEVENT Track(DWORD flags = TME_LEAVE)
    {
        return {sizeof(TRACKMOUSEEVENT), flags, watched.m_hWnd, HOVER_DEFAULT};
    }
    CWatchedWnd watched;
    CWnd cover;
};

TEST_F(MouseLeaveTest, RefusesRecordsWithoutLeaveOrTooSmall)
{
    EXPECT_FALSE(TrackMouseLeave(Track(TME_HOVER)));
    TRACKMOUSEEVENT small = Track();
    small.cbSize = 15;
    EXPECT_FALSE(TrackMouseLeave(small));
    TRACKMOUSEEVENT gone = Track();
    gone.hwndTrack = nullptr;
    EXPECT_FALSE(TrackMouseLeave(gone));
    Pump(250);
    EXPECT_EQ(watched.watchLooks, 0);
    EXPECT_TRUE(watched.timers.empty());
}

TEST_F(MouseLeaveTest, LeavingIsToldOnceAndTheWindowsOwnTimerGoesOn)
{
    // The window's own timer 2 (a popup menu bar closes sub-menus with it)
    // keeps running beside the watch.
    watched.SetTimer(2, 30);
    ASSERT_TRUE(TrackMouseLeave(Track()));
    EXPECT_TRUE(testing_support::PumpUntil(
        [&] { return watched.watchLooks >= 2 && watched.TimerCount(2) >= 3; }, kWatchPatienceMs));
    EXPECT_EQ(watched.leaves, 0) << "the cursor never left";
    watched.KillTimer(2);
    MoveMouse({400, 400});
    EXPECT_TRUE(testing_support::PumpUntil([&] { return watched.leaves > 0; }, kWatchPatienceMs));
    // The watch has ended: no more looks, so no second notice.
    const int looks = watched.watchLooks;
    Pump(300);
    EXPECT_EQ(watched.watchLooks, looks);
    EXPECT_EQ(watched.leaves, 1);
}

TEST_F(MouseLeaveTest, WindowCoveredUnderTheCursorIsLeft)
{
    ASSERT_TRUE(TrackMouseLeave(Track()));
    ASSERT_TRUE(testing_support::PumpUntil([&] { return watched.watchLooks >= 1; }, kWatchPatienceMs));
    ASSERT_EQ(watched.leaves, 0);
    ASSERT_TRUE(cover.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, {150, 120, 250, 180}, nullptr, 0));
    EXPECT_TRUE(testing_support::PumpUntil([&] { return watched.leaves > 0; }, kWatchPatienceMs));
    EXPECT_EQ(watched.leaves, 1);
}

} // namespace
