// The bold heading that wizard pages give their title static: made once per
// page on first use and kept as long as the page.
#pragma once

#include "classlib/gdi/Font.h"

class CWnd;

class CHeadingFont
{
public:
    // Gives the control of the dialog the heading font; nothing when the
    // dialog has no such control.
    void ApplyTo(CWnd* pDialog, int nIDControl);

private:
    CFont m_font;
};
