#include "docking/DockManager.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "commandbars/ToolBar.h"
#include "docking/AutoHideDockBar.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BarContainerManager.h"
#include "docking/BaseTabbedBar.h"
#include "docking/ControlBar.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockingControlBar.h"
#include "docking/DockSite.h"
#include "docking/GlobalUtils.h"
#include "docking/MiniFrameWnd.h"
#include "docking/MultiMiniFrameWnd.h"
#include "docking/ReBar.h"
#include "docking/Slider.h"
#include "docking/SmartDockingManager.h"
#include "theme/GlobalData.h"

BOOL CVaroDockSite::OnMoveMiniFrame(CVaroMiniFrameWnd* miniFrame)
{
    CVaroDockManager* manager = GetDockManager();
    return manager ? manager->OnMoveMiniFrame(miniFrame) : TRUE;
}

CVaroDockManager::CVaroDockManager() = default;

CVaroDockManager::~CVaroDockManager() = default;

BOOL CVaroDockManager::Create(CFrameWnd* ownerFrame)
{
    frame = ownerFrame;
    return TRUE;
}

BOOL CVaroDockManager::EnableDocking(DWORD alignment)
{
    for (DWORD side : {VARO_CBRS_ALIGN_TOP, VARO_CBRS_ALIGN_BOTTOM, VARO_CBRS_ALIGN_LEFT, VARO_CBRS_ALIGN_RIGHT}) {
        if (!(alignment & side) || (enabledSides & side))
            continue;
        auto* dockBar = static_cast<CVaroDockBar*>(RUNTIME_CLASS(CVaroDockBar)->CreateObject());
        if (!dockBar)
            return FALSE;
        if (!dockBar->Create(side, frame)) {
            delete dockBar;
            return FALSE;
        }
        bars.push_back(dockBar);
        enabledSides |= side;
    }
    AdjustDockingLayout();
    return TRUE;
}

BOOL CVaroDockManager::EnableAutoHideBars(DWORD alignment)
{
    // Inside the ordinary dock bars: after the last dock bar of the list.
    auto position = bars.begin();
    for (auto it = bars.begin(); it != bars.end(); ++it)
        if (dynamic_cast<CVaroDockBar*>(*it))
            position = it + 1;
    for (DWORD side : {VARO_CBRS_ALIGN_TOP, VARO_CBRS_ALIGN_BOTTOM, VARO_CBRS_ALIGN_LEFT, VARO_CBRS_ALIGN_RIGHT}) {
        if (!(alignment & side) || (autoHideAlignment & side))
            continue;
        auto* dockBar = static_cast<CVaroAutoHideDockBar*>(RUNTIME_CLASS(CVaroAutoHideDockBar)->CreateObject());
        if (!dockBar->Create(side, frame)) {
            delete dockBar;
            return FALSE;
        }
        position = bars.insert(position, dockBar) + 1;
        autoHideAlignment |= side;
    }
    AdjustDockingLayout();
    return TRUE;
}

CVaroAutoHideToolBar* CVaroDockManager::AutoHideBar(CVaroDockingControlBar* pane, CVaroAutoHideToolBar* strip)
{
    auto* dockBar = dynamic_cast<CVaroAutoHideDockBar*>(FindAutoHideDockBar(pane->GetCurrentAlignment()));
    if (!dockBar)
        return nullptr;
    const BOOL newStrip = strip == nullptr;
    if (newStrip) {
        strip = static_cast<CVaroAutoHideToolBar*>(RUNTIME_CLASS(CVaroAutoHideToolBar)->CreateObject());
        if (!strip->Create(nullptr, WS_CHILD | WS_VISIBLE, RECT{}, frame, 0, 0)) {
            delete strip;
            return nullptr;
        }
        strip->EnableDocking(VARO_CBRS_ALIGN_ANY);
    }
    strip->AddAutoHideWindow(pane, pane->GetCurrentAlignment());
    if (newStrip) {
        if (!dockBar->IsWindowVisible())
            dockBar->ShowWindow(SW_SHOWNOACTIVATE);
        dockBar->DockControlBar(strip, 4, nullptr);
    }
    AdjustDockingLayout();
    if (CVaroSlider* slider = pane->GetDefaultSlider()) {
        autoHideSliders.push_back(slider);
        AlignAutoHideBar(slider, TRUE);
        slider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    pane->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return strip;
}

void CVaroDockManager::RemoveAutoHideSlider(CVaroSlider* slider)
{
    autoHideSliders.erase(std::remove(autoHideSliders.begin(), autoHideSliders.end(), slider), autoHideSliders.end());
}

CVaroDockBar* CVaroDockManager::FindAutoHideDockBar(DWORD alignment) const
{
    for (auto it = bars.rbegin(); it != bars.rend(); ++it)
        if (auto* dockBar = dynamic_cast<CVaroAutoHideDockBar*>(*it);
            dockBar && dockBar->GetCurrentAlignment() == (alignment & VARO_CBRS_ALIGN_ANY))
            return dockBar;
    return nullptr;
}

void CVaroDockManager::AlignAutoHideBar(CVaroSlider* slider, BOOL visible)
{
    CVaroDockingControlBar* pane = slider->GetFirstBar();
    if (!pane || !frame)
        return;
    const DWORD side = slider->GetCurrentAlignment();
    const BOOL horizontal = (side & VARO_CBRS_ORIENT_HORZ) != 0;
    const RECT edge = innerDockBarEdge;
    const RECT full = pane->rememberedRect;
    const int paneThickness = horizontal ? full.bottom - full.top : full.right - full.left;
    const int sliderThickness = slider->GetThickness();
    RECT area = edge;
    // Out: against the strip; in: just outside the inner edge, out of view.
    const int total = paneThickness + sliderThickness;
    switch (side) {
    case VARO_CBRS_ALIGN_LEFT:
        area.left = visible ? edge.left : edge.left - total;
        area.right = area.left + total;
        break;
    case VARO_CBRS_ALIGN_RIGHT:
        area.right = visible ? edge.right : edge.right + total;
        area.left = area.right - total;
        break;
    case VARO_CBRS_ALIGN_TOP:
        area.top = visible ? edge.top : edge.top - total;
        area.bottom = area.top + total;
        break;
    default:
        area.bottom = visible ? edge.bottom : edge.bottom + total;
        area.top = area.bottom - total;
        break;
    }
    ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
    slider->RepositionBars(area, nullptr);
    // An auto-hide group shows its one pane whether or not the pane is visible yet.
    RECT place = area;
    switch (side) {
    case VARO_CBRS_ALIGN_LEFT:
        place.right -= sliderThickness;
        break;
    case VARO_CBRS_ALIGN_RIGHT:
        place.left += sliderThickness;
        break;
    case VARO_CBRS_ALIGN_TOP:
        place.bottom -= sliderThickness;
        break;
    default:
        place.top += sliderThickness;
        break;
    }
    pane->MoveBar(place, TRUE, nullptr);
}

void CVaroDockManager::HideAutoHideBars(CVaroDockingControlBar* keep, BOOL immediately)
{
    for (CVaroSlider* slider : std::vector<CVaroSlider*>(autoHideSliders)) {
        CVaroDockingControlBar* pane = slider->GetFirstBar();
        if (pane && pane != keep && pane->IsWindowVisible())
            pane->Slide(FALSE, !immediately);
    }
}

void CVaroDockManager::BringBarsToTop(DWORD alignment, BOOL skipLeadingFixed)
{
    const DWORD side = alignment & VARO_CBRS_ALIGN_ANY;
    BOOL leading = skipLeadingFixed;
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        CVaroBaseControlBar* bar = *it;
        if (leading && (dynamic_cast<CVaroControlBar*>(bar) || dynamic_cast<CVaroSlider*>(bar)))
            continue;
        leading = FALSE;
        if (!side || bar->GetCurrentAlignment() == side)
            bar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

BOOL CVaroDockManager::AddControlBar(CVaroBaseControlBar* bar, BOOL atTail, BOOL beforeFirstDraggable)
{
    if (std::find(bars.begin(), bars.end(), bar) != bars.end())
        return FALSE;
    if (atTail)
        bars.push_back(bar);
    else if (beforeFirstDraggable)
        bars.insert(std::find_if(bars.begin(), bars.end(), [](const CVaroBaseControlBar* listed) {
                        return listed->CanBeDragged();
                    }),
                    bar);
    else
        bars.insert(bars.begin(), bar);
    bar->dockSiteFrame = frame;
    return TRUE;
}

void CVaroDockManager::RemoveControlBar(CVaroBaseControlBar* bar, BOOL destroy, BOOL adjustLayout)
{
    auto found = std::find(bars.begin(), bars.end(), bar);
    if (found == bars.end())
        return;
    bars.erase(found);
    if (destroy)
        bar->DestroyWindow();
    if (adjustLayout)
        AdjustDockingLayout();
}

BOOL CVaroDockManager::InsertControlBar(CVaroBaseControlBar* bar, const CVaroBaseControlBar* target, BOOL after)
{
    if (std::find(bars.begin(), bars.end(), bar) != bars.end())
        return FALSE;
    auto found = std::find(bars.begin(), bars.end(), target);
    if (found == bars.end())
        bars.push_back(bar);
    else
        bars.insert(after ? found + 1 : found, bar);
    bar->dockSiteFrame = frame;
    return TRUE;
}

void CVaroDockManager::ReplaceControlBar(CVaroBaseControlBar* bar, CVaroBaseControlBar* replacement)
{
    auto found = std::find(bars.begin(), bars.end(), bar);
    if (found == bars.end()) {
        AddControlBar(replacement, TRUE);
        return;
    }
    *found = replacement;
    replacement->dockSiteFrame = frame;
}

BOOL CVaroDockManager::DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId, const RECT* rect)
{
    if (bars.empty())
        return FALSE;
    bar->Undock(TRUE);
    if (!bar->CanBeResized() && !bar->CanFloat())
        return AddControlBar(bar, TRUE);
    if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(bar)) {
        DWORD alignment = bar->GetCurrentAlignment();
        if (dockBarId) {
            // The side and borders of each dock bar id.
            static const std::pair<UINT, DWORD> sides[] = {{VARO_DOCKBAR_TOP, 0x2800},
                                                           {VARO_DOCKBAR_BOTTOM, 0x8200},
                                                           {VARO_DOCKBAR_LEFT, 0x1400},
                                                           {VARO_DOCKBAR_RIGHT, 0x4100}};
            auto row = std::find_if(std::begin(sides), std::end(sides),
                                    [dockBarId](const auto& entry) { return entry.first == dockBarId; });
            if (row == std::end(sides) || !(bar->GetEnabledAlignment() & row->second))
                return FALSE;
            alignment = row->second;
        }
        return pane->DockToFrameWindow(alignment & VARO_CBRS_ALIGN_ANY, rect, 1, nullptr, -1, FALSE);
    }
    for (CVaroBaseControlBar* candidate : bars) {
        auto* dockBar = dynamic_cast<CVaroDockBar*>(candidate);
        if (!dockBar || (dockBarId && dockBar->GetDockBarID() != dockBarId))
            continue;
        if (bar->CanDockToSite(dockBar) && dockBar->CanAcceptBar(bar) && bar->DockToSite(dockBar, rect, 4)) {
            bar->Invalidate(TRUE);
            return TRUE;
        }
    }
    return FALSE;
}

CVaroBaseControlBar* CVaroDockManager::FindBarByID(UINT id, BOOL floating) const
{
    // The bar itself, or one of its tabs when it is a tabbed pane.
    const auto find = [id](CVaroBaseControlBar* bar) -> CVaroBaseControlBar* {
        if (!bar)
            return nullptr;
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
        const auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(bar);
        return tabbed ? dynamic_cast<CVaroBaseControlBar*>(tabbed->FindBarById(id)) : nullptr;
    };
    for (CVaroSlider* slider : autoHideSliders)
        if (CVaroBaseControlBar* found = find(slider->GetFirstBar()))
            return found;
    for (CVaroBaseControlBar* bar : bars) {
        if (CVaroBaseControlBar* found = find(bar))
            return found;
        if (auto* dockBar = dynamic_cast<CVaroDockBar*>(bar))
            if (CVaroControlBar* docked = dockBar->FindBarByID(id))
                return docked;
        if (auto* rebar = dynamic_cast<CVaroReBar*>(bar))
            if (CVaroControlBar* band = rebar->FindBandBar(id))
                return band;
    }
    if (!floating)
        return nullptr;
    for (CVaroMiniFrameWnd* miniFrame : miniFrames) {
        if (auto* multi = dynamic_cast<CVaroMultiMiniFrameWnd*>(miniFrame)) {
            for (CVaroDockingControlBar* pane : multi->GetManager().GetBars())
                if (CVaroBaseControlBar* found = find(pane))
                    return found;
        } else if (CVaroBaseControlBar* found = find(miniFrame->GetControlBar())) {
            return found;
        }
    }
    // Also the floating frames being read with a saved layout, not yet listed here.
    return CVaroMiniFrameWnd::FindFloatingBar(id);
}

void CVaroDockManager::CollectBars(std::vector<CVaroBaseControlBar*>& collected, BOOL autoHide,
                                   const CRuntimeClass* runtimeClass, BOOL rebarBands) const
{
    const auto add = [&collected, runtimeClass](CVaroBaseControlBar* bar) {
        if (bar && (!runtimeClass || bar->GetRuntimeClass() == runtimeClass))
            collected.push_back(bar);
    };
    for (CVaroBaseControlBar* bar : bars) {
        if (auto* dockBar = dynamic_cast<CVaroDockBar*>(bar))
            for (CVaroControlBar* docked : dockBar->GetBars())
                add(docked);
        if (auto* rebar = dynamic_cast<CVaroReBar*>(bar); rebar && rebarBands)
            for (CVaroControlBar* band : rebar->GetBandBars())
                add(band);
        add(bar);
    }
    if (autoHide)
        for (CVaroSlider* slider : autoHideSliders)
            add(slider->GetFirstBar());
    // Only this frame's floating frames: another frame's bars are not this frame's to list or hide.
    for (CVaroMiniFrameWnd* miniFrame : miniFrames) {
        if (auto* group = dynamic_cast<CVaroMultiMiniFrameWnd*>(miniFrame))
            for (CVaroDockingControlBar* pane : group->GetManager().GetBars())
                add(pane);
        else
            add(miniFrame->GetControlBar());
    }
}

void CVaroDockManager::RememberBarWindow(CVaroDockingControlBar* pane)
{
    closedDocumentBars.push_back(pane ? pane->m_hWnd : nullptr);
}

void CVaroDockManager::ForgetBarWindow(CVaroDockingControlBar* pane)
{
    if (pane)
        std::erase(closedDocumentBars, pane->m_hWnd);
}

CVaroDockBar* CVaroDockManager::FindDockBar(DWORD alignment, BOOL fromHead) const
{
    auto matches = [alignment](CVaroBaseControlBar* bar) {
        auto* dockBar = dynamic_cast<CVaroDockBar*>(bar);
        return dockBar && dockBar->GetCurrentAlignment() == (alignment & VARO_CBRS_ALIGN_ANY);
    };
    if (fromHead) {
        auto found = std::find_if(bars.begin(), bars.end(), matches);
        return found == bars.end() ? nullptr : static_cast<CVaroDockBar*>(*found);
    }
    auto found = std::find_if(bars.rbegin(), bars.rend(), matches);
    return found == bars.rend() ? nullptr : static_cast<CVaroDockBar*>(*found);
}

CVaroDockBar* CVaroDockManager::FindDockBarOfBar(const CVaroBaseControlBar* bar) const
{
    for (CVaroBaseControlBar* candidate : bars)
        if (auto* dockBar = dynamic_cast<CVaroDockBar*>(candidate); dockBar && dockBar->RowOfBar(bar))
            return dockBar;
    return nullptr;
}

CVaroBaseControlBar* CVaroDockManager::ControlBarFromPoint(POINT point, int sensitivity, BOOL exact) const
{
    // A side marker of smart docking stands for the frame's edge, not for a bar beneath it.
    DWORD markerSide = 0;
    if (SmartDockingSide(TRUE, markerSide) && markerSide)
        return nullptr;
    // Floating frames lie above the docked bars.
    if (CVaroMiniFrameWnd* miniFrame = FindMiniFrameAtPoint(point, nullptr, FALSE))
        if (CVaroBaseControlBar* floating = miniFrame->ControlBarFromPoint(point, sensitivity, TRUE))
            return floating;
    for (CVaroBaseControlBar* bar : bars) {
        if (!bar->IsWindowVisible())
            continue;
        if (auto* dockBar = dynamic_cast<CVaroDockBar*>(bar))
            if (CVaroBaseControlBar* docked = dockBar->ControlBarFromPoint(point))
                return docked;
        RECT window;
        bar->GetWindowRect(&window);
        if (!exact)
            InflateRect(&window, sensitivity, sensitivity);
        if (PtInRect(&window, point))
            return bar;
    }
    return nullptr;
}

void CVaroDockManager::AdjustDockingLayout(HDWP deferred)
{
    if (layoutSuspended || inLayout || !frame || !frame->m_hWnd)
        return;
    RECT client;
    frame->GetClientRect(&client);
    if (!IsRectEmpty(&explicitDockSiteRect))
        client = explicitDockSiteRect;
    viewArea = client;
    CFrameWnd* topFrame = frame->GetTopLevelFrame();
    if (!layoutEnabled || bars.empty() || (topFrame && topFrame->IsIconic()))
        return;

    inLayout = TRUE;
    const RECT oldInnerEdge = innerDockBarEdge;
    HDWP own = deferred ? nullptr : ::BeginDeferWindowPos(static_cast<int>(bars.size()));
    HDWP pass = deferred ? deferred : own;

    // The inner dock-bar edge is what is left right after the last dock bar.
    size_t lastDockBar = bars.size() - 1;
    for (size_t i = 0; i < bars.size(); ++i)
        if (dynamic_cast<CVaroDockBar*>(bars[i]))
            lastDockBar = i;

    const BOOL barsPutAway = printPreview || allBarsHidden || IsOleContainerMode();
    RECT remaining = client;
    for (size_t i = 0; i < bars.size(); ++i) {
        CVaroBaseControlBar* bar = bars[i];
        auto* dockBar = dynamic_cast<CVaroDockBar*>(bar);
        // A bar's own visibility counts, not its frame's: a frame lays its
        // bars out before it is first shown. A hidden dock bar keeps its
        // place (with no thickness) unless the bars are all put away.
        if (!(bar->GetStyle() & WS_VISIBLE) && (!dockBar || barsPutAway))
            continue;
        // A pane in a group is placed by the group's default slider.
        if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(bar); pane && pane->GetDefaultSlider())
            continue;
        const DWORD side = bar->GetCurrentAlignment();
        const BOOL horizontal = (side & VARO_CBRS_ORIENT_HORZ) != 0;
        if (const int along = horizontal ? remaining.right - remaining.left : remaining.bottom - remaining.top;
            dockBar && along > 0)
            dockBar->SetLength(along);
        const SIZE size = bar->CalcFixedLayout(FALSE, horizontal);
        RECT rect = remaining;
        switch (side) {
        case VARO_CBRS_ALIGN_TOP:
            rect.bottom = std::min(rect.top + size.cy, remaining.bottom);
            remaining.top = rect.bottom;
            break;
        case VARO_CBRS_ALIGN_BOTTOM:
            rect.top = std::max(rect.bottom - size.cy, remaining.top);
            remaining.bottom = rect.top;
            break;
        case VARO_CBRS_ALIGN_LEFT:
            rect.right = std::min(rect.left + size.cx, remaining.right);
            remaining.left = rect.right;
            break;
        default:
            rect.left = std::max(rect.right - size.cx, remaining.left);
            remaining.right = rect.left;
            break;
        }
        if (dockBar) {
            const RECT own = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
            if ((horizontal ? own.right : own.bottom) > 0)
                dockBar->OnFrameSizeChanged(own);
        }
        if (auto* slider = dynamic_cast<CVaroSlider*>(bar); slider && slider->IsDefault()) {
            RECT screen = rect;
            ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&screen), 2);
            pass = slider->RepositionBars(screen, pass);
        } else {
            pass = bar->SetWindowPosDeferred(nullptr, rect.left, rect.top, rect.right - rect.left,
                                             rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE, pass);
        }
        if (i == lastDockBar)
            innerDockBarEdge = remaining;
    }
    viewArea = remaining;
    if (IsRectEmpty(&innerDockBarEdge))
        innerDockBarEdge = viewArea;
    // Panes out of their strips were placed against the old edge: back in with them.
    if (!EqualRect(&oldInnerEdge, &innerDockBarEdge))
        HideAutoHideBars(nullptr, TRUE);
    UpdateAutoHideCornerOffsets();
    if (own && pass)
        ::EndDeferWindowPos(pass);
    inLayout = FALSE;
}

void CVaroDockManager::UpdateAutoHideCornerOffsets()
{
    std::vector<CVaroAutoHideDockBar*> dockBars;
    for (CVaroBaseControlBar* bar : bars)
        if (auto* dockBar = dynamic_cast<CVaroAutoHideDockBar*>(bar))
            dockBars.push_back(dockBar);
    std::vector<std::pair<int, int>> offsets(dockBars.size(), {0, 0});
    auto indexOf = [&](CVaroAutoHideDockBar* dockBar) {
        return static_cast<size_t>(std::find(dockBars.begin(), dockBars.end(), dockBar) - dockBars.begin());
    };
    // Where two strips' dock bars meet at a corner, one gives way by the other's thickness.
    for (CVaroAutoHideDockBar* a : dockBars) {
        RECT ra;
        a->GetWindowRect(&ra);
        for (CVaroAutoHideDockBar* b : dockBars) {
            RECT rb;
            b->GetWindowRect(&rb);
            if (a->IsHorizontal() == b->IsHorizontal() || IsRectEmpty(&rb))
                continue;
            auto& ao = offsets[indexOf(a)];
            auto& bo = offsets[indexOf(b)];
            const DWORD sa = a->GetCurrentAlignment(), sb = b->GetCurrentAlignment();
            const int aWidth = ra.right - ra.left, aHeight = ra.bottom - ra.top;
            const int bWidth = rb.right - rb.left, bHeight = rb.bottom - rb.top;
            if (sa == VARO_CBRS_ALIGN_LEFT && sb == VARO_CBRS_ALIGN_TOP) {
                if (ra.top == rb.bottom)
                    bo.first = aWidth;
                if (ra.right == rb.left)
                    ao.first = bHeight;
            } else if (sa == VARO_CBRS_ALIGN_TOP && sb == VARO_CBRS_ALIGN_RIGHT) {
                if (ra.right == rb.left)
                    bo.first = aHeight;
                if (ra.bottom == rb.top)
                    ao.second = bWidth;
            } else if (sa == VARO_CBRS_ALIGN_RIGHT && sb == VARO_CBRS_ALIGN_BOTTOM) {
                if (ra.bottom == rb.top)
                    bo.second = aWidth;
                if (ra.left == rb.right)
                    ao.second = bHeight;
            } else if (sa == VARO_CBRS_ALIGN_LEFT && sb == VARO_CBRS_ALIGN_BOTTOM) {
                if (ra.bottom == rb.top)
                    bo.first = aWidth;
                if (ra.right == rb.left)
                    ao.second = bHeight;
            }
        }
    }
    for (size_t i = 0; i < dockBars.size(); ++i) {
        CVaroAutoHideDockBar* dockBar = dockBars[i];
        const BOOL changed = dockBar->GetFirstOffset() != offsets[i].first;
        dockBar->SetOffsets(offsets[i].first, offsets[i].second);
        if (changed)
            dockBar->OnFrameSizeChanged(RECT{});
    }
}

BOOL CVaroDockManager::IsOleContainerMode() const
{
    return frame && frame->m_hWnd && frame->m_pNotifyHook;
}

void CVaroDockManager::RecalcLayout()
{
    if (layoutSuspended || inRecalc || recalcSuppressed || !layoutEnabled)
        return;
    inRecalc = TRUE;
    // An OLE item active in place owns the hidden bars' room meanwhile.
    const BOOL oleContainer = IsOleContainerMode();
    for (CVaroBaseControlBar* bar : bars)
        if (!oleContainer || bar->IsWindowVisible())
            bar->AdjustLayout();
    if (!oleContainer)
        for (CVaroMiniFrameWnd* miniFrame : miniFrames)
            if (miniFrame->m_hWnd)
                miniFrame->RecalcLayoutForBar();
    inRecalc = FALSE;
    AdjustDockingLayout();
}

BOOL CVaroDockManager::AdjustRectToClientArea(RECT& rect, DWORD alignment) const
{
    const int share = uiGlobals.dockedBarMaxPercent;
    const BOOL rightToLeft = frame && frame->m_hWnd && (frame->GetExStyle() & WS_EX_LAYOUTRTL);
    if (alignment & VARO_CBRS_ORIENT_HORZ) {
        const int limit = (viewArea.bottom - viewArea.top) * share / 100;
        if (rect.bottom - rect.top < limit)
            return FALSE;
        if (alignment & VARO_CBRS_ALIGN_TOP)
            rect.bottom = rect.top + limit;
        else
            rect.top = rect.bottom - limit;
        return TRUE;
    }
    const int limit = (viewArea.right - viewArea.left) * share / 100;
    if (rect.right - rect.left < limit)
        return FALSE;
    if (((alignment & VARO_CBRS_ALIGN_LEFT) != 0) != (rightToLeft != 0))
        rect.right = rect.left + limit;
    else
        rect.left = rect.right - limit;
    return TRUE;
}

BOOL CVaroDockManager::SaveBarStates(const char* profile) const
{
    BOOL saved = TRUE;
    for (CVaroBaseControlBar* candidate : bars)
        if (auto* dockBar = dynamic_cast<CVaroDockBar*>(candidate))
            for (CVaroControlBar* bar : dockBar->GetBars())
                saved = bar->SaveState(profile) && saved;
    return saved;
}

BOOL CVaroDockManager::LoadBarStates(const char* profile)
{
    std::vector<CVaroControlBar*> restored;
    for (CVaroBaseControlBar* candidate : bars)
        if (auto* dockBar = dynamic_cast<CVaroDockBar*>(candidate))
            for (CVaroControlBar* bar : dockBar->GetBars())
                // Only the placement: the bars' own loaders read the rest, and
                // a bar without a saved placement keeps the place it has.
                if (bar->CVaroControlBar::LoadState(profile))
                    restored.push_back(bar);
    if (restored.empty())
        return FALSE;
    {
        RestoringLayout restoring;
        DockBarsBack(restored);
    }
    if (frame && frame->m_hWnd)
        frame->RecalcLayout();
    return TRUE;
}

void CVaroDockManager::DockBarsBack(std::vector<CVaroControlBar*> restored)
{
    // Rows fill from the top: bars go back in the order of their rows and
    // places, each side's rows created as they are needed.
    std::stable_sort(restored.begin(), restored.end(), [](CVaroControlBar* a, CVaroControlBar* b) {
        const CVaroRecentDockInfo& first = a->recentDockInfo;
        const CVaroRecentDockInfo& second = b->recentDockInfo;
        if (first.recentRowIndex != second.recentRowIndex)
            return first.recentRowIndex < second.recentRowIndex;
        return first.recentDockedRect.left + first.recentDockedRect.top <
               second.recentDockedRect.left + second.recentDockedRect.top;
    });
    for (CVaroControlBar* bar : restored)
        bar->Undock(TRUE);
    // A bar saved floating floats again at its place; the others dock back.
    for (CVaroControlBar* bar : restored) {
        if (bar->recentFloating)
            bar->FloatBar(bar->recentDockInfo.recentFloatingRect, 3, FALSE);
        bar->RestoreRecentDocking(*this);
    }
    for (CVaroBaseControlBar* candidate : bars)
        if (auto* dockBar = dynamic_cast<CVaroDockBar*>(candidate))
            dockBar->RemoveEmptyRows();
}

// --- Print preview --------------------------------------------------------------

void CVaroDockManager::SetPrintPreviewMode(BOOL preview, CPrintPreviewState*)
{
    if (!frame || !frame->m_hWnd || preview == printPreview || IsOleContainerMode()) {
        printPreview = preview;
        return;
    }
    if (!preview) {
        for (HWND window : hiddenForPreview) {
            if (auto* bar = dynamic_cast<CVaroBaseControlBar*>(CWnd::FromHandlePermanent(window)))
                bar->ShowBar(TRUE, TRUE, FALSE);
            else if (::IsWindow(window))
                ::ShowWindow(window, SW_SHOWNOACTIVATE);
        }
        hiddenForPreview.clear();
        printPreview = FALSE;
        return;
    }
    hiddenForPreview.clear();
    // A dock bar goes whole, with the bars it holds; bars inside panes and
    // floating frames go with their holders.
    std::vector<CVaroBaseControlBar*> shown;
    for (CVaroSlider* slider : autoHideSliders)
        if (CVaroBaseControlBar* pane = slider->GetFirstBar())
            shown.push_back(pane);
    shown.insert(shown.end(), bars.begin(), bars.end());
    for (CVaroBaseControlBar* bar : shown) {
        if (!bar->m_hWnd || !(bar->GetStyle() & WS_VISIBLE) || !bar->HideInPrintPreview())
            continue;
        hiddenForPreview.push_back(bar->m_hWnd);
        bar->ShowBar(FALSE, TRUE, FALSE);
    }
    for (CVaroMiniFrameWnd* miniFrame : miniFrames)
        if (miniFrame->m_hWnd && (miniFrame->GetStyle() & WS_VISIBLE)) {
            hiddenForPreview.push_back(miniFrame->m_hWnd);
            miniFrame->ShowWindow(SW_HIDE);
        }
    printPreview = TRUE;
}

// --- Floating frames ----------------------------------------------------------

BOOL CVaroDockManager::AddMiniFrame(CVaroMiniFrameWnd* miniFrame)
{
    if (std::find(miniFrames.begin(), miniFrames.end(), miniFrame) != miniFrames.end())
        return FALSE;
    miniFrames.push_back(miniFrame);
    return TRUE;
}

BOOL CVaroDockManager::RemoveMiniFrame(CVaroMiniFrameWnd* miniFrame)
{
    auto found = std::find(miniFrames.begin(), miniFrames.end(), miniFrame);
    if (found == miniFrames.end())
        return FALSE;
    miniFrames.erase(found);
    if (dwellTarget && miniFrames.empty())
        dwellTarget = nullptr;
    return TRUE;
}

void CVaroDockManager::ShowFloatingWindows(BOOL show)
{
    if (show) {
        for (HWND window : hiddenFloatingFrames) {
            auto* miniFrame = dynamic_cast<CVaroMiniFrameWnd*>(CWnd::FromHandlePermanent(window));
            if (miniFrame && miniFrame->GetControlBarCount() > 0)
                ::ShowWindow(window, SW_SHOWNOACTIVATE);
        }
        hiddenFloatingFrames.clear();
        return;
    }
    // A main frame's floating panes stay on screen while another program is
    // active; its floating toolbars go. A child frame, and a minimised frame
    // (Wine leaves owned windows on screen then), take every one along.
    const BOOL everyWindow = frame && ((frame->GetExStyle() & WS_EX_MDICHILD) || frame->IsIconic());
    for (CVaroMiniFrameWnd* miniFrame : miniFrames) {
        if (!miniFrame->m_hWnd || !(miniFrame->GetStyle() & WS_VISIBLE))
            continue;
        if (!everyWindow && !dynamic_cast<CVaroBaseToolBar*>(miniFrame->GetControlBar()))
            continue;
        if (std::find(hiddenFloatingFrames.begin(), hiddenFloatingFrames.end(), miniFrame->m_hWnd) == hiddenFloatingFrames.end())
            hiddenFloatingFrames.push_back(miniFrame->m_hWnd);
        miniFrame->ShowWindow(SW_HIDE);
    }
}

namespace {

// Layout waits while the bars go or come back, and the panes know why they
// are hidden: a pane on an auto-hide strip takes its button with it.
class HidingAllBarsScope
{
public:
    HidingAllBarsScope()
    {
        CVaroDockManager::layoutSuspended = TRUE;
        CVaroDockingControlBar::hidingAllBars = TRUE;
    }
    ~HidingAllBarsScope()
    {
        CVaroDockManager::layoutSuspended = wasSuspended;
        CVaroDockingControlBar::hidingAllBars = wasHiding;
    }
    HidingAllBarsScope(const HidingAllBarsScope&) = delete;
    HidingAllBarsScope& operator=(const HidingAllBarsScope&) = delete;

private:
    const BOOL wasSuspended = CVaroDockManager::layoutSuspended;
    const BOOL wasHiding = CVaroDockingControlBar::hidingAllBars;
};

} // namespace

void CVaroDockManager::HideAllBars(BOOL restore)
{
    if (restore) {
        HidingAllBarsScope scope;
        for (HWND window : hiddenBars)
            if (auto* bar = dynamic_cast<CVaroBaseControlBar*>(CWnd::FromHandlePermanent(window)))
                bar->ShowBar(TRUE, TRUE, FALSE);
        hiddenBars.clear();
        allBarsHidden = FALSE;
    } else {
        if (allBarsHidden)
            return;
        std::vector<CVaroBaseControlBar*> collected;
        CollectBars(collected, TRUE, nullptr, TRUE);
        HidingAllBarsScope scope;
        for (CVaroBaseControlBar* bar : collected) {
            if (!bar->m_hWnd || !(bar->GetBarStyle() & VARO_CBRS_HIDE_INPLACE))
                continue;
            if (!(bar->GetStyle() & WS_VISIBLE) && !bar->IsAutoHideMode())
                continue;
            hiddenBars.push_back(bar->m_hWnd);
            bar->ShowBar(FALSE, TRUE, FALSE);
        }
        allBarsHidden = TRUE;
    }
    AdjustDockingLayout();
}

CVaroMiniFrameWnd* CVaroDockManager::FindMiniFrameAtPoint(POINT screen, const CVaroMiniFrameWnd* ignore,
                                                         BOOL multiOnly) const
{
    for (CVaroMiniFrameWnd* miniFrame : miniFrames) {
        if (miniFrame == ignore || !miniFrame->m_hWnd || !miniFrame->IsWindowVisible())
            continue;
        if (multiOnly && !miniFrame->IsKindOf(RUNTIME_CLASS(CVaroMultiMiniFrameWnd)))
            continue;
        RECT window;
        miniFrame->GetWindowRect(&window);
        if (PtInRect(&window, screen))
            return miniFrame;
    }
    return nullptr;
}

void CVaroDockManager::SortMiniFramesByZOrder()
{
    if (miniFrames.empty() || !miniFrames.front()->m_hWnd)
        return;
    std::vector<CVaroMiniFrameWnd*> sorted;
    for (HWND window = ::GetWindow(miniFrames.front()->m_hWnd, GW_HWNDFIRST); window;
         window = ::GetWindow(window, GW_HWNDNEXT))
        for (CVaroMiniFrameWnd* miniFrame : miniFrames)
            if (miniFrame->m_hWnd == window)
                sorted.push_back(miniFrame);
    // Frames outside the z-order walk (none should be) keep their place at the end.
    for (CVaroMiniFrameWnd* miniFrame : miniFrames)
        if (std::find(sorted.begin(), sorted.end(), miniFrame) == sorted.end())
            sorted.push_back(miniFrame);
    miniFrames = sorted;
}

CVaroDockBar* CVaroDockManager::DockBarAtPoint(POINT screen, int sensitivity) const
{
    for (CVaroBaseControlBar* bar : bars) {
        auto* dockBar = dynamic_cast<CVaroDockBar*>(bar);
        if (!dockBar || !dockBar->m_hWnd || !dockBar->IsWindowVisible())
            continue;
        RECT window;
        dockBar->GetWindowRect(&window);
        InflateRect(&window, sensitivity, sensitivity);
        if (PtInRect(&window, screen))
            return dockBar;
    }
    return nullptr;
}

BOOL CVaroDockManager::HitTestDockEdges(POINT screen, DWORD& alignment, BOOL& outerEdge) const
{
    if (!frame || !frame->m_hWnd)
        return FALSE;
    // While smart docking runs, the marker under the cursor decides: the side
    // markers dock at the outer edge, the central group's next to the view.
    if (smartDocking && smartDocking->IsStarted()) {
        const int marker = smartDocking->GetHighlightedMarker();
        alignment = VaroMarkerSide(marker);
        outerEdge = marker >= VARO_SD_LEFT && marker <= VARO_SD_BOTTOM;
        return alignment != 0 && (!outerEdge || (enabledSides & alignment));
    }
    RECT inner = innerDockBarEdge, view = viewArea;
    ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&inner), 2);
    ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&view), 2);
    outerEdge = TRUE;
    if (CVaroGlobalUtils::FindDockSide(screen, inner, dockSensitivity, FALSE, enabledSides, alignment))
        return TRUE;
    outerEdge = FALSE;
    return CVaroGlobalUtils::FindDockSide(screen, view, dockSensitivity, FALSE, VARO_CBRS_ALIGN_ANY, alignment);
}

void CVaroDockManager::CalcExpectedDockedRect(CWnd* dragged, POINT screen, RECT& rect, BOOL& drawTab,
                                              CVaroDockingControlBar*& target) const
{
    SetRectEmpty(&rect);
    drawTab = FALSE;
    target = nullptr;
    if (CVaroGlobalUtils::IsCtrlHeld() || !frame || !frame->m_hWnd)
        return;
    auto* draggedFrame = dynamic_cast<CVaroMiniFrameWnd*>(dragged);
    if (CVaroMiniFrameWnd* multi = FindMiniFrameAtPoint(screen, draggedFrame, TRUE)) {
        multi->CalcExpectedDockedRect(dragged, screen, rect, drawTab, target);
        if (!IsRectEmpty(&rect))
            return;
    }
    // Only panes dock against the frame's edges and next to other panes; bars dock into the dock bars.
    CVaroBaseControlBar* bar = draggedFrame ? draggedFrame->GetControlBar() : dynamic_cast<CVaroBaseControlBar*>(dragged);
    if (!bar || !bar->DocksToFrameLayout())
        return;
    if (CVaroDockingControlBar* pane = DockedPaneAtPoint(screen, bar)) {
        if (draggedFrame && !draggedFrame->CanBeDockedTo(pane))
            return;
        DWORD paneSide = 0;
        if (!SmartDockingSide(FALSE, paneSide)) {
            target = pane->GetDefaultSlider()->GetManager()->DockTargetAtPoint(screen, paneSide, drawTab);
            if (target)
                rect = CVaroBarContainerManager::ExpectedDockedRect(target, paneSide, drawTab);
            return;
        }
        // The central group around the pane: its markers name the side, its centre a tab.
        drawTab = smartDocking->GetHighlightedMarker() == VARO_SD_CENTRE;
        if (paneSide || drawTab) {
            target = pane;
            rect = CVaroBarContainerManager::ExpectedDockedRect(pane, paneSide, drawTab);
            return;
        }
    }
    DWORD side = 0;
    BOOL outer = FALSE;
    if (!HitTestDockEdges(screen, side, outer) || !(bar->GetEnabledAlignment() & side))
        return;
    RECT area = outer ? innerDockBarEdge : viewArea;
    RECT window;
    dragged->GetWindowRect(&window);
    const BOOL rightToLeft = (frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    switch (side) {
    case VARO_CBRS_ALIGN_LEFT:
    case VARO_CBRS_ALIGN_RIGHT:
        if ((side == VARO_CBRS_ALIGN_LEFT) != rightToLeft)
            area.right = area.left + (window.right - window.left);
        else
            area.left = area.right - (window.right - window.left);
        break;
    case VARO_CBRS_ALIGN_TOP:
        area.bottom = area.top + (window.bottom - window.top);
        break;
    default:
        area.top = area.bottom - (window.bottom - window.top);
        break;
    }
    AdjustRectToClientArea(area, side);
    ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
    rect = area;
}

BOOL CVaroDockManager::SmartDockingSide(BOOL outerEdges, DWORD& side) const
{
    side = 0;
    if (!smartDocking || !smartDocking->IsStarted())
        return FALSE;
    const int marker = smartDocking->GetHighlightedMarker();
    const BOOL outerMarker = marker >= VARO_SD_LEFT && marker <= VARO_SD_BOTTOM;
    const BOOL innerMarker = marker >= VARO_SD_CENTRAL_LEFT && marker <= VARO_SD_CENTRAL_BOTTOM;
    if (outerEdges ? outerMarker : innerMarker)
        side = VaroMarkerSide(marker);
    return TRUE;
}

CVaroDockingControlBar* CVaroDockManager::DockedPaneAtPoint(POINT screen, const CVaroBaseControlBar* ignore) const
{
    for (CVaroBaseControlBar* bar : bars) {
        auto* pane = dynamic_cast<CVaroDockingControlBar*>(bar);
        if (!pane || pane == ignore || !pane->m_hWnd || !pane->IsWindowVisible() || pane->IsAutoHideMode())
            continue;
        CVaroSlider* slider = pane->GetDefaultSlider();
        RECT window;
        pane->GetWindowRect(&window);
        if (slider && slider->GetManager() && PtInRect(&window, screen))
            return pane;
    }
    return nullptr;
}

BOOL CVaroDockManager::OnMoveMiniFrame(CVaroMiniFrameWnd* miniFrame)
{
    if (CVaroGlobalUtils::IsCtrlHeld())
        return TRUE;
    RECT window, fitted;
    miniFrame->GetWindowRect(&window);
    fitted = window;
    const int caption = miniFrame->GetCaptionHeight();
    const RECT margins = {caption, caption, caption, caption};
    CVaroGlobalUtils::AdjustRectToWorkArea(fitted, &margins);
    if (!EqualRect(&window, &fitted))
        miniFrame->SetWindowPos(nullptr, fitted.left, fitted.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    auto* bar = dynamic_cast<CVaroControlBar*>(miniFrame->GetControlBar());
    if (layoutFrozen || !bar || !(bar->GetEnabledAlignment() & VARO_CBRS_ALIGN_ANY))
        return TRUE;
    CVaroBaseControlBar* target = nullptr;
    const int hit = bar->FindDockSiteAtCursor(dockSensitivity, target);
    if (target == bar)
        target = nullptr;
    const BOOL smart = smartDocking && smartDocking->IsStarted();
    if (!smart && (target || hit == 2)) {
        const UINT dwell = dynamic_cast<CVaroDockBar*>(target)                         ? dockBarDwell
                           : dynamic_cast<CVaroDockingControlBar*>(target) || hit == 2 ? paneDwell
                                                                                        : 0;
        if (target != dwellTarget || hit != dwellHit) {
            dwellTarget = target;
            dwellHit = hit;
            dwellStart = GetTickCount();
            if (dwell) {
                miniFrame->SetDockTimer(dwell);
                return TRUE;
            }
        } else if (GetTickCount() - dwellStart < dwell) {
            return TRUE;
        }
    }
    dwellTarget = nullptr;
    dwellHit = 0;
    miniFrame->KillDockTimer();
    if (hit == 1 && target) {
        miniFrame->DockToTarget(0, nullptr);
        return !bar->DockToSiteByMouse(static_cast<CVaroDockBar*>(target));
    }
    if (hit == 2)
        return miniFrame->DockToTarget(smart ? 0 : 1, target);
    if (hit == 3 && !smart) {
        const BOOL floating = miniFrame->DockToTarget(2, target);
        AdjustDockingLayout();
        return floating;
    }
    return miniFrame->DockToTarget(0, nullptr);
}

void CVaroDockManager::LockUpdate(BOOL lock)
{
    if (smartDocking && smartDocking->IsStarted())
        return;
    locked = lock;
    if (!frame || !frame->m_hWnd)
        return;
    if (lock)
        frame->LockWindowUpdate();
    else
        frame->UnlockWindowUpdate();
}

CVaroSmartDockingManager* CVaroDockManager::GetSmartDockingManager()
{
    if (smartDocking && smartDockingMarkersOutdated) {
        smartDocking.reset();
        smartDockingMarkersOutdated = FALSE;
    }
    if (!smartDocking && frame && frame->m_hWnd) {
        smartDocking = std::make_unique<CVaroSmartDockingManager>();
        if (!smartDocking->Create(frame))
            smartDocking.reset();
    }
    return smartDocking.get();
}

void CVaroDockManager::StartSmartDocking(CWnd* dragged)
{
    CVaroSmartDockingManager* smart = GetSmartDockingManager();
    if (!smart)
        return;
    smart->SetOuterRect(innerDockBarEdge);
    smart->Start(dragged);
}

void CVaroDockManager::StopSmartDocking()
{
    if (!smartDocking)
        return;
    smartDocking->Stop();
}
