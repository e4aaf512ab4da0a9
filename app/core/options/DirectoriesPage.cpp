#include "options/DirectoriesPage.h"

#include "OptionsResource.h"
#include "TempFileName.h"
#include "classlib/dialogs/DataExchange.h"
#include "dialogs/FolderDialog.h"

BEGIN_MESSAGE_MAP(CDirectoriesPage, CPropertyPage)
    ON_BN_CLICKED(IDC_TEMP_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CDirectoriesPage::CDirectoriesPage() : CPropertyPage(IDD_DIRECTORIES_PAGE), m_strTempFolder(GetTempFolderSetting()) {}

void CDirectoriesPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEMP_FOLDER, m_strTempFolder);
}

void CDirectoriesPage::OnBrowse()
{
    UpdateData(TRUE);
    CFolderDialog dlg(m_strTempFolder);
    if (dlg.DoModal() != IDOK)
        return;
    m_strTempFolder = dlg.GetFolderPath();
    UpdateData(FALSE);
}

void CDirectoriesPage::OnOK()
{
    UpdateData(TRUE);
    SetTempFolderSetting(m_strTempFolder);
    CPropertyPage::OnOK();
}
