#pragma once
// The Cleaning Wizard's first page, where the user chooses how the audio
// comes in. For now it only asks the question; the choices come later.
#include "wizard/WizardPage.h"

class CImportPage : public CWizardPage
{
public:
    enum { IDD = 109 };

    CImportPage(CWizardDoc* pDocument, CWizardMgr* pController) : CWizardPage(IDD, pDocument, pController) {}

    int GetPageId() override { return IDD; }
};
