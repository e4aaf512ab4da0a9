// The bars of a frame as its dock manager gathers them (for the bars menu and
// for hiding), and hiding the bars that hide in place while keeping the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "classlib/docview/FrameWnd.h"
#include "DockingTestSupport.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideDockBar.h"
#include "docking/AutoHideToolBar.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"

using namespace bars_testing;

namespace {

constexpr DWORD hiddenInPlace = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP | VARO_CBRS_HIDE_INPLACE;

std::string SideName(DWORD side)
{
    switch (side) {
    case VARO_CBRS_ALIGN_TOP:
        return "top";
    case VARO_CBRS_ALIGN_BOTTOM:
        return "bottom";
    case VARO_CBRS_ALIGN_LEFT:
        return "left";
    default:
        return "right";
    }
}

// A bar as the tables name it: the frame's own windows by kind and side, the others by their text.
std::string Name(CVaroBaseControlBar* bar)
{
    if (dynamic_cast<CVaroAutoHideDockBar*>(bar))
        return "strips " + SideName(bar->GetCurrentAlignment());
    if (dynamic_cast<CVaroDockBar*>(bar))
        return "dock " + SideName(bar->GetCurrentAlignment());
    if (dynamic_cast<CVaroSlider*>(bar))
        return "slider";
    if (dynamic_cast<CVaroAutoHideToolBar*>(bar))
        return "strip";
    char text[64] = {};
    ::GetWindowTextA(bar->m_hWnd, text, sizeof text);
    return text;
}

// A frame with every kind of place a bar can be: the toolbars docked along
// the top, a pane docked left, a pane docked at the bottom that stays when
// the others hide, a pane on the right's auto-hide strip and a floating pane.
class DockManagerBarsTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        ASSERT_TRUE(frame->dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY));
        ASSERT_TRUE(MakePane(left, "Left", 0xE830, hiddenInPlace));
        ASSERT_TRUE(left.DockToFrameWindow(VARO_CBRS_ALIGN_LEFT));
        ASSERT_TRUE(MakePane(kept, "Kept", 0xE831, hiddenInPlace & ~VARO_CBRS_HIDE_INPLACE));
        ASSERT_TRUE(kept.DockToFrameWindow(VARO_CBRS_ALIGN_BOTTOM));
        ASSERT_TRUE(MakePane(onStrip, "On strip", 0xE832, hiddenInPlace));
        ASSERT_TRUE(onStrip.DockToFrameWindow(VARO_CBRS_ALIGN_RIGHT));
        ASSERT_NE(onStrip.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_RIGHT, nullptr, FALSE), nullptr);
        ASSERT_TRUE(MakePane(floating, "Floating", 0xE833, hiddenInPlace));
        ASSERT_TRUE(floating.FloatBar({420, 300, 560, 420}, 0, TRUE));
        frame->RecalcLayout();
        Pump(30);
    }
    void TearDown() override
    {
        for (CVaroDockingControlBar* pane : {&floating, &onStrip, &kept, &left})
            if (pane->m_hWnd)
                pane->DestroyWindow();
        DemoFrameTest::TearDown();
    }

    BOOL MakePane(CVaroDockingControlBar& pane, const char* name, UINT id, DWORD style)
    {
        if (!pane.CreateWithSize(name, frame, {120, 100}, TRUE, id, style))
            return FALSE;
        pane.EnableDocking(VARO_CBRS_ALIGN_ANY);
        return TRUE;
    }

    std::vector<std::string> Collected(BOOL autoHide, const CRuntimeClass* runtimeClass)
    {
        std::vector<CVaroBaseControlBar*> bars;
        frame->dockManager.CollectBars(bars, autoHide, runtimeClass);
        std::vector<std::string> names;
        for (CVaroBaseControlBar* bar : bars)
            names.push_back(Name(bar));
        return names;
    }

    BOOL OnStripShown() const { return onStrip.GetAutoHideButton() && onStrip.GetAutoHideButton()->IsVisible(); }

    CVaroDockingControlBar left;
    CVaroDockingControlBar kept;
    CVaroDockingControlBar onStrip;
    CVaroDockingControlBar floating;
};

TEST_F(DockManagerBarsTest, BarsAreCollectedInTheOrderOfTheFramesList)
{
    const std::vector<std::string> frameBars = {
        "Menu Bar", "File", "Edit", "dock top", "dock bottom", "dock left", "dock right", "strips top",
        "strips bottom", "strips left", "strip", "strips right", "slider", "Left", "slider", "Kept",
        // The right side's group waits, empty, for the pane on the strip to come back.
        "slider"};
    struct Case
    {
        BOOL autoHide;
        const CRuntimeClass* runtimeClass;
        std::vector<std::string> expected;
    };
    std::vector<std::string> all = frameBars;
    all.insert(all.end(), {"On strip", "Floating"});
    std::vector<std::string> withoutStrip = frameBars;
    withoutStrip.push_back("Floating");
    const Case cases[] = {
        {TRUE, nullptr, all},
        {FALSE, nullptr, withoutStrip},
        // Exactly the class: the menu bar and the strips are toolbars of classes of their own.
        {TRUE, RUNTIME_CLASS(CVaroToolBar), {"File", "Edit"}},
        {TRUE, RUNTIME_CLASS(CVaroDockingControlBar), {"Left", "Kept", "On strip", "Floating"}},
        {FALSE, RUNTIME_CLASS(CVaroDockingControlBar), {"Left", "Kept", "Floating"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Collected(c.autoHide, c.runtimeClass), c.expected)
            << "auto-hide " << c.autoHide << ", class " << (c.runtimeClass ? c.runtimeClass->m_lpszClassName : "any");
}

TEST_F(DockManagerBarsTest, BarsAreFoundByIdWhereverTheyAreFloatingOnesOnlyWhenAsked)
{
    // The left pane becomes a tab: found through its tabbed pane.
    CVaroDockingControlBar tab;
    ASSERT_TRUE(MakePane(tab, "Tab", 0xE834, hiddenInPlace));
    ASSERT_TRUE(tab.DockToFrameWindow(VARO_CBRS_ALIGN_LEFT));
    ASSERT_NE(tab.AttachToTabbedBar(&left, 0, TRUE, nullptr), nullptr);
    ASSERT_NE(left.GetParentTabbedBar(), nullptr);
    struct Case
    {
        UINT id;
        BOOL floating;
        CWnd* expected;
    };
    const Case cases[] = {
        {0xE830, FALSE, &left},        {0xE834, FALSE, &tab},     {0xE831, FALSE, &kept},
        {0xE832, FALSE, &onStrip},     {0xE833, FALSE, nullptr},  {0xE833, TRUE, &floating},
        {0xE8F0, TRUE, nullptr},       {static_cast<UINT>(frame->fileBar.GetDlgCtrlID()), FALSE, &frame->fileBar},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame->dockManager.FindBarByID(c.id, c.floating), c.expected)
            << std::hex << c.id << " floating " << c.floating;
    tab.DestroyWindow();
}

TEST_F(DockManagerBarsTest, TheBarUnderAPointIsTheFloatingOneAboveTheDockedOnes)
{
    const auto centre = [](const CWnd& window) {
        RECT rect;
        window.GetWindowRect(&rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    };
    EXPECT_EQ(frame->ControlBarFromPoint(centre(kept), 0, TRUE), &kept);
    EXPECT_EQ(frame->ControlBarFromPoint(centre(frame->fileBar), 0, TRUE), &frame->fileBar);
    // The floating pane's frame lies over the bottom pane.
    const POINT overKept = centre(kept);
    CVaroMiniFrameWnd* miniFrame = floating.GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    miniFrame->SetWindowPos(nullptr, overKept.x - 60, overKept.y - 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump(20);
    EXPECT_EQ(frame->ControlBarFromPoint(centre(floating), 0, TRUE), &floating);
    EXPECT_EQ(frame->ControlBarFromPoint({5, 5}, 0, TRUE), nullptr);
}

TEST_F(DockManagerBarsTest, HidingAllBarsHidesThoseThatHideInPlaceOnceAndShowsThemBack)
{
    CVaroMiniFrameWnd* miniFrame = floating.GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    ASSERT_TRUE(OnStripShown());
    const RECT withBars = frame->dockManager.GetDockSiteBounds();

    frame->dockManager.HideAllBars(FALSE);
    Pump(20);
    EXPECT_TRUE(frame->dockManager.AreAllBarsHidden());
    EXPECT_FALSE(left.IsWindowVisible());
    EXPECT_FALSE(floating.IsWindowVisible());
    EXPECT_FALSE(OnStripShown()) << "a pane on a strip takes its button with it";
    EXPECT_TRUE(kept.IsWindowVisible());
    EXPECT_TRUE(frame->fileBar.IsWindowVisible());
    // The view takes the room the left pane and the right strip left.
    const RECT hidden = frame->dockManager.GetDockSiteBounds();
    EXPECT_LT(hidden.left, withBars.left);
    EXPECT_GT(hidden.right, withBars.right);
    EXPECT_EQ(hidden.bottom, withBars.bottom) << "the kept pane keeps its place";

    // A second hiding is ignored: it must not forget what the first hid.
    frame->dockManager.HideAllBars(FALSE);
    frame->dockManager.HideAllBars(TRUE);
    Pump(20);
    EXPECT_FALSE(frame->dockManager.AreAllBarsHidden());
    EXPECT_TRUE(left.IsWindowVisible());
    EXPECT_TRUE(floating.IsWindowVisible());
    EXPECT_TRUE(OnStripShown());
    EXPECT_TRUE(onStrip.IsAutoHideMode()) << "the pane comes back to its strip, not slid out";
    EXPECT_FALSE(onStrip.IsWindowVisible());
    EXPECT_TRUE(kept.IsWindowVisible());
    EXPECT_EQ(frame->dockManager.GetDockSiteBounds(), withBars);
}

TEST_F(DockManagerBarsTest, PrintPreviewPutsAwayTheBarsWithTheirDockBarsAndBringsThemBack)
{
    ASSERT_TRUE(OnStripShown());
    const RECT withBars = frame->dockManager.GetDockSiteBounds();
    const std::vector<CVaroBaseControlBar*> putAway = {&frame->fileBar, &left, &kept, &floating};
    CPrintPreviewState state;

    frame->dockManager.SetPrintPreviewMode(TRUE, &state);
    frame->RecalcLayout();
    Pump(20);
    EXPECT_TRUE(frame->dockManager.IsPrintPreviewValid());
    for (CVaroBaseControlBar* bar : putAway)
        EXPECT_FALSE(bar->IsWindowVisible()) << Name(bar);
    ASSERT_NE(onStrip.GetAutoHideToolBar(), nullptr);
    EXPECT_FALSE(onStrip.GetAutoHideToolBar()->IsWindowVisible()) << "the strips go with their dock bar";
    // Hidden dock bars and strips keep no room: the preview has the whole client area.
    RECT client;
    frame->GetClientRect(&client);
    EXPECT_EQ(frame->dockManager.GetDockSiteBounds(), client);

    // Starting the preview again must not forget what the first start hid.
    frame->dockManager.SetPrintPreviewMode(TRUE, &state);
    frame->dockManager.SetPrintPreviewMode(FALSE, &state);
    frame->RecalcLayout();
    Pump(20);
    EXPECT_FALSE(frame->dockManager.IsPrintPreviewValid());
    for (CVaroBaseControlBar* bar : putAway)
        EXPECT_TRUE(bar->IsWindowVisible()) << Name(bar);
    EXPECT_TRUE(onStrip.GetAutoHideToolBar()->IsWindowVisible());
    EXPECT_TRUE(onStrip.IsAutoHideMode());
    EXPECT_EQ(frame->dockManager.GetDockSiteBounds(), withBars);
}

} // namespace

namespace {

using DockManagerRecalcTest = DemoFrameTest;

RECT ClientOnScreen(CWnd& window)
{
    RECT client;
    window.GetClientRect(&client);
    ::MapWindowPoints(window.m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

TEST_F(DockManagerRecalcTest, FloatingFramesFitTheirBarsAgainAndKeepTheSizeTheUserGave)
{
    ASSERT_TRUE(frame->editBar.FloatBar({200, 260, 300, 300}, 0, TRUE));
    CVaroMiniFrameWnd* miniFrame = frame->editBar.GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    Pump(20);

    // The user narrows the frame: the toolbar wraps onto a second row.
    const SIZE single = frame->editBar.CalcSize(FALSE);
    RECT sizing;
    miniFrame->GetWindowRect(&sizing);
    sizing.right -= 5;
    miniFrame->SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&sizing));
    miniFrame->MoveWindow(&sizing);
    Pump(20);
    ASSERT_GT(frame->editBar.CalcSize(FALSE).cy, single.cy);
    frame->dockManager.RecalcLayout();
    Pump(20);
    RECT after;
    miniFrame->GetWindowRect(&after);
    EXPECT_EQ(after, sizing) << "a floating toolbar keeps the rows the user sized it to";

    // A button fewer: the frame closes around what is left.
    ASSERT_TRUE(frame->editBar.RemoveButton(0));
    frame->dockManager.RecalcLayout();
    Pump(20);
    const SIZE left = frame->editBar.CalcSize(FALSE);
    const RECT client = ClientOnScreen(frame->editBar);
    EXPECT_EQ(client.right - client.left, left.cx);
    EXPECT_EQ(client.bottom - client.top, left.cy);
}

} // namespace
