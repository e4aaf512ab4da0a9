// The base of the program's own dialogs and wizard pages: the application's
// name replaces "§APPNAME§" in the caption and in the texts of the controls.
#pragma once

#include "classlib/gdi/Font.h"
#include "dialogs/VaroDialog.h"

class CBaseDialog : public CVaroDialog
{
public:
    CBaseDialog(UINT nIDTemplate, CWnd* pParentWnd) : CVaroDialog(nIDTemplate, pParentWnd) {}

    // Subclasses that override this call it first.
    BOOL OnInitDialog() override;

protected:
    // A font that subclasses may create for their own controls.
    CFont m_font;
};
