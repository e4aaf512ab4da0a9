// The library's property sheet in each of its looks, shown modeless: the
// navigator's child id and style, the geometry around it, the header band,
// and the navigators following the active page and switching it by mouse.
#include <gtest/gtest.h>

#include "PanesPageFixture.h"
#include "PanesTestSupport.h"
#include "commandbars/PopupMenu.h"
#include "classlib/controls/TabCtrl.h"
#include "panes/OutlookWnd.h"
#include "panes/PropertyPage.h"
#include "panes/PropertySheet.h"

using namespace panes_testing;

namespace {

// A page from an in-memory template with one check box at (10, 10).
class TestPage : public CVaroPropertyPage
{
public:
    explicit TestPage(const char* title)
    {
        m_psp.dwFlags |= PSP_DLGINDIRECT | PSP_USETITLE;
        m_psp.pResource = &empty.dialog;
        m_psp.pszTitle = title;
    }

    BOOL refuseToLeave = FALSE;
    RECT checkRect = {};

protected:
    BOOL OnInitDialog() override
    {
        ::CreateWindowExA(0, "BUTTON", "Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 10, 80, 20, m_hWnd,
                          reinterpret_cast<HMENU>(1000), nullptr, nullptr);
        const BOOL result = CVaroPropertyPage::OnInitDialog();
        ::GetWindowRect(::GetDlgItem(m_hWnd, 1000), &checkRect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&checkRect), 2);
        return result;
    }

    BOOL OnKillActive() override { return !refuseToLeave && CVaroPropertyPage::OnKillActive(); }

private:
    struct Template
    {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    };
    static inline const Template empty = {{WS_CHILD | WS_CAPTION, 0, 0, 0, 0, 180, 100}, 0, 0, 0};
};

class PropertySheetTest : public ::testing::Test
{
protected:
    // The sheet of three pages in the look, shown modeless in the host.
    void Show(SheetNavigation look, int header = 0)
    {
        sheet.SetLook(look, 120);
        sheet.EnablePageHeader(header);
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        for (TestPage* page : {&first, &second, &third})
            sheet.AddPage(page);
        ASSERT_TRUE(sheet.Create(host.Window(), WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0));
        Pump(60);
    }

    void TearDown() override
    {
        if (sheet.m_hWnd)
            sheet.DestroyWindow();
        Pump(20);
    }

    HWND Child(UINT id) const { return ::GetDlgItem(sheet.m_hWnd, static_cast<int>(id)); }

    ControlHost host{{200, 100}};
    CVaroPropertySheet sheet{"Options"};
    TestPage first{"General"}, second{"Editing"}, third{"Output"};
};

TEST_F(PropertySheetTest, TheTabLookHasNoNavigatorOfTheLibrary)
{
    Show(SheetNavigation_Tabs);
    for (UINT id : {VARO_ID_PROPSHEET_TREE, VARO_ID_PROPSHEET_TAB, VARO_ID_PROPSHEET_LIST, VARO_ID_PROPSHEET_BAR})
        EXPECT_EQ(Child(id), nullptr) << id;
    EXPECT_TRUE(sheet.GetTabControl()->IsWindowVisible());
}

TEST_F(PropertySheetTest, EachLookMakesItsNavigatorWithItsIdAndStyle)
{
    const struct
    {
        SheetNavigation look;
        UINT id;
        DWORD style;
    } looks[] = {
        {SheetNavigation_OutlookBar, VARO_ID_PROPSHEET_BAR, 0x50000000},
        {SheetNavigation_Tree, VARO_ID_PROPSHEET_TREE, WS_CHILD | WS_VISIBLE},
        {SheetNavigation_List, VARO_ID_PROPSHEET_LIST, 0x50000151},
        {SheetNavigation_OneNoteTabs, VARO_ID_PROPSHEET_TAB, WS_CHILD | WS_VISIBLE},
    };
    for (const auto& look : looks) {
        CVaroPropertySheet made("Options");
        made.SetLook(look.look);
        TestPage a("A"), b("B");
        made.AddPage(&a);
        made.AddPage(&b);
        ASSERT_TRUE(made.Create(host.Window(), WS_POPUP | WS_CAPTION | WS_VISIBLE, 0)) << look.look;
        const HWND navigator = ::GetDlgItem(made.m_hWnd, static_cast<int>(look.id));
        ASSERT_NE(navigator, nullptr) << look.look;
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(navigator, GWL_STYLE)) & look.style, look.style) << look.look;
        // The standard tab row is out of the way: hidden, or above the client area.
        RECT tabs;
        made.GetTabControl()->GetWindowRect(&tabs);
        made.ScreenToClient(&tabs);
        EXPECT_TRUE(!made.GetTabControl()->IsWindowVisible() || tabs.top < 0) << look.look;
        made.DestroyWindow();
    }
}

TEST_F(PropertySheetTest, OkAndCancelEndFivePixelsFromTheBottomRightCorner)
{
    Show(SheetNavigation_List);
    RECT client, cancel;
    sheet.GetClientRect(&client);
    ::GetWindowRect(Child(IDCANCEL), &cancel);
    sheet.ScreenToClient(&cancel);
    EXPECT_EQ(cancel.right, client.right - 5);
    EXPECT_EQ(cancel.bottom, client.bottom - 5);
    // The navigator fills the left band up to the page area's bottom.
    RECT list;
    ::GetWindowRect(Child(VARO_ID_PROPSHEET_LIST), &list);
    sheet.ScreenToClient(&list);
    EXPECT_EQ(list.left, 1);
    EXPECT_EQ(list.right, 119);
}

TEST_F(PropertySheetTest, AHeaderBandMovesEveryControlOfThePageDown)
{
    Show(SheetNavigation_Tree, 20);
    EXPECT_EQ(first.checkRect.top, 10 + 20);
    CVaroPropertySheet plain("Plain");
    TestPage only("Only");
    plain.AddPage(&only);
    plain.SetLook(SheetNavigation_Tree);
    ASSERT_TRUE(plain.Create(host.Window(), WS_POPUP | WS_CAPTION, 0));
    EXPECT_EQ(only.checkRect.top, 10);
    plain.DestroyWindow();
}

TEST_F(PropertySheetTest, TheListFollowsTheActivePageAndAClickOnARowSwitchesIt)
{
    Show(SheetNavigation_List);
    CVaroPropSheetList& list = sheet.GetList();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCurSel(), 0);
    sheet.SetActivePage(2);
    Pump(30);
    EXPECT_EQ(list.GetCurSel(), 2);

    RECT row;
    list.GetItemRect(1, &row);
    POINT centre = {(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    list.ClientToScreen(&centre);
    MoveMouse(centre);
    Pump(30);
    Click(centre);
    Pump(60);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);

    // A page that refuses to be left keeps its row selected.
    second.refuseToLeave = TRUE;
    list.GetItemRect(0, &row);
    centre = {(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    list.ClientToScreen(&centre);
    Click(centre);
    Pump(60);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    second.refuseToLeave = FALSE;
}

TEST_F(PropertySheetTest, TheNavigationPaneChecksTheActivePagesButtonAndAClickSwitchesPages)
{
    Show(SheetNavigation_OutlookBar);
    CVaroPropSheetPane& pane = sheet.GetNavigationPane();
    ASSERT_EQ(pane.GetCount(), 3);
    EXPECT_EQ(sheet.GetActiveButton(), 0);
    const CVaroToolbarButton* third = pane.GetButton(2);
    POINT centre = {(third->rect.left + third->rect.right) / 2, (third->rect.top + third->rect.bottom) / 2};
    pane.ClientToScreen(&centre);
    MoveMouse(centre);
    Pump(30);
    Click(centre);
    Pump(60);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(sheet.GetActiveButton(), 2);
    EXPECT_TRUE(pane.GetButton(2)->style & VARO_TBBS_CHECKED);
    EXPECT_FALSE(pane.GetButton(0)->style & VARO_TBBS_CHECKED);
}

TEST_F(PropertySheetTest, AddingAPageToAShownTreeSheetAppendsItUnderItsCategory)
{
    CVaroPropSheetCategory* program = sheet.AddTreeCategory("Program");
    sheet.AddPageToTree(program, &first);
    sheet.SetLook(SheetNavigation_Tree);
    ASSERT_TRUE(sheet.Create(host.Window(), WS_POPUP | WS_CAPTION, 0));
    sheet.AddPageToTree(program, &second);
    sheet.AddPageToTree(nullptr, &third);
    CTreeCtrl& tree = sheet.GetTree();
    HTREEITEM last = reinterpret_cast<HTREEITEM>(
        tree.SendMessage(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(program->item)));
    ASSERT_NE(last, nullptr);
    last = reinterpret_cast<HTREEITEM>(tree.SendMessage(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(last)));
    EXPECT_EQ(last, second.treeItem);
    EXPECT_EQ(static_cast<HTREEITEM>(reinterpret_cast<HTREEITEM>(tree.SendMessage(
                  TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(third.treeItem)))),
              nullptr);
    EXPECT_TRUE(sheet.RemovePageFromTree(&second));
    EXPECT_EQ(program->pages.size(), 1u);
}

// --- On the demo page ----------------------------------------------------------------

// What the sheet opened from the page's menu showed, seen from inside its modal loop.
struct SheetSeen
{
    CPanesPage* page = nullptr;
    int look = -1;
    BOOL listShown = FALSE;
};
SheetSeen seen;

void CALLBACK LookAndCancel(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    if (CVaroPropertySheet* sheet = seen.page->openSheet) {
        seen.look = sheet->GetLook();
        seen.listShown = sheet->GetList().m_hWnd && sheet->GetList().IsWindowVisible();
        sheet->PostMessage(WM_COMMAND, IDCANCEL);
    }
}

TEST_F(PanesPageTest, ThePropertySheetMenuOfTheMenuBarOpensTheSheetInTheChosenLook)
{
    seen = {page};
    RECT item = page->menuBar.GetButton(0)->rect;
    page->menuBar.ClientToScreen(&item);
    Click({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    ASSERT_NE(CVaroPopupMenu::GetActivePopup(), nullptr);
    ::SetTimer(nullptr, 0, 300, LookAndCancel);
    PressChord({'L'}); // the List look, modal until the timer cancels it
    Pump(100);
    EXPECT_EQ(seen.look, SheetNavigation_List);
    EXPECT_TRUE(seen.listShown);
    EXPECT_EQ(page->openSheet, nullptr);
}

} // namespace
