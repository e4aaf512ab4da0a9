#include "BatchTargetPage.h"

#include <cstdlib>

#include "BatchProcessDlg.h"
#include "BatchWizDoc.h"
#include "BatchWizardResource.h"
#include "CoreResource.h"
#include "FileExtension.h"
#include "FilterLookup.h"
#include "PageButtons.h"
#include "chain/ChainListEdit.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/windows/WindowMessageMap.h"
#include "dialogs/TrackList.h"
#include "dialogs/FolderDialog.h"
#include "wizard/WizardMgr.h"

namespace {

const char kGeneral[] = "General";
const char kLastAudioDir[] = "LastAudioDir";
const char kLastSaveFilter[] = "LastSaveFilter";

const int kLowestRate = 1;
const int kHighestRate = 512000;

const char* const kResolutions[] = {"8", "16", "24", "32 (IEEE)"};
const char* const kChannelFormats[] = {"Mono", "Stereo", "5.1 channel surround", "7.1 channel surround"};
const short kChannelCounts[] = {1, 2, 6, 8};
const char* const kDitherings[] = {"No dithering", "Noise shaping only", "Noise shaping and dithering"};

const PageButton kEffectButtons[] = {
    {IDC_BATCH_ADD_EFFECT, "Add", IDB_BATCH_ADD},
    {IDC_BATCH_REMOVE_EFFECT, "Remove", IDB_BATCH_REMOVE},
    {IDC_BATCH_EDIT_EFFECT, "Edit", IDB_BATCH_EDIT},
    {IDC_BATCH_LOAD_CHAIN, "Load chain", IDB_BATCH_LOAD_CHAIN},
    {IDC_BATCH_OPTIONS, "Options", IDB_BATCH_OPTIONS},
    {IDC_BATCH_BROWSE, "Browse", IDB_BATCH_BROWSE},
};

struct Anchor
{
    int nID;
    int nEdges;
};

const int kBottom = CWizardPage::AnchorLeft | CWizardPage::AnchorBottom;
const int kBottomWide = kBottom | CWizardPage::AnchorRight;
const int kBottomRight = CWizardPage::AnchorRight | CWizardPage::AnchorBottom;

const Anchor kAnchors[] = {
    {IDC_BATCH_EFFECTS,
        CWizardPage::AnchorLeft | CWizardPage::AnchorTop | CWizardPage::AnchorRight | CWizardPage::AnchorBottom},
    {IDC_BATCH_FORMAT_HEADING, kBottomWide},
    {IDC_BATCH_FILE_TYPE_LABEL, kBottom},
    {IDC_BATCH_FILE_TYPE, kBottomWide},
    {IDC_BATCH_OPTIONS, kBottomRight},
    {IDC_BATCH_KEEP_FORMAT, kBottom},
    {IDC_BATCH_RATE_LABEL, kBottom},
    {IDC_BATCH_RATE, kBottom},
    {IDC_BATCH_RATE_UNIT, kBottom},
    {IDC_BATCH_RESOLUTION_LABEL, kBottom},
    {IDC_BATCH_RESOLUTION, kBottom},
    {IDC_BATCH_RESOLUTION_UNIT, kBottom},
    {IDC_BATCH_CHANNELS_LABEL, kBottom},
    {IDC_BATCH_CHANNELS, kBottom},
    {IDC_BATCH_DITHERING_LABEL, kBottom},
    {IDC_BATCH_DITHERING, kBottom},
    {IDC_BATCH_FOLDER_HEADING, kBottomWide},
    {IDC_BATCH_TARGET_FOLDER, kBottomWide},
    {IDC_BATCH_BROWSE, kBottomRight},
};

template <size_t N>
void Fill(CComboBox& combo, const char* const (&texts)[N], int nSelected)
{
    for (const char* text : texts)
        combo.AddString(text);
    combo.SetCurSel(nSelected);
}

} // namespace

BEGIN_MESSAGE_MAP(CBatchTargetPage, CWizardPage)
    ON_EN_CHANGE(IDC_BATCH_RATE, OnChangeRate)
    ON_CBN_SELCHANGE(IDC_BATCH_RESOLUTION, OnSelChangeResolution)
    ON_CBN_SELCHANGE(IDC_BATCH_CHANNELS, OnSelChangeChannels)
    ON_CBN_SELCHANGE(IDC_BATCH_DITHERING, OnSelChangeDithering)
    ON_CBN_SELCHANGE(IDC_BATCH_FILE_TYPE, OnSelChangeFileType)
    ON_EN_CHANGE(IDC_BATCH_TARGET_FOLDER, OnChangeTargetFolder)
    ON_NOTIFY(NM_CLICK, IDC_BATCH_EFFECTS, OnEffectClick)
    ON_NOTIFY(NM_DBLCLK, IDC_BATCH_EFFECTS, OnEffectDblClk)
    ON_NOTIFY(TVN_KEYDOWN, IDC_BATCH_EFFECTS, OnEffectKeyDown)
    ON_MESSAGE(WM_SYNC_CHECKS, OnSyncChecks)
    ON_MESSAGE(WM_USER, OnReorder)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBatchTargetPage, CWizardPage)
    ON_EVENT(CBatchTargetPage, IDC_BATCH_KEEP_FORMAT, 1, OnToggleKeepFormat, VTS_NONE)
    ON_EVENT(CBatchTargetPage, IDC_BATCH_BROWSE, 1, OnBrowse, VTS_NONE)
    ON_EVENT(CBatchTargetPage, IDC_BATCH_OPTIONS, 1, OnOptions, VTS_NONE)
    ON_EVENT(CBatchTargetPage, IDC_BATCH_ADD_EFFECT, 1, OnAddEffect, VTS_NONE)
    ON_EVENT(CBatchTargetPage, IDC_BATCH_REMOVE_EFFECT, 1, OnRemoveEffect, VTS_NONE)
    ON_EVENT(CBatchTargetPage, IDC_BATCH_EDIT_EFFECT, 1, OnEditEffect, VTS_NONE)
    ON_EVENT(CBatchTargetPage, IDC_BATCH_LOAD_CHAIN, 1, OnLoadChain, VTS_NONE)
END_EVENTSINK_MAP()

CBatchTargetPage::CBatchTargetPage(CBatchWizDoc* pDocument, CWizardMgr* pController)
    : CWizardPage(IDD, pDocument, pController), m_pBatchDocument(pDocument)
{
}

void CBatchTargetPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BATCH_FILE_TYPE, m_fileTypeCombo);
    DDX_Control(pDX, IDC_BATCH_TARGET_FOLDER, m_folderEdit);
    DDX_Control(pDX, IDC_BATCH_RATE, m_rateEdit);
    DDX_Control(pDX, IDC_BATCH_RESOLUTION, m_resolutionCombo);
    DDX_Control(pDX, IDC_BATCH_DITHERING, m_ditheringCombo);
    DDX_Control(pDX, IDC_BATCH_CHANNELS, m_channelsCombo);
    DDX_Control(pDX, IDC_BATCH_EFFECTS, m_effectTree);
    // A rate that a run uses must be one the converter and the effects take.
    if (pDX->m_bSaveAndValidate && UsesRate()) {
        int nRate = 0;
        DDX_Text(pDX, IDC_BATCH_RATE, nRate);
        DDV_MinMaxInt(pDX, nRate, kLowestRate, kHighestRate);
        m_pBatchDocument->m_nSampleRate = nRate;
    }
}

BOOL CBatchTargetPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    for (const Anchor& anchor : kAnchors)
        AddAnchor(anchor.nID, anchor.nEdges);
    SetUpPageButtons(*this, kEffectButtons);
    SetControlCaption(IDC_BATCH_KEEP_FORMAT, "Use the original sample format of the source file");
    for (int nID : {IDC_BATCH_EFFECTS_HEADING, IDC_BATCH_FORMAT_HEADING, IDC_BATCH_FOLDER_HEADING})
        m_headingFont.ApplyTo(this, nID);

    Fill(m_ditheringCombo, kDitherings, 0);
    Fill(m_resolutionCombo, kResolutions, 1);
    Fill(m_channelsCombo, kChannelFormats, 1);
    m_rateEdit.SetWindowText("44100");
    UpdateFormatControls();
    m_bBackEnabled = TRUE;
    m_bNextEnabled = TRUE;
    m_pController->UpdateButtons();

    CString filters = BuildExportFilterString();
    int nStart = 0;
    for (CString description = filters.Tokenize("|", nStart); nStart >= 0; description = filters.Tokenize("|", nStart)) {
        m_fileTypeCombo.AddString(description);
        filters.Tokenize("|", nStart);   // the pattern
    }
    CWinApp* pApp = AfxGetApp();
    m_fileTypeCombo.SetCurSel(static_cast<int>(pApp->GetProfileInt(kGeneral, kLastSaveFilter, 1)) - 1);

    m_pBatchDocument->m_strTargetFolder = pApp->GetProfileString(kGeneral, kLastAudioDir, UserMusicFolder(true));
    m_folderEdit.SetWindowText(m_pBatchDocument->m_strTargetFolder);
    OnSelChangeFileType();
    return TRUE;
}

bool CBatchTargetPage::IsAvailable()
{
    return !m_pBatchDocument->m_root.IsEmpty();
}

bool CBatchTargetPage::GetHeader(CString& strCaption, UINT& nIDBitmap)
{
    strCaption.LoadString(IDS_BATCH_START);
    nIDBitmap = IDB_BATCH_START;
    return true;
}

void CBatchTargetPage::OnBack()
{
    m_pController->ShowPage(IDD_BATCH_SOURCE_PAGE);
}

bool CBatchTargetPage::UsesRate() const
{
    return !m_pBatchDocument->m_bKeepSourceFormat || !m_pBatchDocument->m_chain.IsEmpty();
}

void CBatchTargetPage::OnNext()
{
    // The files are processed with what the user typed into an open
    // settings page.
    if (!UpdateData(TRUE) || !m_pBatchDocument->m_chain.ApplyEditors())
        return;
    CBatchProcessDlg dialog(m_pBatchDocument, this);
    CString folder;
    m_folderEdit.GetWindowText(folder);
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileString(kGeneral, kLastAudioDir, folder);
    pApp->WriteProfileInt(kGeneral, kLastSaveFilter, m_fileTypeCombo.GetCurSel() + 1);
    if (dialog.DoModal() == IDOK)
        m_pController->Close();
}

void CBatchTargetPage::UpdateFormatControls()
{
    const BOOL bKeep = m_pBatchDocument->m_bKeepSourceFormat;
    SetButtonState(IDC_BATCH_KEEP_FORMAT, bKeep);
    for (CWnd* pControl : {static_cast<CWnd*>(&m_ditheringCombo), static_cast<CWnd*>(&m_resolutionCombo),
             static_cast<CWnd*>(&m_channelsCombo), static_cast<CWnd*>(&m_rateEdit)})
        pControl->EnableWindow(!bKeep);
}

void CBatchTargetPage::OnToggleKeepFormat()
{
    m_pBatchDocument->m_bKeepSourceFormat = !m_pBatchDocument->m_bKeepSourceFormat;
    UpdateFormatControls();
}

void CBatchTargetPage::OnChangeRate()
{
    CString text;
    m_rateEdit.GetWindowText(text);
    m_pBatchDocument->m_nSampleRate = std::atoi(text);
}

void CBatchTargetPage::OnSelChangeResolution()
{
    m_pBatchDocument->m_nResolution = static_cast<short>(m_resolutionCombo.GetCurSel() * 8 + 8);
}

void CBatchTargetPage::OnSelChangeChannels()
{
    const int nIndex = m_channelsCombo.GetCurSel();
    m_pBatchDocument->m_nChannels = nIndex >= 0 && nIndex < 4 ? kChannelCounts[nIndex] : 2;
}

void CBatchTargetPage::OnSelChangeDithering()
{
    m_pBatchDocument->m_nDithering = static_cast<short>(m_ditheringCombo.GetCurSel());
}

CString CBatchTargetPage::GetSelectedExtension() const
{
    CString text;
    m_fileTypeCombo.GetWindowText(text);
    return ExtensionOfFileType(text);
}

void CBatchTargetPage::OnSelChangeFileType()
{
    m_pBatchDocument->m_pExportFilter.Release();
    m_pBatchDocument->m_strTargetExtension = GetSelectedExtension();
    m_pBatchDocument->m_pExportFilter.Attach(FindExportFilter(m_pBatchDocument->m_strTargetExtension));
}

void CBatchTargetPage::OnChangeTargetFolder()
{
    m_folderEdit.GetWindowText(m_pBatchDocument->m_strTargetFolder);
}

void CBatchTargetPage::OnBrowse()
{
    CString folder;
    m_folderEdit.GetWindowText(folder);
    CFolderDialog dialog(folder);
    if (dialog.DoModal() != IDOK)
        return;
    m_pBatchDocument->m_strTargetFolder = dialog.GetFolderPath();
    m_folderEdit.SetWindowText(dialog.GetFolderPath());
}

void CBatchTargetPage::OnOptions()
{
    IExportFilter* pFilter = m_pBatchDocument->m_pExportFilter;
    if (!pFilter)
        return;
    const CComBSTR extension(m_pBatchDocument->m_strTargetExtension.GetString());
    VARIANT_BOOL bHasOptions = VARIANT_FALSE;
    if (FAILED(pFilter->HasOptions(extension, &bHasOptions)) || bHasOptions == VARIANT_FALSE) {
        AfxMessageBox(IDS_NO_FORMAT_SETTINGS, MB_OK);
        return;
    }
    pFilter->ShowOptions(extension, m_hWnd);
}

void CBatchTargetPage::RefreshEffectTree()
{
    ShowChain(m_pBatchDocument->m_chain, m_effectTree);
}

void CBatchTargetPage::OnAddEffect()
{
    if (std::unique_ptr<CTransformInfo> pInfo = ChooseNewEffect()) {
        InsertBeforeSelection(m_pBatchDocument->m_chain, m_effectTree, pInfo.release());
        RefreshEffectTree();
    }
}

void CBatchTargetPage::OnRemoveEffect()
{
    if (RemoveSelectedEntry(m_pBatchDocument->m_chain, m_effectTree))
        RefreshEffectTree();
}

void CBatchTargetPage::OnEditEffect()
{
    if (CTransformInfo* pInfo = SelectedChainEntry(m_pBatchDocument->m_chain, m_effectTree))
        pInfo->ShowEditor(true);
}

void CBatchTargetPage::OnLoadChain()
{
    const CString path = PromptForChainFile(this);
    if (path.IsEmpty())
        return;
    LoadChainReporting(m_pBatchDocument->m_chain, path);
    RefreshEffectTree();
}

void CBatchTargetPage::OnEffectClick(NMHDR*, LRESULT* pResult)
{
    SelectItemUnderCursor(m_effectTree);
    PostMessage(WM_SYNC_CHECKS);
    *pResult = 0;
}

void CBatchTargetPage::OnEffectDblClk(NMHDR*, LRESULT* pResult)
{
    OnEditEffect();
    *pResult = 0;
}

void CBatchTargetPage::OnEffectKeyDown(NMHDR* pNotify, LRESULT* pResult)
{
    if (reinterpret_cast<NMTVKEYDOWN*>(pNotify)->wVKey == VK_SPACE)
        PostMessage(WM_SYNC_CHECKS);
    *pResult = 0;
}

LRESULT CBatchTargetPage::OnSyncChecks(WPARAM, LPARAM)
{
    ReadChainChecks(m_pBatchDocument->m_chain, m_effectTree);
    return 0;
}

LRESULT CBatchTargetPage::OnReorder(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kReorderRows &&
        MoveChainEntry(m_pBatchDocument->m_chain, static_cast<int>(lParam / kReorderFactor),
            static_cast<int>(lParam % kReorderFactor)))
        RefreshEffectTree();
    return 0;
}
