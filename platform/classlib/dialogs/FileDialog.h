#pragma once
// The common open and save dialogs, explorer style. The object is attached
// to the dialog's child window (its own template below the standard
// controls, or an empty one), which receives the dialog's notifications.
#include "classlib/dialogs/Dialog.h"

#include <commdlg.h>

#include <vector>

class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: pairs of description and pattern separated by "|", ending
    // with "||". With OFN_ALLOWMULTISELECT the name buffer holds 32768 characters.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0);

    static const DWORD kMultiSelectBufferSize = 32768;

    // Callers may point lpstrFile at their own buffer, set the title, the
    // initial folder, the filter index or a child template before DoModal.
    OPENFILENAMEA m_ofn;
    OPENFILENAMEA& GetOFN() { return m_ofn; }

    INT_PTR DoModal() override;

    // While the dialog is open these ask the dialog, afterwards they read
    // the result.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Every chosen path in the dialog's order.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    void SetControlText(int nID, LPCSTR lpsz);
    void HideControl(int nID);
    void SetDefExt(LPCSTR lpsz);

protected:
    virtual UINT OnShareViolation(LPCSTR lpszPathName);
    // FALSE accepts the chosen name, TRUE keeps the dialog open.
    virtual BOOL OnFileNameOK();
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The child window is not the dialog: OK and Cancel belong to the parent.
    void OnOK() override {}
    void OnCancel() override {}

    BOOL m_bOpenFileDialog;

private:
    static UINT_PTR CALLBACK HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Sends a CDM_ text query to the dialog and returns the answer.
    CString QueryDialog(UINT message) const;
    // The end of the name list in the result buffer (bounded by its size).
    const char* BufferEnd() const;

    CString m_strDefExt;
    CString m_strTitle;
    std::vector<char> m_filter;
    std::vector<char> m_fileBuffer;
};
