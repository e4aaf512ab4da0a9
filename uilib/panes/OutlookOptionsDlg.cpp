#include "panes/OutlookOptionsDlg.h"

#include <algorithm>
#include <vector>

#include "classlib/app/WinThread.h"
#include "panes/OutlookBar.h"
#include "panes/OutlookWnd.h"
#include "panes/PanesResource.h"

BEGIN_MESSAGE_MAP(CVaroOutlookOptionsDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_VARO_OUTLOOK_PAGE_LIST, OnSelectionChange)
    ON_LBN_DBLCLK(IDC_VARO_OUTLOOK_PAGE_LIST, OnDoubleClick)
    ON_BN_CLICKED(IDC_VARO_OUTLOOK_MOVE_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_VARO_OUTLOOK_MOVE_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_VARO_OUTLOOK_RESET, OnReset)
END_MESSAGE_MAP()

CVaroOutlookOptionsDlg::CVaroOutlookOptionsDlg(CVaroOutlookWnd& navigation)
    : CDialog(IDD_VARO_OUTLOOK_OPTIONS, &navigation), navigation(navigation)
{
}

BOOL CVaroOutlookOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd && (main->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    moveUpButton.SubclassDlgItem(IDC_VARO_OUTLOOK_MOVE_UP, this);
    moveDownButton.SubclassDlgItem(IDC_VARO_OUTLOOK_MOVE_DOWN, this);
    resetButton.SubclassDlgItem(IDC_VARO_OUTLOOK_RESET, this);
    pageList.SubclassDlgItem(IDC_VARO_OUTLOOK_PAGE_LIST, this);
    for (int page = 0; page < navigation.GetTabsNum(); ++page)
        AddPage(page, navigation.IsTabVisible(page));
    pageList.SetCurSel(0);
    if (!navigation.GetParentBar()) {
        resetButton.EnableWindow(FALSE);
        resetButton.ShowWindow(SW_HIDE);
    }
    UpdateButtons();
    return TRUE;
}

void CVaroOutlookOptionsDlg::AddPage(int page, BOOL checked, int position)
{
    std::string label;
    navigation.GetTabLabel(page, label);
    const int item = position < 0 ? pageList.AddString(label.c_str()) : pageList.InsertString(position, label.c_str());
    pageList.SetItemData(item, static_cast<DWORD_PTR>(page));
    pageList.SetCheck(item, checked ? 1 : 0);
}

void CVaroOutlookOptionsDlg::UpdateButtons()
{
    const int selected = pageList.GetCurSel();
    moveUpButton.EnableWindow(selected > 0);
    moveDownButton.EnableWindow(selected >= 0 && selected < pageList.GetCount() - 1);
}

void CVaroOutlookOptionsDlg::OnSelectionChange()
{
    UpdateButtons();
}

void CVaroOutlookOptionsDlg::OnDoubleClick()
{
    const int selected = pageList.GetCurSel();
    if (selected >= 0)
        pageList.SetCheck(selected, pageList.GetCheck(selected) ? 0 : 1);
}

void CVaroOutlookOptionsDlg::MoveSelection(int step)
{
    const int selected = pageList.GetCurSel();
    const int target = selected + step;
    if (selected < 0 || target < 0 || target >= pageList.GetCount())
        return;
    const int page = static_cast<int>(pageList.GetItemData(selected));
    const BOOL checked = pageList.GetCheck(selected);
    pageList.DeleteString(selected);
    AddPage(page, checked, target);
    pageList.SetCurSel(target);
    UpdateButtons();
}

void CVaroOutlookOptionsDlg::OnReset()
{
    CVaroOutlookBar* bar = navigation.GetParentBar();
    if (!bar)
        return;
    if (bar->GetTabOrder().empty())
        bar->RememberTabOrder();
    std::vector<int> pages;
    for (UINT id : bar->GetTabOrder()) {
        int page = navigation.GetTabsNum() - 1;
        while (page >= 0 && !(navigation.GetTabWnd(page) &&
                              static_cast<UINT>(navigation.GetTabWnd(page)->GetDlgCtrlID()) == id))
            --page;
        if (page < 0)
            return;
        pages.push_back(page);
    }
    pageList.ResetContent();
    for (int page : pages)
        AddPage(page, TRUE);
    pageList.SetCurSel(0);
    UpdateButtons();
}

void CVaroOutlookOptionsDlg::OnOK()
{
    std::vector<int> order;
    for (int item = 0; item < pageList.GetCount(); ++item) {
        const int page = static_cast<int>(pageList.GetItemData(item));
        const BOOL checked = pageList.GetCheck(item) != 0;
        if (checked != navigation.IsTabVisible(page))
            navigation.ShowTab(page, checked, FALSE, FALSE);
        order.push_back(page);
    }
    navigation.SetTabsOrder(order);
    CDialog::OnOK();
}
