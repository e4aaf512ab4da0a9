// The control wrappers over real controls: what callers read back, owner
// drawing through the parent, tooltips and the common controls.
#include <gtest/gtest.h>

#include "classlib/controls/Controls.h"
#include "classlib/gdi/ImageList.h"

#include <string>

namespace {

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "controls", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                      nullptr, nullptr));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        CWnd::DeleteTempMap();
    }

    CRect Place() const { return CRect(10, 10, 300, 200); }

    CWnd m_parent;
};

TEST_F(ControlsTest, ListAndComboTextsAreEmptyOutOfRange)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, Place(), &m_parent, 100));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, Place(), &m_parent, 101));
    list.AddString("first");
    list.AddString("second");
    combo.AddString("alpha");
    combo.SetItemDataPtr(0, &list);

    CString text = "stale";
    EXPECT_EQ(list.GetText(1, text), 6);
    EXPECT_STREQ(text, "second");
    EXPECT_EQ(list.GetText(5, text), LB_ERR);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(combo.GetLBText(0, text), 5);
    EXPECT_STREQ(text, "alpha");
    EXPECT_EQ(combo.GetLBText(-1, text), CB_ERR);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(combo.GetItemDataPtr(0), &list);

    BOOL outside = FALSE;
    CRect second;
    list.GetItemRect(1, &second);
    EXPECT_EQ(list.ItemFromPoint(second.CenterPoint(), outside), 1u);
    EXPECT_FALSE(outside);
}

TEST_F(ControlsTest, ListCtrlTextsDataAndSelection)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, Place(), &m_parent, 102));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, static_cast<DWORD>(LVS_EX_FULLROWSELECT));
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 100), 0);
    EXPECT_EQ(list.InsertColumn(1, "Length", LVCFMT_RIGHT, 60), 1);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);

    const std::string longText(700, 'x');
    EXPECT_EQ(list.InsertItem(0, "take one"), 0);
    EXPECT_EQ(list.InsertItem(1, longText.c_str()), 1);
    list.SetItemText(0, 1, "3:20");
    list.SetItemData(1, 0xDEADBEEF);

    EXPECT_STREQ(list.GetItemText(0, 1), "3:20");
    EXPECT_EQ(std::string(static_cast<LPCSTR>(list.GetItemText(1, 0))), longText); // longer than one read
    EXPECT_EQ(list.GetItemData(1), 0xDEADBEEFu);

    // No selection, then the first item: its position must not look like the end.
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    std::string selected;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;)
        selected += std::to_string(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, "01");
    EXPECT_EQ(list.GetSelectedCount(), 2u);
}

TEST_F(ControlsTest, TreeCtrlHierarchyChecksAndTexts)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_CHECKBOXES, Place(), &m_parent, 103));
    HTREEITEM root = tree.InsertItem("Recordings");
    HTREEITEM child = tree.InsertItem(std::string(400, 'y').c_str(), root);
    tree.SetItemData(child, 77);

    EXPECT_EQ(tree.GetParentItem(child), root);
    EXPECT_EQ(tree.GetChildItem(root), child);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_TRUE(tree.ItemHasChildren(root) || tree.GetChildItem(root) != nullptr);
    EXPECT_EQ(tree.GetItemText(child).GetLength(), 400);
    EXPECT_EQ(tree.GetItemData(child), 77u);
    EXPECT_EQ(tree.GetCount(), 2u);

    tree.SetCheck(child, TRUE);
    EXPECT_TRUE(tree.GetCheck(child));
    tree.SetCheck(child, FALSE);
    EXPECT_FALSE(tree.GetCheck(child));

    EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
    EXPECT_TRUE(tree.SelectItem(child));
    EXPECT_EQ(tree.GetSelectedItem(), child);
    tree.DeleteItem(root);
    EXPECT_EQ(tree.GetCount(), 0u);
}

class RecordingButton : public CButton
{
public:
    int m_drawn = 0;
    UINT m_drawnId = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++m_drawn;
        m_drawnId = lpDrawItemStruct->CtlID;
        FillRect(lpDrawItemStruct->hDC, &lpDrawItemStruct->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
};

TEST_F(ControlsTest, OwnerDrawnButtonDrawsItselfThroughItsParent)
{
    RecordingButton button;
    ASSERT_TRUE(button.Create("draw", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20), &m_parent, 104));
    button.RedrawWindow();

    EXPECT_GE(button.m_drawn, 1);
    EXPECT_EQ(button.m_drawnId, 104u);

    CButton check;
    ASSERT_TRUE(check.Create("loop", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 30, 80, 50), &m_parent, 105));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.Click();
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
}

TEST_F(ControlsTest, ToolTipsAddFindAndRemoveTools)
{
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&m_parent));
    CStatic label;
    ASSERT_TRUE(label.Create("label", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &m_parent, 106));

    EXPECT_TRUE(tips.AddTool(&label, "whole label"));
    CRect area(0, 0, 30, 30);
    EXPECT_TRUE(tips.AddTool(&m_parent, "corner", &area, 7));
    EXPECT_FALSE(tips.AddTool(&m_parent, "rectangle needs an id", &area, 0));
    EXPECT_EQ(tips.GetToolCount(), 2);

    tips.UpdateTipText("new corner", &m_parent, 7);
    char text[80] = {};
    TOOLINFOA info;
    ASSERT_TRUE(tips.GetToolInfo(info, &m_parent, 7));
    info.lpszText = text;
    tips.SendMessage(TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, "new corner");

    tips.DelTool(&label);
    EXPECT_EQ(tips.GetToolCount(), 1);
    tips.DestroyWindow();
}

TEST_F(ControlsTest, RangeControlsReadBackWhatWasSet)
{
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &m_parent, 107));
    spin.SetRange32(-5, 100000);
    spin.SetPos32(70000);
    int low = 0, high = 0;
    spin.GetRange32(low, high);
    EXPECT_EQ(low, -5);
    EXPECT_EQ(high, 100000);
    EXPECT_EQ(spin.GetPos32(), 70000);

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 200, 60), &m_parent, 108));
    slider.SetRange(-10, 10);
    slider.SetPos(15);
    EXPECT_EQ(slider.GetRangeMin(), -10);
    EXPECT_EQ(slider.GetPos(), 10); // clamped

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 70, 200, 90), &m_parent, 109));
    progress.SetRange32(0, 1000);
    progress.SetPos(250);
    progress.GetRange(low, high);
    EXPECT_EQ(high, 1000);
    EXPECT_EQ(progress.GetPos(), 250);

    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 100, 200, 116), &m_parent, 110));
    SCROLLINFO info = {};
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = 100;
    info.nPage = 10;
    bar.SetScrollInfo(&info);
    EXPECT_EQ(bar.GetScrollLimit(), 91);
    bar.SetScrollPos(95);
    EXPECT_EQ(bar.GetScrollPos(), 91);
}

TEST_F(ControlsTest, EditSelectionAndLines)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, Place(), &m_parent, 111));
    edit.SetWindowText("first line\r\nsecond");
    edit.SetSel(6, 10);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 10);
    edit.ReplaceSel("row");
    char line[32] = {};
    EXPECT_EQ(edit.GetLine(0, line, sizeof line), 9);
    EXPECT_STREQ(line, "first row");
    EXPECT_EQ(edit.GetLine(0, line, 1), 0); // no room for the size word
    EXPECT_EQ(edit.GetLineCount(), 2);
}

TEST_F(ControlsTest, DateTimeAndTabsAndExtendedCombo)
{
    CDateTimeCtrl date;
    ASSERT_TRUE(date.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, CRect(0, 0, 150, 24), &m_parent, 112));
    SYSTEMTIME set = {2025, 12, 0, 31, 0, 0, 0, 0};
    EXPECT_TRUE(date.SetTime(&set));
    SYSTEMTIME read = {};
    EXPECT_EQ(date.GetTime(&read), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(read.wDay, 31);
    date.SetTime(nullptr);
    EXPECT_EQ(date.GetTime(&read), static_cast<DWORD>(GDT_NONE));

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, Place(), &m_parent, 113));
    EXPECT_EQ(tabs.InsertItem(0, "General"), 0);
    EXPECT_EQ(tabs.InsertItem(1, "Advanced"), 1);
    tabs.SetCurSel(1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    CRect display = Place();
    tabs.AdjustRect(FALSE, &display);
    EXPECT_LT(display.Height(), Place().Height());

    CComboBoxEx combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, Place(), &m_parent, 114));
    COMBOBOXEXITEMA item = {};
    item.mask = CBEIF_TEXT;
    item.iItem = 0;
    item.pszText = const_cast<LPSTR>("Folder");
    EXPECT_EQ(combo.InsertItem(&item), 0);
    EXPECT_EQ(combo.GetCount(), 1);
    EXPECT_NE(combo.GetComboBoxCtrl(), nullptr);
}

} // namespace
