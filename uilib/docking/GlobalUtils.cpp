#include "docking/GlobalUtils.h"

#include "classlib/dialogs/Dialog.h"
#include "classlib/dialogs/PropertySheet.h"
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
        return GetDockManager(CWnd::FromHandlePermanent(miniFrame->parentFrame));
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
