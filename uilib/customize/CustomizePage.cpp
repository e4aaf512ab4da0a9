#include "customize/CustomizePage.h"

#include <optional>

#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/CommandManager.h"
#include "commandbars/ToolbarButton.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolbarCustomize.h"

IMPLEMENT_DYNCREATE(CVaroCustomizePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVaroCustomizePage, CPropertyPage)
    ON_LBN_SELCHANGE(IDC_VARO_CATEGORIES, OnCategoryChosen)
    ON_LBN_SELCHANGE(IDC_VARO_COMMANDS, OnCommandChosen)
END_MESSAGE_MAP()

CVaroCustomizePage::CVaroCustomizePage() : CPropertyPage(IDD_VARO_COMMANDS_PAGE)
{
}

CVaroToolbarCustomize* CVaroCustomizePage::Sheet() const
{
    return dynamic_cast<CVaroToolbarCustomize*>(GetParentSheet());
}

BOOL CVaroCustomizePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    categories.SubclassDlgItem(IDC_VARO_CATEGORIES, this);
    commands.SubclassDlgItem(IDC_VARO_COMMANDS, this);
    if (CVaroToolbarCustomize* sheet = Sheet())
        sheet->ListCategoriesInListBox(categories, TRUE);
    categories.SetCurSel(0);
    OnCategoryChosen();
    return TRUE;
}

void CVaroCustomizePage::OnCategoryChosen()
{
    const int chosen = categories.GetCurSel();
    if (chosen < 0)
        return;
    std::optional<CWaitCursor> wait;
    if (AfxGetApp())
        wait.emplace();
    commands.SetRedraw(FALSE);
    commands.ResetContent();
    SelectCatalogButton(nullptr);
    CString name;
    categories.GetText(chosen, name);
    const BOOL allCommands = allCommandsName == static_cast<const char*>(name);
    const auto* list = static_cast<const CVaroToolbarCustomize::ButtonList*>(categories.GetItemDataPtr(chosen));
    for (const auto& button : *list) {
        button->userImage = button->id != static_cast<UINT>(-1) && GetCommandManager()->LookupImage(button->id, FALSE) < 0;
        const std::string& text = CVaroToolbarCustomize::ListText(*button, *list, allCommands);
        int entry = -1;
        if (allCommands) {
            // Sorted byte-wise, whatever order the catalogue holds.
            int before = 0;
            CString listed;
            for (; before < commands.GetCount(); ++before) {
                commands.GetText(before, listed);
                if (std::string(static_cast<const char*>(listed)) > text)
                    break;
            }
            entry = commands.InsertString(before, text.c_str());
        } else {
            entry = commands.AddString(text.c_str());
        }
        commands.SetItemDataPtr(entry, button.get());
    }
    commands.SetRedraw(TRUE);
    commands.Invalidate();
}

void CVaroCustomizePage::OnCommandChosen()
{
    const int chosen = commands.GetCurSel();
    SelectCatalogButton(chosen < 0 ? nullptr : static_cast<CVaroToolbarButton*>(commands.GetItemDataPtr(chosen)));
}

void CVaroCustomizePage::SelectCatalogButton(CVaroToolbarButton* button)
{
    description.clear();
    if (button && button->id != 0) {
        CVaroToolbarCustomize* sheet = Sheet();
        if (CFrameWnd* frame = sheet ? sheet->GetCustomizedFrame() : nullptr) {
            CString prompt;
            frame->GetMessageString(button->id, prompt);
            description = static_cast<const char*>(prompt);
        }
    } else if (button) {
        description = button->text;
    }
    selectedButton = button;
    if (m_hWnd)
        SetDlgItemText(IDC_VARO_DESCRIPTION, description.c_str());
}
