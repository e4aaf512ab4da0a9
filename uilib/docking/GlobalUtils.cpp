#include "docking/GlobalUtils.h"

#include <map>
#include <memory>
#include <type_traits>

#include "classlib/dialogs/Dialog.h"
#include "classlib/dialogs/PropertySheet.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/ImageList.h"
#include "docking/BaseControlBar.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "docking/DockingControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"

namespace {

struct IconDeleter
{
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// Big icon -> its 16 x 16 copy, made once and kept for the program's life.
std::map<HICON, OwnedIcon>& ShrunkIcons()
{
    static std::map<HICON, OwnedIcon> icons;
    return icons;
}

HICON ShrinkIcon(HICON big)
{
    OwnedIcon& shrunk = ShrunkIcons()[big];
    if (!shrunk) {
        CImageList list;
        if (list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1) && list.Add(big) >= 0 && list.GetImageCount() == 1)
            shrunk.reset(list.ExtractIcon(0));
    }
    return shrunk.get();
}

} // namespace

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

RECT CVaroGlobalUtils::WorkAreaAt(POINT point)
{
    RECT work = {};
    MONITORINFO info = {sizeof info};
    const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    if (monitor && GetMonitorInfoA(monitor, &info))
        work = info.rcWork;
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

RECT CVaroGlobalUtils::WorkAreaFor(const RECT& rect)
{
    return workAreaAt(useCursorMonitor ? CursorPos() : POINT{rect.left, rect.top});
}

void CVaroGlobalUtils::AdjustRectToWorkArea(RECT& rect, const RECT* margins)
{
    MoveOntoWorkArea(rect, WorkAreaFor(rect), margins ? *margins : RECT{});
}

void CVaroGlobalUtils::MoveOntoWorkArea(RECT& rect, const RECT& work, const RECT& margin)
{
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

void CVaroGlobalUtils::KeepCaptionOnWorkArea(RECT& rect, int captionHeight)
{
    const RECT work = WorkAreaFor(rect);
    const RECT margins = {captionHeight, captionHeight, captionHeight, captionHeight};
    MoveOntoWorkArea(rect, work, margins);
    // The strip left on the area is the top one, where the caption is.
    if (rect.top < work.top)
        OffsetRect(&rect, 0, work.top - rect.top);
}

BOOL CVaroGlobalUtils::FindDockSide(POINT point, const RECT& r, int s, BOOL outerEdges, DWORD allowed, DWORD& side,
                                    int captionHeight, int bottomTabHeight)
{
    struct Band
    {
        DWORD side;
        RECT rect;
    };
    const Band bands[] = {
        {VARO_CBRS_ALIGN_TOP, {r.left - s, r.top - s, r.right + s, outerEdges ? r.top : r.top + captionHeight + s}},
        {VARO_CBRS_ALIGN_LEFT, {r.left - s, r.top - s, outerEdges ? r.left : r.left + s, r.bottom + s}},
        {VARO_CBRS_ALIGN_BOTTOM,
         {r.left - s, outerEdges ? r.bottom : r.bottom - bottomTabHeight - s, r.right + s, r.bottom + s}},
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
    // The frame's border too: the resizes made while redrawing was off keep
    // the border's old pixels, and where a floating frame lay over it those
    // are not the border's own (black under Wine) once that frame goes.
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

BOOL CVaroGlobalUtils::FindDockSide(POINT point, const CVaroDockingControlBar& pane, int sensitivity, BOOL outerEdges,
                                    DWORD allowed, DWORD& side)
{
    if (!pane.m_hWnd)
        return FALSE;
    RECT window, topTabs, bottomTabs;
    pane.GetWindowRect(&window);
    pane.GetTabAreas(topTabs, bottomTabs);
    return FindDockSide(point, window, sensitivity, outerEdges, allowed, side, pane.GetCaptionHeight(),
                        bottomTabs.bottom - bottomTabs.top);
}

void CVaroGlobalUtils::ReparentWindows(const std::vector<CWnd*>& windows, CWnd* newParent, BOOL visibleOnly)
{
    if (!newParent || !newParent->m_hWnd)
        return;
    for (CWnd* window : windows) {
        if (!window || !window->m_hWnd || (visibleOnly && !window->IsWindowVisible()))
            continue;
        if (dynamic_cast<CVaroSlider*>(window)) {
            window->SetParent(newParent);
            continue;
        }
        window->ShowWindow(SW_HIDE);
        window->SetParent(newParent);
        RECT rect;
        window->GetWindowRect(&rect);
        const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
        if (auto* bar = dynamic_cast<CVaroBaseControlBar*>(window))
            bar->SetWindowPosDeferred(nullptr, -(rect.right - rect.left), -(rect.bottom - rect.top), 0, 0, flags,
                                      nullptr);
        else
            window->SetWindowPos(nullptr, -(rect.right - rect.left), -(rect.bottom - rect.top), 0, 0, flags);
        window->ShowWindow(SW_SHOW);
    }
}

void CVaroGlobalUtils::RotateRect(RECT& rect, int angle)
{
    const RECT was = rect;
    switch (angle) {
    case 90:
        rect = {was.bottom, was.left, was.top, was.right};
        break;
    case 180:
        rect = {was.left, was.bottom, was.right, was.top};
        break;
    case 270:
    case -90:
        rect = {was.top, was.right, was.bottom, was.left};
        break;
    default:
        break;
    }
}

HICON CVaroGlobalUtils::GetWndIcon(HWND window)
{
    if (!window || !::IsWindow(window))
        return nullptr;
    if (auto small = reinterpret_cast<HICON>(::SendMessageA(window, WM_GETICON, ICON_SMALL, 0)))
        return small;
    if (auto big = reinterpret_cast<HICON>(::SendMessageA(window, WM_GETICON, ICON_BIG, 0)))
        if (HICON shrunk = ShrinkIcon(big))
            return shrunk;
    if (auto classSmall = reinterpret_cast<HICON>(::GetClassLongPtrA(window, GCLP_HICONSM)))
        return classSmall;
    return reinterpret_cast<HICON>(::GetClassLongPtrA(window, GCLP_HICON));
}
