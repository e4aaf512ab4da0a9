#include "customize/ToolbarsPage.h"

#include <cstdio>
#include <cstring>

#include "classlib/docview/FrameWnd.h"
#include "commandbars/CommandManager.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/DropDownToolBar.h"
#include "commandbars/ToolBar.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolbarCustomize.h"
#include "customize/ToolbarNameDlg.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameImpl.h"
#include "theme/UiLibResources.h"

IMPLEMENT_DYNCREATE(CVaroToolbarsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVaroToolbarsPage, CPropertyPage)
    ON_LBN_SELCHANGE(IDC_VARO_TOOLBAR_LIST, OnSelectionChanged)
    ON_LBN_DBLCLK(IDC_VARO_TOOLBAR_LIST, OnDoubleClick)
    ON_CONTROL(CLBN_CHKCHANGE, IDC_VARO_TOOLBAR_LIST, OnCheckChanged)
    ON_BN_CLICKED(IDC_VARO_TEXT_LABELS, OnTextLabels)
    ON_BN_CLICKED(IDC_VARO_RESET_TOOLBAR, OnReset)
    ON_BN_CLICKED(IDC_VARO_RESET_ALL_TOOLBARS, OnResetAll)
    ON_BN_CLICKED(IDC_VARO_NEW_TOOLBAR, OnNew)
    ON_BN_CLICKED(IDC_VARO_RENAME_TOOLBAR, OnRename)
    ON_BN_CLICKED(IDC_VARO_DELETE_TOOLBAR, OnDelete)
END_MESSAGE_MAP()

CVaroToolbarsPage::CVaroToolbarsPage(CFrameWnd* customized) : CPropertyPage(IDD_VARO_TOOLBARS_PAGE), frame(customized)
{
}

std::string CVaroToolbarsPage::EntryText(const CVaroToolBar* bar)
{
    char name[256] = {};
    ::GetWindowTextA(bar->m_hWnd, name, sizeof name);
    return name[0] ? std::string(name) : CCustomizeButton::LibraryString(IDS_VARO_UNTITLED);
}

void CVaroToolbarsPage::EnableControl(int id, BOOL enable) const
{
    ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CVaroToolbarsPage::ShowControl(int id, BOOL show) const
{
    ::ShowWindow(::GetDlgItem(m_hWnd, id), show ? SW_SHOW : SW_HIDE);
}

BOOL CVaroToolbarsPage::IsListed(const CVaroToolBar* bar) const
{
    if (!bar->GetSafeHwnd() || CWnd::FromHandlePermanent(bar->m_hWnd) != bar ||
        dynamic_cast<const CVaroDropDownToolBar*>(bar) || !bar->IsShownInCustomizeList())
        return FALSE;
    return frame && bar->GetTopLevelFrame() == frame->GetTopLevelFrame();
}

BOOL CVaroToolbarsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    toolbarList.SubclassDlgItem(IDC_VARO_TOOLBAR_LIST, this);
    if (!userToolbars) {
        EnableControl(IDC_VARO_NEW_TOOLBAR, FALSE);
        ShowControl(IDC_VARO_NEW_TOOLBAR, FALSE);
        ShowControl(IDC_VARO_RENAME_TOOLBAR, FALSE);
        ShowControl(IDC_VARO_DELETE_TOOLBAR, FALSE);
    }
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars()) {
        if (!IsListed(bar))
            continue;
        const int entry = toolbarList.AddString(EntryText(bar).c_str());
        toolbarList.SetItemDataPtr(entry, bar);
        toolbarList.SetCheck(entry, bar->IsWindowVisible() ? 1 : 0);
        toolbarList.SetCheckAllowed(entry, bar->CanBeClosed());
    }
    auto* sheet = dynamic_cast<CVaroToolbarCustomize*>(GetParentSheet());
    if (!sheet || !(sheet->GetOptions() & CVaroToolbarCustomize::TextLabelsOption))
        ShowControl(IDC_VARO_TEXT_LABELS, FALSE);
    if (toolbarList.GetCount() > 0) {
        toolbarList.SetCurSel(0);
        OnSelectionChanged();
    }
    return TRUE;
}

void CVaroToolbarsPage::ShowToolBar(CVaroToolBar* bar, BOOL shown)
{
    if (!toolbarList.m_hWnd)
        return;
    for (int entry = 0; entry < toolbarList.GetCount(); ++entry)
        if (toolbarList.GetItemDataPtr(entry) == bar) {
            toolbarList.SetCheck(entry, shown ? 1 : 0);
            return;
        }
}

void CVaroToolbarsPage::OnSelectionChanged()
{
    const int entry = toolbarList.GetCurSel();
    selectedToolbar = entry < 0 ? nullptr : static_cast<CVaroToolBar*>(toolbarList.GetItemDataPtr(entry));
    CVaroToolBar* bar = selectedToolbar;
    EnableControl(IDC_VARO_RESET_TOOLBAR, bar && bar->HasResourceToRestore());
    EnableControl(IDC_VARO_DELETE_TOOLBAR, bar && bar->IsUserDefined());
    EnableControl(IDC_VARO_RENAME_TOOLBAR, bar && bar->IsUserDefined());
    EnableControl(IDC_VARO_TEXT_LABELS, bar && bar->AllowTextLabels());
    if (bar) {
        showTextLabels = bar->showTextLabels;
        CheckDlgButton(IDC_VARO_TEXT_LABELS, showTextLabels ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CVaroToolbarsPage::OnCheckChanged()
{
    const int entry = toolbarList.GetCurSel();
    if (entry < 0 || !selectedToolbar)
        return;
    const BOOL checked = toolbarList.GetCheck(entry) == 1;
    if (selectedToolbar->CanBeClosed()) {
        selectedToolbar->ShowBar(checked, FALSE, TRUE);
    } else if (!checked) {
        toolbarList.SetCheck(entry, 1);
        MessageBeep(MB_OK);
    }
}

void CVaroToolbarsPage::OnDoubleClick()
{
    const int entry = toolbarList.GetCurSel();
    if (entry < 0)
        return;
    selectedToolbar = static_cast<CVaroToolBar*>(toolbarList.GetItemDataPtr(entry));
    if (selectedToolbar->CanBeClosed())
        toolbarList.SetCheck(entry, toolbarList.GetCheck(entry) == 1 ? 0 : 1);
    else
        MessageBeep(MB_OK);
    OnSelectionChanged();
}

void CVaroToolbarsPage::OnTextLabels()
{
    showTextLabels = IsDlgButtonChecked(IDC_VARO_TEXT_LABELS) == BST_CHECKED;
    if (selectedToolbar)
        selectedToolbar->SetTextLabels(showTextLabels);
}

BOOL CVaroToolbarsPage::Confirm(UINT promptId, const std::string& name) const
{
    const std::string format = CCustomizeButton::LibraryString(promptId);
    std::string prompt(format.size() + name.size() + 1, '\0');
    std::snprintf(prompt.data(), prompt.size(), format.c_str(), name.c_str());
    prompt.resize(std::strlen(prompt.c_str()));
    return PageMessageBox(m_hWnd, prompt.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CVaroToolbarsPage::OnReset()
{
    if (selectedToolbar && Confirm(IDS_VARO_RESET_TOOLBAR_PROMPT, EntryText(selectedToolbar)))
        selectedToolbar->RestoreOriginalState();
}

void CVaroToolbarsPage::OnResetAll()
{
    if (!Confirm(IDS_VARO_RESET_ALL_TOOLBARS_PROMPT, {}))
        return;
    CVaroCommandManager* commands = GetCommandManager();
    commands->ClearAll();
    for (const auto& [command, image] : CVaroToolBar::GetDefaultImages())
        commands->SetImage(command, image, FALSE);
    for (int entry = 0; entry < toolbarList.GetCount(); ++entry) {
        auto* bar = static_cast<CVaroToolBar*>(toolbarList.GetItemDataPtr(entry));
        if (bar->HasResourceToRestore())
            bar->RestoreOriginalState();
    }
}

void CVaroToolbarsPage::AddSelectedEntry(CVaroToolBar* bar, const std::string& name)
{
    const int entry = toolbarList.AddString(name.c_str());
    toolbarList.SetItemDataPtr(entry, bar);
    toolbarList.SetCheck(entry, bar->IsWindowVisible() ? 1 : 0);
    toolbarList.SetCurSel(entry);
    toolbarList.SetTopIndex(entry);
    OnSelectionChanged();
}

void CVaroToolbarsPage::OnNew()
{
    CToolbarNameDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    if (!frame) {
        MessageBeep(MB_ICONASTERISK);
        return;
    }
    auto* bar = reinterpret_cast<CVaroToolBar*>(
        frame->SendMessage(VaroToolbarCreateMessage(), 0, reinterpret_cast<LPARAM>(dialog.name.c_str())));
    if (!bar)
        return;
    AddSelectedEntry(bar, dialog.name);
    toolbarList.SetCheck(toolbarList.GetCurSel(), 1);
}

void CVaroToolbarsPage::OnRename()
{
    const int entry = toolbarList.GetCurSel();
    if (entry < 0 || !selectedToolbar)
        return;
    CVaroToolBar* bar = selectedToolbar;
    CToolbarNameDlg dialog(this);
    char name[256] = {};
    bar->GetWindowText(name, sizeof name);
    dialog.name = name;
    if (dialog.DoModal() != IDOK)
        return;
    bar->SetWindowText(dialog.name.c_str());
    if (bar->IsFloating())
        if (CVaroMiniFrameWnd* miniFrame = bar->GetParentMiniFrame()) {
            miniFrame->SetWindowText(dialog.name.c_str());
            miniFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        }
    // Deleted and added again, the entry moves to its sorted place.
    toolbarList.DeleteString(entry);
    AddSelectedEntry(bar, dialog.name);
}

void CVaroToolbarsPage::OnDelete()
{
    const int entry = toolbarList.GetCurSel();
    if (entry < 0 || !selectedToolbar || !Confirm(IDS_VARO_DELETE_TOOLBAR_PROMPT, EntryText(selectedToolbar)))
        return;
    if (!frame || !frame->SendMessage(VaroToolbarDeleteMessage(), 0, reinterpret_cast<LPARAM>(selectedToolbar))) {
        MessageBeep(MB_ICONASTERISK);
        return;
    }
    toolbarList.DeleteString(entry);
    toolbarList.SetCurSel(0);
    OnSelectionChanged();
}
