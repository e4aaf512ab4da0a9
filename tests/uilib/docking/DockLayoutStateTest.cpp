// The docking layout saved in the registry and read back by a new frame:
// the value's bytes, the panes back in the same tree with the same sliders,
// and damaged or stale layouts that leave the frame as it was.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "BarsTestSupport.h"
#include "DockingTestSupport.h"
#include "classlib/core/RegistryKey.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "docking/MultiMiniFrameWnd.h"
#include "docking/TabbedControlBar.h"

using namespace docking_testing;

namespace {

constexpr const char* testProfile = "SOFTWARE\\Tarnwick Tests\\Docking\\";
constexpr const char* layoutKey = "SOFTWARE\\Tarnwick Tests\\Docking\\VaroDockManager-0";

std::vector<BYTE> SavedBytes()
{
    DWORD size = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, layoutKey, "DockingCBAndSliders", RRF_RT_REG_BINARY, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
        return {};
    std::vector<BYTE> bytes(size);
    RegGetValueA(HKEY_CURRENT_USER, layoutKey, "DockingCBAndSliders", RRF_RT_REG_BINARY, nullptr, bytes.data(),
                 &size);
    return bytes;
}

void WriteBytes(const std::vector<BYTE>& bytes)
{
    RegistryKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, layoutKey, KEY_WRITE), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key.Get(), "DockingCBAndSliders", 0, REG_BINARY, bytes.data(),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
}

// A tree written as text: "(left|slider id|right)" with "/" for a node
// split top and bottom, pane ids and "-" for an empty side.
std::string Shape(const CVaroBarContainer* node)
{
    if (!node)
        return "-";
    const auto side = [](const CVaroDockingControlBar* pane, const CVaroBarContainer* child) {
        return pane ? std::to_string(pane->GetDlgCtrlID()) : child ? Shape(child) : std::string("-");
    };
    const CVaroSlider* slider = node->GetSlider();
    const std::string split = !slider ? "" : (slider->IsHorizontal() ? "/" : "|") + std::to_string(slider->GetSliderID());
    return "(" + side(node->GetLeftBar(), node->GetLeftChild()) + split + side(node->GetRightBar(), node->GetRightChild()) + ")";
}

std::vector<int> PaneIds(const CVaroBarContainerManager& manager)
{
    std::vector<int> ids;
    for (const CVaroDockingControlBar* pane : manager.GetBars())
        ids.push_back(pane->GetDlgCtrlID());
    return ids;
}

class DockLayoutStateTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\Docking");
        LayoutTest::SetUp();
    }
    void TearDown() override
    {
        LayoutTest::TearDown();
        RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\Docking");
    }

    // Pane 101 docked on the left with 102 beside it and 103 below 102.
    CVaroSlider* DockThreePanes()
    {
        CVaroDockingControlBar* first = MakePane(101, {0, 0, 200, 300});
        CVaroDockingControlBar* second = MakePane(102, {0, 0, 120, 300});
        CVaroDockingControlBar* third = MakePane(103, {0, 0, 120, 100});
        CVaroSlider* slider = DockGroup(VARO_CBRS_ALIGN_LEFT, first);
        EXPECT_TRUE(slider->InsertControlBar(second, first, VARO_CBRS_ALIGN_RIGHT));
        EXPECT_TRUE(slider->InsertControlBar(third, second, VARO_CBRS_ALIGN_BOTTOM));
        for (CVaroDockingControlBar* pane : {second, third}) {
            pane->SetDefaultSlider(slider->m_hWnd);
            frame->dockManager.AddControlBar(pane);
        }
        frame->RecalcLayout();
        return slider;
    }

    // Panes 105 and 106, which float in one multi-pane frame.
    std::pair<CVaroDockingControlBar*, CVaroDockingControlBar*> TwoPanesThatFloatTogether()
    {
        CVaroDockingControlBar* alpha = MakePane(105, {0, 0, 150, 120});
        CVaroDockingControlBar* beta = MakePane(106, {0, 0, 150, 120});
        for (CVaroDockingControlBar* pane : {alpha, beta}) {
            pane->floatingFrameClass = RUNTIME_CLASS(CVaroMultiMiniFrameWnd);
            frame->dockManager.AddControlBar(pane);
        }
        return {alpha, beta};
    }

    // Closes the frame and opens a new one with the three panes undocked.
    void Restart(std::initializer_list<UINT> ids = {101, 102, 103})
    {
        LayoutTest::TearDown();
        LayoutTest::SetUp();
        int offset = 0;
        for (UINT id : ids) {
            CVaroDockingControlBar* pane = MakePane(id, {300 + offset, 100, 400 + offset, 200});
            frame->dockManager.AddControlBar(pane);
            offset += 20;
        }
    }

    // Panes 101 and 102 as the tabs of a group on the frame's right edge,
    // made as the program makes its groups at every start: the group has
    // no id of its own and floats in a multi-pane frame.
    CVaroBaseTabbedBar* DockedGroupOfTwo()
    {
        frame->dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY);
        CVaroDockingControlBar* first = MakePane(101, {0, 0, 100, 300});
        CVaroDockingControlBar* second = MakePane(102, {0, 0, 100, 300});
        auto* group = new CVaroTabbedControlBar(TRUE);
        if (!group->Create("", frame, {0, 0, 100, 400}, TRUE, static_cast<UINT>(-1),
                           WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_LEFT | VARO_CBRS_FLOAT_MULTI, VARO_CBRS_TABBED,
                           VARO_CBRS_CAN_FLOAT | VARO_CBRS_CAN_RESIZE | VARO_CBRS_CAN_CLOSE)) {
            delete group;
            return nullptr;
        }
        group->AddTab(first, TRUE, TRUE, TRUE);
        group->AddTab(second, TRUE, TRUE, TRUE);
        group->EnableDocking(VARO_CBRS_ALIGN_ANY);
        group->DockToFrameWindow(VARO_CBRS_ALIGN_RIGHT);
        frame->RecalcLayout();
        return group;
    }

    // The frame's default slider read back, or null.
    CVaroSlider* DefaultSlider() const
    {
        for (CVaroBaseControlBar* bar : frame->dockManager.GetBars())
            if (auto* slider = dynamic_cast<CVaroSlider*>(bar); slider && slider->IsDefault())
                return slider;
        return nullptr;
    }
};

TEST_F(DockLayoutStateTest, AFrameWithNothingDockedSavesFiveZeroCounts)
{
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));
    EXPECT_EQ(SavedBytes(), std::vector<BYTE>(20, 0));
}

TEST_F(DockLayoutStateTest, TheLayoutSurvivesASaveARestartAndALoad)
{
    CVaroSlider* slider = DockThreePanes();
    const std::string shape = Shape(slider->GetManager()->GetRoot());
    ASSERT_EQ(shape.find("(101|"), 1u) << shape;
    const std::vector<int> order = PaneIds(*slider->GetManager());
    std::vector<RECT> places;
    for (const CVaroDockingControlBar* pane : slider->GetManager()->GetBars())
        places.push_back(RectInParent(*pane));
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart();
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    CVaroSlider* restored = DefaultSlider();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetCurrentAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_LEFT));
    EXPECT_EQ(Shape(restored->GetManager()->GetRoot()), shape);
    EXPECT_EQ(PaneIds(*restored->GetManager()), order);
    std::vector<RECT> restoredPlaces;
    for (CVaroDockingControlBar* pane : restored->GetManager()->GetBars()) {
        EXPECT_EQ(pane->GetDefaultSlider(), restored);
        restoredPlaces.push_back(RectInParent(*pane));
    }
    EXPECT_EQ(restoredPlaces, places);
}

TEST_F(DockLayoutStateTest, APaneFloatingWhenTheLayoutIsLoadedGoesBackIntoItsGroup)
{
    CVaroSlider* slider = DockThreePanes();
    const std::string shape = Shape(slider->GetManager()->GetRoot());
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart();
    CVaroDockingControlBar* middle = panes[1].get();
    ASSERT_EQ(middle->GetDlgCtrlID(), 102);
    ASSERT_TRUE(middle->FloatBar({500, 300, 650, 420}, 0, TRUE));
    CVaroMiniFrameWnd* floating = middle->GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    const HWND floatingWindow = floating->m_hWnd;
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    bars_testing::Pump();
    CVaroSlider* restored = DefaultSlider();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Shape(restored->GetManager()->GetRoot()), shape);
    EXPECT_EQ(middle->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(middle->GetDefaultSlider(), restored);
    EXPECT_TRUE(middle->IsWindowVisible());
    // The frame it floated in does not stay behind, empty.
    EXPECT_FALSE(IsWindow(floatingWindow) && IsWindowVisible(floatingWindow));
}

TEST_F(DockLayoutStateTest, AFrozenLayoutTakesNoSavedLayout)
{
    DockThreePanes();
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart();
    CVaroDockingControlBar* middle = panes[1].get();
    ASSERT_TRUE(middle->FloatBar({500, 300, 650, 420}, 0, TRUE));
    CVaroMiniFrameWnd* floating = middle->GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    frame->dockManager.layoutFrozen = TRUE;
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    bars_testing::Pump();
    EXPECT_EQ(middle->GetParentMiniFrame(), floating);
    EXPECT_TRUE(floating->IsWindowVisible());
}

TEST_F(DockLayoutStateTest, AFloatingPaneFloatsAgainInItsFrame)
{
    CVaroDockingControlBar* pane = MakePane(104, {0, 0, 150, 120});
    frame->dockManager.AddControlBar(pane);
    ASSERT_TRUE(pane->FloatBar({500, 300, 700, 450}, 0, TRUE));
    CVaroMiniFrameWnd* floating = pane->GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    const RECT place = WindowRect(*floating);
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart({104});
    CVaroDockingControlBar* restored = panes.front().get();
    ASSERT_EQ(restored->GetParentMiniFrame(), nullptr);
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    CVaroMiniFrameWnd* again = restored->GetParentMiniFrame();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(WindowRect(*again), place);
    EXPECT_EQ(again->GetControlBar(), restored);
}

// A program that floats the pane somewhere at every start, shown or hidden,
// before it reads the layout: the pane floats where it was saved, shown or
// hidden as it was saved, whatever it was at the start.
TEST_F(DockLayoutStateTest, AFloatingPaneComesBackShownOrHiddenAsSavedOverHowTheProgramStarts)
{
    for (const bool savedShown : {true, false}) {
        for (const bool shownAtStart : {false, true}) {
            SCOPED_TRACE(std::string(savedShown ? "saved shown" : "saved hidden") +
                         (shownAtStart ? ", shown at start" : ", hidden at start"));
            Restart({104});
            CVaroDockingControlBar* pane = panes.front().get();
            ASSERT_TRUE(pane->FloatBar({500, 300, 700, 450}, 0, TRUE));
            pane->ShowBar(savedShown, FALSE, FALSE);
            const RECT place = WindowRect(*pane->GetParentMiniFrame());
            ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

            Restart({104});
            pane = panes.front().get();
            ASSERT_TRUE(pane->FloatBar({100, 120, 300, 270}, 0, TRUE));
            pane->ShowBar(shownAtStart, FALSE, FALSE);
            ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
            frame->dockManager.SetDockState();
            bars_testing::Pump();
            CVaroMiniFrameWnd* again = pane->GetParentMiniFrame();
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(WindowRect(*again), place);
            EXPECT_EQ(again->IsWindowVisible() != FALSE, savedShown);
            EXPECT_EQ(pane->IsBarVisible() != FALSE, savedShown);
            EXPECT_EQ(frame->dockManager.GetMiniFrames().size(), 1u);
        }
    }
}

// A layout read while the frame is still hidden, as a program reads it at
// start, leaves a pane saved floating and shown hidden until the frame has
// come up and gone idle: it shows then, unless the pane was hidden meanwhile.
TEST_F(DockLayoutStateTest, AFloatingPaneReadWhileTheFrameIsHiddenShowsAtTheFramesFirstIdleTime)
{
    for (const bool hiddenMeanwhile : {false, true}) {
        SCOPED_TRACE(hiddenMeanwhile ? "hidden meanwhile" : "left shown");
        Restart({104});
        CVaroDockingControlBar* pane = panes.front().get();
        ASSERT_TRUE(pane->FloatBar({500, 300, 700, 450}, 0, TRUE));
        ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

        Restart({104});
        pane = panes.front().get();
        frame->ShowWindow(SW_HIDE);
        ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
        frame->dockManager.SetDockState();
        CVaroMiniFrameWnd* floating = pane->GetParentMiniFrame();
        ASSERT_NE(floating, nullptr);
        EXPECT_FALSE(floating->IsWindowVisible()) << "before the frame shows";
        frame->ShowWindow(SW_SHOW);
        EXPECT_FALSE(floating->IsWindowVisible()) << "before the frame goes idle";
        if (hiddenMeanwhile)
            pane->ShowBar(FALSE, FALSE, FALSE);
        frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_EQ(floating->IsWindowVisible() != FALSE, !hiddenMeanwhile);
        EXPECT_EQ(pane->IsBarVisible() != FALSE, !hiddenMeanwhile);
    }
}

// Saved running off the screen's corner, where a drag may leave it, the
// pane comes back just there, at its size: its caption is in reach. (One
// saved where its caption is not is kept for its caption: GlobalUtilsTest.)
TEST_F(DockLayoutStateTest, APaneSavedAcrossTheScreensCornerFloatsThereAgain)
{
    CVaroDockingControlBar* pane = MakePane(104, {0, 0, 150, 120});
    frame->dockManager.AddControlBar(pane);
    ASSERT_TRUE(pane->FloatBar({500, 300, 700, 450}, 0, TRUE));
    CVaroMiniFrameWnd* floating = pane->GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    floating->SetWindowPos(nullptr, work.right - 60, work.bottom - 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const RECT saved = WindowRect(*floating);
    ASSERT_GT(saved.right, work.right);
    ASSERT_GT(saved.bottom, work.bottom);
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart({104});
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    CVaroMiniFrameWnd* again = panes.front()->GetParentMiniFrame();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(WindowRect(*again), saved);
}

TEST_F(DockLayoutStateTest, PanesFloatingTogetherFloatTogetherAgain)
{
    auto [alpha, beta] = TwoPanesThatFloatTogether();
    ASSERT_TRUE(alpha->FloatBar({500, 300, 650, 420}, 0, TRUE));
    auto* group = dynamic_cast<CVaroMultiMiniFrameWnd*>(alpha->GetParentMiniFrame());
    ASSERT_NE(group, nullptr);
    const RECT alphaRect = WindowRect(*alpha);
    bars_testing::MoveMouse({alphaRect.right - 3, (alphaRect.top + alphaRect.bottom) / 2});
    ASSERT_EQ(group->DockControlBar(beta), 0);
    bars_testing::Pump();
    ASSERT_EQ(beta->GetParentMiniFrame(), group);
    const std::string shape = Shape(group->GetManager().GetRoot());
    ASSERT_NE(shape.find("105"), std::string::npos) << shape;
    ASSERT_NE(shape.find("106"), std::string::npos) << shape;
    const RECT place = WindowRect(*group);
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart({105, 106});
    CVaroDockingControlBar* first = panes[0].get();
    CVaroDockingControlBar* second = panes[1].get();
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    bars_testing::Pump();
    auto* again = dynamic_cast<CVaroMultiMiniFrameWnd*>(first->GetParentMiniFrame());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(second->GetParentMiniFrame(), again);
    EXPECT_EQ(Shape(again->GetManager().GetRoot()), shape);
    EXPECT_EQ(PaneIds(again->GetManager()), (std::vector<int>{105, 106}));
    EXPECT_EQ(WindowRect(*again), place);
    EXPECT_TRUE(again->IsWindowVisible());
    EXPECT_TRUE(first->IsWindowVisible() && second->IsWindowVisible());
    EXPECT_GE(WindowRect(*second).left, WindowRect(*first).right);
    // Only the one frame floats: the frames the panes passed through on their way are gone.
    EXPECT_EQ(frame->dockManager.GetMiniFrames().size(), 1u);
}

TEST_F(DockLayoutStateTest, AnAutoHidePaneGoesBackToItsStrip)
{
    ASSERT_TRUE(frame->dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY));
    CVaroDockingControlBar* pane = MakePane(105, {0, 0, 150, 200});
    pane->EnableDocking(VARO_CBRS_ALIGN_ANY);
    ASSERT_TRUE(pane->DockToFrameWindow(VARO_CBRS_ALIGN_RIGHT));
    ASSERT_NE(pane->SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_RIGHT, nullptr, FALSE), nullptr);
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart({105});
    ASSERT_TRUE(frame->dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY));
    CVaroDockingControlBar* restored = panes.front().get();
    restored->EnableDocking(VARO_CBRS_ALIGN_ANY);
    ASSERT_FALSE(restored->IsAutoHideMode());
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    EXPECT_TRUE(restored->IsAutoHideMode());
    ASSERT_NE(restored->GetAutoHideToolBar(), nullptr);
    EXPECT_EQ(restored->GetAutoHideToolBar()->GetCurrentAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_RIGHT));
}

// A pane along the bottom, docked at every start before the pane on the
// right and so under it, was on its strip when the layout was saved: after
// a restart, pinned back, it is under the right-hand pane again, across the
// frame, not beside it.
TEST_F(DockLayoutStateTest, AnAutoHidePaneReadBackComesBackToItsGroupsPlace)
{
    const auto arrange = [this] {
        frame->dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY);
        CVaroDockingControlBar* bottom = MakePane(105, {0, 0, 200, 120});
        CVaroDockingControlBar* right = MakePane(106, {0, 0, 150, 200});
        for (CVaroDockingControlBar* pane : {bottom, right})
            pane->EnableDocking(VARO_CBRS_ALIGN_ANY);
        EXPECT_TRUE(bottom->DockToFrameWindow(VARO_CBRS_ALIGN_BOTTOM));
        EXPECT_TRUE(right->DockToFrameWindow(VARO_CBRS_ALIGN_RIGHT));
        frame->RecalcLayout();
        return std::make_pair(bottom, right);
    };
    auto [bottom, right] = arrange();
    const RECT docked = WindowRect(*bottom);
    ASSERT_GE(docked.right, WindowRect(*right).right);
    ASSERT_NE(bottom->SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_BOTTOM, nullptr, FALSE), nullptr);
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    LayoutTest::TearDown();
    LayoutTest::SetUp();
    std::tie(bottom, right) = arrange();
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    ASSERT_TRUE(bottom->IsAutoHideMode());
    bottom->SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_ANY, nullptr, FALSE);
    frame->RecalcLayout();
    ASSERT_FALSE(bottom->IsAutoHideMode());
    const RECT back = WindowRect(*bottom);
    EXPECT_EQ(back.left, docked.left);
    EXPECT_EQ(back.right, docked.right) << "across the frame, under the right-hand pane";
    EXPECT_LE(WindowRect(*right).bottom, back.top);
}

// A pane on an auto-hide strip keeps its own values (where it last floated)
// with the layout, and takes them back when the new frame has it on a strip.
TEST_F(DockLayoutStateTest, AnAutoHidePaneKeepsItsOwnValues)
{
    const RECT floating = {123, 45, 345, 267};
    for (const bool saving : {true, false}) {
        if (!saving)
            Restart({105});
        ASSERT_TRUE(frame->dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY));
        CVaroDockingControlBar* pane = saving ? MakePane(105, {0, 0, 150, 200}) : panes.front().get();
        pane->EnableDocking(VARO_CBRS_ALIGN_ANY);
        ASSERT_TRUE(pane->DockToFrameWindow(VARO_CBRS_ALIGN_RIGHT));
        ASSERT_NE(pane->SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_RIGHT, nullptr, FALSE), nullptr);
        if (saving) {
            pane->recentDockInfo.recentFloatingRect = floating;
            ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));
        } else {
            pane->recentDockInfo.recentFloatingRect = RECT{};
            ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
            EXPECT_EQ(pane->recentDockInfo.recentFloatingRect, floating);
        }
    }
}

TEST_F(DockLayoutStateTest, ATabbedPaneIsSavedWithTheIdsOfItsTabs)
{
    CVaroSlider* slider = DockThreePanes();
    CVaroDockingControlBar* third = panes[2].get();
    CVaroDockingControlBar* tabbed = nullptr;
    third->AttachToTabbedBar(panes[1].get(), 0, TRUE, &tabbed);
    ASSERT_NE(tabbed, nullptr);

    const SavedGroup group = slider->GetManager()->ToRecord();
    // The layout stays readable with the tabbed pane's leaf in it.
    ASSERT_EQ(ReadSavedGroup(WriteSavedGroup(group)), group);
    std::vector<std::uint32_t> tabIds;
    std::vector<const SavedNode*> nodes = {&group.root};
    while (!nodes.empty()) {
        const SavedNode* node = nodes.back();
        nodes.pop_back();
        for (const SavedSide* side : {&node->left, &node->right})
            if (side->tabbed)
                tabIds = side->tabbed->tabIds;
        for (const std::unique_ptr<SavedNode>* child : {&node->leftChild, &node->rightChild})
            if (*child)
                nodes.push_back(child->get());
    }
    EXPECT_EQ(tabIds, (std::vector<std::uint32_t>{102, 103}));
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));
    EXPECT_TRUE(ReadDockLayout(SavedBytes(), 0x90500).has_value());
}

// The ids of a tabbed pane's tabs, in tab order; empty for any other pane.
std::vector<int> TabIds(const CVaroDockingControlBar* pane)
{
    std::vector<int> ids;
    const auto* tabbed = dynamic_cast<const CVaroBaseTabbedBar*>(pane);
    for (int index = 0; tabbed && index < tabbed->GetTabCount(); ++index)
        ids.push_back(tabbed->GetTabWnd(index)->GetDlgCtrlID());
    return ids;
}

TEST_F(DockLayoutStateTest, ADockedTabbedPaneComesBackWithItsTabs)
{
    DockThreePanes();
    CVaroDockingControlBar* tabbed = nullptr;
    ASSERT_NE(panes[2]->AttachToTabbedBar(panes[1].get(), 0, TRUE, &tabbed), nullptr);
    ASSERT_NE(tabbed, nullptr);
    ASSERT_EQ(TabIds(tabbed), (std::vector<int>{102, 103}));
    // The tab of 103 is the active one, and 102's tab is hidden.
    auto* tabs = static_cast<CVaroBaseTabbedBar*>(tabbed);
    ASSERT_EQ(tabs->GetTabWindow()->GetActiveTab(), 1);
    tabs->ShowTab(panes[1].get(), FALSE, FALSE, FALSE);
    ASSERT_FALSE(tabs->GetTabWindow()->IsTabVisible(0));
    // The user renamed 103's tab and coloured both.
    ASSERT_TRUE(tabs->GetTabWindow()->SetTabLabel(1, "Spectrum"));
    ASSERT_TRUE(tabs->GetTabWindow()->SetTabBkColor(0, RGB(200, 40, 40)));
    ASSERT_TRUE(tabs->GetTabWindow()->SetTabTextColor(1, RGB(0, 0, 160)));
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart();
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    bars_testing::Pump();
    CVaroSlider* restored = DefaultSlider();
    ASSERT_NE(restored, nullptr);
    std::vector<std::vector<int>> groups;
    for (const CVaroDockingControlBar* pane : restored->GetManager()->GetBars())
        groups.push_back(pane->GetDlgCtrlID() == -1 ? TabIds(pane) : std::vector<int>{pane->GetDlgCtrlID()});
    EXPECT_EQ(groups, (std::vector<std::vector<int>>{{101}, {102, 103}}));
    for (CVaroDockingControlBar* pane : restored->GetManager()->GetBars())
        EXPECT_TRUE(pane->IsWindowVisible()) << pane->GetDlgCtrlID();
    const auto* again = dynamic_cast<CVaroBaseTabbedBar*>(restored->GetManager()->GetBars().back());
    ASSERT_NE(again, nullptr);
    CVaroBaseTabWnd* tabWindow = again->GetTabWindow();
    EXPECT_FALSE(tabWindow->IsTabVisible(0));
    EXPECT_EQ(tabWindow->GetActiveTab(), 1);
    std::string label;
    ASSERT_TRUE(tabWindow->GetTabLabel(1, label));
    EXPECT_EQ(label, "Spectrum");
    char caption[64] = {};
    again->GetWindowText(caption, sizeof caption);
    EXPECT_STREQ(caption, "Spectrum");
    EXPECT_EQ(tabWindow->GetTabBkColor(0), RGB(200, 40, 40));
    EXPECT_EQ(tabWindow->GetTabBkColor(1), (COLORREF)-1);
    EXPECT_EQ(tabWindow->GetTabTextColor(1), RGB(0, 0, 160));
    EXPECT_EQ(tabWindow->GetTabTextColor(0), (COLORREF)-1);
}

TEST_F(DockLayoutStateTest, ATabbedPaneFloatingWithOthersComesBackWithItsTabs)
{
    auto [alpha, beta] = TwoPanesThatFloatTogether();
    ASSERT_TRUE(alpha->FloatBar({500, 300, 650, 420}, 0, TRUE));
    auto* group = dynamic_cast<CVaroMultiMiniFrameWnd*>(alpha->GetParentMiniFrame());
    ASSERT_NE(group, nullptr);
    CVaroDockingControlBar* tabbed = nullptr;
    ASSERT_NE(beta->AttachToTabbedBar(alpha, 0, TRUE, &tabbed), nullptr);
    ASSERT_NE(tabbed, nullptr);
    ASSERT_EQ(tabbed->GetParentMiniFrame(), group);
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart({105, 106});
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    bars_testing::Pump();
    ASSERT_EQ(frame->dockManager.GetMiniFrames().size(), 1u);
    auto* again = dynamic_cast<CVaroMultiMiniFrameWnd*>(frame->dockManager.GetMiniFrames().front());
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetManager().GetBars().size(), 1u);
    CVaroDockingControlBar* restored = again->GetManager().GetBars().front();
    EXPECT_EQ(TabIds(restored), (std::vector<int>{105, 106}));
    EXPECT_TRUE(again->IsWindowVisible());
    EXPECT_TRUE(restored->IsWindowVisible());
}

// The program makes its group anew at every start, then the saved layout
// puts its tabs back.
class GroupRestartTest : public DockLayoutStateTest
{
protected:
    void Restart()
    {
        LayoutTest::TearDown();
        LayoutTest::SetUp();
        ASSERT_NE(DockedGroupOfTwo(), nullptr);
        ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
        frame->dockManager.SetDockState();
        bars_testing::Pump();
    }
};

class GroupLayoutTest : public GroupRestartTest, public testing::WithParamInterface<int>
{
};

TEST_P(GroupLayoutTest, AGroupFloatingAtTheEndFloatsAgainWithItsTabs)
{
    ASSERT_NE(DockedGroupOfTwo(), nullptr);
    // Each earlier start saves the group docked and brings it back so.
    for (int start = 0; start < GetParam(); ++start) {
        ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));
        Restart();
    }
    CVaroBaseTabbedBar* group = panes[0]->GetParentTabbedBar();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->FloatBar({500, 300, 600, 700}, 2, TRUE));
    ASSERT_NE(group->GetParentMiniFrame(), nullptr);
    const RECT floating = WindowRect(*group->GetParentMiniFrame());
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart();
    CVaroDockingControlBar* first = panes[0].get();
    CVaroMiniFrameWnd* again = first->GetParentMiniFrame();
    ASSERT_NE(again, nullptr) << "the tabs float again";
    EXPECT_EQ(panes[1]->GetParentMiniFrame(), again);
    ASSERT_NE(first->GetParentTabbedBar(), nullptr);
    EXPECT_EQ(TabIds(first->GetParentTabbedBar()), (std::vector<int>{101, 102}));
    EXPECT_TRUE(again->IsWindowVisible());
    const RECT reopened = WindowRect(*again);
    EXPECT_TRUE(EqualRect(&floating, &reopened));
}

// At the first start, and after a start that brought the group back docked.
INSTANTIATE_TEST_SUITE_P(Starts, GroupLayoutTest, testing::Values(0, 1));

// Floated off the right edge and restarted, the group still belongs on the
// right: saved again with no user action it keeps that side, and a double
// click on its frame's caption docks it there, not on the left.
TEST_F(GroupRestartTest, AGroupFloatingAtARestartDocksBackOnItsOwnSide)
{
    CVaroBaseTabbedBar* group = DockedGroupOfTwo();
    ASSERT_NE(group, nullptr);
    const RECT docked = RectInParent(*group);
    ASSERT_TRUE(group->FloatBar({300, 200, 400, 600}, 2, TRUE));
    ASSERT_NE(group->GetParentMiniFrame(), nullptr);
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart();
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));
    DWORD side = 0;
    DWORD size = sizeof side;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\Docking\\VaroControlBar--1",
                           "RecentFrameAlignment", RRF_RT_REG_DWORD, nullptr, &side, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(side, static_cast<DWORD>(VARO_CBRS_ALIGN_RIGHT));

    auto* floating = dynamic_cast<CVaroMultiMiniFrameWnd*>(panes[0]->GetParentMiniFrame());
    ASSERT_NE(floating, nullptr);
    group = panes[0]->GetParentTabbedBar();
    ASSERT_NE(group, nullptr);
    RECT caption;
    floating->GetCaptionRect(caption);
    const RECT window = WindowRect(*floating);
    testing_support::DoubleClick({window.left + caption.left + 8, window.top + (caption.top + caption.bottom) / 2});
    ASSERT_TRUE(testing_support::PumpUntil([&] { return group->GetParentMiniFrame() == nullptr; }))
        << "the double click docks the group";
    frame->RecalcLayout();
    EXPECT_EQ(group->GetCurrentAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_RIGHT));
    EXPECT_EQ(RectInParent(*group), docked) << "where it was docked";
    EXPECT_EQ(TabIds(group), (std::vector<int>{101, 102}));
}

// Pinned away to the strips, the group's tabs are on their strips again after
// a restart, with no group left showing; pinned back they are one group of
// the size it had.
TEST_F(GroupRestartTest, AGroupPinnedToTheStripsIsOnTheStripsAfterARestart)
{
    CVaroBaseTabbedBar* group = DockedGroupOfTwo();
    ASSERT_NE(group, nullptr);
    const int width = Width(WindowRect(*group));
    group->SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_RIGHT, nullptr, FALSE);
    bars_testing::Pump();
    ASSERT_TRUE(panes[0]->IsAutoHideMode() && panes[1]->IsAutoHideMode());
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart();
    for (const auto& pane : panes) {
        EXPECT_TRUE(pane->IsAutoHideMode()) << pane->GetDlgCtrlID();
        EXPECT_FALSE(pane->IsWindowVisible()) << pane->GetDlgCtrlID();
        ASSERT_NE(pane->GetAutoHideToolBar(), nullptr);
        EXPECT_EQ(pane->GetAutoHideToolBar()->GetCurrentAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_RIGHT));
    }
    for (CWnd* child = frame->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(CWnd::FromHandlePermanent(child->m_hWnd))) {
            EXPECT_FALSE(tabbed->IsWindowVisible()) << "a group shows beside the strips";
        }
    }

    panes[0]->SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_ANY, nullptr, FALSE);
    bars_testing::Pump();
    EXPECT_FALSE(panes[0]->IsAutoHideMode());
    EXPECT_FALSE(panes[1]->IsAutoHideMode());
    group = panes[0]->GetParentTabbedBar();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(panes[1]->GetParentTabbedBar(), group);
    EXPECT_TRUE(group->IsWindowVisible());
    EXPECT_EQ(Width(WindowRect(*group)), width);
}

// Taken out of its group to float: it floats again after a restart, without
// a group keeping it as a tab; closed then, closed it stays across the next
// restart, and brought back it shows where it floated.
TEST_F(GroupRestartTest, ATabFloatedOutOfItsGroupFloatsAgainAndStaysClosedOnceClosed)
{
    CVaroBaseTabbedBar* group = DockedGroupOfTwo();
    ASSERT_NE(group, nullptr);
    CVaroBaseTabWnd* tabs = group->GetTabWindow();
    RECT tab;
    ASSERT_TRUE(tabs->GetTabRect(tabs->GetTabFromHwnd(panes[1]->m_hWnd), tab));
    tabs->ClientToScreen(&tab);
    const POINT start = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    bars_testing::MouseDown(start);
    for (int step = 1; step <= 4; ++step)
        bars_testing::MoveMouse({start.x - 60 * step, start.y - 40 * step});
    bars_testing::MouseUp();
    ASSERT_NE(panes[1]->GetParentMiniFrame(), nullptr);
    panes[1]->GetParentMiniFrame()->SetWindowPos(nullptr, 420, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT place = WindowRect(*panes[1]->GetParentMiniFrame());

    const auto expectFloatingAlone = [&](bool shown) {
        CVaroDockingControlBar* pane = panes[1].get();
        CVaroMiniFrameWnd* floating = pane->GetParentMiniFrame();
        ASSERT_NE(floating, nullptr) << "it still floats";
        EXPECT_EQ(pane->GetParentTabbedBar(), nullptr);
        EXPECT_EQ(floating->IsWindowVisible() != FALSE, shown);
        EXPECT_EQ(pane->IsWindowVisible() != FALSE, shown);
        EXPECT_TRUE(panes[0]->IsWindowVisible()) << "the tab left in the group shows";
        for (CWnd* child = frame->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(CWnd::FromHandlePermanent(child->m_hWnd));
            if (!tabbed)
                continue;
            EXPECT_LT(tabbed->GetTabWindow()->GetTabFromHwnd(pane->m_hWnd), 0) << "a group keeps it as a tab";
            EXPECT_FALSE(tabbed->IsWindowVisible() && tabbed->GetTabWindow()->GetVisibleTabsNum() == 0)
                << "a group shows without tabs";
        }
    };
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));
    Restart();
    expectFloatingAlone(true);
    EXPECT_EQ(WindowRect(*panes[1]->GetParentMiniFrame()), place);

    panes[1]->ShowBar(FALSE, FALSE, FALSE);
    bars_testing::Pump();
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));
    Restart();
    expectFloatingAlone(false);

    panes[1]->ShowBar(TRUE, FALSE, TRUE);
    frame->RecalcLayout();
    bars_testing::Pump();
    expectFloatingAlone(true);
    EXPECT_EQ(WindowRect(*panes[1]->GetParentMiniFrame()), place);
    EXPECT_TRUE(frame->dockManager.SaveState(testProfile, 0));
}

namespace {

// A tabbed bar fixed in place (it cannot float) with panes 101 and 102 as
// tabs, as the program makes it at every start.
CVaroBaseTabbedBar* MakeFixedTabbedBar(CVaroFrameWnd* frame, CVaroDockingControlBar* first,
                                       CVaroDockingControlBar* second)
{
    auto* tabbed = static_cast<CVaroBaseTabbedBar*>(RUNTIME_CLASS(CVaroTabbedControlBar)->CreateObject());
    if (!tabbed->Create("Tools", frame, {0, 0, 200, 150}, TRUE, 150, WS_CHILD | WS_VISIBLE, VARO_CBRS_TABBED,
                        VARO_CBRS_CAN_RESIZE | VARO_CBRS_CAN_CLOSE)) {
        delete tabbed;
        return nullptr;
    }
    tabbed->SetAutoDestroy(TRUE);
    tabbed->AddTab(first);
    tabbed->AddTab(second);
    frame->dockManager.AddControlBar(tabbed);
    return tabbed;
}

} // namespace

TEST_F(DockLayoutStateTest, ATabbedBarThatCannotFloatGetsItsTabsBackAsTheyWere)
{
    CVaroBaseTabbedBar* tabbed = MakeFixedTabbedBar(frame, MakePane(101, {0, 0, 100, 100}), MakePane(102, {0, 0, 100, 100}));
    ASSERT_NE(tabbed, nullptr);
    ASSERT_FALSE(tabbed->CanFloat());
    CVaroBaseTabWnd* tabs = tabbed->GetTabWindow();
    ASSERT_TRUE(tabs->SetTabLabel(1, "Loudness"));
    ASSERT_TRUE(tabs->SetTabBkColor(1, RGB(30, 140, 60)));
    tabs->SetActiveTab(1);
    ASSERT_TRUE(tabs->ShowTab(0, FALSE, TRUE, FALSE));
    // The user put the second tab first and moved the strip to the top.
    tabs->MoveTab(1, 0);
    tabs->SetLocation(CVaroBaseTabWnd::LocationTop);
    ASSERT_EQ(tabs->GetTabWnd(0)->GetDlgCtrlID(), 102);
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));
    // Its section holds one record, by the bar's id, ahead of the others.
    const std::vector<BYTE> bytes = SavedBytes();
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ((std::vector<BYTE>(bytes.begin(), bytes.begin() + 8)), (std::vector<BYTE>{1, 0, 0, 0, 150, 0, 0, 0}));

    Restart({});
    tabbed = MakeFixedTabbedBar(frame, MakePane(101, {0, 0, 100, 100}), MakePane(102, {0, 0, 100, 100}));
    ASSERT_NE(tabbed, nullptr);
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    bars_testing::Pump();
    tabs = tabbed->GetTabWindow();
    ASSERT_EQ(tabs->GetTabsNum(), 2);
    EXPECT_EQ(tabs->GetTabWnd(0)->GetDlgCtrlID(), 102);
    EXPECT_EQ(tabs->GetTabWnd(1)->GetDlgCtrlID(), 101);
    EXPECT_EQ(tabs->GetLocation(), CVaroBaseTabWnd::LocationTop);
    std::string label;
    ASSERT_TRUE(tabs->GetTabLabel(0, label));
    EXPECT_EQ(label, "Loudness");
    EXPECT_EQ(tabs->GetTabBkColor(0), RGB(30, 140, 60));
    EXPECT_FALSE(tabs->IsTabVisible(1));
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_FALSE(tabbed->AreTabsAtBottom());

    // A program that no longer makes the bar still gets the rest of the layout.
    Restart({101, 102});
    EXPECT_TRUE(frame->dockManager.LoadState(testProfile, 0));
}

TEST_F(DockLayoutStateTest, APaneTheProgramNoLongerMakesIsSkipped)
{
    DockThreePanes();
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));

    Restart({101, 103});
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    CVaroSlider* restored = DefaultSlider();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(PaneIds(*restored->GetManager()), (std::vector<int>{101, 103}));
    const std::string shape = Shape(restored->GetManager()->GetRoot());
    EXPECT_NE(shape.find("101"), std::string::npos) << shape;
    EXPECT_EQ(shape.find("102"), std::string::npos) << shape;
}

TEST_F(DockLayoutStateTest, AClosedDocumentPaneStaysClosedUntilTheBarsMenuBringsItBack)
{
    DockThreePanes();
    // The pane left the docking to be a document, whose window then closed.
    CVaroDockingControlBar* closed = panes[2].get();
    closed->Undock(FALSE);
    frame->dockManager.RemoveControlBar(closed, FALSE, TRUE);
    closed->ShowWindow(SW_HIDE);
    frame->dockManager.RememberBarWindow(closed);
    // No pane any more: written as -1.
    frame->dockManager.RememberBarWindow(nullptr);
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));
    const std::vector<BYTE> bytes = SavedBytes();
    ASSERT_GE(bytes.size(), 12u);
    const std::vector<BYTE> tail(bytes.end() - 12, bytes.end());
    EXPECT_EQ(tail, (std::vector<BYTE>{2, 0, 0, 0, 103, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    Restart();
    CVaroDockingControlBar* restored = panes[2].get();
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    EXPECT_FALSE(restored->IsWindowVisible());
    EXPECT_TRUE(restored->IsHostedInMDIChild());
    EXPECT_EQ(frame->dockManager.GetClosedDocumentBars(), (std::vector<HWND>{restored->m_hWnd}));

    // The bars menu offers it; choosing it docks it again.
    frame->dockManager.EnableBarsMenu(TRUE);
    HMENU menu = CreatePopupMenu();
    frame->dockManager.BuildBarsMenu(menu, FALSE);
    EXPECT_NE(GetMenuState(menu, 103, MF_BYCOMMAND), static_cast<UINT>(-1));
    DestroyMenu(menu);
    EXPECT_TRUE(frame->dockManager.ProcessBarsMenuCommand(103, 0, nullptr, nullptr));
    bars_testing::Pump();
    EXPECT_TRUE(restored->IsWindowVisible());
    EXPECT_FALSE(restored->IsHostedInMDIChild());
    EXPECT_TRUE(restored->GetDefaultSlider() != nullptr);
    EXPECT_TRUE(frame->dockManager.GetClosedDocumentBars().empty());

    // Read by a workspace older than the section, the layout leaves the pane alone.
    Restart();
    frame->dockManager.dataVersion = 0x90100;
    ASSERT_TRUE(frame->dockManager.LoadState(testProfile, 0));
    frame->dockManager.SetDockState();
    EXPECT_TRUE(panes[2]->IsWindowVisible());
    EXPECT_TRUE(frame->dockManager.GetClosedDocumentBars().empty());
}

TEST_F(DockLayoutStateTest, ADamagedOrForeignLayoutChangesNothing)
{
    DockThreePanes();
    ASSERT_TRUE(frame->dockManager.SaveState(testProfile, 0));
    std::vector<BYTE> damaged = SavedBytes();
    ASSERT_GT(damaged.size(), 20u);
    damaged.pop_back();
    const std::vector<BYTE> foreign = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};

    for (const std::vector<BYTE>& bytes : {damaged, foreign}) {
        Restart();
        WriteBytes(bytes);
        const std::vector<CVaroBaseControlBar*> before = frame->dockManager.GetBars();
        EXPECT_FALSE(frame->dockManager.LoadState(testProfile, 0));
        frame->dockManager.SetDockState();
        EXPECT_EQ(frame->dockManager.GetBars(), before);
        EXPECT_EQ(DefaultSlider(), nullptr);
        // No slider window was left behind in the frame either.
        for (HWND child = ::GetWindow(frame->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            EXPECT_EQ(dynamic_cast<CVaroSlider*>(CWnd::FromHandlePermanent(child)), nullptr);
    }
}

} // namespace
