#pragma once
// The translucent preview of where a dragged window would land while smart
// docking runs: a plain rectangle, or a pane with a tab hanging below it.
#include <windows.h>

#include "classlib/windows/Wnd.h"

class CVaroSDPlaceMarkerWnd : public CWnd
{
public:
    BOOL Create(CWnd* frame);
    void ShowPlace(const RECT& rect);
    // The tab rectangle is relative to the body's top-left corner.
    void ShowTabbedPlace(const RECT& body, const RECT& tab);
    void Hide();
    void SetDragged(CWnd* window) { dragged = window; }

    BOOL IsShown() const { return shown; }
    BOOL IsTabShaped() const { return tabShaped; }
    RECT GetShownRect() const { return shownRect; }
    RECT GetTabRect() const { return tabRect; }
    BOOL IsLayered() const { return layered; }
    // The colour the preview is painted in.
    COLORREF PreviewColor() const;

    CWnd* frame = nullptr;
    CWnd* dragged = nullptr;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnClose() {}
    DECLARE_MESSAGE_MAP()

private:
    void Place(const RECT& rect, HRGN region);

    RECT shownRect = {};
    RECT tabRect = {};
    int tabShaped = 0;
    int shown = 0;
    int systemColor = 0;
    int layered = 0;
};
