// Offers the names the caller filled in m_names; after Remove (OK) the
// chosen one is in m_strSelected, empty when none was chosen.
#pragma once

#include "classlib/controls/ListBox.h"
#include "classlib/core/Collections.h"
#include "dialogs/BaseDialog.h"

class CRemovePresetDlg : public CBaseDialog
{
public:
    CRemovePresetDlg();

    BOOL OnInitDialog() override;

    CListBox m_list;
    CString m_strSelected;
    CStringList m_names;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
