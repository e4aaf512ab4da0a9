#pragma once
// The Commands page of the customisation sheet: the catalogue's categories,
// the commands of the chosen one with their images, and the description of
// the chosen command. Commands are dragged out of the list onto the bars;
// the page itself changes nothing on them.
#include <windows.h>

#include <string>

#include "classlib/controls/ListBox.h"
#include "classlib/dialogs/PropertyPage.h"
#include "customize/ButtonsTextList.h"

class CVaroToolbarButton;
class CVaroToolbarCustomize;

class CVaroCustomizePage : public CPropertyPage
{
    DECLARE_DYNCREATE(CVaroCustomizePage)
public:
    CVaroCustomizePage();

    void SetUserCategory(const std::string& name) { userCategory = name; }
    void SetAllCommandsName(const std::string& name) { allCommandsName = name; }
    // The description shows the command's prompt (or, without a command, the button's text).
    void SelectCatalogButton(CVaroToolbarButton* button);
    CVaroToolbarButton* GetSelectedButton() const { return selectedButton; }
    const std::string& GetDescription() const { return description; }
    const std::string& GetUserCategory() const { return userCategory; }

protected:
    BOOL OnInitDialog() override;
    void OnCategoryChosen();
    void OnCommandChosen();

    DECLARE_MESSAGE_MAP()

private:
    CVaroToolbarCustomize* Sheet() const;

    CListBox categories;
    CButtonsTextList commands;
    std::string description;
    CVaroToolbarButton* selectedButton = nullptr;
    std::string userCategory;
    std::string allCommandsName;
};
