// The menu of a frame's bars: toolbars first, a separator, then the other
// bars; choosing a bar's item shows or hides it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "docking/DockingControlBar.h"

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

} // namespace
