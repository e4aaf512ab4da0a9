// A rebar of bars along the top of a frame: laid out by the frame's dock
// manager, looked through by the bars menu and the search by id, and its
// visible state kept with the saved docking layout.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "DockingTestSupport.h"
#include "commandbars/PopupMenu.h"
#include "docking/DockManager.h"
#include "docking/ReBar.h"

using namespace docking_testing;
using bars_testing::MoveMouse;
using bars_testing::Pump;
using testing_support::SendMouse;

namespace {

constexpr const char* reBarProfile = "SOFTWARE\\Tarnwick Tests\\ReBar\\";

// A bar of a fixed size, as a toolbar in a band is.
class CBandBar : public CVaroControlBar
{
public:
    SIZE CalcFixedLayout(BOOL, BOOL) override { return {90, 26}; }
};

std::vector<std::string> MenuTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int index = 0; index < GetMenuItemCount(menu); ++index) {
        char text[64] = {};
        GetMenuStringA(menu, static_cast<UINT>(index), text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

class ReBarTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\ReBar");
        LayoutTest::SetUp();
        rebar = std::make_unique<CVaroReBar>();
        ASSERT_TRUE(rebar->Create(frame, 0xE840));
        const char* names[] = {"Transport", "Zoom"};
        for (int index = 0; index < 2; ++index) {
            bands.push_back(std::make_unique<CBandBar>());
            CBandBar& band = *bands.back();
            ASSERT_TRUE(band.Create(nullptr, WS_CHILD | WS_VISIBLE, {0, 0, 90, 26}, frame, 0xE841 + index,
                                    VARO_CBRS_CAN_CLOSE));
            band.SetWindowText(names[index]);
            ASSERT_TRUE(rebar->AddBar(&band));
        }
        frame->dockManager.AddControlBar(rebar.get());
        frame->dockManager.EnableBarsMenu(TRUE);
        frame->RecalcLayout();
        Pump(30);
    }
    void TearDown() override
    {
        while (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup()) {
            popup->DestroyWindow();
            Pump(20);
        }
        LayoutTest::TearDown();
        rebar.reset();
        bands.clear();
        RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\ReBar");
    }

    BOOL BandHidden(int band) const
    {
        REBARBANDINFOA info = {};
        info.cbSize = REBARBANDINFOA_V6_SIZE;
        info.fMask = RBBIM_STYLE;
        rebar->SendMessage(RB_GETBANDINFOA, static_cast<WPARAM>(band), reinterpret_cast<LPARAM>(&info));
        return (info.fStyle & RBBS_HIDDEN) != 0;
    }

    std::unique_ptr<CVaroReBar> rebar;
    std::vector<std::unique_ptr<CBandBar>> bands;
};

TEST_F(ReBarTest, TheRebarLinesTheTopAsTallAsItsBandsAndIsSearchedThrough)
{
    RECT client;
    frame->GetClientRect(&client);
    const RECT rect = RectInParent(*rebar);
    EXPECT_EQ(Width(rect), Width(client));
    EXPECT_EQ(Height(rect), static_cast<int>(rebar->SendMessage(RB_GETBARHEIGHT)));
    EXPECT_GE(Height(rect), 26);
    EXPECT_EQ(frame->dockManager.GetDockSiteBounds().top, rect.bottom);

    EXPECT_EQ(frame->dockManager.FindBarByID(0xE842), bands[1].get());
    EXPECT_EQ(rebar->GetBandBars(), (std::vector<CVaroControlBar*>{bands[0].get(), bands[1].get()}));
}

TEST_F(ReBarTest, TheBarsMenuOffersTheBandsAndHidesABandWithItsBar)
{
    HMENU menu = CreatePopupMenu();
    frame->dockManager.BuildBarsMenu(menu, FALSE);
    const std::vector<std::string> texts = MenuTexts(menu);
    DestroyMenu(menu);
    EXPECT_EQ(texts, (std::vector<std::string>{"Transport", "Zoom"}));

    ASSERT_TRUE(frame->dockManager.ProcessBarsMenuCommand(0xE841, 0, nullptr, nullptr));
    Pump(20);
    EXPECT_FALSE(bands[0]->IsWindowVisible());
    EXPECT_TRUE(BandHidden(0));
    EXPECT_FALSE(BandHidden(1));

    menu = CreatePopupMenu();
    frame->dockManager.BuildBarsMenu(menu, FALSE);
    DestroyMenu(menu);
    ASSERT_TRUE(frame->dockManager.ProcessBarsMenuCommand(0xE841, 0, nullptr, nullptr));
    Pump(20);
    EXPECT_TRUE(bands[0]->IsWindowVisible());
    EXPECT_FALSE(BandHidden(0));
}

TEST_F(ReBarTest, ARightClickOnTheRebarOrAnEmptyDockBarOpensTheBarsMenu)
{
    const auto rightClick = [](POINT screen) {
        MoveMouse(screen);
        SendMouse(MOUSEEVENTF_RIGHTDOWN);
        SendMouse(MOUSEEVENTF_RIGHTUP);
        Pump(50);
    };
    const RECT rect = WindowRect(*rebar);
    rightClick({rect.right - 20, (rect.top + rect.bottom) / 2});
    ASSERT_NE(CVaroPopupMenu::GetActivePopup(), nullptr);
    CVaroPopupMenu::GetActivePopup()->DestroyWindow();
    Pump(20);

    // The left dock bar is given some width to be clicked on.
    CVaroDockBar* left = frame->dockManager.FindDockBar(VARO_CBRS_ALIGN_LEFT, TRUE);
    ASSERT_NE(left, nullptr);
    left->ResizeDockBar(20, TRUE);
    frame->RecalcLayout();
    Pump(20);
    const RECT dockBar = WindowRect(*left);
    ASSERT_GT(Width(dockBar), 0);
    rightClick({(dockBar.left + dockBar.right) / 2, (dockBar.top + dockBar.bottom) / 2});
    EXPECT_NE(CVaroPopupMenu::GetActivePopup(), nullptr);
}

TEST_F(ReBarTest, TheSavedLayoutBringsBackWhetherTheRebarShows)
{
    rebar->ShowBar(FALSE, FALSE, FALSE);
    ASSERT_TRUE(frame->dockManager.SaveState(reBarProfile, 0));
    rebar->ShowBar(TRUE, FALSE, FALSE);
    ASSERT_TRUE(rebar->IsWindowVisible());

    ASSERT_TRUE(frame->dockManager.LoadState(reBarProfile, 0));
    frame->dockManager.SetDockState();
    Pump(20);
    EXPECT_FALSE(rebar->IsWindowVisible());
    EXPECT_EQ(frame->dockManager.GetDockSiteBounds().top, 0);

    rebar->ShowBar(TRUE, FALSE, FALSE);
    ASSERT_TRUE(frame->dockManager.SaveState(reBarProfile, 0));
    ASSERT_TRUE(frame->dockManager.LoadState(reBarProfile, 0));
    frame->dockManager.SetDockState();
    Pump(20);
    EXPECT_TRUE(rebar->IsWindowVisible());
    EXPECT_EQ(frame->dockManager.GetDockSiteBounds().top, RectInParent(*rebar).bottom);
}

} // namespace
