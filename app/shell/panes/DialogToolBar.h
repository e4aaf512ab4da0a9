#pragma once
// A toolbar that shows a small dialog in place of buttons. The dialog's
// commands go on to the main window, as a toolbar button's would.
#include "commandbars/ToolBar.h"
#include "dialogs/BarDialog.h"

class CVaroDialogToolBar : public CVaroToolBar
{
public:
    CVaroDialogToolBar() = default;
    ~CVaroDialogToolBar() override = default;

    // The toolbar, then the dialog from the template as its child.
    virtual BOOL Create(CWnd* pParent, UINT nTemplateId, DWORD dwStyle, UINT nId);
    // The dialog's width; the fixed height when one is set, else the dialog's.
    SIZE CalcSize(BOOL bVertical) override;

    void OnShowWindow(BOOL bShow, UINT nStatus);

    CBarDialog m_dialog;
    // Greater than 0: the bar's height in pixels.
    int m_nFixedHeight = -1;

protected:
    DECLARE_MESSAGE_MAP()
};
