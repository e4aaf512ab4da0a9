#pragma once
// "Customize Keyboard" for a ribbon: the user picks a category and one of
// its commands, sees the command's description and shortcuts, types a new
// shortcut and sees which command has it, and assigns or removes shortcuts
// of the frame's accelerator table or of a document type's. Every change
// takes effect at once through the library's keyboard manager. Without one,
// or without a table to edit, the dialog only shows the keys; the last key
// of a table cannot be removed, as a table is never empty.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/controls/ComboBox.h"
#include "classlib/controls/ListBox.h"
#include "customize/KeyAssign.h"
#include "frames/VaroDialog.h"
#include "ribbon/RibbonCommandsListBox.h"

class CFrameWnd;
class CMultiDocTemplate;
class CVaroBaseRibbonElement;
class CVaroRibbonBar;

class CVaroRibbonKeyboardCustomizeDlg : public CVaroDialog
{
    DECLARE_DYNAMIC(CVaroRibbonKeyboardCustomizeDlg)
public:
    CVaroRibbonKeyboardCustomizeDlg(CVaroRibbonBar* bar, CWnd* parent = nullptr);

    // What the dialog shows, for its callers and tests.
    const std::vector<ACCEL>& GetKeys() const { return keys; }
    CVaroBaseRibbonElement* GetSelectedElement() const { return selectedElement; }
    const std::string& GetAssignedTo() const { return assignedTo; }
    const std::string& GetDescription() const { return description; }
    CVaroRibbonCommandsListBox& GetCommandsList() { return commandsList; }

    // Document templates with tables of their own are offered as targets.
    BOOL listTemplates = TRUE;

protected:
    BOOL OnInitDialog() override;
    void OnCategoryChosen();
    void OnCommandChosen();
    void OnKeyChosen();
    void OnTargetChosen();
    void OnNewKeyChanged();
    void OnAssign();
    void OnRemove();
    void OnResetAll();

    DECLARE_MESSAGE_MAP()

private:
    // The copy becomes the target's table.
    void InstallTable();
    void PushStrings();
    void EnableControl(int id, BOOL enable) const;
    // A table is chosen and the keyboard manager can install it.
    BOOL CanEditKeys() const;
    // The name of the command the key is bound to, as the ribbon shows it.
    std::string CommandName(UINT command) const;

    CKeyAssign keyField;
    CComboBox targets;
    CListBox currentKeys;
    CVaroRibbonCommandsListBox commandsList;
    CListBox categories;
    std::string description;
    std::string assignedTo;
    // The copy of the target's table being edited.
    std::vector<ACCEL> keys;
    CMultiDocTemplate* target = nullptr;
    // A target with a table is chosen (the frame's target is null).
    BOOL hasTarget = FALSE;
    CVaroBaseRibbonElement* selectedElement = nullptr;
    int selectedKey = -1;
    CFrameWnd* frame = nullptr;
    CVaroRibbonBar* ribbonBar;
};
