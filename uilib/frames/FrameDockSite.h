#pragma once
// The bar services every library frame offers its callers, each through the
// frame's own dock manager: bars listed, docked, found by id or under a
// point, shown and hidden with the frame laid out again.
#include <windows.h>

#include <vector>

#include "docking/DockSite.h"

class CVaroBaseControlBar;
class CVaroControlBar;
class CVaroPopupMenu;
class CWnd;

class CVaroFrameDockSite : public CVaroDockSite
{
public:
    BOOL EnableDocking(DWORD alignment);
    // FALSE when the bar is listed already.
    BOOL AddControlBar(CVaroBaseControlBar* bar, BOOL atTail = TRUE);
    BOOL InsertControlBar(CVaroBaseControlBar* bar, const CVaroBaseControlBar* target, BOOL after = TRUE);
    virtual void RemoveControlBarFromDockManager(CVaroBaseControlBar* bar, BOOL destroy = TRUE,
                                                 BOOL adjustLayout = FALSE);
    virtual BOOL DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
    // The toolbar goes into the row of the docked toolbar, to its left; FALSE
    // unless both are toolbars and the second is docked.
    BOOL DockControlBarLeftOf(CVaroControlBar* bar, CVaroControlBar* leftOf);
    CVaroBaseControlBar* GetControlBar(UINT id);
    // The bar under a screen point, within the sensitivity of its edges unless exact; null when none.
    CVaroBaseControlBar* ControlBarFromPoint(POINT screen, int sensitivity, BOOL exact);
    // Whether a screen point lies near a side where bars dock, and which side.
    BOOL IsPointNearDockBar(POINT screen, DWORD& alignment, BOOL& outerEdge);
    // Without delay the frame lays out its bars and its view at once.
    void ShowControlBar(CVaroBaseControlBar* bar, BOOL show, BOOL delay, BOOL activate);
    // Hiding hides the bars that hide in place and remembers them; showing
    // brings back only those. The frame is laid out again either way.
    virtual void ShowControlBars(BOOL show);
    // A popup menu closed: it is no longer the library's active popup, and
    // the bars menu, if that was it, is closed.
    void OnClosePopupMenu(CVaroPopupMenu* popup) override;

    // The dock manager lays out the docked bars, then the frame's content
    // takes the place they leave; nothing while layout is suspended.
    virtual void AdjustDockingLayout(HDWP deferred = nullptr);
    virtual void AdjustClientArea() {}

protected:
    // The frame's content (its view, a hosted pane, a print preview) lies
    // below the bars on what they leave, less the border space an in-place
    // object holds; a view may adjust that area first. It stays where it is
    // while a layout is being applied.
    void PlaceContentWindow(CWnd* content, BOOL viewAdjusts);

private:
    void RecalcFrameLayout();
};
