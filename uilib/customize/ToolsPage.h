#pragma once
// The Tools page of the customisation sheet: the user's external tools, as
// the user-tools manager keeps them. Tools are added, deleted, renamed and
// ordered in an editable list; the command, arguments and initial folder
// fields edit the selected tool directly, so every change is live. The
// sheet shows the page only when the user-tools manager exists.
#include <windows.h>

#include <string>

#include "classlib/dialogs/PropertyPage.h"
#include "classlib/gdi/Menu.h"
#include "commandbars/Button.h"
#include "customize/ToolsList.h"

class CVaroToolbarCustomize;
class CVaroUserTool;

class CVaroToolsPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CVaroToolsPage)
public:
    CVaroToolsPage();
    ~CVaroToolsPage() override;

    // The tool the fields edit now (null: none); the sheet hears of the change.
    void SelectTool(CVaroUserTool* tool);
    CVaroUserTool* GetSelectedTool() const { return selectedTool; }
    CToolsList& GetToolsList() { return toolsList; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnFieldChanged();
    void OnBrowse();
    void OnArgumentMacro();
    void OnDirectoryMacro();

    DECLARE_MESSAGE_MAP()

private:
    CVaroToolbarCustomize* Sheet() const;
    // The fields show the selected tool; they are enabled only with one.
    void ShowTool();
    // The menu button opens the first popup of the menu resource; FALSE without one.
    BOOL SetUpMacroButton(CVaroMenuButton& button, int id, UINT menuId, CMenu& menu);
    // The chosen macro's text typed into the field at its caret.
    void TypeMacro(const CVaroMenuButton& button, int fieldId);
    std::string FieldText(int id) const;

    CVaroMenuButton directoryMacros;
    CVaroMenuButton argumentMacros;
    CToolsList toolsList{*this};
    CVaroUserTool* selectedTool = nullptr;
    CMenu argumentsMenu;
    CMenu directoryMenu;
    // Set while the page itself fills the fields.
    BOOL showing = FALSE;
};
