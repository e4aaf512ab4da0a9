#pragma once
// The Keyboard page of the customisation sheet: for a chosen command, the
// keys bound to it in the accelerator table of a chosen document type (or
// of the frame); a new key is captured, told which command it is bound to,
// and assigned; keys are removed, or all tables reset. Every change installs
// the table at once through the keyboard manager, which keeps it. The sheet
// shows the page only when the keyboard manager exists.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/dialogs/PropertyPage.h"
#include "customize/KeyAssign.h"

class CFrameWnd;
class CMultiDocTemplate;
class CVaroToolbarButton;
class CVaroToolbarCustomize;

class CVaroKeyboardPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CVaroKeyboardPage)
public:
    explicit CVaroKeyboardPage(CFrameWnd* frame = nullptr, BOOL menusAsCategories = FALSE);

    void SetAllCommandsName(const std::string& name) { allCommandsName = name; }
    // The entries of the chosen table, as the page edits them.
    const std::vector<ACCEL>& GetKeys() const { return keys; }
    CVaroToolbarButton* GetSelectedButton() const { return selectedButton; }
    const std::string& GetAssignedTo() const { return assignedTo; }

protected:
    BOOL OnInitDialog() override;
    void OnCategoryChosen();
    void OnCommandChosen();
    void OnTableChosen();
    void OnKeyChosen();
    void OnNewKeyChanged();
    void OnAssign();
    void OnRemove();
    void OnResetAll();

    DECLARE_MESSAGE_MAP()

private:
    CVaroToolbarCustomize* Sheet() const;
    // The chosen table's entries are copied; the command is shown again.
    void LoadTable();
    // The copy becomes the table of the chosen document type or of the frame.
    void InstallTable();
    void EnableControl(int id, BOOL enable) const;

    CKeyAssign keyField;
    std::string description;
    std::string assignedTo;
    std::vector<ACCEL> keys;
    CMultiDocTemplate* chosenTemplate = nullptr;
    CVaroToolbarButton* selectedButton = nullptr;
    CFrameWnd* frame;
    BOOL menusAsCategories;
    std::string allCommandsName;
};
