// The list of folders searched for VST plug-ins: the user's own list, or the
// installation's list while the user has none.
#pragma once

#include "dialogs/BaseDialog.h"
#include "options/DirEditListBox.h"

class CVSTDirectoriesDlg : public CBaseDialog
{
public:
    // The program's key under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE
    // ("Software\V-EKO\Tarnwick 5"); the folders are in its "VST Directories".
    CVSTDirectoriesDlg(const CString& strProgramKey, CWnd* pParentWnd = nullptr);

    CDirEditListBox m_folders;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_strKey;
};
