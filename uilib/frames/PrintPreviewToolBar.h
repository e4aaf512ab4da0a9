#pragma once
// The toolbar across the top of a print preview: a library toolbar in place
// of the class library's preview button bar. It takes its band from the
// frame's client area as the frame lays out its bars.
#include "commandbars/ToolBar.h"

class CVaroDockManager;

class CVaroPrintPreviewToolBar : public CVaroToolBar
{
public:
    INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* info) const override;

    // The height of the band the toolbar takes at the top of the frame.
    int bandHeight = 0;

protected:
    // The dock manager of the library frame the toolbar lies in; null in another frame.
    CVaroDockManager* FrameDockManager() const;
    void OnContextMenu(CWnd*, CPoint) {}
    void OnDestroy();
    LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
