#include "ConnectionPage.h"

#include "CleaningWizardResource.h"
#include "HelpService.h"
#include "PageButtons.h"
#include "WizardProfile.h"
#include "document/AudioDoc.h"
#include "record/RecordPage.h"
#include "wizard/CleaningWizardData.h"
#include "wizard/WizardMgr.h"

namespace {

const int kOptionButtons[] = {IDC_CONNECTION_DIRECT, IDC_CONNECTION_PREAMPLIFIER, IDC_CONNECTION_TAPE_DECK};

} // namespace

BEGIN_EVENTSINK_MAP(CConnectionPage, CWizardPage)
    ON_EVENT(CConnectionPage, IDC_CONNECTION_DIRECT, 1, OnDirect, VTS_NONE)
    ON_EVENT(CConnectionPage, IDC_CONNECTION_PREAMPLIFIER, 1, OnPreamplifier, VTS_NONE)
    ON_EVENT(CConnectionPage, IDC_CONNECTION_TAPE_DECK, 1, OnTapeDeck, VTS_NONE)
END_EVENTSINK_MAP()

CConnectionPage::CConnectionPage(CAudioDoc* pDocument, CWizardMgr* pController)
    : CWizardPage(IDD_CONNECTION_PAGE, pDocument, pController), m_pAudioDocument(pDocument)
{
}

int CConnectionPage::GetPageId()
{
    return IDD_CONNECTION_PAGE;
}

BOOL CConnectionPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    SetUpPageButtons(*this,
        {{IDC_CONNECTION_DIRECT,
             "I have connected a record player directly to the sound card without a preamplifier", 0},
            {IDC_CONNECTION_PREAMPLIFIER, "I have connected a record player through a stereo system or a preamplifier",
                0},
            {IDC_CONNECTION_TAPE_DECK, "I have connected a tape deck", 0}});
    m_heading.ApplyTo(this, IDC_WIZARD_HEADING);
    m_bBackEnabled = TRUE;
    m_pController->UpdateButtons();
    return TRUE;
}

void CConnectionPage::ChooseOption(int nOption)
{
    m_nOption = nOption;
    for (int i = 0; i < 3; ++i)
        SetButtonState(kOptionButtons[i], i == nOption);
    m_bNextEnabled = TRUE;
    m_pController->UpdateButtons();
}

CString CConnectionPage::GetHelpTopic()
{
    return "Connecting_Equipment";
}

void CConnectionPage::OnActivate()
{
    ShowHelpTopic(GetHelpTopic());
}

void CConnectionPage::OnBack()
{
    m_pController->ShowPage(IDD_IMPORT_PAGE);
}

void CConnectionPage::OnNext()
{
    if (CleaningWizardData* pData = m_pAudioDocument->m_pWizardData)
        pData->m_nConnection = m_nOption;
    SetRecordPlayerDirect(m_nOption == CleaningWizardData::RecordPlayerDirect);
    m_pController->ShowPage(CRecordPage::IDD);
}
