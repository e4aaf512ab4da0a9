#include "dialogs/FolderDialog.h"

#include <memory>

#include "frames/ShellManager.h"

CFolderDialog::CFolderDialog(const CString& strInitialFolder, CWnd* pParentWnd)
    : m_strFolder(strInitialFolder), m_pParentWnd(pParentWnd)
{
}

INT_PTR CFolderDialog::DoModal()
{
    // Outside the main window's workspace (a test, a dialog shown early)
    // a manager of our own serves for this one question.
    std::unique_ptr<CVaroShellManager> pOwnManager;
    CVaroShellManager* pManager = varoShellManager;
    if (!pManager) {
        pOwnManager = std::make_unique<CVaroShellManager>();
        pManager = pOwnManager.get();
    }
    CString strChosen;
    const CString strInitial = m_strFolder;
    if (!pManager->BrowseForFolder(strChosen, m_pParentWnd, strInitial.IsEmpty() ? nullptr : strInitial.GetString(),
                                   nullptr, BIF_RETURNONLYFSDIRS))
        return IDCANCEL;
    m_strFolder = strChosen;
    return IDOK;
}
