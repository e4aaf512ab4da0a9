// What a caller of a tab window sees: which tab is active after tabs come
// and go, where tabs and windows lie, tab colours and the drawn strip.
#include <gtest/gtest.h>

#include "TabTestSupport.h"
#include "TestSupport.h"
#include "theme/GlobalData.h"

using namespace tabs_testing;
using testing_support::DibSurface;

namespace {

const CVaroBaseTabWnd::Location tabsAtTop = CVaroBaseTabWnd::LocationTop;
const CVaroBaseTabWnd::Location tabsAtBottom = CVaroBaseTabWnd::LocationBottom;

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

class TabLayoutTest : public TabWindowTest
{
};

TEST_F(TabLayoutTest, RemovingATabLeavesTheExpectedTabActive)
{
    struct Case
    {
        const char* name;
        int active;
        int removed;
        BOOL activateLastVisible;
        int expectedPage;
    };
    const Case cases[] = {
        {"the active tab: its right-hand neighbour", 1, 1, FALSE, 2},
        {"the active last tab: the new last tab", 3, 3, FALSE, 2},
        {"the active tab with activate-last-visible", 1, 1, TRUE, 3},
        // The active tab stays active (and shown) when an earlier tab goes.
        {"a tab before the active one", 2, 0, FALSE, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTabs(CVaroTabWnd::STYLE_3D, tabsAtTop, {"One", "Two", "Three", "Four"});
        tabs->AutoDestroyWindows(FALSE);
        tabs->EnableActivateLastVisible(c.activateLastVisible);
        tabs->SetActiveTab(c.active);
        host.sent.clear();
        ASSERT_TRUE(tabs->RemoveTab(c.removed));
        EXPECT_EQ(tabs->GetActiveWnd(), pages[c.expectedPage].get());
        EXPECT_TRUE(PageShown(c.expectedPage));
        EXPECT_EQ(host.Count(VaroChangeActiveTabMessage()), c.active == c.removed ? 1 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(TabLayoutTest, RemovingTheOnlyTabEmptiesTheWindowAndStartsTheIdsAgain)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, tabsAtTop, {"One", "Two"});
    EXPECT_EQ(tabs->GetTabID(1), 2);
    tabs->RemoveTab(1);
    host.sent.clear();
    tabs->RemoveTab(0);
    EXPECT_EQ(tabs->GetTabsNum(), 0);
    EXPECT_EQ(tabs->GetActiveTab(), -1);
    ASSERT_NE(host.Last(VaroChangeActiveTabMessage()), nullptr);
    EXPECT_EQ(static_cast<int>(host.Last(VaroChangeActiveTabMessage())->wParam), -1);
    AddPage("Again");
    EXPECT_EQ(tabs->GetTabID(0), 1);
    EXPECT_EQ(tabs->GetActiveTab(), 0);
}

TEST_F(TabLayoutTest, AddingAndInsertingTabsKeepsTheActiveTabShown)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, tabsAtTop, {"One", "Two"});
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_FALSE(PageShown(1));
    tabs->SetActiveTab(1);
    auto page = std::make_unique<CTabPage>();
    ASSERT_TRUE(page->CreatePage(tabs.get(), 400));
    EXPECT_EQ(tabs->InsertTab(page.get(), "Zero", 0), 0);
    EXPECT_EQ(tabs->GetActiveTab(), 2);
    EXPECT_EQ(tabs->GetActiveWnd(), pages[1].get());
    EXPECT_FALSE(page->GetStyle() & WS_VISIBLE);
    pages.push_back(std::move(page));

    // A window without a control id is refused.
    CWnd noId;
    ASSERT_TRUE(noId.Create(AfxRegisterWndClass(0), "", WS_CHILD, {0, 0, 5, 5}, tabs.get(), static_cast<UINT>(-1)));
    EXPECT_EQ(tabs->AddTab(&noId, "No id"), -1);
    EXPECT_EQ(tabs->GetTabsNum(), 3);
    noId.DestroyWindow();
}

TEST_F(TabLayoutTest, ANewOrderMustNameEveryTabOnce)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, tabsAtTop, {"One", "Two", "Three"});
    tabs->SetActiveTab(2);
    for (const std::vector<int>& bad : {std::vector<int>{1, 1, 0}, std::vector<int>{0, 1}, std::vector<int>{0, 1, 3}})
        EXPECT_FALSE(tabs->SetTabsOrder(bad));
    EXPECT_EQ(tabs->GetTabWnd(0), pages[0].get());
    EXPECT_TRUE(tabs->SetTabsOrder({2, 0, 1}));
    EXPECT_EQ(tabs->GetTabWnd(0), pages[2].get());
    EXPECT_EQ(tabs->GetTabWnd(2), pages[1].get());
    EXPECT_EQ(tabs->GetActiveTab(), 0);
}

TEST_F(TabLayoutTest, AMovedActiveTabStaysActiveAtItsNewPlaceEvenWhenTheParentRefusesChanges)
{
    for (const LRESULT veto : {0, 1}) {
        SCOPED_TRACE(veto ? "refused" : "allowed");
        MakeTabs(CVaroTabWnd::STYLE_3D, tabsAtTop, {"One", "Two", "Three", "Four"});
        tabs->SetActiveTab(1);
        host.vetoChanging = veto;
        host.sent.clear();
        tabs->MoveTab(1, 3);
        EXPECT_EQ(tabs->GetActiveTab(), 3);
        EXPECT_EQ(tabs->GetActiveWnd(), pages[1].get());
        EXPECT_TRUE(PageShown(1));
        ASSERT_NE(host.Last(VaroChangeActiveTabMessage()), nullptr);
        EXPECT_EQ(host.Last(VaroChangeActiveTabMessage())->wParam, 3u);
        TearDown();
        SetUp();
    }
}

TEST_F(TabLayoutTest, HidingTheActiveTabActivatesTheNextAndShowingOneWhenNoneIsVisibleActivatesIt)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, tabsAtTop, {"One", "Two", "Three"});
    tabs->SetActiveTab(1);
    tabs->ShowTab(1, FALSE);
    EXPECT_EQ(tabs->GetActiveTab(), 2);
    EXPECT_FALSE(PageShown(1));
    tabs->ShowTab(2, FALSE);
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    tabs->ShowTab(0, FALSE);
    EXPECT_EQ(tabs->GetVisibleTabsNum(), 0);
    tabs->ShowTab(1, TRUE);
    EXPECT_EQ(tabs->GetActiveTab(), 1);
    EXPECT_TRUE(PageShown(1));
}

TEST_F(TabLayoutTest, TabsThatDoNotFitShareTheStrip)
{
    // Ten tabs in a strip of 400 pixels (the client less 2 pixels on each side).
    MakeTabs(CVaroTabWnd::STYLE_3D, tabsAtTop,
             {"Recording 1", "Recording 2", "Recording 3", "Recording 4", "Recording 5", "Recording 6",
              "Recording 7", "Recording 8", "Recording 9", "Recording 10"},
             FALSE, 404);
    RECT strip;
    tabs->GetTabsRect(strip);
    ASSERT_EQ(Width(strip), 400);
    ASSERT_GE(tabs->GetTabFullWidth(0), 42);
    const int average = 400 / 10 - 1;
    RECT previous = {};
    for (int i = 0; i < 10; ++i) {
        RECT rect;
        tabs->GetTabRect(i, rect);
        EXPECT_EQ(Width(rect), average) << i;
        if (i > 0) {
            EXPECT_EQ(rect.left, previous.right) << i;
        }
        previous = rect;
    }

    // A narrow tab gives its spare width to the others, and one pixel separates the tabs.
    tabs->SetTabIconOnly(4, TRUE);
    const int narrow = 2 * tabTextMargin;
    const int wide = average + (average - narrow) / 9;
    for (int i = 0; i < 10; ++i) {
        RECT rect;
        tabs->GetTabRect(i, rect);
        EXPECT_EQ(Width(rect), i == 4 ? narrow : std::min(wide, tabs->GetTabFullWidth(i))) << i;
        if (i > 0) {
            EXPECT_EQ(rect.left, previous.right + 1) << i;
        }
        previous = rect;
    }
}

TEST_F(TabLayoutTest, InListModeActivatingACutOffTabMovesItToTheFront)
{
    MakeTabs(CVaroTabWnd::STYLE_3D_SCROLLED, tabsAtTop,
             {"First recording", "Second recording", "Third recording", "Fourth recording", "Fifth recording"},
             FALSE, 240);
    tabs->EnableTabsListMenu(TRUE);
    RECT last;
    tabs->GetTabRect(4, last);
    ASSERT_TRUE(IsRectEmpty(&last));
    host.sent.clear();
    EXPECT_TRUE(tabs->SetActiveTab(4));
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_EQ(tabs->GetTabWnd(0), pages[4].get());
    EXPECT_TRUE(PageShown(4));
    RECT front;
    tabs->GetTabRect(0, front);
    EXPECT_FALSE(IsRectEmpty(&front));
    ASSERT_NE(host.Last(VaroChangeActiveTabMessage()), nullptr);
    EXPECT_EQ(host.Last(VaroChangeActiveTabMessage())->wParam, 0u);
}

TEST_F(TabLayoutTest, TheWindowAreaEndsAboveABottomStrip)
{
    for (int style : {CVaroTabWnd::STYLE_3D, CVaroTabWnd::STYLE_FLAT}) {
        SCOPED_TRACE(style);
        MakeTabs(style, tabsAtBottom, {"One", "Two"});
        RECT strip;
        tabs->GetTabsRect(strip);
        EXPECT_EQ(tabs->GetTabBorderSize(), 2);
        EXPECT_EQ(tabs->GetWndArea().bottom, style == CVaroTabWnd::STYLE_FLAT ? strip.top : strip.top - 2);
        RECT page;
        pages[0]->GetWindowRect(&page);
        tabs->ScreenToClient(&page);
        const RECT area = tabs->GetWndArea();
        EXPECT_TRUE(EqualRect(&page, &area));
        TearDown();
        SetUp();
    }
}

TEST_F(TabLayoutTest, APointInTheSlantOfTheActiveNoteTabHitsItsLeftNeighbour)
{
    MakeTabs(CVaroTabWnd::STYLE_3D_ONENOTE, tabsAtTop, {"One", "Two", "Three"});
    tabs->SetActiveTab(1);
    RECT rect;
    tabs->GetTabRect(1, rect);
    const int height = rect.bottom - rect.top;
    EXPECT_EQ(tabs->GetTabFromPoint(CPoint(rect.left + 1, rect.top + 1)), 0);
    EXPECT_EQ(tabs->GetTabFromPoint(CPoint(rect.left + height + 1, (rect.top + rect.bottom) / 2)), 1);
    tabs->SetActiveTab(0);
    tabs->GetTabRect(0, rect);
    EXPECT_EQ(tabs->GetTabFromPoint(CPoint(rect.left + 1, rect.top + 1)), 0);
}

TEST_F(TabLayoutTest, AutomaticColoursFollowTheDisplayDepthAndSwitchOffCompletely)
{
    const int depth = uiGlobals.bitsPerPixel;
    struct Case
    {
        int bits;
        int tab;
        COLORREF expected;
    };
    for (const Case& c : {Case{16, 3, RGB(240, 158, 159)}, Case{8, 5, RGB(0, 255, 0)}}) {
        SCOPED_TRACE(c.bits);
        uiGlobals.bitsPerPixel = c.bits;
        MakeTabs(CVaroTabWnd::STYLE_3D, tabsAtTop, {"1", "2", "3", "4", "5", "6"});
        tabs->EnableAutoColor(TRUE);
        EXPECT_EQ(tabs->GetTabBkColor(c.tab), c.expected);
        // The colour stays with the tab when it moves.
        tabs->MoveTab(c.tab, 0);
        EXPECT_EQ(tabs->GetTabBkColor(0), c.expected);
        tabs->SetTabBkColor(1, RGB(1, 2, 3));
        tabs->EnableAutoColor(FALSE);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(tabs->GetTabBkColor(i), static_cast<COLORREF>(-1)) << i;
        TearDown();
        SetUp();
    }
    uiGlobals.bitsPerPixel = depth;
}

HICON SolidIcon(int width, int height, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    HBITMAP colourBitmap = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, colourBitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    std::vector<BYTE> opaque(((width + 15) / 16) * 2 * height, 0);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, opaque.data());
    ICONINFO info = {TRUE, 0, 0, mask, colourBitmap};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colourBitmap);
    return icon;
}

TEST_F(TabLayoutTest, TabsShowTheirIconBeforeTheirLabel)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, tabsAtTop, {"Waveform", "Spectrum"});
    const COLORREF red = RGB(255, 0, 0);
    HICON icon = SolidIcon(uiGlobals.smallIconWidth, uiGlobals.smallIconHeight, red);
    ASSERT_NE(icon, nullptr);
    tabs->SetTabHicon(0, icon);
    DestroyIcon(icon);
    tabs->RecalcLayout();
    EXPECT_GE(tabs->GetImageSize().cx, uiGlobals.smallIconWidth);
    // The tab needs its label, the text margins, the image margin and the image.
    HDC screen = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(screen, uiGlobals.fontRegular);
    SIZE text = {};
    GetTextExtentPoint32A(screen, "Waveform", 8, &text);
    SelectObject(screen, oldFont);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(tabs->GetTabFullWidth(0), text.cx + 2 * tabTextMargin + tabImageMargin + tabs->GetImageSize().cx);

    RECT client;
    tabs->GetClientRect(&client);
    DibSurface surface(client.right, client.bottom);
    tabs->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc()), PRF_CLIENT);
    GdiFlush();

    RECT first, second;
    tabs->GetTabRect(0, first);
    tabs->GetTabRect(1, second);
    int iconLeft = INT_MAX, iconRight = -1, textLeft = INT_MAX, otherText = 0;
    for (int y = first.top; y < first.bottom; ++y)
        for (int x = first.left; x < first.right; ++x) {
            const COLORREF pixel = surface.Pixel(x, y);
            if (pixel == red) {
                iconLeft = std::min(iconLeft, x);
                iconRight = std::max(iconRight, x);
            } else if (pixel == uiGlobals.colorWindowText && x > first.left + 1 && x < first.right - 2 &&
                       y > first.top + 1 && y < first.bottom - 1) {
                textLeft = std::min(textLeft, x);
            }
        }
    for (int y = second.top + 2; y < second.bottom - 1; ++y)
        for (int x = second.left + 2; x < second.right - 2; ++x)
            otherText += surface.Pixel(x, y) == uiGlobals.colorButtonText;
    EXPECT_EQ(iconRight - iconLeft + 1, uiGlobals.smallIconWidth);
    EXPECT_GT(textLeft, iconRight);
    EXPECT_LT(textLeft, first.right);
    EXPECT_GT(otherText, 10);
}

} // namespace
