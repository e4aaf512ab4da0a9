#include "FileExportPage.h"

#include "CleaningWizardResource.h"
#include "FileExtension.h"
#include "FilterLookup.h"
#include "PageButtons.h"
#include "RegionRender.h"
#include "SafeFileName.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/windows/WindowMessageMap.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/FolderDialog.h"
#include "dialogs/ProgressDlg.h"
#include "document/AudioDoc.h"
#include "wizard/WizardMgr.h"

namespace {

CString ItemText(CWnd* pControl)
{
    CString text;
    if (pControl)
        pControl->GetWindowText(text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CFileExportPage, CWizardPage)
    ON_CBN_SELCHANGE(IDC_EXPORT_TYPE, OnTypeChanged)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CFileExportPage, CWizardPage)
    ON_EVENT(CFileExportPage, IDC_EXPORT_BROWSE, 1, OnBrowse, VTS_NONE)
    ON_EVENT(CFileExportPage, IDC_EXPORT_OPTIONS, 1, OnOptions, VTS_NONE)
END_EVENTSINK_MAP()

CFileExportPage::CFileExportPage(CAudioDoc* pDocument, CWizardMgr* pController)
    : CWizardPage(IDD_FILE_EXPORT_PAGE, pDocument, pController), m_pAudioDocument(pDocument)
{
}

int CFileExportPage::GetPageId()
{
    return IDD_FILE_EXPORT_PAGE;
}

void CFileExportPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
}

BOOL CFileExportPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_bBackEnabled = TRUE;
    m_pController->UpdateButtons();
    m_bNextEnabled = TRUE;
    m_pController->UpdateButtons();
    m_heading.ApplyTo(this, IDC_WIZARD_HEADING);

    // The filter text alternates descriptions and patterns.
    const CString strFilters = BuildExportFilterString();
    CWnd* pTypes = GetDlgItem(IDC_EXPORT_TYPE);
    int nStart = 0;
    for (bool bDescription = true;; bDescription = !bDescription) {
        const int nBar = strFilters.Find('|', nStart);
        if (nBar < 0)
            break;
        const CString strPiece = strFilters.Mid(nStart, nBar - nStart);
        if (bDescription && !strPiece.IsEmpty())
            pTypes->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strPiece.GetString()));
        nStart = nBar + 1;
    }
    const int nLastFilter = static_cast<int>(AfxGetApp()->GetProfileInt("General", "LastSaveFilter", 1));
    pTypes->SendMessage(CB_SETCURSEL, nLastFilter - 1);

    SetDlgItemText(IDC_EXPORT_FOLDER, UserMusicFolder(true));
    CString strAlbum;
    strAlbum.LoadString(IDS_DEFAULT_ALBUM);
    SetDlgItemText(IDC_EXPORT_ALBUM, strAlbum);
    ChooseFilterOfType();
    SetUpPageButtons(*this, {{IDC_EXPORT_BROWSE, nullptr, IDB_WIZARD_BROWSE}, {IDC_EXPORT_OPTIONS, nullptr, IDB_WIZARD_OPTIONS}});
    return TRUE;
}

CString CFileExportPage::GetSelectedExtension() const
{
    return ExtensionOfFileType(ItemText(GetDlgItem(IDC_EXPORT_TYPE)));
}

void CFileExportPage::ChooseFilterOfType()
{
    m_pExportFilter.Release();
    const CString strExtension = GetSelectedExtension();
    if (!strExtension.IsEmpty())
        m_pExportFilter.Attach(FindExportFilter(strExtension));
}

void CFileExportPage::OnTypeChanged()
{
    ChooseFilterOfType();
}

void CFileExportPage::OnBrowse()
{
    CFolderDialog dialog(ItemText(GetDlgItem(IDC_EXPORT_FOLDER)));
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(IDC_EXPORT_FOLDER, dialog.GetFolderPath());
}

void CFileExportPage::OnOptions()
{
    if (!m_pExportFilter)
        return;
    const CComBSTR extension(GetSelectedExtension().GetString());
    VARIANT_BOOL bHasOptions = VARIANT_FALSE;
    if (FAILED(m_pExportFilter->HasOptions(extension, &bHasOptions)) || bHasOptions == VARIANT_FALSE) {
        AppMessageBox(IDS_NO_FORMAT_SETTINGS);
        return;
    }
    m_pExportFilter->ShowOptions(extension, m_hWnd);
}

void CFileExportPage::OnBack()
{
    m_pController->ShowPage(IDD_EXPORT_PAGE);
}

CComPtr<IAudioObject> CFileExportPage::RenderRegion(const CRegion& region)
{
    CComPtr<IAudioWriter> writer = m_pAudioDocument->GetTaskDestination();
    CComPtr<IAudioObject> result;
    if (!writer || FAILED(CreateEngineObject(CLSID_AudioObject, IID_IAudioObject, &result.p)))
        return nullptr;
    std::unique_ptr<CDXFilterTask> pTask =
        BuildRegionTask(*m_pAudioDocument, writer, CSection(region.nStart, region.nEnd));
    if (!pTask)
        return nullptr;
    CProgressDlg progress(pTask.get(), this);
    if (progress.DoModal() != IDOK)
        return nullptr;

    // A cancelled or failed rendering leaves nothing to save: an empty file
    // under the track's name would pass for the track.
    CComQIPtr<IAudioStorage> storage(writer);
    CComPtr<IUnknown> data;
    LONGLONG nLength = 0;
    if (!storage || storage->GetData(&data.p) != S_OK || !data)
        return nullptr;
    if (CComQIPtr<IAudioReader> reader(data); reader)
        reader->GetLength(&nLength);
    result->BeginEdit(0, CComBSTR(""));
    const HRESULT hr = result->TakeData(data, 0, nLength);
    result->EndEdit();
    return SUCCEEDED(hr) ? result : nullptr;
}

void CFileExportPage::OnNext()
{
    const std::vector<CRegion> regions = DocumentRegions(*m_pAudioDocument);
    if (regions.empty())
        return;
    const CString strFolder = ItemText(GetDlgItem(IDC_EXPORT_FOLDER)) + "\\" + ItemText(GetDlgItem(IDC_EXPORT_ALBUM));
    if (::GetFileAttributesA(strFolder) != INVALID_FILE_ATTRIBUTES) {
        CString strFormat, strMessage;
        strFormat.LoadString(IDS_ALBUM_FOLDER_EXISTS);
        strMessage.Format(strFormat, strFolder.GetString());
        AppMessageBoxText(strMessage);
        return;
    }
    ::CreateDirectoryA(strFolder, nullptr);

    const CString strExtension = GetSelectedExtension();
    for (const CRegion& region : regions) {
        // Region names come from the user, tags and file names: they name a
        // file inside the album folder and nothing else.
        const CString strPath = strFolder + "\\" + MakeSafeFileName(region.strName) + "." + strExtension;
        CComPtr<IAudioObject> track = RenderRegion(region);
        if (!track)
            return;
        if (!m_pAudioDocument->SaveAudio(strPath, m_pExportFilter, track))
            break;
    }
    m_pController->ShowPage(IDD_EXPORT_PAGE);
}
