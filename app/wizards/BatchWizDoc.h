#pragma once
// The Batch Processing Wizard's document: the source files, the effects and
// the target of a conversion run. For now it offers no pages yet.
#include "wizard/WizardDoc.h"

class CBatchWizDoc : public CWizardDoc
{
    DECLARE_DYNCREATE(CBatchWizDoc)

public:
    CBatchWizDoc() = default;
};
