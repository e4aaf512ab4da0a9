#include "docking/DockManager.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "docking/DockingControlBar.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "docking/Slider.h"
#include "theme/GlobalData.h"

namespace {

// RAII for the library-wide flags set while a saved layout is applied.
class RestoringLayout
{
public:
    RestoringLayout()
    {
        CVaroBaseControlBar::restoringLayout = TRUE;
        CVaroDockManager::layoutSuspended = TRUE;
    }
    ~RestoringLayout()
    {
        CVaroBaseControlBar::restoringLayout = FALSE;
        CVaroDockManager::layoutSuspended = FALSE;
    }
    RestoringLayout(const RestoringLayout&) = delete;
    RestoringLayout& operator=(const RestoringLayout&) = delete;
};

} // namespace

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

BOOL CVaroDockManager::AddControlBar(CVaroBaseControlBar* bar, BOOL atTail)
{
    if (std::find(bars.begin(), bars.end(), bar) != bars.end())
        return FALSE;
    if (atTail)
        bars.push_back(bar);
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

BOOL CVaroDockManager::DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId, const RECT* rect)
{
    if (bars.empty())
        return FALSE;
    bar->Undock(TRUE);
    if (!bar->CanBeResized() && !bar->CanFloat())
        return AddControlBar(bar, TRUE);
    // Docking panes go into the frame's layout tree, which comes with the panes.
    if (bar->DocksToFrameLayout())
        return FALSE;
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

CVaroBaseControlBar* CVaroDockManager::FindBarByID(UINT id) const
{
    for (CVaroBaseControlBar* bar : bars) {
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
        if (auto* dockBar = dynamic_cast<CVaroDockBar*>(bar))
            if (CVaroControlBar* docked = dockBar->FindBarByID(id))
                return docked;
    }
    return nullptr;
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
    HDWP own = deferred ? nullptr : ::BeginDeferWindowPos(static_cast<int>(bars.size()));
    HDWP pass = deferred ? deferred : own;

    // The inner dock-bar edge is what is left right after the last dock bar.
    size_t lastDockBar = bars.size() - 1;
    for (size_t i = 0; i < bars.size(); ++i)
        if (dynamic_cast<CVaroDockBar*>(bars[i]))
            lastDockBar = i;

    RECT remaining = client;
    for (size_t i = 0; i < bars.size(); ++i) {
        CVaroBaseControlBar* bar = bars[i];
        auto* dockBar = dynamic_cast<CVaroDockBar*>(bar);
        if (!dockBar && !bar->IsWindowVisible())
            continue;
        // A pane in a group is placed by the group's default slider.
        if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(bar); pane && pane->GetDefaultSlider())
            continue;
        const DWORD side = bar->GetCurrentAlignment();
        const BOOL horizontal = (side & VARO_CBRS_ORIENT_HORZ) != 0;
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
    if (own && pass)
        ::EndDeferWindowPos(pass);
    inLayout = FALSE;
}

void CVaroDockManager::RecalcLayout()
{
    if (layoutSuspended || inRecalc || recalcSuppressed || !layoutEnabled)
        return;
    inRecalc = TRUE;
    for (CVaroBaseControlBar* bar : bars)
        bar->AdjustLayout();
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
                if (bar->LoadState(profile))
                    restored.push_back(bar);
    if (restored.empty())
        return FALSE;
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
    {
        RestoringLayout restoring;
        for (CVaroControlBar* bar : restored)
            bar->Undock(TRUE);
        for (CVaroControlBar* bar : restored) {
            CVaroDockBar* dockBar = FindDockBar(bar->recentDockInfo.recentFrameAlignment, TRUE);
            if (!dockBar || !bar->CanDockToSite(dockBar))
                dockBar = FindDockBar(VARO_CBRS_ALIGN_TOP, TRUE);
            if (dockBar && bar->DockToSite(dockBar, &bar->recentDockInfo.recentDockedRect, 4))
                dockBar->ShowControlBar(bar, bar->GetRecordedVisibleState(), TRUE);
        }
    }
    for (CVaroBaseControlBar* candidate : bars)
        if (auto* dockBar = dynamic_cast<CVaroDockBar*>(candidate))
            dockBar->RemoveEmptyRows();
    if (frame && frame->m_hWnd)
        frame->RecalcLayout();
    return TRUE;
}
