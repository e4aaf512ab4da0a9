// The controller that wizard pages talk to: it lists the wizard's steps,
// shows pages by their dialog template id, refreshes the navigation buttons
// and closes the wizard. Implemented by the wizard view and by dialogs that
// host wizard pages.
#pragma once

#include "classlib/core/String.h"

class CWizardMgr
{
public:
    virtual ~CWizardMgr() = default;

    // Appends a step with the caption to the header, for the page with the id.
    virtual void AddPage(int nPageId, const CString& strCaption) = 0;
    // Makes the page with the id current; FALSE when no page has that id.
    virtual BOOL ShowPage(int nPageId) = 0;
    // Reads the current page's button flags and Next caption into the buttons.
    virtual void UpdateButtons() = 0;
    // Ends the wizard the usual way, through its frame.
    virtual void Close() = 0;
};
