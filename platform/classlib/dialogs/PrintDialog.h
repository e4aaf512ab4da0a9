#pragma once
// The common print dialog: the printer, the page range and the copies a
// print job uses, and the printer's device context. The dialog owns the
// printer's settings and the device context it returned; both go with it.
#include "classlib/core/String.h"
#include "classlib/dialogs/Dialog.h"

#include <commdlg.h>

class CPrintDialog : public CDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    // The print dialog, or the print setup dialog with printSetupOnly.
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);
    ~CPrintDialog() override;
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // Callers may change the flags and the page numbers before DoModal.
    PRINTDLGA m_pd;

    // IDOK with the chosen printer (and its device context when the flags
    // ask with PD_RETURNDC), IDCANCEL when the user cancels, -1 when the
    // dialog could not run (GetError tells why). The system's dialog tells
    // the user when no printer is installed.
    INT_PTR DoModal() override;
    // The default printer's settings (and device context with PD_RETURNDC)
    // without showing anything; FALSE when there is no default printer.
    virtual BOOL GetDefaults();
    // A device context for the chosen printer with its settings, in place
    // of the one the dialog held; null when there is none.
    HDC CreatePrinterDC();

    // The device context of the last DoModal or GetDefaults, or null.
    HDC GetPrinterDC() const { return m_pd.hDC; }
    CString GetDeviceName() const;
    int GetCopies() const;
    BOOL PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    // The common dialog error of the last DoModal or GetDefaults; 0 after a cancel.
    DWORD GetError() const { return m_error; }

private:
    // Runs the system's dialog with the flags given added for this call only.
    BOOL Run(DWORD extraFlags);
    void DeletePrinterDC();
    void FreeSettings();

    BOOL m_printSetupOnly;
    DWORD m_error = 0;
};
