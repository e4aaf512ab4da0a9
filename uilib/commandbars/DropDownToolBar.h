#pragma once
// The toolbar inside a drop-down frame: it shows the buttons of the source
// toolbar of a drop-down button, follows the held mouse, and runs the button
// released on, which becomes the drop-down button's current command.
#include <windows.h>

#include "commandbars/ToolBar.h"

class CVaroDropDownFrame;

class CVaroDropDownToolBar : public CVaroToolBar
{
    DECLARE_DYNCREATE(CVaroDropDownToolBar)
public:
    // Its images are its own: the strips of a source toolbar serve its drop-down button only.
    CVaroDropDownToolBar() { locked = TRUE; }

    BOOL LoadToolBar(UINT resourceId) { return CVaroToolBar::LoadToolBar(resourceId, 0, 0, TRUE); }
    BOOL ActivateMenuItem(CVaroToolbarButton* item) override;
    // The frame around the bar is a pop-up: the commands' states come from
    // the window the commands go to, whatever frame is named.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    CVaroDropDownFrame* GetDropDownFrame() const;

    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()
};
