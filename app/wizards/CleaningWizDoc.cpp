#include "CleaningWizDoc.h"

#include "CleaningWizardResource.h"
#include "ConnectionPage.h"
#include "CoreResource.h"
#include "ExportPage.h"
#include "FileExportPage.h"
#include "FileOpenPage.h"
#include "ImportPage.h"
#include "RestorationPage.h"
#include "classlib/app/WinApp.h"
#include "record/RecordPage.h"
#include "wizard/WizardMgr.h"

IMPLEMENT_DYNCREATE(CCleaningWizDoc, CAudioDoc)

namespace {

const long kWizardRate = 44100;
const short kWizardChannels = 2;
const short kWizardBits = 16;

CString LoadText(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

} // namespace

CString CCleaningWizDoc::GetHelpTopic()
{
    return "Cleaning_Wizard";
}

BOOL CCleaningWizDoc::CreatePages(CList<CWizardPage*>& pages, CWizardMgr* pController)
{
    {
        CWaitCursor wait;
        if (CComPtr<IAudioWriter> writer = GetTaskDestination())
            writer->SetFormat(kWizardRate, kWizardChannels);
        if (m_pAudio)
            m_pAudio->SetFormat(kWizardRate, kWizardChannels, kWizardBits);

        auto* pRecordPage = new CRecordPage(this, pController);
        pages.AddTail(new CImportPage(this, pController));
        pages.AddTail(pRecordPage);
        pages.AddTail(new CFileOpenPage(this, pController));
        pages.AddTail(new CConnectionPage(this, pController));
        pages.AddTail(new CRestorationPage(this, pController));
        pages.AddTail(new CExportPage(this, pController));
        pages.AddTail(new CFileExportPage(this, pController));
        m_wizardData.m_pRecordPage = pRecordPage;
        m_pWizardData = &m_wizardData;
    }
    pController->AddPage(IDD_IMPORT_PAGE, LoadText(IDS_STEP_IMPORT));
    pController->AddPage(IDD_RESTORATION_PAGE, LoadText(IDS_STEP_RESTORATION));
    pController->AddPage(IDD_EXPORT_PAGE, LoadText(IDS_STEP_OUTPUT));
    return TRUE;
}

void CCleaningWizDoc::OnPagesCreated()
{
    CRecordPage* pRecordPage = m_wizardData.m_pRecordPage;
    if (!pRecordPage || !pRecordPage->GetSafeHwnd())
        return;
    pRecordPage->EnablePictureButton(IDC_RECORD_MARKER, FALSE);
    if (CWnd* pMarker = pRecordPage->GetDlgItem(IDC_RECORD_MARKER))
        pMarker->Invalidate(TRUE);
}
