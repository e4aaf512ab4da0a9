#include "customize/KeyboardPage.h"

#include <algorithm>

#include "classlib/app/WinApp.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/KeyboardManager.h"
#include "commandbars/ToolbarButton.h"
#include "customize/AcceleratorTargets.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolbarCustomize.h"

IMPLEMENT_DYNCREATE(CVaroKeyboardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVaroKeyboardPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_VARO_KEY_CATEGORIES, OnCategoryChosen)
    ON_LBN_SELCHANGE(IDC_VARO_KEY_COMMANDS, OnCommandChosen)
    ON_CBN_SELCHANGE(IDC_VARO_ACCELERATORS_FOR, OnTableChosen)
    ON_LBN_SELCHANGE(IDC_VARO_CURRENT_KEYS, OnKeyChosen)
    ON_EN_UPDATE(IDC_VARO_NEW_KEY, OnNewKeyChanged)
    ON_BN_CLICKED(IDC_VARO_ASSIGN_KEY, OnAssign)
    ON_BN_CLICKED(IDC_VARO_REMOVE_KEY, OnRemove)
    ON_BN_CLICKED(IDC_VARO_RESET_KEYS, OnResetAll)
END_MESSAGE_MAP()

namespace {

LRESULT Send(HWND page, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendDlgItemMessageA(page, id, message, wParam, lParam);
}

} // namespace

CVaroKeyboardPage::CVaroKeyboardPage(CFrameWnd* customized, BOOL asCategories)
    : CPropertyPage(IDD_VARO_KEYBOARD_PAGE), frame(customized), menusAsCategories(asCategories)
{
}

CVaroToolbarCustomize* CVaroKeyboardPage::Sheet() const
{
    return dynamic_cast<CVaroToolbarCustomize*>(GetParentSheet());
}

void CVaroKeyboardPage::EnableControl(int id, BOOL enable) const
{
    ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

BOOL CVaroKeyboardPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    keyField.SubclassDlgItem(IDC_VARO_NEW_KEY, this);
    if (CVaroToolbarCustomize* sheet = Sheet()) {
        CComboBox categories;
        categories.Attach(::GetDlgItem(m_hWnd, IDC_VARO_KEY_CATEGORIES));
        sheet->ListCategoriesInCombo(categories, FALSE);
        categories.Detach();
    }
    Send(m_hWnd, IDC_VARO_KEY_CATEGORIES, CB_SETCURSEL, 0);
    OnCategoryChosen();

    CComboBox targets;
    targets.Attach(::GetDlgItem(m_hWnd, IDC_VARO_ACCELERATORS_FOR));
    accelerator_targets::List(targets, frame, menusAsCategories);
    targets.Detach();
    OnTableChosen();
    return TRUE;
}

void CVaroKeyboardPage::OnCategoryChosen()
{
    Send(m_hWnd, IDC_VARO_KEY_COMMANDS, LB_RESETCONTENT);
    Send(m_hWnd, IDC_VARO_CURRENT_KEYS, LB_RESETCONTENT);
    const LRESULT chosen = Send(m_hWnd, IDC_VARO_KEY_CATEGORIES, CB_GETCURSEL);
    if (chosen >= 0) {
        char name[256] = {};
        Send(m_hWnd, IDC_VARO_KEY_CATEGORIES, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(name));
        const auto* list = reinterpret_cast<const CVaroToolbarCustomize::ButtonList*>(
            Send(m_hWnd, IDC_VARO_KEY_CATEGORIES, CB_GETITEMDATA, chosen));
        const BOOL allCommands = allCommandsName == name;
        for (const auto& button : *list) {
            if (button->id == 0 || button->id == static_cast<UINT>(-1))
                continue;
            const std::string& text = CVaroToolbarCustomize::ListText(*button, *list, allCommands);
            const LRESULT entry =
                Send(m_hWnd, IDC_VARO_KEY_COMMANDS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            Send(m_hWnd, IDC_VARO_KEY_COMMANDS, LB_SETITEMDATA, entry, reinterpret_cast<LPARAM>(button.get()));
        }
    }
    EnableControl(IDC_VARO_NEW_KEY, FALSE);
    Send(m_hWnd, IDC_VARO_KEY_COMMANDS, LB_SETCURSEL, 0);
    OnCommandChosen();
}

void CVaroKeyboardPage::OnTableChosen()
{
    keys.clear();
    chosenTemplate = nullptr;
    const LRESULT chosen = Send(m_hWnd, IDC_VARO_ACCELERATORS_FOR, CB_GETCURSEL);
    HICON icon = nullptr;
    if (chosen >= 0) {
        chosenTemplate = reinterpret_cast<CMultiDocTemplate*>(Send(m_hWnd, IDC_VARO_ACCELERATORS_FOR, CB_GETITEMDATA, chosen));
        icon = accelerator_targets::Icon(chosenTemplate, frame);
    }
    Send(m_hWnd, IDC_VARO_ACCELERATORS_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon));
    LoadTable();
}

void CVaroKeyboardPage::LoadTable()
{
    HACCEL table = accelerator_targets::Table(chosenTemplate, frame);
    keys = table ? CopyAccelerators(table) : std::vector<ACCEL>{};
    OnCommandChosen();
}

void CVaroKeyboardPage::OnCommandChosen()
{
    description.clear();
    Send(m_hWnd, IDC_VARO_CURRENT_KEYS, LB_RESETCONTENT);
    const LRESULT chosen = Send(m_hWnd, IDC_VARO_KEY_COMMANDS, LB_GETCURSEL);
    selectedButton = chosen < 0 ? nullptr
                                : reinterpret_cast<CVaroToolbarButton*>(Send(m_hWnd, IDC_VARO_KEY_COMMANDS, LB_GETITEMDATA, chosen));
    if (selectedButton) {
        if (frame) {
            CString prompt;
            frame->GetMessageString(selectedButton->id, prompt);
            description = prompt.GetString();
        }
        for (size_t index = 0; index < keys.size(); ++index) {
            if (keys[index].cmd != selectedButton->id)
                continue;
            std::string text;
            CVaroKeyHelper(&keys[index]).FormatAccelerator(text);
            const LRESULT entry =
                Send(m_hWnd, IDC_VARO_CURRENT_KEYS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            Send(m_hWnd, IDC_VARO_CURRENT_KEYS, LB_SETITEMDATA, entry, static_cast<LPARAM>(index));
        }
        EnableControl(IDC_VARO_NEW_KEY, TRUE);
    }
    SetDlgItemText(IDC_VARO_KEY_DESCRIPTION, description.c_str());
    OnKeyChosen();
}

void CVaroKeyboardPage::OnKeyChosen()
{
    EnableControl(IDC_VARO_REMOVE_KEY, Send(m_hWnd, IDC_VARO_CURRENT_KEYS, LB_GETCURSEL) >= 0);
}

void CVaroKeyboardPage::OnNewKeyChanged()
{
    assignedTo.clear();
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_VARO_ASSIGNED_TO_LABEL), SW_HIDE);
    EnableControl(IDC_VARO_ASSIGN_KEY, FALSE);
    if (keyField.IsKeyDefined()) {
        const ACCEL& captured = keyField.GetAccel();
        if (const ACCEL* bound = accelerator_targets::BoundKey(keys, captured)) {
            CVaroToolbarCustomize* sheet = Sheet();
            const char* name = sheet ? sheet->GetCommandName(bound->cmd) : nullptr;
            assignedTo = name ? name : "????";
        } else {
            assignedTo = CCustomizeButton::LibraryString(IDS_VARO_UNASSIGNED);
            EnableControl(IDC_VARO_ASSIGN_KEY, TRUE);
        }
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_VARO_ASSIGNED_TO_LABEL), SW_SHOW);
    }
    SetDlgItemText(IDC_VARO_ASSIGNED_TO, assignedTo.c_str());
}

void CVaroKeyboardPage::InstallTable()
{
    accelerator_targets::Install(chosenTemplate, keys, frame);
}

void CVaroKeyboardPage::OnAssign()
{
    if (!selectedButton || !keyField.IsKeyDefined())
        return;
    ACCEL entry = keyField.GetAccel();
    entry.cmd = static_cast<WORD>(selectedButton->id);
    CVaroToolbarCustomize* sheet = Sheet();
    if (sheet && !sheet->CanAssignKey(entry))
        return;
    keys.push_back(entry);
    InstallTable();
    keyField.ResetKey();
    OnCommandChosen();
    OnNewKeyChanged();
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_VARO_KEY_COMMANDS));
}

void CVaroKeyboardPage::OnRemove()
{
    const LRESULT chosen = Send(m_hWnd, IDC_VARO_CURRENT_KEYS, LB_GETCURSEL);
    if (chosen < 0)
        return;
    const auto index = static_cast<size_t>(Send(m_hWnd, IDC_VARO_CURRENT_KEYS, LB_GETITEMDATA, chosen));
    if (index >= keys.size())
        return;
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
    InstallTable();
    OnCommandChosen();
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_VARO_KEY_COMMANDS));
}

void CVaroKeyboardPage::OnResetAll()
{
    if (accelerator_targets::ResetAll(m_hWnd, SheetCaption(m_hWnd).c_str(), frame))
        LoadTable();
}
