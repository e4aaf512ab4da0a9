// The themed dialog base of the program's dialogs: an optional background
// colour that static texts and check boxes show through, and the
// cooperation with a popup menu opened from inside the dialog.
#pragma once

#include "classlib/dialogs/Dialog.h"
#include "classlib/gdi/Brush.h"
#include "dialogs/VaroDlgImpl.h"

class CVaroDialog : public CDialog
{
public:
    CVaroDialog() = default;
    CVaroDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

    // A popup menu opened from the dialog registers itself here (null when
    // it closes while still registered).
    void SetActiveMenu(CDialogPopupMenu* pMenu) { m_impl.SetActiveMenu(pMenu); }

    // -1 removes the own background.
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);

    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CBrush m_brBackground;
    CVaroDlgImpl m_impl{*this};

    DECLARE_MESSAGE_MAP()
};
