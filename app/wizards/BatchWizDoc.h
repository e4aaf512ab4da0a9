#pragma once
// The Batch Processing Wizard's document: the source files, the effects and
// the target of a conversion run. For now it offers its first page only.
#include "wizard/WizardDoc.h"

class CBatchWizDoc : public CWizardDoc
{
    DECLARE_DYNCREATE(CBatchWizDoc)

public:
    CBatchWizDoc() = default;

    // Whatever title is given, the wizard is called by its own name.
    void SetTitle(LPCSTR lpszTitle) override;
    BOOL CreatePages(CList<CWizardPage*>& pages, CWizardMgr* pController) override;
};
