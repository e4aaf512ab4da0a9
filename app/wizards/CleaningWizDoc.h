#pragma once
// The Cleaning Wizard's document: a whole recording that the wizard's pages
// fill, restore and put out. For now it offers its first page only.
#include "document/AudioDoc.h"

class CCleaningWizDoc : public CAudioDoc
{
    DECLARE_DYNCREATE(CCleaningWizDoc)

public:
    CCleaningWizDoc() = default;

    BOOL CreatePages(CList<CWizardPage*>& pages, CWizardMgr* pController) override;
};
