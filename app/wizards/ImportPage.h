#pragma once
// The Cleaning Wizard's first page and step "1. Import": where the audio
// comes from (a record player, a tape deck or a file), or help with the
// connection of the equipment.
#include "classlib/ole/EventSinkMap.h"
#include "wizard/HeadingFont.h"
#include "wizard/WizardPage.h"

class CAudioDoc;

class CImportPage : public CWizardPage
{
public:
    CImportPage(CAudioDoc* pDocument, CWizardMgr* pController);

    int GetPageId() override;
    BOOL OnInitDialog() override;

    // The record player sets the connection that "Wizard"/"LPDirect"
    // remembers (direct unless it says otherwise); the tape deck its own.
    void OnRecordPlayer();
    void OnTapeDeck();
    void OnImportFile();
    void OnHelpConnect();

private:
    CAudioDoc* m_pAudioDocument;
    CHeadingFont m_heading;

    DECLARE_EVENTSINK_MAP()
};
