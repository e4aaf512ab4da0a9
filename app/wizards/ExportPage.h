#pragma once
// Step "3. Output" of the Cleaning Wizard: save the tracks as audio files
// (the file export page) or burn them on an audio CD. The wizard ends here;
// the page stays current after burning.
#include "classlib/ole/EventSinkMap.h"
#include "wizard/HeadingFont.h"
#include "wizard/WizardPage.h"

class CAudioDoc;
class CCDBurnerDlg;

class CExportPage : public CWizardPage
{
public:
    CExportPage(CAudioDoc* pDocument, CWizardMgr* pController);

    int GetPageId() override;
    BOOL OnInitDialog() override;
    void OnBack() override;

    void OnSaveFiles();
    // Queues one track per region, rendered through the restoration chain,
    // on a CD burner dialog and runs it.
    void BurnTracks();
    // The queueing alone, for a burner dialog of the caller's.
    void QueueTracks(CCDBurnerDlg& burner);

private:
    CAudioDoc* m_pAudioDocument;
    CHeadingFont m_heading;

    DECLARE_EVENTSINK_MAP()
};
