#include "BatchWizDoc.h"

IMPLEMENT_DYNCREATE(CBatchWizDoc, CWizardDoc)
