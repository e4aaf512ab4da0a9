// Tabs driven as a user drives them: clicks, drags, keys and the buttons of
// the strip, with what the parent is told.
#include <gtest/gtest.h>

#include "TabTestSupport.h"

using namespace tabs_testing;

namespace {

const CVaroBaseTabWnd::Location top = CVaroBaseTabWnd::LocationTop;
const CVaroBaseTabWnd::Location bottom = CVaroBaseTabWnd::LocationBottom;

class TabClickTest : public TabWindowTest
{
};

TEST_F(TabClickTest, ClickingATabShowsItsWindowAndTellsTheParent)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, top, {"Levels", "Labels", "Effects"});
    ASSERT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_TRUE(PageShown(0));
    EXPECT_FALSE(PageShown(1));
    host.sent.clear();

    Click(TabCentre(2));
    EXPECT_EQ(tabs->GetActiveTab(), 2);
    EXPECT_TRUE(PageShown(2));
    EXPECT_FALSE(PageShown(0));
    ASSERT_EQ(host.Count(VaroChangingActiveTabMessage()), 1);
    EXPECT_EQ(host.Last(VaroChangingActiveTabMessage())->wParam, 2u);
    ASSERT_EQ(host.Count(VaroChangeActiveTabMessage()), 1);
    EXPECT_EQ(host.Last(VaroChangeActiveTabMessage())->wParam, 2u);
    EXPECT_EQ(host.Last(VaroChangeActiveTabMessage())->lParam, reinterpret_cast<LPARAM>(tabs.get()));
    // A click on the active tab announces nothing.
    host.sent.clear();
    Click(TabCentre(2));
    EXPECT_EQ(host.Count(VaroChangeActiveTabMessage()), 0);
}

TEST_F(TabClickTest, ARefusedChangeKeepsTheTabAndStartsNoDrag)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, top, {"Levels", "Labels", "Effects"});
    host.vetoChanging = 1;
    host.sent.clear();
    MouseDown(TabCentre(1));
    MoveMouse(TabCentre(2));
    MouseUp();
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_TRUE(PageShown(0));
    EXPECT_EQ(host.Count(VaroChangeActiveTabMessage()), 0);
    EXPECT_EQ(host.Count(VaroMoveTabMessage()), 0);
    std::string label;
    tabs->GetTabLabel(1, label);
    EXPECT_EQ(label, "Labels");
}

TEST_F(TabClickTest, DraggingTheActiveTabAcrossTwoNeighboursMovesItOnce)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, top, {"Levels", "Labels", "Effects"});
    const POINT middle = TabCentre(1), last = TabCentre(2);
    host.sent.clear();
    MouseDown(TabCentre(0));
    MoveMouse(middle);
    MoveMouse(last);
    MouseUp();
    std::string label;
    tabs->GetTabLabel(2, label);
    EXPECT_EQ(label, "Levels");
    EXPECT_EQ(tabs->GetActiveTab(), 2);
    EXPECT_EQ(tabs->GetTabWnd(2), pages[0].get());
    ASSERT_EQ(host.Count(VaroMoveTabMessage()), 1);
    EXPECT_EQ(host.Last(VaroMoveTabMessage())->wParam, 0u);
    EXPECT_EQ(host.Last(VaroMoveTabMessage())->lParam, 2);
}

TEST_F(TabClickTest, CtrlPageDownOnTheLastTabWrapsToTheFirst)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, bottom, {"Levels", "Labels", "Effects"});
    Click(TabCentre(2));
    pages[2]->SetFocus();
    host.sent.clear();
    PressChord({VK_CONTROL, VK_NEXT});
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_EQ(CWnd::GetFocus(), pages[0].get());
    EXPECT_EQ(host.Count(VaroChangeActiveTabMessage()), 1);
    PressChord({VK_CONTROL, VK_PRIOR});
    EXPECT_EQ(tabs->GetActiveTab(), 2);
}

TEST_F(TabClickTest, TheCloseButtonClosesTheActiveWindowUnlessItsCloseIsDisabled)
{
    MakeTabs(CVaroTabWnd::STYLE_3D_SCROLLED, top, {"Levels", "Labels"}, TRUE);
    CVornTabButton* close = tabs->GetCloseButton();
    ASSERT_TRUE(close && close->m_hWnd);
    RECT rect;
    close->GetWindowRect(&rect);
    const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    EXPECT_TRUE(close->IsWindowEnabled());
    Click(centre);
    EXPECT_EQ(pages[0]->closes, 1);
    EXPECT_EQ(pages[1]->closes, 0);

    // A window whose system menu greys Close cannot be closed from the strip.
    auto guarded = std::make_unique<CTabPage>();
    ASSERT_TRUE(guarded->CreatePage(tabs.get(), 300, WS_CAPTION | WS_SYSMENU));
    ::EnableMenuItem(::GetSystemMenu(guarded->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    tabs->AddTab(guarded.get(), "Guarded");
    pages.push_back(std::move(guarded));
    tabs->SetActiveTab(2);
    EXPECT_FALSE(close->IsWindowEnabled());
    tabs->SetActiveTab(1);
    EXPECT_TRUE(close->IsWindowEnabled());
}

TEST_F(TabClickTest, FlatScrollButtonsMoveByTwentyPixelsUpToTheLastTab)
{
    MakeTabs(CVaroTabWnd::STYLE_FLAT, bottom,
             {"First recording", "Second recording", "Third recording", "Fourth recording", "Fifth recording",
              "Sixth recording"},
             FALSE, 260, 120);
    ASSERT_GT(tabs->GetMaxScrollOffset(), 20);
    auto buttonCentre = [this](UINT id) {
        RECT rect;
        tabs->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    };
    Click(buttonCentre(CVaroTabWnd::ID_SCROLL_RIGHT));
    EXPECT_EQ(tabs->GetScrollOffset(), 20);
    RECT first;
    tabs->GetTabRect(0, first);
    RECT strip;
    tabs->GetTabsRect(strip);
    EXPECT_EQ(first.left, strip.left - 20);

    Click(buttonCentre(CVaroTabWnd::ID_SCROLL_LAST));
    EXPECT_EQ(tabs->GetScrollOffset(), tabs->GetMaxScrollOffset());
    Click(buttonCentre(CVaroTabWnd::ID_SCROLL_RIGHT));
    EXPECT_EQ(tabs->GetScrollOffset(), tabs->GetMaxScrollOffset());
    Click(buttonCentre(CVaroTabWnd::ID_SCROLL_FIRST));
    EXPECT_EQ(tabs->GetScrollOffset(), 0);
}

TEST_F(TabClickTest, TheSharedScrollBarScrollsTheActiveWindow)
{
    tabs = std::make_unique<CVaroTabWnd>();
    ASSERT_TRUE(tabs->Create(CVaroTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, {0, 0, 404, 200}, &host, 100, bottom));
    auto page = std::make_unique<CTabPage>();
    ASSERT_TRUE(page->CreatePage(tabs.get(), 200, WS_HSCROLL));
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 100, 0};
    ::SetScrollInfo(page->m_hWnd, SB_HORZ, &info, TRUE);
    tabs->AddTab(page.get(), "Wide view");
    pages.push_back(std::move(page));
    Pump(20);

    HWND bar = ::FindWindowExA(tabs->m_hWnd, nullptr, "ScrollBar", nullptr);
    ASSERT_NE(bar, nullptr);
    SCROLLINFO shared = {sizeof(shared), SIF_ALL};
    ASSERT_TRUE(::GetScrollInfo(bar, SB_CTL, &shared));
    EXPECT_EQ(shared.nMax, 1000);
    EXPECT_EQ(shared.nPage, 100u);
    // The window's own scroll bar gives way to the shared one.
    EXPECT_FALSE(pages[0]->GetStyle() & WS_HSCROLL);
    RECT strip, barRect;
    tabs->GetTabsRect(strip);
    ::GetWindowRect(bar, &barRect);
    tabs->ScreenToClient(&barRect);
    EXPECT_GE(barRect.left, strip.right);

    Click(ScreenPoint({barRect.right - 4, (barRect.top + barRect.bottom) / 2}));
    ASSERT_FALSE(pages[0]->scrolls.empty());
    EXPECT_EQ(pages[0]->scrolls.front(), static_cast<UINT>(SB_LINERIGHT));
    ASSERT_NE(host.Last(VaroTabHScrollMessage()), nullptr);
}

TEST_F(TabClickTest, RenamingInPlaceAsksTheParentAndKeepsEditingAnEmptyName)
{
    MakeTabs(CVaroTabWnd::STYLE_FLAT, bottom, {"Take one", "Take two"});
    tabs->EnableInPlaceEdit(TRUE);
    DoubleClick(TabCentre(0));
    CWnd* edit = tabs->GetDlgItem(1);
    ASSERT_TRUE(edit && edit->m_hWnd);

    // Everything selected: the typed text replaces it; an empty text keeps the editor open.
    PressChord({VK_DELETE});
    PressChord({VK_RETURN});
    EXPECT_TRUE(::IsWindow(edit->m_hWnd));
    TypeText("Final mix");
    host.refuseRename = 1;
    PressChord({VK_RETURN});
    std::string label;
    tabs->GetTabLabel(0, label);
    EXPECT_EQ(label, "Take one");
    host.refuseRename = 0;
    PressChord({VK_RETURN});
    tabs->GetTabLabel(0, label);
    EXPECT_EQ(label, "Final mix");
    EXPECT_EQ(host.Last(VaroRenameTabMessage())->wParam, 0u);
    EXPECT_EQ(tabs->GetDlgItem(1), nullptr);

    // Escape leaves the label as it was.
    DoubleClick(TabCentre(0));
    ASSERT_NE(tabs->GetDlgItem(1), nullptr);
    TypeText("Other");
    PressChord({VK_ESCAPE});
    EXPECT_EQ(tabs->GetDlgItem(1), nullptr);
    tabs->GetTabLabel(0, label);
    EXPECT_EQ(label, "Final mix");
}

} // namespace
