// "Create New Folder": asks for the name of a folder to add to the batch
// source tree.
#pragma once

#include "classlib/dialogs/Dialog.h"

class CCreateFolderDlg : public CDialog
{
public:
    enum { IDD = 352 };

    CCreateFolderDlg();

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
