// Property sheets: pages created on demand, validation when a page is left,
// OK and Cancel of the modal run, a sheet inside another window.
#include <gtest/gtest.h>

#include "TestDialogs.h"
#include "UiScript.h"
#include "classlib/controls/TabCtrl.h"
#include "classlib/dialogs/Dialogs.h"

#include <string>

namespace {

class ValuePage : public CPropertyPage
{
public:
    ValuePage(UINT nIDTemplate, UINT nIDCaption, int value) : CPropertyPage(nIDTemplate, nIDCaption), m_value(value) {}

    int m_value;
    int m_activations = 0;
    int m_applied = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_PAGE_VALUE, m_value);
        DDV_MinMaxInt(pDX, m_value, 0, 100);
    }
    BOOL OnSetActive() override
    {
        ++m_activations;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override
    {
        ++m_applied;
        return CPropertyPage::OnApply();
    }
};

HWND PageEdit(CPropertyPage& page)
{
    return ::GetDlgItem(page.m_hWnd, IDC_PAGE_VALUE);
}

std::string TabText(CTabCtrl* tabs, int index)
{
    char text[64] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    tabs->GetItem(index, &item);
    return text;
}

class PropertySheetTest : public ::testing::Test
{
protected:
    void TearDown() override { CWnd::DeleteTempMap(); }

    ValuePage one{IDD_PAGE_ONE, IDS_PAGE_ONE, 10};
    ValuePage two{IDD_PAGE_TWO, IDS_PAGE_TWO, 20};
    CPropertySheet sheet{"Properties"};
};

TEST_F(PropertySheetTest, LeavingAPageValidatesItAndOkStoresEveryPage)
{
    UiScript script;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    int activeAfterBadValue = -1;
    bool secondPageExistedAtFirst = true;
    std::string tabs;
    script
        .WaitFor([&] { return one.m_hWnd != nullptr; })
        .Then([&] {
            secondPageExistedAtFirst = two.m_hWnd != nullptr;
            tabs = TabText(sheet.GetTabControl(), 0) + "," + TabText(sheet.GetTabControl(), 1);
            SetWindowTextA(PageEdit(one), "250");
            sheet.SetActivePage(1); // refused: the value is out of range
            activeAfterBadValue = sheet.GetActiveIndex();
            SetWindowTextA(PageEdit(one), "55");
            sheet.SetActivePage(1);
        })
        .Then([&] {
            SetWindowTextA(PageEdit(two), "66");
            sheet.PressButton(PSBTN_OK);
        });
    script.Start();

    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(secondPageExistedAtFirst);
    EXPECT_EQ(tabs, "Levels,Names");
    EXPECT_EQ(activeAfterBadValue, 0);
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageBoxes()[0], "Please enter an integer between 0 and 100.");
    EXPECT_EQ(one.m_value, 55);
    EXPECT_EQ(two.m_value, 66);
    EXPECT_EQ(one.m_applied, 1);
    EXPECT_EQ(two.m_applied, 1);
    EXPECT_EQ(two.m_activations, 1);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(one.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, CancelKeepsTheMembersAndStartsOnTheChosenPage)
{
    UiScript script;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.SetActivePage(&two);
    int startIndex = -1;
    script
        .WaitFor([&] { return two.m_hWnd != nullptr; })
        .Then([&] {
            startIndex = sheet.GetActiveIndex();
            SetWindowTextA(PageEdit(two), "77");
            sheet.PressButton(PSBTN_CANCEL);
        });
    script.Start();

    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(startIndex, 1);
    EXPECT_EQ(one.m_hWnd, nullptr);
    EXPECT_EQ(two.m_value, 20);
    EXPECT_EQ(two.m_applied, 0);
    EXPECT_EQ(sheet.GetActivePage(), &two);
}

TEST_F(PropertySheetTest, ModelessChildSheetLivesInsideItsParent)
{
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    sheet.AddPage(&one);
    ASSERT_TRUE(sheet.Create(CWnd::FromHandle(host), WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT));

    EXPECT_EQ(GetParent(sheet.m_hWnd), host);
    EXPECT_TRUE(sheet.GetStyle() & WS_CHILD);
    EXPECT_EQ(CWnd::FromHandlePermanent(sheet.m_hWnd), &sheet);
    EXPECT_EQ(sheet.GetActivePage(), &one);
    EXPECT_EQ(sheet.GetPageCount(), 1);

    sheet.AddPage(&two); // added while the sheet is shown
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 2);
    sheet.RemovePage(&one);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPage(0), &two);

    DestroyWindow(host);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

} // namespace
