#include "BatchWizDoc.h"

#include "BatchSourcePage.h"
#include "wizard/WizardMgr.h"

IMPLEMENT_DYNCREATE(CBatchWizDoc, CWizardDoc)

namespace {

const UINT kSourceStep = 531;  // "Source Files"
const UINT kWizardTitle = 534; // "Batch Processing Wizard"

} // namespace

void CBatchWizDoc::SetTitle(LPCSTR)
{
    CString title;
    title.LoadString(kWizardTitle);
    CWizardDoc::SetTitle(title);
}

BOOL CBatchWizDoc::CreatePages(CList<CWizardPage*>& pages, CWizardMgr* pController)
{
    pages.AddTail(new CBatchSourcePage(this, pController));
    CString step;
    step.LoadString(kSourceStep);
    pController->AddPage(CBatchSourcePage::IDD, step);
    return TRUE;
}
