#pragma once
// The frame a tasks pane floats in: its caption carries Back, Forward and
// the page menu beside the usual buttons, shown while the pane has two or
// more pages and no navigation toolbar.
#include <windows.h>

#include "docking/MiniFrameWnd.h"

class CVaroTasksPane;

class CVaroTaskPaneMiniFrameWnd : public CVaroMiniFrameWnd
{
    DECLARE_DYNCREATE(CVaroTaskPaneMiniFrameWnd)
public:
    void SetCaptionButtons(DWORD flags) override;
    void ShowCaptionMenu(int hitCode) override;
    void GetBorderSize(RECT& border) const override { border = {3, 3, 3, 3}; }
    // Hides or shows Back, Forward and the page menu by the hosted pane's state.
    void UpdateTasksButtons();

    BOOL menuOpen = FALSE;

    void OnNcPaint();

protected:
    CVaroTasksPane* HostedPane() const;

    DECLARE_MESSAGE_MAP()
};
