// The themed dialog base of the program's dialogs: an optional background
// colour that static texts and check boxes show through. The UI library's
// popup menu cooperation joins here once its menus exist.
#pragma once

#include "classlib/dialogs/Dialog.h"
#include "classlib/gdi/Brush.h"

class CVaroDialog : public CDialog
{
public:
    CVaroDialog() = default;
    CVaroDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

    // -1 removes the own background.
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);

    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL OnEraseBkgnd(CDC* pDC);

protected:
    CBrush m_brBackground;

    DECLARE_MESSAGE_MAP()
};
