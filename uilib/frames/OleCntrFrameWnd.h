#pragma once
// The library's wrapper around a container's frame while a server's object
// is in-place active: the server's bars dock there through its dock
// manager, and every change of the container's frame lays the in-place
// frame out again.
#include "classlib/ole/OleCntrFrameWnd.h"
#include "docking/DockManager.h"
#include "frames/FrameDockSite.h"

class CVaroBaseControlBar;

class CVaroOleCntrFrameWnd : public COleCntrFrameWnd, public CVaroFrameDockSite
{
    DECLARE_DYNAMIC(CVaroOleCntrFrameWnd)
public:
    explicit CVaroOleCntrFrameWnd(COleIPFrameWnd* inPlaceFrame) : COleCntrFrameWnd(inPlaceFrame) {}
    ~CVaroOleCntrFrameWnd() override;

    CVaroDockManager* GetDockManager() override { return &dockManager; }

    BOOL PreCreateWindow(CREATESTRUCTA& create) override;
    // The in-place frame of the container's active object lays itself out against this frame.
    void RepositionInPlaceFrame();
    // The in-place frame first, then the bars, then the in-place frame again with what they left.
    void RecalcLayout(BOOL notify = TRUE) override;

    // The in-place frame makes room for what the bars take now.
    BOOL DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr) override;
    void RemoveControlBarFromDockManager(CVaroBaseControlBar* bar, BOOL destroy = TRUE,
                                         BOOL adjustLayout = FALSE) override;
    void ShowControlBars(BOOL show) override;

    CVaroDockManager dockManager;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
