#pragma once
// ActiveX controls in dialog templates.
//
// A DIALOGEX template names an ActiveX control by its CLSID in braces as the
// control's window class; the control's creation data, when present, is its
// saved state as IPersistStreamInit::Load reads it:
//
//   CONTROL "Level", 1001, "{65D2412C-6E32-4EF6-BF72-55CDE0775AD4}",
//           WS_TABSTOP | WS_VISIBLE, 10, 10, 100, 14, 0, 0
//   BEGIN
//       0L, 100L, 42L          // for example a slider's minimum, maximum, value
//   END
//
// The system cannot create such windows, so the dialog is created from a
// copy of the template without them (COccDialogTemplate); then, before the
// dialog's own initialisation, CreateDlgControls creates each control in
// its place: its id, rectangle, styles and tab order are those of the
// template, so GetDlgItem, DDX_Control and Tab reach it like any control.
#include <windows.h>

#include <vector>

class CWnd;

class COccDialogTemplate
{
public:
    // The template as the system may create it (the original when it holds
    // no ActiveX control).
    explicit COccDialogTemplate(LPCDLGTEMPLATEA lpTemplate);
    LPCDLGTEMPLATEA Get() const;

private:
    LPCDLGTEMPLATEA m_original;
    std::vector<DWORD> m_stripped; // DWORD-aligned copy
};

class COccManager
{
public:
    // Creates the ActiveX controls of the template in the dialog. FALSE
    // when one of them cannot be created (unknown class, refused state):
    // the dialog must then fail rather than open without it.
    static BOOL CreateDlgControls(CWnd* pWndParent, LPCDLGTEMPLATEA lpTemplate);
    static BOOL HasControls(LPCDLGTEMPLATEA lpTemplate);
};
