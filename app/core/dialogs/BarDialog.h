// The dialog shown inside a dialog toolbar: drawn over the toolbar's
// background, with every command sent on to the main window so that its
// buttons act like toolbar buttons.
#pragma once

#include "frames/VaroDialog.h"

class CBarDialog : public CVaroDialog
{
public:
    CBarDialog() = default;
    ~CBarDialog() override = default;

    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnMove(int x, int y);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()
};
