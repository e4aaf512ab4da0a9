#include "CleaningWizDoc.h"

#include "ImportPage.h"
#include "wizard/WizardMgr.h"

IMPLEMENT_DYNCREATE(CCleaningWizDoc, CAudioDoc)

namespace {

const UINT kImportStep = 258; // "1. Import"

} // namespace

BOOL CCleaningWizDoc::CreatePages(CList<CWizardPage*>& pages, CWizardMgr* pController)
{
    pages.AddTail(new CImportPage(this, pController));
    CString strStep;
    strStep.LoadString(kImportStep);
    pController->AddPage(CImportPage::IDD, strStep);
    return TRUE;
}
