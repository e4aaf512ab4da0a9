#include "dialogs/SaveRegionsDlg.h"

#include "CoreResource.h"
#include "FileExtension.h"
#include "FilterLookup.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/dialogs/DataExchange.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/FolderDialog.h"

BEGIN_MESSAGE_MAP(CSaveRegionsDlg, CBaseDialog)
    ON_BN_CLICKED(IDC_REGIONS_BROWSE, OnBrowse)
    ON_CBN_SELCHANGE(IDC_REGIONS_TYPE, OnTypeChange)
    ON_BN_CLICKED(IDC_REGIONS_OPTIONS, OnOptions)
END_MESSAGE_MAP()

CSaveRegionsDlg::CSaveRegionsDlg(const CString& strFilterList)
    : CBaseDialog(IDD_SAVE_REGIONS, nullptr), m_strFilterList(strFilterList)
{
    m_strFolder = AfxGetApp()->GetProfileString("General", "LastAudioDir", "");
}

void CSaveRegionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_REGIONS_FOLDER, m_strFolder);
    DDX_Text(pDX, IDC_REGIONS_PREFIX, m_strPrefix);
}

BOOL CSaveRegionsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CWnd* pTypes = GetDlgItem(IDC_REGIONS_TYPE);
    // Descriptions and patterns alternate; only the descriptions are offered.
    int nElement = 0;
    for (int nStart = 0, nBar; (nBar = m_strFilterList.Find('|', nStart)) >= 0; nStart = nBar + 1, ++nElement) {
        if (nElement % 2 == 0)
            pTypes->SendMessage(CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(m_strFilterList.Mid(nStart, nBar - nStart).GetString()));
    }
    const int nLastType = static_cast<int>(AfxGetApp()->GetProfileInt("General", "LastSaveFilter", 1));
    pTypes->SendMessage(CB_SETCURSEL, nLastType - 1);
    OnTypeChange();
    return TRUE;
}

void CSaveRegionsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strFolder.Trim();
    if (m_strFolder.IsEmpty()) {
        AppMessageBox(IDS_CHOOSE_TARGET_FOLDER);
        GetDlgItem(IDC_REGIONS_FOLDER)->SetFocus();
        return;
    }
    EndDialog(IDOK);
}

CString CSaveRegionsDlg::ExtensionOf(const CString& strDescription)
{
    return ExtensionOfFileType(strDescription);
}

void CSaveRegionsDlg::OnTypeChange()
{
    CWnd* pTypes = GetDlgItem(IDC_REGIONS_TYPE);
    const int nType = static_cast<int>(pTypes->SendMessage(CB_GETCURSEL));
    if (nType < 0)
        return;
    CString strDescription;
    const int nLength = static_cast<int>(pTypes->SendMessage(CB_GETLBTEXTLEN, nType));
    pTypes->SendMessage(CB_GETLBTEXT, nType, reinterpret_cast<LPARAM>(strDescription.GetBuffer(nLength + 1)));
    strDescription.ReleaseBuffer();

    const CString strExtension = ExtensionOf(strDescription);
    if (strExtension.IsEmpty())
        return;
    m_strExtension = strExtension;
    m_pFilter.Attach(FindExportFilter(m_strExtension));
    if (!m_pFilter)
        return;
    m_pFilter->SetSampleFormat(m_nSampleFormat);
    VARIANT_BOOL bHasOptions = VARIANT_FALSE;
    m_pFilter->HasOptions(CComBSTR(m_strExtension.GetString()), &bHasOptions);
    GetDlgItem(IDC_REGIONS_OPTIONS)->EnableWindow(bHasOptions == VARIANT_TRUE);
}

void CSaveRegionsDlg::OnOptions()
{
    if (!m_pFilter)
        return;
    const CComBSTR extension(m_strExtension.GetString());
    VARIANT_BOOL bHasOptions = VARIANT_FALSE;
    if (SUCCEEDED(m_pFilter->HasOptions(extension, &bHasOptions)) && bHasOptions == VARIANT_TRUE)
        m_pFilter->ShowOptions(extension, m_hWnd);
}

void CSaveRegionsDlg::OnBrowse()
{
    CString strFolder;
    GetDlgItemText(IDC_REGIONS_FOLDER, strFolder);
    CFolderDialog dlg(strFolder);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_REGIONS_FOLDER, dlg.GetFolderPath());
}
