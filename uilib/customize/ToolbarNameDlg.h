#pragma once
// Asks for a toolbar's name; OK only with a name.
#include <windows.h>

#include <string>

#include "classlib/dialogs/Dialog.h"

class CToolbarNameDlg : public CDialog
{
public:
    explicit CToolbarNameDlg(CWnd* parent);

    // Shown when the dialog opens; after OK, the name entered.
    std::string name;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNameChanged();

    DECLARE_MESSAGE_MAP()
};
