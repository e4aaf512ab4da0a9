#pragma once
// The page on which the user edits the quick access toolbar: commands are
// picked from the ribbon's categories (or from lists the program adds) and
// added to, removed from and moved in the toolbar's list; the toolbar is
// shown above or below the ribbon, its default list restored, and keyboard
// shortcuts customised. Nothing changes before OK.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/Button.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/core/Object.h"
#include "commandbars/Button.h"
#include "panes/PropertyPage.h"
#include "ribbon/RibbonCommandsListBox.h"

class CVaroRibbonBar;

// A list of commands the program offers under a name of its own.
class CVaroRibbonCustomCategory : public CObject
{
public:
    CVaroRibbonCustomCategory(const std::string& categoryName, const std::vector<UINT>& commands)
        : name(categoryName), ids(commands)
    {
    }

    std::string name;
    std::vector<UINT> ids;
};

class CVaroRibbonCustomizePage : public CVaroPropertyPage
{
    DECLARE_DYNAMIC(CVaroRibbonCustomizePage)
public:
    explicit CVaroRibbonCustomizePage(CVaroRibbonBar* bar);

    // Listed first in the categories, before the page opens.
    void AddCustomCategory(const std::string& name, const std::vector<UINT>& ids);

    CVaroRibbonCommandsListBox& GetCommandsList() { return commandsList; }
    CVaroRibbonCommandsListBox& GetToolbarList() { return toolbarList; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    void OnCategoryChosen();
    void UpdateAddButton();
    void UpdateButtons();
    void OnAdd();
    void OnRemove();
    void OnMoveUp() { MoveSelection(-1); }
    void OnMoveDown() { MoveSelection(1); }
    void OnResetList();
    void OnKeyboard();

    DECLARE_MESSAGE_MAP()

private:
    void AddCategoryEntry(const std::string& text, CObject* category);
    void AddSeparatorLine();
    // The selected toolbar entry one place up (-1) or down (1).
    void MoveSelection(int step);

    CButton addButton;
    CButton removeButton;
    CVaroRibbonCommandsListBox commandsList;
    CVaroRibbonCommandsListBox toolbarList;
    CComboBox categories;
    CVaroButton moveUpButton;
    CVaroButton moveDownButton;
    std::vector<std::unique_ptr<CVaroRibbonCustomCategory>> customCategories;
    int categoryIndex = -1;
    int showBelow = TRUE;
    CVaroRibbonBar* ribbonBar;
};
