// "Import Folder": a folder chosen in a shell folder tree, whether its
// sub-folders count, and the file type to import (a pattern list of the
// open dialog's filter text, "*.*" for all files).
#pragma once

#include "classlib/controls/ComboBox.h"
#include "classlib/core/Collections.h"
#include "classlib/dialogs/Dialog.h"
#include "frames/ShellTree.h"

class CImportFolderDlg : public CDialog
{
public:
    enum { IDD = 351 };

    CImportFolderDlg(const CString& strFolder, CWnd* pParentWnd);

    // The chosen folder; empty when the tree's selection has no file-system path.
    CString GetFolder() const { return m_strFolder; }

    BOOL OnInitDialog() override;

    CString m_strFolder;
    // Each file type's pattern list, in the order of the combo box.
    CStringList m_patterns;
    CString m_strPattern;
    CVaroShellTree m_folderTree;
    CComboBox m_typeCombo;
    BOOL m_bIncludeSubFolders = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelChangeType();
    void OnSelChangedFolder(NMHDR* pHeader, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
