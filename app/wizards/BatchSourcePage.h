#pragma once
// The Batch Processing Wizard's first page, where the user chooses the files
// to process. For now it only asks the question; the file tree comes later.
#include "wizard/WizardPage.h"

class CBatchSourcePage : public CWizardPage
{
public:
    enum { IDD = 531 };

    CBatchSourcePage(CWizardDoc* pDocument, CWizardMgr* pController) : CWizardPage(IDD, pDocument, pController) {}

    int GetPageId() override { return IDD; }
    bool IsResizable() override { return true; }
};
