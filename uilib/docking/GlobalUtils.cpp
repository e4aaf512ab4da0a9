#include "docking/GlobalUtils.h"

#include "classlib/dialogs/Dialog.h"
#include "classlib/dialogs/PropertySheet.h"
#include "classlib/docview/FrameWnd.h"
#include "docking/BaseControlBar.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "docking/MiniFrameWnd.h"

CVaroDockManager* CVaroGlobalUtils::GetDockManager(CWnd* window)
{
    if (!window)
        return nullptr;
    if (auto* site = dynamic_cast<CVaroDockSite*>(window))
        return site->GetDockManager();
    if (window->IsKindOf(RUNTIME_CLASS(CDialog)) || window->IsKindOf(RUNTIME_CLASS(CPropertySheet))) {
        barsOutsideFrame = TRUE;
        return nullptr;
    }
    if (auto* miniFrame = dynamic_cast<CVaroMiniFrameWnd*>(window))
        return miniFrame->GetDockManager();
    return nullptr;
}

void CVaroGlobalUtils::AdjustRectToWorkArea(RECT& rect, const RECT* margins)
{
    RECT work = {};
    MONITORINFO info = {sizeof info};
    const HMONITOR monitor = MonitorFromPoint({rect.left, rect.top}, MONITOR_DEFAULTTONEAREST);
    if (monitor && GetMonitorInfoA(monitor, &info))
        work = info.rcWork;
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT margin = margins ? *margins : RECT{};
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (rect.right <= work.left + margin.left)
        OffsetRect(&rect, work.left + margin.left - rect.right, 0);
    else if (rect.left >= work.right - margin.right)
        OffsetRect(&rect, work.right - margin.right - rect.left, 0);
    if (rect.top >= work.bottom - margin.bottom)
        OffsetRect(&rect, 0, work.bottom - margin.bottom - rect.top);
    else if (rect.bottom < work.top + margin.top)
        OffsetRect(&rect, 0, work.top + margin.top - rect.bottom);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
}

BOOL CVaroGlobalUtils::FindDockSide(POINT point, const RECT& r, int s, BOOL outerEdges, DWORD allowed, DWORD& side)
{
    struct Band
    {
        DWORD side;
        RECT rect;
    };
    const Band bands[] = {
        {VARO_CBRS_ALIGN_TOP, {r.left - s, r.top - s, r.right + s, outerEdges ? r.top : r.top + s}},
        {VARO_CBRS_ALIGN_LEFT, {r.left - s, r.top - s, outerEdges ? r.left : r.left + s, r.bottom + s}},
        {VARO_CBRS_ALIGN_BOTTOM, {r.left - s, outerEdges ? r.bottom : r.bottom - s, r.right + s, r.bottom + s}},
        {VARO_CBRS_ALIGN_RIGHT, {outerEdges ? r.right : r.right - s, r.top - s, r.right + s, r.bottom + s}},
    };
    for (const Band& band : bands) {
        if ((allowed & band.side) && PtInRect(&band.rect, point)) {
            side = band.side;
            return TRUE;
        }
    }
    return FALSE;
}

void CVaroGlobalUtils::ForceAdjustLayout(CVaroDockManager* manager, BOOL force, BOOL evenIfHidden)
{
    CFrameWnd* frame = manager ? manager->GetFrame() : nullptr;
    if (!force || !frame || !frame->m_hWnd || (!frame->IsWindowVisible() && !evenIfHidden))
        return;
    RECT window;
    frame->GetWindowRect(&window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    frame->SendMessage(WM_SETREDRAW, FALSE);
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    frame->SetWindowPos(nullptr, 0, 0, width + 1, height + 1, flags);
    frame->SetWindowPos(nullptr, 0, 0, width, height, flags);
    frame->SendMessage(WM_SETREDRAW, TRUE);
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
