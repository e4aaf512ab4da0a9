#pragma once
// The common colour dialog, fully open with any colour allowed when the
// caller asks. The sixteen custom colours are shared by every instance of
// the process, as the system dialog expects a buffer that outlives it.
#include "classlib/dialogs/Dialog.h"

#include <commdlg.h>

class CColorDialog : public CDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    // Callers may change the flags or the colour before DoModal.
    CHOOSECOLORA m_cc;

    // IDOK with the chosen colour in GetColor, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }

    static COLORREF customColors[16];
};
