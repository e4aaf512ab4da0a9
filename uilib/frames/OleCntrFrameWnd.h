#pragma once
// The library's wrapper around a container's frame while a server's object
// is in-place active: the server's bars dock there through its dock
// manager, and every change of the container's frame lays the in-place
// frame out again.
#include "classlib/ole/OleCntrFrameWnd.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"

class CVaroBaseControlBar;

class CVaroOleCntrFrameWnd : public COleCntrFrameWnd, public CVaroDockSite
{
    DECLARE_DYNAMIC(CVaroOleCntrFrameWnd)
public:
    explicit CVaroOleCntrFrameWnd(COleIPFrameWnd* inPlaceFrame) : COleCntrFrameWnd(inPlaceFrame) {}
    ~CVaroOleCntrFrameWnd() override;

    CVaroDockManager* GetDockManager() override { return &dockManager; }
    BOOL OnMoveMiniFrame(CVaroMiniFrameWnd* miniFrame) override;

    BOOL PreCreateWindow(CREATESTRUCTA& create) override;
    // The in-place frame of the container's active object lays itself out against this frame.
    void RepositionInPlaceFrame();
    void RecalcLayout(BOOL notify = TRUE) override;

    BOOL DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
    void RemoveControlBarFromDockManager(CVaroBaseControlBar* bar, BOOL destroy = TRUE, BOOL adjustLayout = FALSE);

    CVaroDockManager dockManager;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
