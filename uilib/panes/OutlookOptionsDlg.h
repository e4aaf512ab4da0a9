#pragma once
// "Navigation Pane Options": the user orders the navigation window's pages
// and chooses which are visible; OK applies both, Cancel nothing, Reset
// restores the order the navigation bar remembers.
#include <windows.h>

#include "classlib/dialogs/Dialog.h"
#include "commandbars/Button.h"
#include "panes/ExCheckList.h"

class CVaroOutlookWnd;

class CVaroOutlookOptionsDlg : public CDialog
{
public:
    explicit CVaroOutlookOptionsDlg(CVaroOutlookWnd& navigation);

    CVaroButton moveUpButton;
    CVaroButton moveDownButton;
    CVaroButton resetButton;
    CVaroExCheckList pageList;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChange();
    void OnDoubleClick();
    void OnMoveUp() { MoveSelection(-1); }
    void OnMoveDown() { MoveSelection(+1); }
    void OnReset();

    void MoveSelection(int step);
    void UpdateButtons();
    void AddPage(int page, BOOL checked, int position = -1);

    CVaroOutlookWnd& navigation;

    DECLARE_MESSAGE_MAP()
};
