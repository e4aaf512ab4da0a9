// Asks for a folder with the shell's folder browser, starting at a given
// folder. The least that choosing a target folder needs; the browser itself
// is the UI library's shell manager.
#pragma once

#include "classlib/core/String.h"

class CWnd;

class CFolderDialog
{
public:
    CFolderDialog(const CString& strInitialFolder, CWnd* pParentWnd);

    // IDOK when a file-system folder was chosen, IDCANCEL otherwise.
    INT_PTR DoModal();
    CString GetFolderPath() const { return m_strFolder; }

private:
    CString m_strFolder;
    CWnd* m_pParentWnd;
};
