// The frame's bars menu as a user opens it: a right click on a toolbar, the
// menu bar, a pane's caption, an empty dock bar or the empty MDI area lists
// the toolbars, then the panes, then Customize...; choosing a bar hides it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarsDemoResource.h"
#include "DemoMDIFrame.h"
#include "TestSupport.h"
#include "WindowInput.h"
#include "commandbars/MenuHash.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockBar.h"
#include "frames/Workspace.h"

namespace {

using testing_support::MoveMouse;
using testing_support::Pump;
using testing_support::SendMouse;

RECT WindowRectOf(const CWnd& window)
{
    RECT rect = {};
    ::GetWindowRect(window.m_hWnd, &rect);
    return rect;
}

void RightClick(POINT screen)
{
    MoveMouse(screen);
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    Pump(80);
}

// The open popup's items, "-" for a separator; empty when none is open.
std::vector<std::string> ShownItems()
{
    std::vector<std::string> items;
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    if (!popup || !popup->GetMenuBar())
        return items;
    CVaroPopupMenuBar* bar = popup->GetMenuBar();
    for (int index = 0; index < bar->GetCount(); ++index)
        items.push_back(bar->GetButton(index)->IsSeparator() ? "-" : bar->GetButton(index)->text);
    return items;
}

// A click at the centre of the bar's item.
void ClickBarItem(CVaroToolBar& bar, int index)
{
    RECT item = {};
    bar.GetItemRect(index, item);
    bar.MapWindowPoints(nullptr, reinterpret_cast<POINT*>(&item), 2);
    MoveMouse({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    Pump(30);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void CloseMenu()
{
    if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup())
        popup->SendMessage(WM_CLOSE);
    Pump(30);
}

class FrameBarsMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        workspace.SetRegistryBase("Frame Bars Menu Tests");
        frame = new CDemoMDIFrame;
        ASSERT_TRUE(frame->CreateDemo());
        frame->SetWindowPos(&CWnd::wndTopMost, 40, 40, 700, 500, SWP_SHOWWINDOW);
        frame->SetForegroundWindow();
        Pump(80);
    }
    void TearDown() override
    {
        CloseMenu();
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        Pump(20);
        GetMenuHash().CloseAll();
        std::string path = workspace.GetRegSectionPath();
        path.pop_back();
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    }

    CVaroWorkspace workspace;
    // Deletes itself with its window.
    CDemoMDIFrame* frame = nullptr;
};

TEST_F(FrameBarsMenuTest, EveryPlaceOfTheFrameOffersTheSameBarsMenu)
{
    const RECT file = WindowRectOf(frame->fileBar);
    const RECT menuBar = WindowRectOf(frame->menuBar);
    CVaroBaseTabbedBar* group = frame->levelsPane.GetParentTabbedBar();
    ASSERT_NE(group, nullptr);
    const RECT pane = WindowRectOf(*group);
    CVaroDockBar* top = frame->dockManager.FindDockBar(VARO_CBRS_ALIGN_TOP, TRUE);
    ASSERT_NE(top, nullptr);
    const RECT edit = WindowRectOf(frame->editBar);
    RECT client = {};
    ::GetWindowRect(frame->m_hWndMDIClient, &client);

    const struct {
        const char* place;
        POINT point;
    } places[] = {
        {"a toolbar's button", {file.left + 14, (file.top + file.bottom) / 2}},
        {"the menu bar", {menuBar.right - 10, (menuBar.top + menuBar.bottom) / 2}},
        {"a pane's caption", {(pane.left + pane.right) / 2, pane.top + 6}},
        {"the dock bar beside the toolbars", {edit.right + 30, (edit.top + edit.bottom) / 2}},
        {"the empty MDI area", {(client.left + client.right) / 2, (client.top + client.bottom) / 2}},
    };
    const std::vector<std::string> expected = {"Menu Bar", "File", "Edit", "-", "Levels", "Labels", "-", "Customize..."};
    for (const auto& place : places) {
        RightClick(place.point);
        EXPECT_EQ(ShownItems(), expected) << place.place;
        CloseMenu();
    }
}

TEST_F(FrameBarsMenuTest, ChoosingAToolbarHidesItAndCustomizeRunsTheFrameCommand)
{
    const RECT file = WindowRectOf(frame->fileBar);
    RightClick({file.left + 14, (file.top + file.bottom) / 2});
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(popup, nullptr);
    CVaroPopupMenuBar* items = popup->GetMenuBar();
    ASSERT_EQ(items->GetCount(), 8);
    EXPECT_EQ(items->GetButton(7)->id, static_cast<UINT>(ID_DEMO_CUSTOMIZE));
    // Every bar shows, so every bar's item is checked as soon as the menu opens.
    for (int index = 0; index < 7; ++index)
        if (!items->GetButton(index)->IsSeparator())
            EXPECT_TRUE(items->GetButton(index)->style & VARO_TBBS_CHECKED) << items->GetButton(index)->text;
    RECT edit = {};
    items->GetItemRect(2, edit);
    items->MapWindowPoints(nullptr, reinterpret_cast<POINT*>(&edit), 2);
    const POINT centre = {(edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2};
    MoveMouse(centre);
    Pump(30);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(80);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_FALSE(frame->editBar.IsWindowVisible());
    EXPECT_TRUE(frame->fileBar.IsWindowVisible());
}

// The View menu lists the same bars in place of its placeholder, ticked for
// those shown: a pane hidden from it comes back from it.
TEST_F(FrameBarsMenuTest, TheViewMenuHidesAndShowsAPane)
{
    int view = -1;
    for (int index = 0; index < frame->menuBar.GetCount(); ++index)
        if (frame->menuBar.GetButton(index)->text == "&View")
            view = index;
    ASSERT_GE(view, 0);
    const auto openView = [this, view] {
        ClickBarItem(frame->menuBar, view);
        return testing_support::PumpUntil([] {
            CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
            return popup && popup->IsWindowVisible();
        });
    };
    ASSERT_TRUE(openView()) << "the View menu did not open";
    const std::vector<std::string> expected = {"Menu Bar", "File", "Edit", "-", "Levels", "Labels", "-",
                                               "&Full Screen\tF11", "&Customize..."};
    EXPECT_EQ(ShownItems(), expected);

    for (const BOOL shown : {TRUE, FALSE}) {
        SCOPED_TRACE(shown ? "hiding" : "showing");
        CVaroPopupMenuBar* items = CVaroPopupMenu::GetActivePopup()->GetMenuBar();
        const int labels = items->CommandToIndex(static_cast<UINT>(frame->labelsPane.GetDlgCtrlID()));
        ASSERT_GE(labels, 0);
        EXPECT_EQ((items->GetButton(labels)->style & VARO_TBBS_CHECKED) != 0, shown != FALSE);
        ClickBarItem(*items, labels);
        ASSERT_TRUE(testing_support::PumpUntil([this, shown] {
            return CVaroPopupMenu::GetActivePopup() == nullptr && frame->labelsPane.IsBarVisible() != shown;
        }));
        EXPECT_TRUE(frame->levelsPane.IsBarVisible()) << "only the chosen pane changes";
        if (shown) {
            ASSERT_TRUE(openView()) << "the View menu did not open again";
        }
    }
}

} // namespace
