#include "docking/MultiMiniFrameWnd.h"

#include <algorithm>

#include "docking/BarContainer.h"
#include "docking/BaseTabbedBar.h"
#include "docking/ControlBar.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "docking/GlobalUtils.h"
#include "docking/Slider.h"
#include "theme/PaintHelpers.h"

IMPLEMENT_SERIAL(CVaroMultiMiniFrameWnd, CVaroMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CVaroMultiMiniFrameWnd, CVaroMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

CVaroDockingControlBar* PaneOf(CVaroBaseControlBar* bar)
{
    return dynamic_cast<CVaroDockingControlBar*>(bar);
}

CVaroDockingControlBar* PaneOf(HWND window)
{
    return dynamic_cast<CVaroDockingControlBar*>(CWnd::FromHandlePermanent(window));
}

} // namespace

CVaroMultiMiniFrameWnd::CVaroMultiMiniFrameWnd()
{
    holdsToolbar = FALSE;
}

int CVaroMultiMiniFrameWnd::OnCreate(LPCREATESTRUCTA cs)
{
    if (CVaroMiniFrameWnd::OnCreate(cs) == -1)
        return -1;
    return manager.Create(this, nullptr) ? 0 : -1;
}

// --- The panes ------------------------------------------------------------------

void CVaroMultiMiniFrameWnd::AddControlBar(CVaroBaseControlBar* bar)
{
    CVaroDockingControlBar* pane = PaneOf(bar);
    if (!pane || !manager.IsEmpty())
        return;
    manager.AddControlBar(pane);
    CVaroMiniFrameWnd::AddControlBar(bar);
    StartRollUpTimer();
}

void CVaroMultiMiniFrameWnd::RemoveControlBar(CVaroBaseControlBar* bar, BOOL destroyNow, BOOL)
{
    CVaroDockingControlBar* pane = PaneOf(bar);
    if (!pane)
        return;
    manager.RemoveControlBar(pane);
    RegisterFloatingBar(pane, FALSE);
    if (manager.IsEmpty()) {
        CVaroMiniFrameWnd::RemoveControlBar(bar, FALSE, FALSE);
        if (barWindow && !::IsWindow(barWindow))
            barWindow = nullptr;
    } else {
        CVaroMiniFrameWnd::ReplaceControlBar(bar, manager.GetFirstBar());
    }
    // An empty frame goes through the check-empty message posted above, never at
    // once: it may be on the stack of the caller.
    if (destroyNow && manager.IsEmpty()) {
        StopRollUpTimer();
        return;
    }
    UpdateBarCaptions();
    AdjustLayout();
    SendMessage(WM_NCPAINT);
    StopRollUpTimer();
}

void CVaroMultiMiniFrameWnd::ReplaceControlBar(CVaroBaseControlBar* oldBar, CVaroBaseControlBar* newBar)
{
    manager.ReplaceControlBar(PaneOf(oldBar), PaneOf(newBar));
    CVaroMiniFrameWnd::ReplaceControlBar(oldBar, newBar);
}

int CVaroMultiMiniFrameWnd::GetControlBarCount() const
{
    return static_cast<int>(manager.GetBars().size());
}

int CVaroMultiMiniFrameWnd::GetVisibleBarCount() const
{
    return manager.GetVisibleBarCount();
}

CVaroBaseControlBar* CVaroMultiMiniFrameWnd::GetSingleVisibleBar() const
{
    return manager.GetFirstVisibleBar();
}

CVaroBaseControlBar* CVaroMultiMiniFrameWnd::GetControlBar() const
{
    if (CVaroBaseControlBar* held = CVaroMiniFrameWnd::GetControlBar())
        return held;
    if (CVaroBaseControlBar* visible = GetSingleVisibleBar())
        return visible;
    return manager.GetFirstBar();
}

BOOL CVaroMultiMiniFrameWnd::CanBeAttached() const
{
    return manager.CanBeAttached();
}

BOOL CVaroMultiMiniFrameWnd::CanBeDockedTo(const CVaroBaseControlBar* target) const
{
    return target && std::any_of(manager.GetBars().begin(), manager.GetBars().end(), [target](auto* pane) {
               return target->CanAcceptBar(pane) && pane->CanAcceptBar(target);
           });
}

std::string CVaroMultiMiniFrameWnd::GetCaptionText() const
{
    CVaroBaseControlBar* single = GetVisibleBarCount() == 1 ? GetSingleVisibleBar() : nullptr;
    if (!single)
        return {};
    char text[256] = {};
    single->GetWindowText(text, sizeof text);
    return text;
}

void CVaroMultiMiniFrameWnd::UpdateBarCaptions()
{
    if (!m_hWnd || !IsWindowVisible())
        return;
    // One pane shows its name on the frame's caption; several show their own.
    if (GetVisibleBarCount() == 1) {
        if (CVaroDockingControlBar* pane = manager.GetFirstVisibleBar())
            pane->ShowCaption(FALSE);
        return;
    }
    manager.ShowCaptions(TRUE);
}

void CVaroMultiMiniFrameWnd::AdjustLayout()
{
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    HDWP deferred = ::BeginDeferWindowPos(20);
    manager.ResizeContainers(client, deferred);
    if (deferred)
        ::EndDeferWindowPos(deferred);
}

CVaroBaseControlBar* CVaroMultiMiniFrameWnd::ControlBarFromPoint(POINT screen, int sensitivity, BOOL visibleOnly) const
{
    if (visibleOnly && !IsWindowVisible())
        return nullptr;
    BOOL inTabArea = FALSE, onCaption = FALSE;
    return manager.ControlBarFromPoint(screen, sensitivity, TRUE, inTabArea, onCaption);
}

CVaroDockingControlBar* CVaroMultiMiniFrameWnd::DockTargetAtCursor(POINT cursor, DWORD& side, BOOL& asTab) const
{
    side = VARO_CBRS_ALIGN_LEFT;
    asTab = FALSE;
    // The caption of a frame showing one pane stands for that pane.
    if (GetVisibleBarCount() == 1) {
        RECT window, caption;
        GetWindowRect(&window);
        GetCaptionRect(caption);
        OffsetRect(&caption, window.left, window.top);
        if (PtInRect(&caption, cursor)) {
            asTab = TRUE;
            return manager.GetFirstVisibleBar();
        }
    }
    return manager.DockTargetAtPoint(cursor, side, asTab);
}

BOOL CVaroMultiMiniFrameWnd::CalcExpectedDockedRect(CWnd* dragged, POINT cursor, RECT& expected, BOOL& attach,
                                                    CVaroDockingControlBar*& target) const
{
    SetRectEmpty(&expected);
    attach = FALSE;
    target = nullptr;
    if (rolledUp || dragged == this || CVaroGlobalUtils::IsCtrlHeld())
        return FALSE;
    DWORD side = 0;
    target = DockTargetAtCursor(cursor, side, attach);
    if (!target)
        return FALSE;
    expected = CVaroBarContainerManager::ExpectedDockedRect(target, side, attach);
    return TRUE;
}

void CVaroMultiMiniFrameWnd::StoreRecentDockInfo(CVaroBaseControlBar* pane)
{
    if (CVaroDockingControlBar* docking = PaneOf(pane))
        manager.StoreRecentDockInfo(docking);
}

void CVaroMultiMiniFrameWnd::OnShowControlBar(CVaroBaseControlBar* bar, BOOL show)
{
    CVaroDockingControlBar* pane = PaneOf(bar);
    if (!pane)
        return;
    manager.OnShowControlBar(pane, show);
    if (show) {
        ShowWindow(SW_SHOWNOACTIVATE);
        StartRollUpTimer();
    } else if (GetVisibleBarCount() == 0) {
        ShowWindow(SW_HIDE);
        StopRollUpTimer();
    }
    UpdateBarCaptions();
    AdjustLayout();
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CVaroMultiMiniFrameWnd::RemoveNonValidBars()
{
    manager.RemoveNonValidBars();
}

BOOL CVaroMultiMiniFrameWnd::AnyVisiblePaneRollsUp() const
{
    return std::any_of(manager.GetBars().begin(), manager.GetBars().end(), [](CVaroDockingControlBar* pane) {
        return pane->IsWindowVisible() && (pane->GetControlBarStyle() & VARO_CBRS_CAN_ROLLUP);
    });
}

void CVaroMultiMiniFrameWnd::StartRollUpTimer()
{
    if (!AnyVisiblePaneRollsUp() || rollUpTimer || !m_hWnd)
        return;
    rollUpTimer = static_cast<UINT>(::SetTimer(m_hWnd, rollUpTimerId, rollUpPeriod, nullptr));
    SetCaptionButtons(captionButtonFlags | VARO_CAPTION_BUTTON_PIN);
}

void CVaroMultiMiniFrameWnd::StopRollUpTimer()
{
    if (AnyVisiblePaneRollsUp() || !rollUpTimer)
        return;
    ::KillTimer(m_hWnd, rollUpTimerId);
    rollUpTimer = 0;
    SetCaptionButtons(captionButtonFlags & ~VARO_CAPTION_BUTTON_PIN);
}

void CVaroMultiMiniFrameWnd::RefreshBarFrames()
{
    for (CVaroDockingControlBar* pane : manager.GetBars())
        pane->SetWindowPosDeferred(nullptr, 0, 0, 0, 0,
                                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, nullptr);
}

BOOL CVaroMultiMiniFrameWnd::SaveState(const char* profile, int index)
{
    for (CVaroDockingControlBar* pane : manager.GetBars())
        pane->SaveState(profile, index, static_cast<UINT>(-1));
    return TRUE;
}

BOOL CVaroMultiMiniFrameWnd::LoadState(const char* profile, int index)
{
    for (CVaroDockingControlBar* pane : manager.GetBars())
        pane->LoadState(profile, index, static_cast<UINT>(-1));
    return TRUE;
}

void CVaroMultiMiniFrameWnd::SaveRecentFloatingRect()
{
    GetWindowRect(&recentFloatingRect);
    for (CVaroDockingControlBar* pane : manager.GetBars())
        if (pane->IsWindowVisible())
            pane->recentDockInfo.recentFloatingRect = recentFloatingRect;
}

void CVaroMultiMiniFrameWnd::CloseMiniFrame()
{
    if (!CanClose())
        return;
    ShowWindow(SW_HIDE);
    manager.HideAll();
}

void CVaroMultiMiniFrameWnd::ConvertToTabbedDocument()
{
    for (HWND window : VisiblePaneWindows())
        if (CVaroDockingControlBar* pane = PaneOf(window))
            pane->ConvertToMDIDocument(FALSE);
    PostMessage(CheckEmptyMessage());
}

BOOL CVaroMultiMiniFrameWnd::RegisterPane(CVaroBaseControlBar* pane)
{
    RegisterFloatingBar(pane, TRUE);
    return TRUE;
}

void CVaroMultiMiniFrameWnd::DockPaneToRecentSite(CVaroBaseControlBar* pane)
{
    RegisterFloatingBar(pane, FALSE);
    pane->DockToSite(nullptr, nullptr, 2);
}

std::vector<HWND> CVaroMultiMiniFrameWnd::VisiblePaneWindows() const
{
    std::vector<HWND> windows;
    for (CVaroDockingControlBar* pane : manager.GetBars())
        if (pane->IsWindowVisible())
            windows.push_back(pane->m_hWnd);
    return windows;
}

// --- Messages -------------------------------------------------------------------

void CVaroMultiMiniFrameWnd::OnSize(UINT, int, int)
{
    Default();
    AdjustLayout();
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

void CVaroMultiMiniFrameWnd::OnSizing(UINT, LPRECT)
{
    Default();
}

SIZE CVaroMultiMiniFrameWnd::HeldMinimumSize() const
{
    SIZE minimum = {};
    manager.GetMinSize(minimum);
    return minimum;
}

void CVaroMultiMiniFrameWnd::OnLButtonDblClk(UINT, CPoint)
{
    DockToRecentSite();
}

void CVaroMultiMiniFrameWnd::OnSetFocus(CWnd*)
{
    CVaroDockingControlBar* last = PaneOf(lastFocusedPane);
    const auto& panes = manager.GetBars();
    if (last && std::find(panes.begin(), panes.end(), last) != panes.end()) {
        last->SetFocus();
    } else if (CVaroBaseControlBar* single = GetSingleVisibleBar(); single && (lastFocusedPane || single->CanTakeFocus())) {
        single->SetFocus();
    }
    if (CWnd* site = GetDockSite())
        site->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CVaroMultiMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    CVaroMiniFrameWnd::OnIdleUpdateCmdUI(wParam, 0);
    return 0;
}

LRESULT CVaroMultiMiniFrameWnd::OnCheckEmpty(WPARAM, LPARAM)
{
    if (CVaroBarContainer* root = manager.GetRoot())
        root->ReleaseEmptyContainers();
    CVaroBarContainer::PurgeReleasedNodes();
    if (manager.IsEmpty()) {
        CancelDrag();
        DestroyWindow();
    } else if (GetVisibleBarCount() == 0) {
        ShowWindow(SW_HIDE);
        CancelDrag();
    }
    return 0;
}

// --- Docking the group ------------------------------------------------------------

BOOL CVaroMultiMiniFrameWnd::DockToTarget(int kind, CVaroBaseControlBar* target)
{
    return DockGroup(kind, target, dragging ? 1 : 0) != 0;
}

int CVaroMultiMiniFrameWnd::DockGroup(int kind, CVaroBaseControlBar* target, int dragKind)
{
    if (kind == 0 || (kind == 2 && (!target || !target->CanBeAttached())))
        return 1;
    if (!GetDockManager())
        return 1;
    const POINT cursor = CVaroGlobalUtils::CursorPos();
    const std::vector<HWND> visible = VisiblePaneWindows();
    const HWND first = visible.empty() ? nullptr : visible.front();
    for (HWND window : visible)
        if (CVaroDockingControlBar* pane = PaneOf(window))
            pane->StoreRecentDockInfo();
    if (dragging)
        LeaveDrag();

    CVaroDockingControlBar* targetPane = PaneOf(target);
    CVaroDockingControlBar* firstPane = PaneOf(first);
    if (targetPane) {
        if (!firstPane || !targetPane->CanAcceptBar(firstPane) || !firstPane->CanAcceptBar(targetPane))
            return 1;
        if (kind == 2) {
            for (HWND window : visible)
                if (CVaroDockingControlBar* pane = PaneOf(window)) {
                    RegisterFloatingBar(pane, FALSE);
                    pane->AttachToTabbedBar(targetPane, dragKind, TRUE, nullptr);
                }
            ShowWindow(SW_HIDE);
            MoveWindow(&recentFloatingRect, TRUE);
            SendMessage(CheckEmptyMessage());
            return 1;
        }
        DWORD side = 0;
        if (!CVaroGlobalUtils::FindDockSide(cursor, *targetPane, CVaroDockManager::dockSensitivity, FALSE,
                                            VARO_CBRS_ALIGN_ANY, side) ||
            !targetPane->DockContainer(manager, side, dragKind))
            return 1;
    } else if (DockGroupToFrameEdge() != 0) {
        return 1;
    }
    FinishGroupDock(first, dragKind, cursor);
    if (targetPane)
        targetPane->OnSizeChanged();
    else if (firstPane && ::IsWindow(first))
        firstPane->AdjustDockingLayout();
    for (HWND window : visible)
        if (CVaroDockingControlBar* pane = PaneOf(window))
            pane->NotifyAfterDock();
    return 0;
}

int CVaroMultiMiniFrameWnd::DockGroupToFrameEdge()
{
    CVaroDockManager* dockManager = GetDockManager();
    CWnd* site = GetDockSite();
    DWORD side = 0;
    BOOL outer = FALSE;
    if (!dockManager || !site || !dockManager->HitTestDockEdges(CVaroGlobalUtils::CursorPos(), side, outer))
        return 1;
    CVaroSlider* slider = CVaroDockingControlBar::CreateDefaultSlider(side, site);
    if (!slider)
        return 1;
    RECT group;
    manager.GetWindowRect(group);
    ::MapWindowPoints(nullptr, site->m_hWnd, reinterpret_cast<POINT*>(&group), 2);
    dockManager->AdjustRectToClientArea(group, side);
    HDWP deferred = nullptr;
    manager.ResizeContainers(group, deferred);
    if (outer) {
        dockManager->AddControlBar(slider, FALSE, TRUE);
        slider->AddContainerManager(&manager, TRUE);
    } else {
        slider->AddContainerManager(&manager, FALSE);
        dockManager->AddControlBar(slider);
    }
    return 0;
}

void CVaroMultiMiniFrameWnd::FinishGroupDock(HWND firstPane, int dragKind, POINT cursor)
{
    const HWND self = m_hWnd;
    SendMessage(CheckEmptyMessage());
    if (::IsWindow(self))
        MoveWindow(&recentFloatingRect, TRUE);
    if (dragKind != 1 || !firstPane || !::IsWindow(firstPane))
        return;
    // The drag goes on with the pane that led the group.
    if (auto* bar = dynamic_cast<CVaroControlBar*>(CWnd::FromHandlePermanent(firstPane))) {
        bar->EnterDragMode(FALSE);
    } else {
        POINT client = cursor;
        ::ScreenToClient(firstPane, &client);
        ::SendMessageA(firstPane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
}

void CVaroMultiMiniFrameWnd::DockToRecentSite()
{
    for (HWND window : VisiblePaneWindows())
        if (CVaroDockingControlBar* pane = PaneOf(window)) {
            pane->StoreRecentDockInfo();
            RegisterFloatingBar(pane, FALSE);
            pane->DockToSite(nullptr, nullptr, 2);
        }
    CVaroGlobalUtils::ForceAdjustLayout(GetDockManager());
    SendMessage(CheckEmptyMessage());
}

int CVaroMultiMiniFrameWnd::DockMiniFrame(CVaroMiniFrameWnd* dragged, int dragKind)
{
    auto* other = dynamic_cast<CVaroMultiMiniFrameWnd*>(dragged);
    CVaroBaseControlBar* leading = other ? other->GetSingleVisibleBar() : nullptr;
    if (!other || !leading || !leading->GetEnabledAlignment())
        return 1;
    const POINT cursor = CVaroGlobalUtils::CursorPos();
    DWORD side = 0;
    BOOL asTab = FALSE;
    CVaroDockingControlBar* target = DockTargetAtCursor(cursor, side, asTab);
    if (!target)
        return 1;
    const HWND first = other->VisiblePaneWindows().empty() ? nullptr : other->VisiblePaneWindows().front();
    const BOOL docked = asTab ? manager.AddManagerBarsAsTabs(target, &other->manager)
                              : manager.AddContainerManagerNextTo(target, side, &other->manager, TRUE);
    if (!docked)
        return 1;
    other->FinishGroupDock(nullptr, 0, cursor);
    AdjustLayout();
    if (dragKind == 1 && first && ::IsWindow(first))
        if (auto* bar = dynamic_cast<CVaroControlBar*>(CWnd::FromHandlePermanent(first)))
            bar->EnterDragMode(FALSE);
    StartRollUpTimer();
    return 0;
}

int CVaroMultiMiniFrameWnd::DockControlBar(CVaroBaseControlBar* bar)
{
    CVaroDockingControlBar* pane = PaneOf(bar);
    DWORD side = 0;
    BOOL asTab = FALSE;
    CVaroDockingControlBar* target = pane ? DockTargetAtCursor(CVaroGlobalUtils::CursorPos(), side, asTab) : nullptr;
    if (!target || target == pane)
        return 1;
    pane->Undock(FALSE);
    CWnd* oldParent = pane->GetParent();
    ::SetParent(pane->m_hWnd, m_hWnd);
    pane->OnParentChanged(oldParent);
    if (!manager.InsertControlBar(pane, target, side))
        return 1;
    RegisterFloatingBar(pane, TRUE);
    UpdateBarCaptions();
    AdjustLayout();
    SendMessage(WM_NCPAINT);
    StartRollUpTimer();
    if (pane->CanTakeFocus())
        pane->SetFocus();
    return 0;
}

BOOL CVaroMultiMiniFrameWnd::AddRecentControlBar(CVaroBaseControlBar* bar)
{
    CVaroDockingControlBar* pane = PaneOf(bar);
    CVaroBarContainer* node = pane ? pane->recentDockInfo.GetRecentContainer(FALSE) : nullptr;
    if (!node)
        return FALSE;
    CWnd* oldParent = pane->GetParent();
    ::SetParent(pane->m_hWnd, m_hWnd);
    pane->OnParentChanged(oldParent);
    RegisterFloatingBar(pane, TRUE);
    CVaroDockingControlBar* returned = manager.AddRecentControlBar(pane, node);
    if (!returned)
        return FALSE;
    if (!barWindow || !::IsWindow(barWindow)) {
        barWindow = returned->m_hWnd;
        controlBar = returned;
    }
    if (GetVisibleBarCount() == 1 && GetSingleVisibleBar() == returned)
        MoveWindow(&returned->recentDockInfo.recentFloatingRect, TRUE);
    OnShowControlBar(returned, TRUE);
    StartRollUpTimer();
    return TRUE;
}

CVaroBaseControlBar* CVaroMultiMiniFrameWnd::DockBarAtCursor(BOOL& attached)
{
    attached = FALSE;
    if (!CanDockAtCursor())
        return nullptr;
    const std::vector<HWND> visible = VisiblePaneWindows();
    HWND focus = ::GetFocus();
    CVaroDockingControlBar* target = dragFrame.GetCurrentTarget();
    CVaroMultiMiniFrameWnd* host = target ? dynamic_cast<CVaroMultiMiniFrameWnd*>(target->GetParentMiniFrame()) : nullptr;
    BOOL docked = FALSE;
    if (host && host != this) {
        docked = host->DockMiniFrame(this, 5) == 0;
    } else if (!target || !target->GetParentMiniFrame()) {
        RECT expected;
        BOOL attach = FALSE;
        CVaroDockingControlBar* found = nullptr;
        if (CVaroDockManager* dockManager = GetDockManager())
            dockManager->CalcExpectedDockedRect(this, CVaroGlobalUtils::CursorPos(), expected, attach, found);
        docked = DockGroup(attach ? 2 : 1, found, 5) == 0;
    }
    if (focus && ::IsWindow(focus))
        ::SetFocus(focus);
    if (docked)
        for (HWND window : visible)
            if (CVaroDockingControlBar* pane = PaneOf(window))
                pane->NotifyAfterDock();
    return nullptr;
}

// --- After a saved layout was read ------------------------------------------------

void CVaroMultiMiniFrameWnd::TakeSavedPane(CVaroDockingControlBar* pane)
{
    if (!pane->m_hWnd || pane->GetParentMiniFrame() == this)
        return;
    if (pane->IsAutoHideMode())
        pane->SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_ANY, nullptr, TRUE);
    // Floated first, the pane leaves its dock site the way every floating pane does.
    if (!pane->IsFloating()) {
        RECT rect;
        pane->GetWindowRect(&rect);
        pane->FloatBar(rect, 3, FALSE);
    }
    CVaroMiniFrameWnd* floating = pane->GetParentMiniFrame();
    if (!floating || floating == this)
        return;
    floating->RemoveControlBar(pane, FALSE, FALSE);
    CWnd* oldParent = pane->GetParent();
    ::SetParent(pane->m_hWnd, m_hWnd);
    pane->OnParentChanged(oldParent);
    const RECT& place = pane->recentDockInfo.recentDockedRect;
    pane->SetWindowPos(nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CVaroMultiMiniFrameWnd::SetDockState(CVaroDockManager* dockManager)
{
    // The panes of the tree read back leave wherever the program put them;
    // a tabbed pane takes its tabs back, or goes without any.
    for (CVaroDockingControlBar* pane : std::vector<CVaroDockingControlBar*>(manager.GetBars())) {
        auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(pane);
        if (!tabbed) {
            TakeSavedPane(pane);
            continue;
        }
        BOOL left = FALSE;
        CVaroBarContainer* node = manager.FindContainer(tabbed, left);
        const std::vector<UINT>* ids = node ? node->GetTabIdList(tabbed) : nullptr;
        if (!ids || !tabbed->TakeSavedTabs(*ids, dockManager)) {
            RemoveControlBar(tabbed, FALSE, TRUE);
            tabbed->DestroyWindow();
        }
    }
    if (manager.IsEmpty()) {
        PostMessage(CheckEmptyMessage());
        return;
    }
    for (CVaroDockingControlBar* pane : manager.GetBars()) {
        pane->ShowBar(pane->GetRecordedVisibleState(), FALSE, FALSE);
        RegisterFloatingBar(pane, TRUE);
    }
    CVaroDockingControlBar* first = manager.GetFirstBar();
    if (GetControlBarCount() < 2) {
        char text[256] = {};
        first->GetWindowText(text, sizeof text);
        SetWindowText(text);
        SetIcon(first->GetIcon(TRUE), TRUE);
        SetIcon(first->GetIcon(FALSE), FALSE);
    } else {
        barWindow = first->m_hWnd;
        controlBar = first;
    }
    StartRollUpTimer();
    SetCaptionButtons(captionButtonFlags);
    // A layout saved on a screen that is smaller now, or gone, comes back
    // where its caption can be taken.
    KeepCaptionReachable();
    // Made hidden from its record, the frame shows once a pane of it does.
    ShowAsRestored(GetVisibleBarCount() > 0);
    AdjustLayout();
}
