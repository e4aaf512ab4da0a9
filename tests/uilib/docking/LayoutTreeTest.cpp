// The layout tree of docked panes: where a pane docked next to another goes,
// how a node shares a change of size between its sides, the limits of a
// stretch, hiding a side, and nodes collapsing when a side empties.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "DockingTestSupport.h"
#include "docking/LayoutGeometry.h"

using namespace docking_testing;

namespace {

class LayoutTreeTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        manager.Create(frame, nullptr);
    }

    // Lays the root out in the rectangle (frame client coordinates) at once.
    static void Lay(CVaroBarContainerManager& group, const RECT& rect)
    {
        HDWP batch = ::BeginDeferWindowPos(10);
        group.ResizeContainers(rect, batch);
        ::EndDeferWindowPos(batch);
    }

    CVaroBarContainerManager manager;
};

struct InsertCase
{
    DWORD side;
    BOOL rightToLeft;
    RECT newPane, slider, neighbour;
    BOOL newFirstInList;
};

TEST_F(LayoutTreeTest, APaneDockedNextToAnotherTakesHalfItsLengthAtMostBesideASlider)
{
    // The neighbour is 300 x 200 at (100, 50); the new pane wants 200 x 120.
    const InsertCase cases[] = {
        {VARO_CBRS_ALIGN_LEFT, FALSE, {100, 50, 250, 250}, {250, 50, 254, 250}, {254, 50, 400, 250}, TRUE},
        {VARO_CBRS_ALIGN_RIGHT, FALSE, {250, 50, 400, 250}, {246, 50, 250, 250}, {100, 50, 246, 250}, FALSE},
        {VARO_CBRS_ALIGN_TOP, FALSE, {100, 50, 400, 150}, {100, 150, 400, 154}, {100, 154, 400, 250}, TRUE},
        {VARO_CBRS_ALIGN_BOTTOM, FALSE, {100, 150, 400, 250}, {100, 146, 400, 150}, {100, 50, 400, 146}, FALSE},
        // Right to left the frame's client coordinates run from its right
        // edge (the neighbour lies at 240 to 540 in them): the right side is
        // placed as the left side is without it.
        {VARO_CBRS_ALIGN_RIGHT, TRUE, {240, 50, 390, 250}, {390, 50, 394, 250}, {394, 50, 540, 250}, FALSE},
        {VARO_CBRS_ALIGN_LEFT, TRUE, {390, 50, 540, 250}, {386, 50, 390, 250}, {240, 50, 386, 250}, TRUE},
        // Top and bottom are not mirrored.
        {VARO_CBRS_ALIGN_BOTTOM, TRUE, {240, 150, 540, 250}, {240, 146, 540, 150}, {240, 50, 540, 146}, FALSE},
        {VARO_CBRS_ALIGN_TOP, TRUE, {240, 50, 540, 150}, {240, 150, 540, 154}, {240, 154, 540, 250}, TRUE},
    };
    for (const InsertCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "side " << std::hex << test.side << " rtl " << test.rightToLeft);
        CVaroBarContainerManager group;
        group.Create(frame, nullptr);
        CVaroDockingControlBar* neighbour = MakePane(101, {100, 50, 400, 250});
        CVaroDockingControlBar* pane = MakePane(102, {0, 0, 200, 120});
        group.AddControlBar(neighbour);
        if (test.rightToLeft)
            frame->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        ASSERT_TRUE(group.InsertControlBar(pane, neighbour, test.side));
        EXPECT_EQ(RectInParent(*pane), test.newPane);
        EXPECT_EQ(RectInParent(*neighbour), test.neighbour);
        ASSERT_EQ(group.GetSliders().size(), 1u);
        EXPECT_EQ(RectInParent(*group.GetSliders().front()), test.slider);
        frame->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
        const std::vector<CVaroDockingControlBar*> order = {test.newFirstInList ? pane : neighbour,
                                                            test.newFirstInList ? neighbour : pane};
        EXPECT_EQ(group.GetBars(), order);
        // The node that holds both replaced the neighbour in the tree.
        BOOL left = FALSE;
        CVaroBarContainer* node = group.FindContainer(pane, left);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetSlider(), group.GetSliders().front());
        EXPECT_EQ(node->GetParentContainer(), group.GetRoot());
        pane->DestroyWindow();
        neighbour->DestroyWindow();
    }
}

TEST_F(LayoutTreeTest, SlidersTakeTheNextIdUnlessTheirOwnIsFree)
{
    const int next = CVaroBarContainerManager::nextSliderId;
    CVaroSlider* first = manager.CreateSlider({0, 0, 4, 100}, VARO_SLIDER_VERTICAL);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSliderID(), next);
    CVaroSlider* fixed = manager.CreateSlider({10, 0, 14, 100}, VARO_SLIDER_VERTICAL, next + 10);
    EXPECT_EQ(fixed->GetSliderID(), next + 10);
    // A fixed id that a slider of the group has already gets the counter instead.
    CVaroSlider* clash = manager.CreateSlider({20, 0, 24, 100}, VARO_SLIDER_VERTICAL, next + 10);
    EXPECT_EQ(clash->GetSliderID(), next + 11);
    EXPECT_EQ(CVaroBarContainerManager::nextSliderId, next + 12);
}

struct GrowthCase
{
    int leftWidth;  // of 300 pixels with a 4-pixel slider
    int growth;
    int newLeftWidth;
};

TEST_F(LayoutTreeTest, ANodeSharesItsGrowthByItsSplitAndShrinkingBackRestoresIt)
{
    // Each side receives or gives up its own share, so the split keeps its
    // proportion and a node grown and shrunk back is split as before.
    const GrowthCase cases[] = {
        {60, 100, 80}, {60, -100, 40}, {60, 0, 60}, {150, 40, 170}, {150, -40, 130}, {90, 200, 150},
    };
    for (const GrowthCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.leftWidth << " grown by " << test.growth);
        CVaroBarContainerManager group;
        group.Create(frame, nullptr);
        CVaroDockingControlBar* left = MakePane(101, {0, 0, 150, 200});
        CVaroDockingControlBar* right = MakePane(102, {0, 0, 150, 200});
        group.AddControlBar(left);
        ASSERT_TRUE(group.InsertControlBar(right, left, VARO_CBRS_ALIGN_RIGHT));
        HDWP batch = ::BeginDeferWindowPos(10);
        // The node spans 300 pixels; the split is set by placing the panes.
        left->MoveBar({0, 0, test.leftWidth, 200}, TRUE, nullptr);
        group.GetSliders().front()->MoveBar({test.leftWidth, 0, test.leftWidth + 4, 200}, TRUE, nullptr);
        right->MoveBar({test.leftWidth + 4, 0, 300, 200}, TRUE, nullptr);
        group.ResizeContainers({0, 0, 300 + test.growth, 200}, batch);
        ::EndDeferWindowPos(batch);

        EXPECT_EQ(RectInParent(*left), (RECT{0, 0, test.newLeftWidth, 200}));
        EXPECT_EQ(RectInParent(*right), (RECT{test.newLeftWidth + 4, 0, 300 + test.growth, 200}));
        EXPECT_EQ(left->rememberedPercent, test.leftWidth * 100 / 300);
        EXPECT_EQ(right->rememberedPercent, 100 - test.leftWidth * 100 / 300);

        batch = ::BeginDeferWindowPos(10);
        group.ResizeContainers({0, 0, 300, 200}, batch);
        ::EndDeferWindowPos(batch);
        EXPECT_EQ(RectInParent(*left), (RECT{0, 0, test.leftWidth, 200})) << "back to 300 pixels";
        left->DestroyWindow();
        right->DestroyWindow();
    }
}

TEST_F(LayoutTreeTest, ASideAddedToAFullNodeTakesItsRememberedShare)
{
    // The right pane is new (empty window): the node splits by its
    // remembered share; a share of 0 or 100 tells nothing and splits evenly.
    for (const auto& [remembered, leftWidth] : {std::pair{30, 280}, std::pair{100, 200}, std::pair{0, 200}}) {
        SCOPED_TRACE(remembered);
        CVaroBarContainerManager group;
        group.Create(frame, nullptr);
        CVaroDockingControlBar* left = MakePane(101, {0, 0, 400, 200});
        CVaroDockingControlBar* right = MakePane(102, {0, 0, 0, 0});
        CVaroSlider* slider = group.CreateSlider({0, 0, 4, 200}, VARO_SLIDER_VERTICAL);
        auto* node = new CVaroBarContainer(&group, left, right, slider);
        group.GetRoot()->SetChild(node, TRUE);
        right->rememberedPercent = remembered;
        // The right pane's empty window counts with its minimum size at (0, 0).
        right->MoveBar({400, 0, 400, 0}, TRUE, nullptr);
        right->minSize = {0, 0};
        Lay(group, {0, 0, 400, 200});

        EXPECT_EQ(RectInParent(*left).right, leftWidth);
        EXPECT_EQ(RectInParent(*right), (RECT{leftWidth + 4, 0, 400, 200}));
        left->DestroyWindow();
        right->DestroyWindow();
    }
}

struct PutBackCase
{
    const char* layout;
    // The sides the second and third panes were docked on, next to the first and the second (0: no third pane).
    DWORD secondSide, thirdSide;
    // Which pane leaves and comes back (0 first, 1 second, 2 third), with the share it remembers.
    int returning;
    int percent;
};

TEST_F(LayoutTreeTest, APanePutBackTakesItsShareOfItsNodeBesideTheSlider)
{
    const PutBackCase cases[] = {
        {"two side by side, the left one back", VARO_CBRS_ALIGN_RIGHT, 0, 0, 30},
        {"two side by side, the right one back", VARO_CBRS_ALIGN_RIGHT, 0, 1, 30},
        {"two stacked, the top one back", VARO_CBRS_ALIGN_BOTTOM, 0, 0, 70},
        {"two stacked, the bottom one back", VARO_CBRS_ALIGN_BOTTOM, 0, 1, 70},
        // A share of 100 says nothing about the split: half of the node.
        {"two stacked, a share of 100", VARO_CBRS_ALIGN_BOTTOM, 0, 1, 100},
        {"three, the top of the stacked pair back", VARO_CBRS_ALIGN_RIGHT, VARO_CBRS_ALIGN_BOTTOM, 1, 40},
        {"three, the bottom of the stacked pair back", VARO_CBRS_ALIGN_RIGHT, VARO_CBRS_ALIGN_BOTTOM, 2, 40},
        {"three, the right of the pair side by side back", VARO_CBRS_ALIGN_BOTTOM, VARO_CBRS_ALIGN_RIGHT, 2, 25},
    };
    for (const PutBackCase& test : cases) {
        SCOPED_TRACE(test.layout);
        CVaroBarContainerManager group;
        group.Create(frame, nullptr);
        CVaroDockingControlBar* all[] = {MakePane(101, {0, 0, 400, 300}), MakePane(102, {0, 0, 200, 150}),
                                         MakePane(103, {0, 0, 200, 150})};
        group.AddControlBar(all[0]);
        ASSERT_TRUE(group.InsertControlBar(all[1], all[0], test.secondSide));
        if (test.thirdSide) {
            ASSERT_TRUE(group.InsertControlBar(all[2], all[1], test.thirdSide));
        }
        Lay(group, {0, 0, 400, 300});

        CVaroDockingControlBar* pane = all[test.returning];
        BOOL wasLeft = FALSE;
        CVaroBarContainer* node = group.FindContainer(pane, wasLeft);
        ASSERT_NE(node, nullptr);
        // The node stays for the pane, as the pane's recent place holds it.
        node->AddRef();
        RECT room;
        node->GetContainerRect(room, TRUE);
        room = layout::ToClient(frame, room);
        ASSERT_TRUE(group.RemoveControlBar(pane));
        CVaroDockingControlBar* other = node->GetLeftBar() ? node->GetLeftBar() : node->GetRightBar();
        CVaroBarContainer* otherChild = node->GetLeftChild() ? node->GetLeftChild() : node->GetRightChild();
        ASSERT_TRUE(other || otherChild);
        pane->recentDockInfo.dockedInfo.firstInContainer = wasLeft;
        pane->recentDockInfo.dockedInfo.percentage = test.percent;

        EXPECT_EQ(node->AddRecentControlBar(pane), pane);
        const BOOL stacked = node->IsContainerHorizontal();
        const int length = layout::Length(room, stacked);
        const int share = test.percent == 100 ? 50 : test.percent;
        RECT expectedPane = room, expectedSlider = room, expectedOther = room;
        if (wasLeft) {
            layout::End(expectedPane, stacked) = layout::Start(room, stacked) + share * length / 100;
            layout::Start(expectedSlider, stacked) = layout::End(expectedPane, stacked);
            layout::End(expectedSlider, stacked) = layout::Start(expectedSlider, stacked) + 4;
            layout::Start(expectedOther, stacked) = layout::End(expectedSlider, stacked);
        } else {
            const int paneLength = length - length * (100 - share) / 100 - 4;
            layout::Start(expectedPane, stacked) = layout::End(room, stacked) - paneLength;
            layout::End(expectedSlider, stacked) = layout::Start(expectedPane, stacked);
            layout::Start(expectedSlider, stacked) = layout::End(expectedSlider, stacked) - 4;
            layout::End(expectedOther, stacked) = layout::Start(expectedSlider, stacked);
        }
        EXPECT_EQ(RectInParent(*pane), expectedPane);
        EXPECT_EQ(RectInParent(*node->GetSlider()), expectedSlider);
        RECT otherRect;
        if (other) {
            otherRect = RectInParent(*other);
        } else {
            otherChild->GetContainerRect(otherRect, TRUE);
            otherRect = layout::ToClient(frame, otherRect);
        }
        EXPECT_EQ(otherRect, expectedOther);
        EXPECT_EQ(wasLeft ? node->GetLeftBar() : node->GetRightBar(), pane);
        node->Release();
        for (CVaroDockingControlBar* made : all)
            made->DestroyWindow();
    }
}

TEST_F(LayoutTreeTest, APanePutBackIntoAnEmptiedNodeTakesItsAncestorsPlaceAndItsSliderComesAlongside)
{
    // The first pane fills the node; the node's right side, emptied, waits for the second pane.
    CVaroDockingControlBar* first = MakePane(101, {0, 0, 400, 300}, {40, 20});
    CVaroDockingControlBar* second = MakePane(102, {0, 0, 0, 0}, {60, 340});
    CVaroSlider* slider = manager.CreateSlider({400, 0, 404, 300}, VARO_SLIDER_VERTICAL);
    auto* node = new CVaroBarContainer(&manager, first, nullptr, slider);
    manager.GetRoot()->SetChild(node, TRUE);
    auto* emptied = new CVaroBarContainer(&manager);
    node->SetChild(emptied, FALSE);
    emptied->AddRef();
    second->recentDockInfo.dockedInfo.firstInContainer = TRUE;
    second->recentDockInfo.dockedInfo.percentage = 50;

    EXPECT_EQ(emptied->AddRecentControlBar(second), second);
    // The pane takes the ancestor's place, raised to its minimum height.
    EXPECT_EQ(RectInParent(*second), (RECT{0, 0, 400, 340}));
    // The ancestor's slider moves to the pane's near side and keeps its own span.
    EXPECT_EQ(RectInParent(*slider), (RECT{-4, 0, 0, 300}));
    // The first pane gives up the pane's width and a slider, down to its minimum.
    EXPECT_EQ(RectInParent(*first), (RECT{0, 0, 40, 300}));
    emptied->Release();
}

TEST_F(LayoutTreeTest, AStretchStopsAtTheMinimumSize)
{
    CVaroDockingControlBar* left = MakePane(101, {0, 0, 100, 200}, {80, 20});
    CVaroDockingControlBar* right = MakePane(102, {104, 0, 204, 200}, {60, 20});
    manager.AddControlBar(left);
    ASSERT_TRUE(manager.InsertControlBar(right, left, VARO_CBRS_ALIGN_RIGHT));
    Lay(manager, {0, 0, 204, 200});
    CVaroBarContainer* node = manager.GetRoot()->GetLeftChild();
    ASSERT_NE(node, nullptr);
    SIZE minimum;
    node->GetMinSize(minimum);
    EXPECT_EQ(minimum.cx, 80 + 4 + 60);

    // 204 wide with 144 at least: a shrink by 100 gives 60 of it.
    HDWP batch = ::BeginDeferWindowPos(10);
    EXPECT_EQ(node->StretchContainer(-100, TRUE, TRUE, TRUE, batch), -60);
    ::EndDeferWindowPos(batch);
    RECT rect;
    node->GetContainerRect(rect);
    EXPECT_EQ(Width(rect), 144);
    batch = ::BeginDeferWindowPos(10);
    EXPECT_EQ(node->StretchContainer(-10, TRUE, TRUE, TRUE, batch), 0);
    ::EndDeferWindowPos(batch);
    node->GetContainerRect(rect);
    EXPECT_EQ(Width(rect), 144);
}

TEST_F(LayoutTreeTest, HidingAPaneLetsTheOtherFillTheNodeAndHidesTheSlider)
{
    CVaroDockingControlBar* left = MakePane(101, {0, 0, 150, 200});
    CVaroDockingControlBar* right = MakePane(102, {154, 0, 300, 200});
    manager.AddControlBar(left);
    ASSERT_TRUE(manager.InsertControlBar(right, left, VARO_CBRS_ALIGN_RIGHT));
    Lay(manager, {0, 0, 300, 200});
    CVaroSlider* slider = manager.GetSliders().front();
    EXPECT_TRUE(slider->IsWindowVisible());

    right->ShowWindow(SW_HIDE);
    EXPECT_TRUE(manager.OnShowControlBar(right, FALSE));
    BOOL isLeft = FALSE;
    manager.FindContainer(right, isLeft)->OnShowControlBar(right, FALSE);
    EXPECT_FALSE(slider->IsWindowVisible());
    EXPECT_EQ(RectInParent(*left), (RECT{0, 0, 300, 200}));

    // Shown again, the node splits once more.
    right->ShowWindow(SW_SHOW);
    manager.OnShowControlBar(right, TRUE);
    EXPECT_TRUE(slider->IsWindowVisible());
}

TEST_F(LayoutTreeTest, AnEmptiedInnerNodeCollapsesIntoItsParentUnlessAPaneMayComeBack)
{
    // Root -> node A (left pane 1 | node B (pane 2 over pane 3)).
    CVaroDockingControlBar* first = MakePane(101, {0, 0, 150, 300});
    CVaroDockingControlBar* second = MakePane(102, {154, 0, 300, 148});
    CVaroDockingControlBar* third = MakePane(103, {154, 152, 300, 300});
    manager.AddControlBar(first);
    ASSERT_TRUE(manager.InsertControlBar(second, first, VARO_CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(manager.InsertControlBar(third, second, VARO_CBRS_ALIGN_BOTTOM));
    BOOL left = FALSE;
    CVaroBarContainer* inner = manager.FindContainer(third, left);
    CVaroBarContainer* outer = inner->GetParentContainer();
    ASSERT_EQ(outer->GetRightChild(), inner);
    EXPECT_EQ(manager.GetNodeCount(), 3);

    // A referenced node stays while it holds one pane.
    inner->AddRef();
    ASSERT_TRUE(manager.RemoveControlBar(third));
    inner->CheckForEmpty();
    EXPECT_EQ(outer->GetRightChild(), inner);

    // The last reference going collapses it: its parent holds the pane
    // itself, and nothing keeps the node any more.
    const std::vector<CVaroBarContainer*> released = CVaroBarContainer::ReleasedNodes();
    inner->Release();
    EXPECT_EQ(outer->GetRightChild(), nullptr);
    EXPECT_EQ(outer->GetRightBar(), second);
    EXPECT_EQ(CVaroBarContainer::ReleasedNodes(), released);
    EXPECT_EQ(manager.GetNodeCount(), 2);
}

TEST_F(LayoutTreeTest, ANodeAPaneMayComeBackToOutlivesItsTreeUntilThePaneForgetsIt)
{
    const std::vector<CVaroBarContainer*> released = CVaroBarContainer::ReleasedNodes();
    CVaroDockingControlBar* first = MakePane(101, {0, 0, 150, 300});
    CVaroDockingControlBar* second = MakePane(102, {154, 0, 300, 300});
    {
        CVaroBarContainerManager group;
        group.Create(frame, nullptr);
        group.AddControlBar(first);
        ASSERT_TRUE(group.InsertControlBar(second, first, VARO_CBRS_ALIGN_RIGHT));
        BOOL left = FALSE;
        RECT rect;
        // The second pane remembers its node, as when it floats off.
        second->recentDockInfo.dockedInfo.StoreDockInfo(group.FindContainer(second, left), second, nullptr, rect);
    }
    ASSERT_EQ(CVaroBarContainer::ReleasedNodes().size(), released.size() + 1);
    EXPECT_TRUE(second->recentDockInfo.GetRecentContainer(TRUE)->IsDestroyed());
    // Docked elsewhere, it lets go: the node goes with it.
    RECT rect;
    second->recentDockInfo.dockedInfo.StoreDockInfo(nullptr, second, nullptr, rect);
    EXPECT_EQ(CVaroBarContainer::ReleasedNodes(), released);
}

TEST_F(LayoutTreeTest, AGroupTakenOverAtTheOuterEdgeIsListedInOrderBeforeTheFirstDraggableBar)
{
    CVaroDockingControlBar* listed = MakePane(100, {0, 0, 100, 100});
    frame->dockManager.AddControlBar(listed);
    // A floating group of two panes side by side.
    CVaroBarContainerManager floating;
    floating.Create(frame, nullptr);
    CVaroDockingControlBar* alpha = MakePane(101, {100, 50, 400, 250});
    CVaroDockingControlBar* beta = MakePane(102, {0, 0, 200, 120});
    floating.AddControlBar(alpha);
    ASSERT_TRUE(floating.InsertControlBar(beta, alpha, VARO_CBRS_ALIGN_RIGHT));

    CVaroSlider* slider = CVaroDockingControlBar::CreateDefaultSlider(VARO_CBRS_ALIGN_LEFT, frame);
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(frame->dockManager.AddControlBar(slider, FALSE, TRUE));
    ASSERT_TRUE(slider->AddContainerManager(&floating, TRUE));
    // The group's slider can be dragged with its panes now: they go before it, in their order.
    const std::vector<CVaroBaseControlBar*>& bars = frame->dockManager.GetBars();
    const auto at = std::find(bars.begin(), bars.end(), alpha);
    ASSERT_LE(at + 4, bars.end());
    EXPECT_EQ(std::vector<CVaroBaseControlBar*>(at, at + 4),
              (std::vector<CVaroBaseControlBar*>{alpha, beta, slider, listed}));
    EXPECT_EQ(alpha->GetDefaultSlider(), slider);
    EXPECT_EQ(slider->GetManager()->GetBars(), (std::vector<CVaroDockingControlBar*>{alpha, beta}));
}

// Refuses every window that the thread creates while it lives.
class WindowCreationRefused
{
public:
    WindowCreationRefused()
        : m_hook(::SetWindowsHookExA(
              WH_CBT, [](int code, WPARAM, LPARAM) -> LRESULT { return code == HCBT_CREATEWND ? 1 : 0; }, nullptr,
              ::GetCurrentThreadId()))
    {
    }
    ~WindowCreationRefused() { ::UnhookWindowsHookEx(m_hook); }
    WindowCreationRefused(const WindowCreationRefused&) = delete;
    WindowCreationRefused& operator=(const WindowCreationRefused&) = delete;
    bool Active() const { return m_hook != nullptr; }

private:
    HHOOK m_hook;
};

// Docking a copy of another group fails when the slider between them cannot
// be made: the other group keeps its panes in its tree and its list, and this
// group stays as it was.
TEST_F(LayoutTreeTest, AGroupThatCannotDockNextToAPaneKeepsItsPanes)
{
    CVaroDockingControlBar* target = MakePane(100, {0, 0, 300, 200});
    manager.AddControlBar(target);
    CVaroBarContainerManager floating;
    floating.Create(frame, nullptr);
    CVaroDockingControlBar* alpha = MakePane(101, {100, 50, 400, 250});
    CVaroDockingControlBar* beta = MakePane(102, {0, 0, 200, 120});
    floating.AddControlBar(alpha);
    ASSERT_TRUE(floating.InsertControlBar(beta, alpha, VARO_CBRS_ALIGN_RIGHT));
    const int floatingNodes = floating.GetNodeCount();
    const RECT targetRect = RectInParent(*target);
    {
        WindowCreationRefused refused;
        ASSERT_TRUE(refused.Active());
        EXPECT_FALSE(manager.AddContainerManagerNextTo(target, VARO_CBRS_ALIGN_RIGHT, &floating, TRUE));
    }
    EXPECT_EQ(floating.GetBars(), (std::vector<CVaroDockingControlBar*>{alpha, beta}));
    EXPECT_EQ(floating.GetNodeCount(), floatingNodes);
    BOOL left = FALSE;
    EXPECT_NE(floating.FindContainer(alpha, left), nullptr);
    EXPECT_NE(floating.FindContainer(beta, left), nullptr);
    EXPECT_EQ(floating.GetSliders().size(), 1u);
    EXPECT_EQ(manager.GetBars(), (std::vector<CVaroDockingControlBar*>{target}));
    EXPECT_EQ(manager.GetNodeCount(), 1);
    EXPECT_EQ(RectInParent(*target), targetRect);

    // Once a slider can be made the same call docks the group.
    EXPECT_TRUE(manager.AddContainerManagerNextTo(target, VARO_CBRS_ALIGN_RIGHT, &floating, TRUE));
    EXPECT_EQ(manager.GetBars(), (std::vector<CVaroDockingControlBar*>{target, alpha, beta}));
    EXPECT_TRUE(floating.GetBars().empty());
}

} // namespace
