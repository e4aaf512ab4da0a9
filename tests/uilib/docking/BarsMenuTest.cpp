// The menu of a frame's bars: toolbars first, a separator, then the other
// bars; choosing a bar's item shows or hides it, a floating one with its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "TestSupport.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockingControlBar.h"
#include "commandbars/PopupMenu.h"
#include "docking/MiniFrameWnd.h"
#include "frames/BaseTabWnd.h"
#include "frames/FrameImpl.h"
#include "DemoMDIFrame.h"
#include "DockingTestSupport.h"

using namespace bars_testing;

namespace {

// The menu's item texts, "-" for a separator.
std::vector<std::string> Items(HMENU menu)
{
    std::vector<std::string> items;
    for (int index = 0; index < GetMenuItemCount(menu); ++index) {
        char text[64] = {};
        MENUITEMINFOA info = {sizeof info};
        info.fMask = MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        GetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &info);
        items.push_back(info.fType & MFT_SEPARATOR ? "-" : text);
    }
    return items;
}

// The menu's command ids in order, 0 for a separator.
std::vector<UINT> Ids(HMENU menu)
{
    std::vector<UINT> ids;
    for (int index = 0; index < GetMenuItemCount(menu); ++index)
        ids.push_back(GetMenuItemID(menu, index) == static_cast<UINT>(-1) ? 0 : GetMenuItemID(menu, index));
    return ids;
}

// A right click at the point, as the mouse makes it.
void RightClick(POINT screen)
{
    MoveMouse(screen);
    testing_support::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    testing_support::SendMouse(MOUSEEVENTF_RIGHTUP);
    Pump(50);
}

class BarsMenuTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        ASSERT_TRUE(pane.CVaroControlBar::Create(nullptr, WS_CHILD | WS_VISIBLE, {0, 0, 100, 100}, frame, 0xE810,
                                                 VARO_CBRS_CAN_FLOAT | VARO_CBRS_CAN_CLOSE));
        pane.SetWindowText("Meters");
        frame->dockManager.AddControlBar(&pane);
        frame->dockManager.EnableBarsMenu(TRUE);
    }
    void TearDown() override
    {
        frame->dockManager.RemoveControlBar(&pane, FALSE, FALSE);
        DemoFrameTest::TearDown();
    }

    CVaroDockingControlBar pane;
};

TEST_F(BarsMenuTest, ToolbarsComeFirstThenASeparatorThenTheOtherBars)
{
    HMENU menu = CreatePopupMenu();
    frame->dockManager.BuildBarsMenu(menu, FALSE);
    const std::vector<std::string> items = Items(menu);
    DestroyMenu(menu);
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items.back(), "Meters");
    EXPECT_EQ(items[items.size() - 2], "-");
    EXPECT_NE(std::find(items.begin(), items.end(), "File"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Edit"), items.end());

    menu = CreatePopupMenu();
    frame->dockManager.BuildBarsMenu(menu, TRUE);
    const std::vector<std::string> toolbars = Items(menu);
    DestroyMenu(menu);
    EXPECT_EQ(std::find(toolbars.begin(), toolbars.end(), "-"), toolbars.end());
    EXPECT_EQ(std::find(toolbars.begin(), toolbars.end(), "Meters"), toolbars.end());
    EXPECT_EQ(toolbars.size(), items.size() - 2);
}

TEST_F(BarsMenuTest, ChoosingABarsItemTogglesItOnceUntilTheMenuIsBuiltAgain)
{
    HMENU menu = CreatePopupMenu();
    frame->dockManager.BuildBarsMenu(menu, FALSE);
    DestroyMenu(menu);
    ASSERT_TRUE(pane.IsWindowVisible());
    EXPECT_TRUE(frame->dockManager.ProcessBarsMenuCommand(0xE810, 0, nullptr, nullptr));
    Pump(20);
    EXPECT_FALSE(pane.IsWindowVisible());
    // The items are gone until the menu is built again.
    EXPECT_FALSE(frame->dockManager.ProcessBarsMenuCommand(0xE810, 0, nullptr, nullptr));

    // Without the bars menu switched on nothing answers.
    menu = CreatePopupMenu();
    frame->dockManager.BuildBarsMenu(menu, FALSE);
    DestroyMenu(menu);
    frame->dockManager.EnableBarsMenu(FALSE);
    EXPECT_FALSE(frame->dockManager.ProcessBarsMenuCommand(0xE810, 0, nullptr, nullptr));
}

TEST_F(BarsMenuTest, TabbedPanesOfferTheirTabsAndAutoHiddenPanesStayListed)
{
    ASSERT_TRUE(frame->AddPanes());
    Pump(20);
    CVaroBaseTabbedBar* tabbed = frame->levelsPane.GetParentTabbedBar();
    ASSERT_NE(tabbed, nullptr);
    const auto menuIds = [this] {
        HMENU menu = CreatePopupMenu();
        frame->dockManager.BuildBarsMenu(menu, FALSE);
        const std::vector<UINT> ids = Ids(menu);
        DestroyMenu(menu);
        return ids;
    };
    const auto listed = [](const std::vector<UINT>& ids, UINT id) {
        return std::count(ids.begin(), ids.end(), id);
    };
    std::vector<UINT> ids = menuIds();
    EXPECT_EQ(listed(ids, 0xE820), 1);
    EXPECT_EQ(listed(ids, 0xE821), 1);
    EXPECT_EQ(listed(ids, static_cast<UINT>(tabbed->GetDlgCtrlID())), 0);

    // Choosing a tab's item hides that tab alone; its neighbour stays shown.
    ASSERT_TRUE(frame->labelsPane.IsBarVisible());
    EXPECT_TRUE(frame->dockManager.ProcessBarsMenuCommand(0xE821, 0, nullptr, nullptr));
    Pump(20);
    EXPECT_FALSE(frame->labelsPane.IsBarVisible());
    EXPECT_TRUE(frame->levelsPane.IsBarVisible());
    EXPECT_TRUE(tabbed->IsWindowVisible());

    // The shown tab goes to a strip of its own; it can still be chosen, and
    // so can the hidden tab left behind.
    tabbed->SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE);
    Pump(20);
    ASSERT_TRUE(frame->levelsPane.IsAutoHideMode());
    ids = menuIds();
    EXPECT_EQ(listed(ids, 0xE820), 1);
    EXPECT_EQ(listed(ids, 0xE821), 1);
}

TEST_F(BarsMenuTest, ARightClickOnAPaneOrAFloatingFramesCaptionOpensTheBarsMenu)
{
    ASSERT_TRUE(frame->AddPanes());
    Pump(20);
    RECT pane;
    frame->levelsPane.GetWindowRect(&pane);
    RightClick({(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2});
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(popup, nullptr);
    CloseMenus();

    ASSERT_TRUE(frame->labelsPane.GetParentTabbedBar()->FloatBar({300, 200, 460, 330}, 0, TRUE));
    Pump(20);
    CVaroMiniFrameWnd* miniFrame = frame->levelsPane.GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    RECT window, caption;
    miniFrame->GetWindowRect(&window);
    miniFrame->GetCaptionRect(caption);
    RightClick({window.left + caption.left + 10, window.top + (caption.top + caption.bottom) / 2});
    EXPECT_NE(CVaroPopupMenu::GetActivePopup(), nullptr);
    CloseMenus();

    // Without the bars menu switched on a right click opens nothing.
    frame->dockManager.EnableBarsMenu(FALSE);
    RightClick({window.left + caption.left + 10, window.top + (caption.top + caption.bottom) / 2});
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
}

TEST_F(BarsMenuTest, TheMenuBelongsToTheInPlaceFrameWhileOneIsActive)
{
    const auto owner = [this] {
        frame->dockManager.ShowBarsMenu(200, 200);
        Pump(20);
        CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
        const HWND window = popup ? ::GetWindow(popup->m_hWnd, GW_OWNER) : nullptr;
        CloseMenus();
        return window;
    };
    EXPECT_EQ(owner(), frame->m_hWnd);
    auto* inPlace = new CVaroFrameWnd;
    ASSERT_TRUE(inPlace->Create(nullptr, "In place", WS_POPUP, {0, 0, 200, 100}, nullptr, nullptr));
    CVaroFrameImpl::topLevelFrame = inPlace;
    const HWND inPlaceOwner = owner();
    CVaroFrameImpl::topLevelFrame = nullptr;
    EXPECT_EQ(inPlaceOwner, inPlace->m_hWnd);
    inPlace->DestroyWindow();
}

TEST_F(BarsMenuTest, AFloatingBarHidesWithItsFrameAndComesBackInIt)
{
    ASSERT_TRUE(pane.FloatBar({300, 200, 420, 320}, 0, TRUE));
    Pump(20);
    CVaroMiniFrameWnd* miniFrame = pane.GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    ASSERT_TRUE(miniFrame->IsWindowVisible());
    const HWND frameWindow = miniFrame->m_hWnd;

    const auto choose = [this] {
        HMENU menu = CreatePopupMenu();
        frame->dockManager.BuildBarsMenu(menu, FALSE);
        DestroyMenu(menu);
        EXPECT_TRUE(frame->dockManager.ProcessBarsMenuCommand(0xE810, 0, nullptr, nullptr));
        Pump(20);
    };
    choose();
    EXPECT_FALSE(pane.IsWindowVisible());
    EXPECT_FALSE(IsWindowVisible(frameWindow));
    // The frame waits, still holding the bar, for the bar to come back.
    ASSERT_TRUE(IsWindow(frameWindow));
    EXPECT_EQ(pane.GetParentMiniFrame(), miniFrame);

    choose();
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_TRUE(IsWindowVisible(frameWindow));
    EXPECT_EQ(pane.GetParentMiniFrame(), miniFrame);
}

// Panes of the library's MDI frame, shown as tabbed documents.
class DocumentPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CDemoMDIFrame;
        ASSERT_TRUE(docking_testing::ShowDemoMDIFrameOnTop(*frame));
        frame->dockManager.EnableBarsMenu(TRUE);
    }
    void TearDown() override
    {
        if (frame && IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        Pump(20);
    }

    CDemoMDIFrame* frame = nullptr;
};

TEST_F(DocumentPaneTest, ATabShownAsADocumentIsOfferedAndHidingItClosesTheDocument)
{
    CDemoPane& labels = frame->labelsPane;
    CVaroBaseTabbedBar* tabbed = labels.GetParentTabbedBar();
    ASSERT_NE(tabbed, nullptr);
    CVaroBaseTabWnd* tabs = tabbed->GetTabWindow();
    tabs->SetActiveTab(tabs->GetTabFromHwnd(labels.m_hWnd));

    labels.ConvertToMDIDocument(TRUE);
    Pump(20);
    ASSERT_TRUE(labels.IsHostedInMDIChild());
    const HWND document = ::GetParent(labels.m_hWnd);
    // The other tab stays where it was.
    EXPECT_EQ(frame->levelsPane.GetParentTabbedBar(), tabbed);
    EXPECT_EQ(tabbed->GetTabCount(), 1);

    HMENU menu = CreatePopupMenu();
    frame->dockManager.BuildBarsMenu(menu, FALSE);
    const std::vector<UINT> ids = Ids(menu);
    DestroyMenu(menu);
    const UINT id = static_cast<UINT>(labels.GetDlgCtrlID());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1);

    EXPECT_TRUE(frame->dockManager.ProcessBarsMenuCommand(id, 0, nullptr, nullptr));
    Pump(20);
    EXPECT_FALSE(IsWindow(document));
    EXPECT_FALSE(labels.IsHostedInMDIChild());
    EXPECT_FALSE(labels.IsWindowVisible());
    EXPECT_EQ(::GetParent(labels.m_hWnd), frame->m_hWnd);
}

} // namespace
