// The optional managers: tooltips made for each family of controls and
// rebuilt after a change of look, the views' double-click commands kept in
// the registry (damaged values refused), and named context menus.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BarsTestSupport.h"
#include "commandbars/Button.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/MouseManager.h"
#include "commandbars/TooltipManager.h"
#include "frames/VaroRegistry.h"
#include "panes/ToolTipCtrl.h"

using namespace bars_testing;

namespace {

using ManagersTest = DemoFrameTest;

TEST_F(ManagersTest, TooltipsAreMadeOnlyForOneFamilyOfControls)
{
    for (UINT kind : {0x3u, 0x400u, 0u}) {
        auto tooltip = std::make_unique<CToolTipCtrl>();
        CToolTipCtrl* held = tooltip.get();
        EXPECT_FALSE(CVaroTooltipManager::CreateToolTip(tooltip, frame, kind)) << kind;
        EXPECT_EQ(tooltip.get(), held);
    }
    std::unique_ptr<CToolTipCtrl> tooltip;
    ASSERT_TRUE(CVaroTooltipManager::CreateToolTip(tooltip, frame, VARO_TOOLTIP_TYPE_TOOLBAR));
    ASSERT_TRUE(tooltip->GetSafeHwnd());
    EXPECT_TRUE(tooltip->GetStyle() & TTS_NOPREFIX);
    const HWND window = tooltip->GetSafeHwnd();
    CVaroTooltipManager::DeleteToolTip(tooltip);
    EXPECT_EQ(tooltip, nullptr);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ManagersTest, ALookChangeRebuildsTheTooltipsOfTheManager)
{
    CVaroTooltipManager manager;
    CVaroButton button;
    ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE, {10, 80, 90, 110}, frame, 1001));
    button.SetTooltip("Start the tool");
    CToolTipCtrl* first = button.GetToolTipCtrl();
    ASSERT_NE(first, nullptr);
    CVaroTooltipManager::UpdateTooltips();
    CToolTipCtrl* rebuilt = button.GetToolTipCtrl();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt->GetSafeHwnd(), nullptr);
    // The rebuilt tooltip keeps the text.
    TOOLINFOA info = {};
    char text[64] = {};
    ASSERT_TRUE(rebuilt->GetToolInfo(info, &button));
    info.lpszText = text;
    rebuilt->SendMessage(TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, "Start the tool");
    button.DestroyWindow();
}

// The manager's tooltip class for a family of controls: the library's own
// takes the family's parameters and the description; anything that is no
// tooltip control makes no tooltip.
TEST_F(ManagersTest, TheManagersTooltipClassTakesItsFamilysParameters)
{
    CVaroTooltipManager manager;
    CVaroToolTipParams params;
    params.maxDescriptionWidth = 321;
    manager.SetTooltipParams(VARO_TOOLTIP_TYPE_BUTTON, RUNTIME_CLASS(CVaroToolTipCtrl), &params);
    CVaroButton button;
    ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE, {10, 80, 90, 110}, frame, 1001));
    button.SetTooltip("Start the tool");
    auto* made = dynamic_cast<CVaroToolTipCtrl*>(button.GetToolTipCtrl());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParams().maxDescriptionWidth, 321);
    TOOLINFOA info = {};
    CVaroTooltipManager::SetTooltipText(&info, made, VARO_TOOLTIP_TYPE_BUTTON, "Go", "Starts the tool");
    std::free(info.lpszText);
    EXPECT_EQ(made->GetDescription(), "Starts the tool");
    button.DestroyWindow();

    manager.SetTooltipParams(VARO_TOOLTIP_TYPE_TAB, RUNTIME_CLASS(CVaroToolbarButton));
    std::unique_ptr<CToolTipCtrl> tooltip;
    EXPECT_FALSE(CVaroTooltipManager::CreateToolTip(tooltip, frame, VARO_TOOLTIP_TYPE_TAB));
    EXPECT_EQ(tooltip, nullptr);
}

TEST_F(ManagersTest, TitledTooltipsShowTheDescriptionUnderTheText)
{
    std::unique_ptr<CToolTipCtrl> tooltip;
    ASSERT_TRUE(CVaroTooltipManager::CreateToolTip(tooltip, frame, VARO_TOOLTIP_TYPE_TOOLBAR));
    auto textFor = [&](const char* description) {
        TOOLINFOA info = {};
        CVaroTooltipManager::SetTooltipText(&info, tooltip.get(), VARO_TOOLTIP_TYPE_TOOLBAR, "Save", description);
        std::string text = info.lpszText ? info.lpszText : "";
        std::free(info.lpszText);
        return text;
    };
    EXPECT_EQ(textFor("Saves the file"), "Save");
    CVaroTooltipManager manager;
    CVaroToolTipParams titled;
    titled.balloon = TRUE;
    manager.SetTooltipParams(VARO_TOOLTIP_TYPE_TOOLBAR, nullptr, &titled);
    EXPECT_EQ(textFor("Saves the file"), "Saves the file");
    EXPECT_EQ(textFor(""), "Save");
    CVaroTooltipManager::DeleteToolTip(tooltip);
}

class MouseManagerTest : public DemoFrameTest
{
protected:
    std::vector<BYTE> Saved()
    {
        std::vector<BYTE> bytes;
        CVaroRegistry registry(TRUE);
        EXPECT_TRUE(registry.Open(testProfile));
        EXPECT_TRUE(registry.Read("Mouse", bytes));
        return bytes;
    }
    void Save(const std::vector<BYTE>& bytes)
    {
        CVaroRegistry registry(FALSE);
        ASSERT_TRUE(registry.CreateKey(testProfile));
        ASSERT_TRUE(registry.Write("Mouse", bytes.data(), static_cast<DWORD>(bytes.size())));
    }

    CVaroMouseManager manager;
};

TEST_F(MouseManagerTest, DoubleClickCommandsRoundTrip)
{
    ASSERT_TRUE(manager.AddView(3, "Waveform", 120));
    EXPECT_EQ(manager.GetViewIdByName("Waveform"), 3);
    EXPECT_EQ(manager.GetViewIdByName("Spectrum"), -1);
    EXPECT_EQ(manager.GetViewIconId(3), 120u);
    ASSERT_TRUE(manager.SaveState(testProfile));
    EXPECT_EQ(Saved(), (std::vector<BYTE>{0, 0, 0, 0}));

    manager.SetCommandForDblClick(3, ID_DEMO_SAVE);
    manager.SetCommandForDblClick(7, 0);
    ASSERT_TRUE(manager.SaveState(testProfile));
    EXPECT_EQ(Saved(), (std::vector<BYTE>{1, 0, 0, 0, 3, 0, 0, 0, ID_DEMO_SAVE, 0, 0, 0}));
    manager.SetCommandForDblClick(3, 0);
    EXPECT_EQ(manager.GetViewDblClickCommand(3), 0u);
    ASSERT_TRUE(manager.LoadState(testProfile));
    EXPECT_EQ(manager.GetViewDblClickCommand(3), static_cast<UINT>(ID_DEMO_SAVE));
}

TEST_F(MouseManagerTest, DamagedMapsChangeNothing)
{
    manager.SetCommandForDblClick(3, ID_DEMO_SAVE);
    const std::vector<std::vector<BYTE>> damaged = {
        {1, 0},                                              // cut short
        {2, 0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0},                // fewer entries than counted
        {1, 0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0, 0},             // a byte over
        {1, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0},                // command 0
        {2, 0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0},  // one view twice
    };
    for (const std::vector<BYTE>& bytes : damaged) {
        Save(bytes);
        EXPECT_FALSE(manager.LoadState(testProfile)) << bytes.size();
        EXPECT_EQ(manager.GetViewDblClickCommand(3), static_cast<UINT>(ID_DEMO_SAVE));
        EXPECT_EQ(manager.GetViewDblClickCommand(4), 0u);
    }
}

TEST_F(ManagersTest, NamedContextMenusKnowWhereTheyCameFrom)
{
    CVaroContextMenuManager manager;
    HMENU own = CreatePopupMenu();
    ASSERT_TRUE(manager.AddMenu("Own", own));
    ASSERT_TRUE(manager.AddMenu("File", IDR_DEMO_MENU));
    EXPECT_FALSE(manager.AddMenu("File", own));
    UINT id = 99;
    EXPECT_EQ(manager.GetMenuByName("Own", &id), own);
    EXPECT_EQ(id, 0u);
    HMENU file = manager.GetMenuByName("File", &id);
    EXPECT_EQ(id, static_cast<UINT>(IDR_DEMO_MENU));
    EXPECT_EQ(GetMenuItemID(file, 0), static_cast<UINT>(ID_DEMO_NEW));
    EXPECT_EQ(manager.GetMenuByName("None", &id), nullptr);
    EXPECT_EQ(id, 0u);
    std::vector<std::string> names;
    manager.GetMenuNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"File", "Own"}));
    DestroyMenu(own);
}

} // namespace
