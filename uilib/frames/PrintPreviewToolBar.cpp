#include "frames/PrintPreviewToolBar.h"

#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/WindowMessageMap.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "theme/LocalResource.h"

BEGIN_MESSAGE_MAP(CVaroPrintPreviewToolBar, CVaroToolBar)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

INT_PTR CVaroPrintPreviewToolBar::OnToolHitTest(CPoint point, tagTOOLINFOA* info) const
{
    CVaroLocalResource scope;
    return CVaroToolBar::OnToolHitTest(point, info);
}

CVaroDockManager* CVaroPrintPreviewToolBar::FrameDockManager() const
{
    auto* site = dynamic_cast<CVaroDockSite*>(GetParent());
    return site ? site->GetDockManager() : nullptr;
}

void CVaroPrintPreviewToolBar::OnDestroy()
{
    if (CVaroDockManager* manager = FrameDockManager())
        manager->RemoveControlBar(this, FALSE, FALSE);
    CVaroToolBar::OnDestroy();
}

LRESULT CVaroPrintPreviewToolBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    // A library frame's dock manager gives the toolbar its band with the
    // frame's other bars; taking one here as well would leave an empty band
    // above it when the frame then lays out its classic bars.
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!IsWindowVisible() || bandHeight <= 0 || FrameDockManager())
        return 0;
    const RECT band = {layout->rect.left, layout->rect.top, layout->rect.right, layout->rect.top + bandHeight};
    layout->rect.top = band.bottom;
    layout->sizeTotal.cy += bandHeight;
    if (layout->hDWP)
        layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, band.left, band.top, band.right - band.left,
                                        bandHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}
