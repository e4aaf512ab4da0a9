#pragma once
// The page "appbar": a desktop application bar. Dragged by its caption to an
// edge of the screen it docks there and the shell keeps that strip free;
// dragged away from the edges it floats. Its check boxes hide it at its edge
// until the mouse comes (Auto-hide) and keep it over other windows (Always
// on top); Close ends the page. Its edge and sizes are there again at the
// next start.
#include <windows.h>

#include "classlib/controls/Button.h"
#include "classlib/controls/Static.h"
#include "docking/AppBarWnd.h"

class CAppBarPage : public CVaroAppBarWnd
{
public:
    enum : UINT
    {
        AutoHideId = 100,
        AlwaysOnTopId,
        CloseId,
        // The bar's state in the registry.
        StateId = 1
    };

    // The bar, floating at the screen rectangle unless its saved state puts it on an edge.
    BOOL CreatePage(const RECT& rect);

    CStatic hint;
    CButton autoHide;
    CButton alwaysOnTopBox;
    CButton close;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override { delete this; }

private:
    BOOL CreateControls();
    void PlaceControls();
    int NeededHeight(CWnd& control, int width) const;
    void OnControl(UINT id);
};
