#pragma once
// The Cleaning Wizard's document: a whole recording that the wizard's pages
// fill (recording or importing), restore and put out as files or a CD. The
// pages hand their results on through the embedded CleaningWizardData.
#include "document/AudioDoc.h"
#include "wizard/CleaningWizardData.h"

class CCleaningWizDoc : public CAudioDoc
{
    DECLARE_DYNCREATE(CCleaningWizDoc)

public:
    CCleaningWizDoc() = default;

    // The document starts as 44,100 Hz stereo of 16 bits; the seven pages
    // and the three steps "1. Import", "2. Restoration" and "3. Output".
    BOOL CreatePages(CList<CWizardPage*>& pages, CWizardMgr* pController) override;
    // No labels are set while recording inside the wizard.
    void OnPagesCreated() override;
    CString GetHelpTopic() override;

    CleaningWizardData m_wizardData;
};
