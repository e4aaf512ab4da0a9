#pragma once
// A toolbar's side of button drag and drop: it admits only dragged toolbar
// buttons and only while the customisation window is open, and passes every
// event on to its toolbar.
#include <windows.h>

#include "classlib/ole/OleDropTarget.h"

class CVaroToolBar;

class CVaroToolbarDropTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* window) override;

    // Set by the toolbar that embeds the target.
    CVaroToolBar* owner = nullptr;

private:
    BOOL Admits(COleDataObject* data) const;
};
