#include "ribbon/RibbonKeyboardCustomizeDlg.h"

#include <algorithm>

#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/KeyboardManager.h"
#include "customize/AcceleratorTargets.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolbarCustomize.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonResource.h"

IMPLEMENT_DYNAMIC(CVaroRibbonKeyboardCustomizeDlg, CVaroDialog)

BEGIN_MESSAGE_MAP(CVaroRibbonKeyboardCustomizeDlg, CVaroDialog)
    ON_LBN_SELCHANGE(IDC_VARO_KEY_CATEGORIES, OnCategoryChosen)
    ON_LBN_SELCHANGE(IDC_VARO_KEY_COMMANDS, OnCommandChosen)
    ON_LBN_SELCHANGE(IDC_VARO_CURRENT_KEYS, OnKeyChosen)
    ON_CBN_SELCHANGE(IDC_VARO_ACCELERATORS_FOR, OnTargetChosen)
    ON_EN_UPDATE(IDC_VARO_NEW_KEY, OnNewKeyChanged)
    ON_BN_CLICKED(IDC_VARO_ASSIGN_KEY, OnAssign)
    ON_BN_CLICKED(IDC_VARO_REMOVE_KEY, OnRemove)
    ON_BN_CLICKED(IDC_VARO_RESET_KEYS, OnResetAll)
END_MESSAGE_MAP()

CVaroRibbonKeyboardCustomizeDlg::CVaroRibbonKeyboardCustomizeDlg(CVaroRibbonBar* bar, CWnd* parent)
    : CVaroDialog(IDD_VARO_RIBBON_KEYBOARD, parent), commandsList(bar, FALSE), ribbonBar(bar)
{
    libraryResources = 1;
    if (bar)
        frame = bar->GetTopLevelFrame();
}

void CVaroRibbonKeyboardCustomizeDlg::EnableControl(int id, BOOL enable) const
{
    ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

BOOL CVaroRibbonKeyboardCustomizeDlg::CanEditKeys() const
{
    return hasTarget && GetKeyboardManager() != nullptr;
}

void CVaroRibbonKeyboardCustomizeDlg::PushStrings()
{
    SetDlgItemText(IDC_VARO_KEY_DESCRIPTION, description.c_str());
    SetDlgItemText(IDC_VARO_ASSIGNED_TO, assignedTo.c_str());
}

BOOL CVaroRibbonKeyboardCustomizeDlg::OnInitDialog()
{
    CVaroDialog::OnInitDialog();
    keyField.SubclassDlgItem(IDC_VARO_NEW_KEY, this);
    targets.SubclassDlgItem(IDC_VARO_ACCELERATORS_FOR, this);
    currentKeys.SubclassDlgItem(IDC_VARO_CURRENT_KEYS, this);
    commandsList.SubclassDlgItem(IDC_VARO_KEY_COMMANDS, this);
    categories.SubclassDlgItem(IDC_VARO_KEY_CATEGORIES, this);
    if (ribbonBar) {
        if (ribbonBar->mainCategory)
            categories.AddString(StripAmpersands(ribbonBar->mainCategory->GetName()).c_str());
        for (int i = 0; i < ribbonBar->GetCategoryCount(); ++i)
            categories.AddString(StripAmpersands(ribbonBar->GetCategory(i)->GetName()).c_str());
    }
    categories.SetCurSel(0);
    OnCategoryChosen();
    accelerator_targets::List(targets, frame, listTemplates);
    EnableControl(IDC_VARO_RESET_KEYS, GetKeyboardManager() != nullptr);
    OnTargetChosen();
    return TRUE;
}

void CVaroRibbonKeyboardCustomizeDlg::OnTargetChosen()
{
    keys.clear();
    target = nullptr;
    hasTarget = FALSE;
    const int chosen = targets.GetCurSel();
    HICON icon = nullptr;
    if (chosen >= 0) {
        target = static_cast<CMultiDocTemplate*>(targets.GetItemDataPtr(chosen));
        icon = accelerator_targets::Icon(target, frame);
        if (HACCEL table = accelerator_targets::Table(target, frame)) {
            keys = CopyAccelerators(table);
            hasTarget = !keys.empty();
        }
    }
    SendDlgItemMessage(IDC_VARO_ACCELERATORS_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon));
    OnCommandChosen();
}

void CVaroRibbonKeyboardCustomizeDlg::OnCategoryChosen()
{
    int chosen = categories.GetCurSel();
    CVaroRibbonCategory* category = nullptr;
    if (ribbonBar && chosen >= 0) {
        if (ribbonBar->mainCategory && chosen-- == 0)
            category = ribbonBar->mainCategory.get();
        else
            category = ribbonBar->GetCategory(chosen);
    }
    commandsList.FillWithCategory(category);
    EnableControl(IDC_VARO_NEW_KEY, FALSE);
    commandsList.SetCurSel(0);
    OnCommandChosen();
}

void CVaroRibbonKeyboardCustomizeDlg::OnCommandChosen()
{
    description.clear();
    currentKeys.ResetContent();
    OnKeyChosen();
    selectedElement = commandsList.GetSelectedElement();
    if (!selectedElement) {
        EnableControl(IDC_VARO_NEW_KEY, FALSE);
    } else {
        const UINT command = selectedElement->GetID();
        if (frame) {
            CString prompt;
            frame->GetMessageString(command, prompt);
            description = prompt.GetString();
        }
        for (size_t index = 0; index < keys.size(); ++index) {
            if (keys[index].cmd != command)
                continue;
            std::string text;
            CVaroKeyHelper(&keys[index]).FormatAccelerator(text);
            currentKeys.SetItemData(currentKeys.AddString(text.c_str()), index);
        }
        EnableControl(IDC_VARO_NEW_KEY, CanEditKeys());
    }
    PushStrings();
}

void CVaroRibbonKeyboardCustomizeDlg::OnKeyChosen()
{
    const int chosen = currentKeys.GetCurSel();
    selectedKey = chosen < 0 ? -1 : static_cast<int>(currentKeys.GetItemData(chosen));
    EnableControl(IDC_VARO_REMOVE_KEY, selectedKey >= 0 && CanEditKeys() && keys.size() > 1);
}

std::string CVaroRibbonKeyboardCustomizeDlg::CommandName(UINT command) const
{
    if (CVaroBaseRibbonElement* element = ribbonBar ? ribbonBar->FindByID(command, FALSE) : nullptr) {
        if (!element->GetText().empty())
            return element->GetText();
        element->LoadTooltipFromResource();
        return element->toolTip;
    }
    // A command no ribbon element sends: the short name of its prompt, if it has one.
    CString prompt;
    if (prompt.LoadString(command)) {
        const std::string text = prompt.GetString();
        if (const size_t feed = text.find('\n'); feed != std::string::npos)
            return text.substr(feed + 1);
    }
    return "????";
}

void CVaroRibbonKeyboardCustomizeDlg::OnNewKeyChanged()
{
    assignedTo.clear();
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_VARO_ASSIGNED_TO_LABEL), SW_HIDE);
    EnableControl(IDC_VARO_ASSIGN_KEY, FALSE);
    if (keyField.IsKeyDefined()) {
        const ACCEL& typed = keyField.GetAccel();
        if (const ACCEL* bound = accelerator_targets::BoundKey(keys, typed)) {
            assignedTo = CommandName(bound->cmd);
        } else {
            assignedTo = CCustomizeButton::LibraryString(IDS_VARO_UNASSIGNED);
            EnableControl(IDC_VARO_ASSIGN_KEY, CanEditKeys());
        }
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_VARO_ASSIGNED_TO_LABEL), SW_SHOW);
    }
    PushStrings();
}

void CVaroRibbonKeyboardCustomizeDlg::InstallTable()
{
    accelerator_targets::Install(target, keys, frame);
}

void CVaroRibbonKeyboardCustomizeDlg::OnAssign()
{
    if (!selectedElement || !keyField.IsKeyDefined() || !CanEditKeys())
        return;
    ACCEL entry = keyField.GetAccel();
    entry.cmd = static_cast<WORD>(selectedElement->GetID());
    keys.push_back(entry);
    InstallTable();
    std::string text;
    CVaroKeyHelper(&keys.back()).FormatAccelerator(text);
    currentKeys.SetItemData(currentKeys.AddString(text.c_str()), keys.size() - 1);
    keyField.ResetKey();
    OnNewKeyChanged();
    commandsList.SetFocus();
}

void CVaroRibbonKeyboardCustomizeDlg::OnRemove()
{
    if (selectedKey < 0 || selectedKey >= static_cast<int>(keys.size()) || keys.size() < 2 || !CanEditKeys())
        return;
    keys.erase(keys.begin() + selectedKey);
    InstallTable();
    OnCommandChosen();
    commandsList.SetFocus();
}

void CVaroRibbonKeyboardCustomizeDlg::OnResetAll()
{
    CString caption;
    GetWindowText(caption);
    if (accelerator_targets::ResetAll(m_hWnd, caption, frame))
        OnTargetChosen();
}
