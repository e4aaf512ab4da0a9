// The tabbed toolbar: toolbars moved into the tabs of its tab window, which
// it sizes to the largest of them plus the tab strip.
#include <gtest/gtest.h>

#include <memory>

#include "DockingTestSupport.h"
#include "commandbars/TabbedToolbar.h"
#include "frames/TabWnd.h"

using namespace docking_testing;

namespace {

// A toolbar whose layout wants a fixed size.
class FixedToolBar : public CVaroToolBar
{
public:
    explicit FixedToolBar(SIZE size) : size(size) {}
    SIZE CalcFixedLayout(BOOL, BOOL) override { return size; }
    SIZE size;
};

class TabbedToolbarTest : public LayoutTest
{
protected:
    void TearDown() override
    {
        LayoutTest::TearDown();
        toolbars.clear();
        tabbed.reset();
    }

    FixedToolBar* MakeToolBar(SIZE size, UINT id, const char* name)
    {
        auto bar = std::make_unique<FixedToolBar>(size);
        if (!bar->Create(frame, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, id))
            return nullptr;
        bar->SetWindowText(name);
        bar->SetBarStyle(bar->GetBarStyle() | VARO_CBRS_GRIPPER);
        toolbars.push_back(std::move(bar));
        return toolbars.back().get();
    }

    std::unique_ptr<CVaroTabbedToolbar> tabbed = std::make_unique<CVaroTabbedToolbar>();
    std::vector<std::unique_ptr<FixedToolBar>> toolbars;
};

TEST_F(TabbedToolbarTest, ItsTabWindowFitsTheLargestToolbarAndTheTabStrip)
{
    EXPECT_FALSE(tabbed->AddTab(MakeToolBar({300, 26}, 0xE901, "File"), TRUE, TRUE, TRUE));
    ASSERT_TRUE(tabbed->Create(frame, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 0xE900, 0));
    CVaroTabWnd* tabs = tabbed->GetTabWnd();
    ASSERT_NE(tabs, nullptr);

    FixedToolBar* file = toolbars.front().get();
    ASSERT_TRUE(tabbed->AddTab(file, TRUE, TRUE, TRUE));
    EXPECT_EQ(::GetParent(file->m_hWnd), tabs->m_hWnd);
    EXPECT_FALSE(file->GetBarStyle() & VARO_CBRS_GRIPPER);
    // A single toolbar still shows its tab.
    const int strip = tabs->GetTabsHeight();
    EXPECT_GT(strip, 0);
    const int border = tabs->GetTabBorderSize();
    EXPECT_EQ(Width(WindowRect(*tabs)), 300 + 2 * border);
    EXPECT_EQ(Height(WindowRect(*tabs)), 2 * border + strip + 26 + 2);
    const SIZE fixed = tabbed->CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(fixed.cx, 300 + 2 * border);

    // A toolbar added hidden keeps its tab hidden and still counts for the size.
    ASSERT_TRUE(tabbed->AddTab(MakeToolBar({200, 40}, 0xE902, "Edit"), FALSE, FALSE, TRUE));
    EXPECT_EQ(tabs->GetTabsNum(), 2);
    EXPECT_FALSE(tabs->IsTabVisible(1));
    EXPECT_EQ(Width(WindowRect(*tabs)), 300 + 2 * border);
    EXPECT_EQ(Height(WindowRect(*tabs)), 2 * border + tabs->GetTabsHeight() + 40 + 2);
}

} // namespace
