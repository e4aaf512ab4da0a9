// The report list sorted by clicks on its header, the header's painting and
// the cell fonts of custom draw.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowInput.h"

#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"
#include "frames/ListCtrl.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"

#include <cstring>
#include <string>
#include <vector>

using testing_support::DibSurface;
using testing_support::MouseDown;
using testing_support::MouseUp;
using testing_support::MoveMouse;

namespace {

struct Row {
    const char* name;
    int number;
};
const Row rows[] = {{"b", 2}, {"a", 3}, {"c", 1}};

class SortingList : public CVaroListCtrl
{
public:
    int OnCompareItems(LPARAM data1, LPARAM data2, int column) override
    {
        const Row& first = rows[data1];
        const Row& second = rows[data2];
        if (column == 0)
            return std::strcmp(first.name, second.name);
        return first.number - second.number;
    }
    HFONT OnGetCellFont(int row, int column, DWORD_PTR) override
    {
        return row == 0 && column == 0 ? boldFont : nullptr;
    }
    HFONT boldFont = nullptr;
};

class ListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No caption: a window manager that the test display does not run
        // would have to activate a captioned frame.
        ASSERT_TRUE(frame.CreateEx(WS_EX_TOPMOST, nullptr, "List", WS_POPUP | WS_BORDER, RECT{20, 20, 420, 320},
                                   nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 360, 240}, &frame, 1));
        ASSERT_NE(list.GetHeaderCtrl().m_hWnd, nullptr);
        frame.ShowWindow(SW_SHOWNORMAL);
        SetForegroundWindow(frame.m_hWnd);
        testing_support::Pump(30);
    }
    void TearDown() override
    {
        MouseUp();
        frame.DestroyWindow();
    }

    static void Fill(CVaroListCtrl& target)
    {
        target.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
        target.InsertColumn(1, "Number", LVCFMT_RIGHT, 120);
        for (int index = 0; index < 3; ++index) {
            LVITEMA item = {};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = index;
            item.pszText = const_cast<char*>(rows[index].name);
            item.lParam = index;
            target.InsertItem(&item);
        }
    }
    void Fill() { Fill(list); }

    static std::vector<LPARAM> Order(const CVaroListCtrl& target)
    {
        std::vector<LPARAM> order;
        for (int index = 0; index < target.GetItemCount(); ++index)
            order.push_back(static_cast<LPARAM>(target.GetItemData(index)));
        return order;
    }
    std::vector<LPARAM> Order() const { return Order(list); }

    // The middle of the column's header item on the screen.
    static POINT ColumnCentre(CVaroListCtrl& target, int column)
    {
        CVaroHeaderCtrl& header = target.GetHeaderCtrl();
        RECT item;
        header.GetItemRect(column, &item);
        POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        header.ClientToScreen(&centre);
        return centre;
    }
    static void ClickColumn(CVaroListCtrl& target, int column)
    {
        MouseDown(ColumnCentre(target, column));
        MouseUp();
    }

    CWinApp app{"List Tests"};
    CFrameWnd frame;
    SortingList list;
};

TEST_F(ListCtrlTest, HeaderClicksSortDescendingFirstThenTurnTheDirection)
{
    Fill();
    CVaroHeaderCtrl& header = list.GetHeaderCtrl();
    struct Step {
        int column;
        int state;
        std::vector<LPARAM> order;
        int otherState;
    };
    const Step steps[] = {
        {0, -1, {2, 0, 1}, 0}, // c b a
        {0, 1, {1, 0, 2}, 0},  // a b c
        {0, -1, {2, 0, 1}, 0},
        {1, -1, {1, 0, 2}, 0}, // 3 2 1; the name column loses its arrow
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.column);
        ClickColumn(list, step.column);
        // Clicks apart, not a double click.
        testing_support::Pump(GetDoubleClickTime() + 50);
        EXPECT_EQ(header.GetColumnState(step.column), step.state);
        EXPECT_EQ(header.GetColumnState(1 - step.column), step.otherState);
        EXPECT_EQ(Order(), step.order);
        EXPECT_EQ(list.GetSortColumn(), step.column);
    }
}

TEST_F(ListCtrlTest, SortMarksAreClearedByANegativeColumnAndKeptOnlyWithMultipleSort)
{
    Fill();
    CVaroHeaderCtrl& header = list.GetHeaderCtrl();
    header.SetSortColumn(0, TRUE);
    header.SetSortColumn(1, FALSE, TRUE);
    EXPECT_EQ(header.GetColumnState(0), 0);
    list.EnableMultipleSort();
    EXPECT_TRUE(list.IsMultipleSort());
    header.SetSortColumn(0, TRUE, TRUE);
    EXPECT_EQ(header.GetColumnState(0), 1);
    EXPECT_EQ(header.GetColumnState(1), -1);
    header.SetSortColumn(-1);
    EXPECT_EQ(header.GetColumnState(0), 0);
    EXPECT_EQ(header.GetColumnState(1), 0);
}

TEST_F(ListCtrlTest, TheHeaderPaintsItsBackgroundAcrossAnEmptyListAndArrowsOnlyInTheirBox)
{
    CVaroHeaderCtrl& header = list.GetHeaderCtrl();
    header.SetWindowPos(nullptr, 0, 0, 300, 24, SWP_NOZORDER);
    {
        DibSurface surface(300, 24);
        surface.Fill(RGB(1, 2, 3));
        header.DoPaint(surface.Dc());
        for (int x = 2; x < 297; ++x)
            ASSERT_EQ(surface.Pixel(x, 12), uiGlobals.colorBarFace) << x;
    }

    Fill();
    header.SetWindowPos(nullptr, 0, 0, 300, 24, SWP_NOZORDER);
    DibSurface plain(300, 24), marked(300, 24);
    header.DoPaint(plain.Dc());
    header.SetSortColumn(0, FALSE);
    header.DoPaint(marked.Dc());
    RECT item;
    header.GetItemRect(0, &item);
    RECT box = item;
    InflateRect(&box, -5, -5);
    box.left = box.right - (box.bottom - box.top);
    const int shrink = static_cast<int>((box.right - box.left) * 0.134);
    box.top += shrink;
    box.bottom -= shrink;
    // Lines reach the box's right and bottom edges.
    ++box.right;
    ++box.bottom;
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 300; ++x)
            if (plain.Pixel(x, y) != marked.Pixel(x, y))
                ++(PtInRect(&box, POINT{x, y}) ? changedInside : changedOutside);
    EXPECT_GT(changedInside, 0);
    EXPECT_EQ(changedOutside, 0);
}

TEST_F(ListCtrlTest, ACellFontIsPutBackAfterItsCell)
{
    Fill();
    FontHandle bold(CreateFontA(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma"));
    list.boldFont = bold.Get();
    DibSurface surface(10, 10);
    HFONT original = static_cast<HFONT>(GetCurrentObject(surface.Dc(), OBJ_FONT));
    auto notify = [&](DWORD stage, int row, int column) {
        NMLVCUSTOMDRAW draw = {};
        draw.nmcd.hdr.hwndFrom = list.m_hWnd;
        draw.nmcd.hdr.idFrom = 1;
        draw.nmcd.hdr.code = NM_CUSTOMDRAW;
        draw.nmcd.dwDrawStage = stage;
        draw.nmcd.hdc = surface.Dc();
        draw.nmcd.dwItemSpec = row;
        draw.iSubItem = column;
        return frame.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&draw));
    };
    EXPECT_EQ(notify(CDDS_PREPAINT, 0, 0), CDRF_NOTIFYITEMDRAW);
    EXPECT_EQ(notify(CDDS_ITEMPREPAINT, 0, 0), CDRF_NOTIFYSUBITEMDRAW);
    EXPECT_EQ(notify(CDDS_ITEMPREPAINT | CDDS_SUBITEM, 0, 0), CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT);
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_FONT), bold.Get());
    EXPECT_EQ(notify(CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, 0, 0), CDRF_DODEFAULT);
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_FONT), original);
    EXPECT_EQ(notify(CDDS_ITEMPREPAINT | CDDS_SUBITEM, 0, 1), CDRF_DODEFAULT);
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_FONT), original);
}

TEST_F(ListCtrlTest, HeaderItemsFollowTheMouseAreDrawnPressedWhileHeldAndSortWhenReleased)
{
    Fill();
    CVaroHeaderCtrl& header = list.GetHeaderCtrl();
    RECT item;
    header.GetItemRect(1, &item);
    RECT client;
    header.GetClientRect(&client);
    DibSurface surface(client.right, client.bottom);
    // The look draws a raised item with a light top-left edge, a pressed one
    // with the shadow colour all round.
    const auto edgeColour = [&] {
        header.DoPaint(surface.Dc());
        return surface.Pixel(item.left, item.top + 2);
    };
    EXPECT_EQ(edgeColour(), uiGlobals.colorBarHighlight);

    // The item under the mouse is hot until the mouse leaves the header.
    const auto hotBecomes = [&](int item) {
        return testing_support::PumpUntil([&] { return header.GetHotItem() == item; });
    };
    MoveMouse(ColumnCentre(list, 0));
    EXPECT_TRUE(hotBecomes(0)) << header.GetHotItem();
    MoveMouse(ColumnCentre(list, 1));
    EXPECT_TRUE(hotBecomes(1)) << header.GetHotItem();
    POINT below = ColumnCentre(list, 1);
    below.y += 60;
    MoveMouse(below);
    EXPECT_TRUE(hotBecomes(-1)) << header.GetHotItem();

    MouseDown(ColumnCentre(list, 1));
    EXPECT_EQ(edgeColour(), uiGlobals.colorBarShadow);
    EXPECT_EQ(header.GetColumnState(1), 0) << "the sort waits for the release";

    MouseUp();
    EXPECT_EQ(edgeColour(), uiGlobals.colorBarHighlight);
    EXPECT_EQ(header.GetColumnState(1), -1);
    EXPECT_EQ(Order(), (std::vector<LPARAM>{1, 0, 2}));
}

TEST_F(ListCtrlTest, AListMadeInIconViewTakesTheLibrarysHeaderWhenItTurnsToReportView)
{
    SortingList icons;
    ASSERT_TRUE(icons.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, RECT{0, 0, 360, 240}, &frame, 2));
    list.ShowWindow(SW_HIDE);
    icons.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
    ASSERT_NE(icons.GetHeaderCtrl().m_hWnd, nullptr);
    Fill(icons);
    icons.UpdateWindow();
    ClickColumn(icons, 0);
    EXPECT_EQ(icons.GetHeaderCtrl().GetColumnState(0), -1);
    EXPECT_EQ(Order(icons), (std::vector<LPARAM>{2, 0, 1}));
    icons.DestroyWindow();
}

TEST_F(ListCtrlTest, AMarkedSortColumnIsShadedWithTheBackgroundScaled)
{
    const COLORREF background = RGB(200, 100, 50);
    list.SetBkColor(background);
    list.SetTextBkColor(background);
    list.InitColors();
    const COLORREF shade = CVaroDrawManager::ScaleColorFactor(background, 0.97);
    EXPECT_EQ(list.GetSortedColumnColor(), shade);

    Fill();
    list.EnableMarkSortedColumn();
    ClickColumn(list, 1);
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    testing_support::Pump(30);
    RECT client;
    list.GetClientRect(&client);
    DibSurface surface(client.right, client.bottom);
    HDC screen = ::GetDC(list.m_hWnd);
    ::BitBlt(surface.Dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ::ReleaseDC(list.m_hWnd, screen);
    // Below the rows, and beside the text of the first row.
    RECT row;
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    for (const int y : {client.bottom - 5, row.top + 1}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(surface.Pixel(60, y), background);
        EXPECT_EQ(surface.Pixel(120 + 4, y), shade);
    }
}

} // namespace
