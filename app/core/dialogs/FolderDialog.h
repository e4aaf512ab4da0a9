// The shell's folder browser, opened on a given folder, showing the selected
// folder's path (shortened) as its status text. A selection without a
// file-system path (a virtual folder) ends as IDCANCEL.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include "classlib/core/String.h"

class CFolderDialog
{
public:
    // The initial folder may be NULL or empty: the browser then opens at its root.
    explicit CFolderDialog(LPCSTR pszInitialFolder = nullptr);
    virtual ~CFolderDialog() = default;
    CFolderDialog(const CFolderDialog&) = delete;
    CFolderDialog& operator=(const CFolderDialog&) = delete;

    // IDOK with the chosen folder set, or IDCANCEL.
    virtual INT_PTR DoModal();
    const CString& GetFolderPath() const { return m_strChosenFolder; }

protected:
    virtual void OnInitialized();
    virtual void OnSelChanged(LPCITEMIDLIST pSelection);
    virtual void OnBrowseCallback(HWND hBrowseWnd, UINT nMessage, LPARAM lParam);

private:
    friend int CALLBACK FolderBrowseCallback(HWND, UINT, LPARAM, LPARAM);
    void ShowStatus(const CString& strPath);

    BROWSEINFOA m_browseInfo = {};
    HWND m_hBrowseWnd = nullptr;
    CString m_strInitialFolder;
    CString m_strChosenFolder;
    char m_szDisplayName[MAX_PATH] = {};
    char m_szPath[MAX_PATH] = {};
    CString m_strTitle;
};

// Texts over 35 characters become their first 35 followed by "...".
CString ShortenStatusPath(const CString& strPath);
