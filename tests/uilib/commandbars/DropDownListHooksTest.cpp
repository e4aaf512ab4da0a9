// A popup menu bar hosted in a ribbon drop-down list: the list, here a
// stand-in, sizes and draws the items; the popup only places them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "commandbars/DropDownList.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolbarMenuButton.h"

using namespace bars_testing;

namespace {

constexpr COLORREF listColour = RGB(12, 200, 90);
constexpr COLORREF hotColour = RGB(200, 30, 160);
constexpr int listRowHeight = 37;

// Answers one size for every item and paints each item in one colour, the
// highlighted one in another.
class CStandInList : public CVaroDropDownList
{
public:
    void OnDrawMenuItem(HDC dc, CVaroToolbarMenuButton* item, BOOL highlighted) override
    {
        HBRUSH brush = CreateSolidBrush(highlighted ? hotColour : listColour);
        FillRect(dc, &item->rect, brush);
        DeleteObject(brush);
        drawn.push_back(item->text);
    }
    SIZE GetMenuItemSize(HDC, SIZE, CVaroToolbarMenuButton* item, int width, int height) override
    {
        asked.push_back(item->text);
        plainRows.push_back({width, height});
        return {width + 30, listRowHeight};
    }

    std::vector<std::string> asked;
    std::vector<SIZE> plainRows;
    std::vector<std::string> drawn;
};

class DropDownListHooksTest : public DemoFrameTest
{
protected:
    void TearDown() override
    {
        CloseMenus();
        DemoFrameTest::TearDown();
    }
};

TEST_F(DropDownListHooksTest, TheHostingListSizesAndDrawsEveryItem)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, ID_DEMO_NEW, "Red");
    AppendMenuA(menu, MF_STRING, ID_DEMO_OPEN, "Green");
    CStandInList list;
    auto bar = std::make_unique<CVaroPopupMenuBar>();
    bar->dropDownList = &list;
    auto* popup = new CVaroPopupMenu(std::move(bar));
    ASSERT_TRUE(popup->Create(frame, 200, 200, menu, FALSE, FALSE));
    DestroyMenu(menu);
    Pump(50);

    CVaroPopupMenuBar* rows = popup->GetMenuBar();
    ASSERT_EQ(rows->GetCount(), 2);
    EXPECT_NE(std::find(list.asked.begin(), list.asked.end(), "Red"), list.asked.end());
    EXPECT_NE(std::find(list.asked.begin(), list.asked.end(), "Green"), list.asked.end());
    for (const SIZE& plain : list.plainRows)
        EXPECT_EQ(plain.cy, rows->GetRowHeight());
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(rows->GetButton(index)->rect.bottom - rows->GetButton(index)->rect.top, listRowHeight) << index;

    // The highlighted item is drawn so by the list, the other plainly; nothing else over them.
    const RECT green = rows->GetButton(1)->rect;
    rows->SetHotButton(1);
    Pump(50);
    std::unique_ptr<testing_support::DibSurface> surface;
    list.drawn.clear();
    PaintBar(*rows, surface);
    EXPECT_EQ(list.drawn, (std::vector<std::string>{"Red", "Green"}));
    const RECT red = rows->GetButton(0)->rect;
    EXPECT_EQ(surface->Pixel(red.left + 4, (red.top + red.bottom) / 2), listColour);
    EXPECT_EQ(surface->Pixel((red.left + red.right) / 2, (red.top + red.bottom) / 2), listColour);
    EXPECT_EQ(surface->Pixel((green.left + green.right) / 2, (green.top + green.bottom) / 2), hotColour);
}

} // namespace
