#include "ExportPage.h"

#include "CleaningWizardResource.h"
#include "EngineServices.h"
#include "PageButtons.h"
#include "RegionRender.h"
#include "TempFileName.h"
#include "cdburn/CDBurnerDlg.h"
#include "classlib/com/ComBSTR.h"
#include "document/AudioDoc.h"
#include "wizard/WizardMgr.h"

BEGIN_EVENTSINK_MAP(CExportPage, CWizardPage)
    ON_EVENT(CExportPage, IDC_EXPORT_FILES, 1, OnSaveFiles, VTS_NONE)
    ON_EVENT(CExportPage, IDC_EXPORT_BURN, 1, BurnTracks, VTS_NONE)
END_EVENTSINK_MAP()

CExportPage::CExportPage(CAudioDoc* pDocument, CWizardMgr* pController)
    : CWizardPage(IDD_EXPORT_PAGE, pDocument, pController), m_pAudioDocument(pDocument)
{
}

int CExportPage::GetPageId()
{
    return IDD_EXPORT_PAGE;
}

BOOL CExportPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    SetUpPageButtons(*this,
        {{IDC_EXPORT_FILES, "Save your tracks as audio files", IDB_WIZARD_SAVE},
            {IDC_EXPORT_BURN, "Burn your tracks on an audio CD", IDB_WIZARD_BURN}},
        ButtonAlign::Left);
    m_heading.ApplyTo(this, IDC_WIZARD_HEADING);
    m_bBackEnabled = TRUE;
    m_pController->UpdateButtons();
    return TRUE;
}

void CExportPage::OnBack()
{
    m_pController->ShowPage(IDD_RESTORATION_PAGE);
}

void CExportPage::OnSaveFiles()
{
    m_pController->ShowPage(IDD_FILE_EXPORT_PAGE);
}

void CExportPage::QueueTracks(CCDBurnerDlg& burner)
{
    for (const CRegion& region : DocumentRegions(*m_pAudioDocument)) {
        CTrackEntry entry;
        if (FAILED(CreateEngineObject(CLSID_BurnExportFilter, IID_IExportFilter, &entry.m_pExportFilter.p)))
            return;
        entry.m_strFilePath = MakeUniqueTempFileName(CString(), "wav");
        entry.m_nLength = static_cast<int32_t>(region.nEnd - region.nStart);
        CComQIPtr<IAudioWriter> writer(entry.m_pExportFilter);
        if (!writer || entry.m_pExportFilter->Open(CComBSTR(entry.m_strFilePath), nullptr) != S_OK)
            return;
        entry.m_pTask = BuildRegionTask(*m_pAudioDocument, writer, CSection(region.nStart, region.nEnd));
        burner.QueueEntry(std::move(entry));
    }
}

void CExportPage::BurnTracks()
{
    CCDBurnerDlg burner(this);
    QueueTracks(burner);
    burner.DoModal();
}
