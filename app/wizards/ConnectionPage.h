#pragma once
// How the record player or tape deck is connected, chosen after reading the
// help topic that the page opens each time it is shown; the choice leads to
// the recording page.
#include "classlib/ole/EventSinkMap.h"
#include "wizard/HeadingFont.h"
#include "wizard/WizardPage.h"

class CAudioDoc;

class CConnectionPage : public CWizardPage
{
public:
    CConnectionPage(CAudioDoc* pDocument, CWizardMgr* pController);

    int GetPageId() override;
    BOOL OnInitDialog() override;
    // Its topic opens each time the page is shown, and on F1.
    CString GetHelpTopic() override;
    void OnActivate() override;
    void OnBack() override;
    // The choice becomes the wizard's connection and is remembered for the
    // import page's record player button; then the recording page.
    void OnNext() override;

    // The three buttons act as one group of radio buttons.
    void ChooseOption(int nOption);
    void OnDirect() { ChooseOption(0); }
    void OnPreamplifier() { ChooseOption(1); }
    void OnTapeDeck() { ChooseOption(2); }

    int GetOption() const { return m_nOption; }

private:
    CAudioDoc* m_pAudioDocument;
    int m_nOption = 0;
    CHeadingFont m_heading;

    DECLARE_EVENTSINK_MAP()
};
