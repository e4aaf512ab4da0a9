// A document shown in a wizard view: it creates the wizard's pages and the
// header's steps. Documents that show no wizard create no pages.
#pragma once

#include "classlib/core/List.h"
#include "classlib/docview/Document.h"

class CWizardMgr;
class CWizardPage;

class CWizardDoc : public CDocument
{
    DECLARE_DYNCREATE(CWizardDoc)

public:
    CWizardDoc() = default;

    // Constructs the page objects (not their windows) into pages in the order
    // of creation and adds the header's steps through the controller. The
    // default adds nothing and returns FALSE.
    virtual BOOL CreatePages(CList<CWizardPage*>& pages, CWizardMgr* pController);
    // Called once after every page window exists.
    virtual void OnPagesCreated();
    // The help topic of the wizard's pages (F1); empty: the program's own.
    virtual CString GetHelpTopic();
};
