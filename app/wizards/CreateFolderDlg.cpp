#include "CreateFolderDlg.h"

#include "BatchWizardResource.h"
#include "classlib/dialogs/DataExchange.h"

CCreateFolderDlg::CCreateFolderDlg() : CDialog(IDD, nullptr) {}

void CCreateFolderDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_FOLDER_NAME, m_strName);
}
