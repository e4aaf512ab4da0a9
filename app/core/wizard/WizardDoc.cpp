#include "wizard/WizardDoc.h"

IMPLEMENT_DYNCREATE(CWizardDoc, CDocument)

BOOL CWizardDoc::CreatePages(CList<CWizardPage*>&, CWizardMgr*)
{
    return FALSE;
}

void CWizardDoc::OnPagesCreated()
{
}

CString CWizardDoc::GetHelpTopic()
{
    return CString();
}
