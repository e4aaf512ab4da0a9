#include "ImportPage.h"

#include "CleaningWizardResource.h"
#include "PageButtons.h"
#include "WizardProfile.h"
#include "classlib/app/WinApp.h"
#include "document/AudioDoc.h"
#include "record/RecordPage.h"
#include "wizard/CleaningWizardData.h"
#include "wizard/WizardMgr.h"

BEGIN_EVENTSINK_MAP(CImportPage, CWizardPage)
    ON_EVENT(CImportPage, IDC_IMPORT_RECORD_PLAYER, 1, OnRecordPlayer, VTS_NONE)
    ON_EVENT(CImportPage, IDC_IMPORT_TAPE_DECK, 1, OnTapeDeck, VTS_NONE)
    ON_EVENT(CImportPage, IDC_IMPORT_FILE, 1, OnImportFile, VTS_NONE)
    ON_EVENT(CImportPage, IDC_IMPORT_HELP, 1, OnHelpConnect, VTS_NONE)
END_EVENTSINK_MAP()

CImportPage::CImportPage(CAudioDoc* pDocument, CWizardMgr* pController)
    : CWizardPage(IDD_IMPORT_PAGE, pDocument, pController), m_pAudioDocument(pDocument)
{
}

int CImportPage::GetPageId()
{
    return IDD_IMPORT_PAGE;
}

BOOL CImportPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    SetUpPageButtons(*this,
        {{IDC_IMPORT_RECORD_PLAYER, "Record from record player", IDB_WIZARD_TURNTABLE},
            {IDC_IMPORT_TAPE_DECK, "Record from tape deck", IDB_WIZARD_TAPE_DECK},
            {IDC_IMPORT_FILE, "Import an audio file", IDB_WIZARD_FILE},
            {IDC_IMPORT_HELP, "Help me connect my audio equipment to my computer", IDB_WIZARD_CONNECT}},
        ButtonAlign::Left);
    m_heading.ApplyTo(this, IDC_WIZARD_HEADING);
    return TRUE;
}

void CImportPage::OnRecordPlayer()
{
    if (CleaningWizardData* pData = m_pAudioDocument->m_pWizardData)
        pData->m_nConnection = IsRecordPlayerDirect() ? CleaningWizardData::RecordPlayerDirect
                                                      : CleaningWizardData::RecordPlayerPreamplifier;
    m_pController->ShowPage(CRecordPage::IDD);
}

void CImportPage::OnTapeDeck()
{
    if (CleaningWizardData* pData = m_pAudioDocument->m_pWizardData)
        pData->m_nConnection = CleaningWizardData::TapeDeck;
    m_pController->ShowPage(CRecordPage::IDD);
}

void CImportPage::OnImportFile()
{
    m_pController->ShowPage(IDD_FILE_OPEN_PAGE);
}

void CImportPage::OnHelpConnect()
{
    m_pController->ShowPage(IDD_CONNECTION_PAGE);
}
