#include "ImportFolderDlg.h"

#include "BatchWizardResource.h"
#include "FilterLookup.h"
#include "classlib/core/Exceptions.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/windows/WindowMessageMap.h"

BEGIN_MESSAGE_MAP(CImportFolderDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_IMPORT_FOLDER_TYPE, OnSelChangeType)
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_IMPORT_FOLDER_TREE, OnSelChangedFolder)
END_MESSAGE_MAP()

CImportFolderDlg::CImportFolderDlg(const CString& strFolder, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_strFolder(strFolder)
{
}

void CImportFolderDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IMPORT_FOLDER_TREE, m_folderTree);
    DDX_Control(pDX, IDC_IMPORT_FOLDER_TYPE, m_typeCombo);
    DDX_Check(pDX, IDC_IMPORT_FOLDER_SUBDIRS, m_bIncludeSubFolders);
}

BOOL CImportFolderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_folderTree.SelectPath(m_strFolder);

    // "description|patterns|" pairs, read until the text is used up.
    CString rest = BuildImportFilterString();
    bool bFirst = true;
    while (!rest.IsEmpty()) {
        const int nBar = rest.Find('|');
        const int nNextBar = nBar < 0 ? -1 : rest.Find('|', nBar + 1);
        if (nNextBar < 0)
            break;
        const CString pattern = rest.Mid(nBar + 1, nNextBar - nBar - 1);
        m_typeCombo.AddString(rest.Left(nBar));
        m_patterns.AddTail(pattern);
        if (bFirst)
            m_strPattern = pattern;
        bFirst = false;
        rest = rest.Mid(nNextBar + 1);
    }
    m_typeCombo.SetCurSel(0);
    return TRUE;
}

void CImportFolderDlg::OnSelChangeType()
{
    const POSITION pos = m_patterns.FindIndex(m_typeCombo.GetCurSel());
    if (!pos)
        AfxThrowInvalidArgException();
    m_strPattern = m_patterns.GetAt(pos);
}

void CImportFolderDlg::OnSelChangedFolder(NMHDR*, LRESULT* pResult)
{
    CString path;
    if (!m_folderTree.GetItemPath(path))
        path.Empty();
    m_strFolder = path;
    *pResult = 0;
}
