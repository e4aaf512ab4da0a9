#include "customize/ToolsPage.h"

#include "classlib/app/WinApp.h"
#include "classlib/dialogs/FileDialog.h"
#include "commandbars/UserTool.h"
#include "commandbars/UserToolsManager.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolbarCustomize.h"

IMPLEMENT_DYNCREATE(CVaroToolsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVaroToolsPage, CPropertyPage)
    ON_EN_UPDATE(IDC_VARO_TOOL_COMMAND, OnFieldChanged)
    ON_EN_UPDATE(IDC_VARO_TOOL_ARGUMENTS, OnFieldChanged)
    ON_EN_UPDATE(IDC_VARO_TOOL_DIRECTORY, OnFieldChanged)
    ON_BN_CLICKED(IDC_VARO_TOOL_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_VARO_ARGUMENT_MACROS, OnArgumentMacro)
    ON_BN_CLICKED(IDC_VARO_DIRECTORY_MACROS, OnDirectoryMacro)
END_MESSAGE_MAP()

namespace {

// The controls that edit the selected tool.
constexpr int toolControls[] = {IDC_VARO_TOOL_COMMAND, IDC_VARO_TOOL_ARGUMENTS, IDC_VARO_TOOL_DIRECTORY,
                                IDC_VARO_TOOL_BROWSE, IDC_VARO_ARGUMENT_MACROS, IDC_VARO_DIRECTORY_MACROS};

} // namespace

CVaroToolsPage::CVaroToolsPage() : CPropertyPage(IDD_VARO_TOOLS_PAGE) {}

CVaroToolsPage::~CVaroToolsPage()
{
    argumentsMenu.DestroyMenu();
    directoryMenu.DestroyMenu();
}

CVaroToolbarCustomize* CVaroToolsPage::Sheet() const
{
    return dynamic_cast<CVaroToolbarCustomize*>(GetParentSheet());
}

BOOL CVaroToolsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    toolsList.SubclassDlgItem(IDC_VARO_TOOLS_LIST, this);
    toolsList.SetStandardButtons(CVaroEditListBase::ButtonNew | CVaroEditListBase::ButtonDelete |
                                 CVaroEditListBase::ButtonUp | CVaroEditListBase::ButtonDown);
    if (CVaroToolbarCustomize* sheet = Sheet())
        sheet->OnToolsPageInit();
    const CVaroUserToolsManager* manager = GetUserToolsManager();
    if (manager) {
        for (const auto& tool : manager->GetUserTools())
            toolsList.AddItem(tool->label, reinterpret_cast<DWORD_PTR>(tool.get()));
        SetUpMacroButton(directoryMacros, IDC_VARO_DIRECTORY_MACROS, manager->initialDirectoryMenuId, directoryMenu);
        SetUpMacroButton(argumentMacros, IDC_VARO_ARGUMENT_MACROS, manager->argumentsMenuId, argumentsMenu);
    }
    ShowTool();
    return TRUE;
}

BOOL CVaroToolsPage::SetUpMacroButton(CVaroMenuButton& button, int id, UINT menuId, CMenu& menu)
{
    button.SubclassDlgItem(id, this);
    if (!menuId || !menu.LoadMenu(menuId))
        return FALSE;
    const HMENU popup = ::GetSubMenu(menu.m_hMenu, 0);
    if (!popup)
        return FALSE;
    button.m_hMenu = popup;
    button.m_bRightArrow = TRUE;
    button.ShowWindow(SW_SHOW);
    return TRUE;
}

std::string CVaroToolsPage::FieldText(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return static_cast<const char*>(text);
}

void CVaroToolsPage::SelectTool(CVaroUserTool* tool)
{
    if (CVaroToolbarCustomize* sheet = Sheet())
        sheet->OnToolChanging(selectedTool);
    selectedTool = tool;
    ShowTool();
    if (CVaroToolbarCustomize* sheet = Sheet())
        sheet->OnToolChanged(selectedTool);
}

void CVaroToolsPage::ShowTool()
{
    showing = TRUE;
    SetDlgItemText(IDC_VARO_TOOL_COMMAND, selectedTool ? selectedTool->GetCommand().c_str() : "");
    SetDlgItemText(IDC_VARO_TOOL_ARGUMENTS, selectedTool ? selectedTool->arguments.c_str() : "");
    SetDlgItemText(IDC_VARO_TOOL_DIRECTORY, selectedTool ? selectedTool->initialDirectory.c_str() : "");
    showing = FALSE;
    for (int id : toolControls)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), selectedTool != nullptr);
}

void CVaroToolsPage::OnFieldChanged()
{
    if (showing)
        return;
    if (!selectedTool) {
        // Nothing to edit: the fields stay empty.
        ShowTool();
        return;
    }
    selectedTool->SetCommand(FieldText(IDC_VARO_TOOL_COMMAND));
    selectedTool->arguments = FieldText(IDC_VARO_TOOL_ARGUMENTS);
    selectedTool->initialDirectory = FieldText(IDC_VARO_TOOL_DIRECTORY);
}

void CVaroToolsPage::OnBrowse()
{
    const CVaroUserToolsManager* manager = GetUserToolsManager();
    if (!manager)
        return;
    CFileDialog dialog(TRUE, manager->defaultExtension.c_str(), nullptr, 0, manager->fileFilter.c_str(), this);
    if (dialog.DoModal() != IDOK)
        return;
    // Setting the field runs the change handler, which stores the command.
    SetDlgItemText(IDC_VARO_TOOL_COMMAND, dialog.GetPathName());
}

void CVaroToolsPage::TypeMacro(const CVaroMenuButton& button, int fieldId)
{
    if (!button.m_nMenuResult)
        return;
    char macro[256] = {};
    if (!LoadStringA(AfxGetResourceHandle(), button.m_nMenuResult, macro, sizeof macro))
        return;
    const HWND field = ::GetDlgItem(m_hWnd, fieldId);
    for (const char* c = macro; *c; ++c)
        ::SendMessageA(field, WM_CHAR, static_cast<BYTE>(*c), 0);
}

void CVaroToolsPage::OnArgumentMacro()
{
    TypeMacro(argumentMacros, IDC_VARO_TOOL_ARGUMENTS);
}

void CVaroToolsPage::OnDirectoryMacro()
{
    TypeMacro(directoryMacros, IDC_VARO_TOOL_DIRECTORY);
}

BOOL CVaroToolsPage::OnKillActive()
{
    CVaroToolbarCustomize* sheet = Sheet();
    if (sheet && !sheet->ValidateTools(&toolsList))
        return FALSE;
    return CPropertyPage::OnKillActive();
}
