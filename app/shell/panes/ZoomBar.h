#pragma once
// The Vertical Zoom toolbar: a combo box of zoom percentages that the
// recording window reads and sets. Keys typed into it stay in it: they
// never become menu accelerators.
#include "DialogToolBar.h"

class CZoomBar : public CVaroDialogToolBar
{
public:
    BOOL Create(CWnd* pParent, UINT nTemplateId, DWORD dwStyle, UINT nId) override;

    // Shows the percentage, selecting its list entry when there is one;
    // the text already shown is left alone, so typing is not interrupted.
    void SetZoom(int nPercent);
    // The selected entry's or the typed percentage; never below 1.
    int GetZoom() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsShownInCustomizeList() const override { return FALSE; }

private:
    HWND Combo() const;
};
