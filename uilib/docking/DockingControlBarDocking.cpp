// Docking a pane: to a frame edge, next to another pane, as a tab, back to
// its recent place; showing, hiding, closing and undocking it; its archive.
#include "docking/DockingControlBar.h"

#include <algorithm>

#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/MDIChildWnd.h"
#include "classlib/files/Archive.h"
#include "classlib/gdi/WindowDC.h"
#include "commandbars/TooltipManager.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/GlobalUtils.h"
#include "docking/MiniFrameWnd.h"
#include "docking/MultiMiniFrameWnd.h"
#include "docking/Slider.h"
#include "docking/SmartDockingManager.h"
#include "docking/TabbedControlBar.h"
#include "frames/FrameImpl.h"
#include "frames/MDIClientAreaHooks.h"
#include "frames/TabWnd.h"

namespace {

// The thickness of a new default slider.
constexpr int defaultSliderThickness = 4;

RECT WindowRectIn(const CWnd* window, HWND parent)
{
    RECT rect;
    window->GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void WriteRect(CArchive& archive, const RECT& rect)
{
    archive << static_cast<int>(rect.left) << static_cast<int>(rect.top) << static_cast<int>(rect.right)
            << static_cast<int>(rect.bottom);
}

RECT ReadRect(CArchive& archive)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    archive >> left >> top >> right >> bottom;
    return {left, top, right, bottom};
}

} // namespace

void CVaroDockingControlBar::GetTabAreas(RECT& top, RECT& bottom) const
{
    SetRectEmpty(&top);
    SetRectEmpty(&bottom);
}

BOOL CVaroDockingControlBar::CanAcceptMiniFrame(CWnd* miniFrame) const
{
    auto* floating = dynamic_cast<CVaroMiniFrameWnd*>(miniFrame);
    return floating && floating->CanBeDockedTo(this);
}

CVaroBaseTabbedBar* CVaroDockingControlBar::GetParentTabbedBar() const
{
    if (!m_hWnd)
        return nullptr;
    HWND parent = ::GetParent(m_hWnd);
    if (!dynamic_cast<CVaroBaseTabWnd*>(CWnd::FromHandlePermanent(parent)))
        return nullptr;
    return dynamic_cast<CVaroBaseTabbedBar*>(CWnd::FromHandlePermanent(::GetParent(parent)));
}

BOOL CVaroDockingControlBar::IsTabbed() const
{
    return GetParentTabbedBar() != nullptr;
}

BOOL CVaroDockingControlBar::IsBarVisible() const
{
    if (autoHideMode)
        return hidingAllBars && autoHideStrip && autoHideStrip->IsWindowVisible();
    if (CVaroBaseTabbedBar* tabbed = GetParentTabbedBar()) {
        CVaroBaseTabWnd* tabs = tabbed->GetTabWindow();
        return tabs && tabs->IsWindowVisible() && tabs->IsTabVisible(tabs->GetTabFromHwnd(m_hWnd));
    }
    return CVaroControlBar::IsBarVisible();
}

BOOL CVaroDockingControlBar::CanAcceptBar(const CVaroBaseControlBar* bar) const
{
    return bar && bar->IsKindOf(RUNTIME_CLASS(CVaroDockingControlBar)) && (IsDocked() || IsInMultiMiniFrame());
}

BOOL CVaroDockingControlBar::IsInMultiMiniFrame() const
{
    return dynamic_cast<CVaroMultiMiniFrameWnd*>(GetParentMiniFrame()) != nullptr;
}

int CVaroDockingControlBar::GetDragHitArea(CPoint point, int sensitivity)
{
    if (HitTest(point, TRUE) == HTCAPTION)
        return VARO_DRAG_HIT_TAB;
    CVaroDockManager* manager = GetDockManager();
    CVaroSmartDockingManager* smart = manager ? manager->GetSmartDockingManagerIfCreated() : nullptr;
    if (smart && smart->IsStarted() && smart->GetHighlightedMarker() == VARO_SD_CENTRE)
        return VARO_DRAG_HIT_TAB;
    RECT top, bottom;
    GetTabAreas(top, bottom);
    if (PtInRect(&top, point) || PtInRect(&bottom, point))
        return VARO_DRAG_HIT_TAB;
    RECT body;
    GetWindowRect(&body);
    body.top += GetCaptionHeight();
    if (!IsRectEmpty(&top))
        body.top = top.bottom;
    if (!IsRectEmpty(&bottom))
        body.bottom = bottom.top;
    if (sensitivity == -1)
        return PtInRect(&body, point) ? VARO_DRAG_HIT_DOCK : VARO_DRAG_HIT_NONE;
    InflateRect(&body, -sensitivity, -sensitivity);
    return PtInRect(&body, point) ? VARO_DRAG_HIT_NONE : VARO_DRAG_HIT_DOCK;
}

CVaroSlider* CVaroDockingControlBar::GetDefaultSlider() const
{
    return defaultSlider ? dynamic_cast<CVaroSlider*>(CWnd::FromHandlePermanent(defaultSlider)) : nullptr;
}

void CVaroDockingControlBar::SetDefaultSlider(HWND slider)
{
    const HWND old = defaultSlider;
    if (old == slider)
        return;
    // Stored first: the old slider may ask the pane on its way out.
    defaultSlider = slider;
    if (auto* oldSlider = dynamic_cast<CVaroSlider*>(CWnd::FromHandlePermanent(old)))
        oldSlider->RemoveControlBar(this);
}

void CVaroDockingControlBar::ClearDefaultSlider()
{
    if (defaultSlider)
        SetDefaultSlider(nullptr);
}

CVaroSlider* CVaroDockingControlBar::CreateDefaultSlider(DWORD side, CWnd* frame, CRuntimeClass* sliderClass)
{
    CVaroSlider* slider = nullptr;
    if (sliderClass) {
        CObject* object = sliderClass->CreateObject();
        slider = dynamic_cast<CVaroSlider*>(object);
        if (!slider) {
            delete object;
            return nullptr;
        }
        slider->Init(FALSE, frame);
    } else {
        slider = new CVaroSlider;
        slider->Init(TRUE, frame);
    }
    const DWORD orientation = (side & (VARO_CBRS_ALIGN_LEFT | VARO_CBRS_ALIGN_RIGHT)) ? VARO_SLIDER_VERTICAL
                                                                                      : VARO_SLIDER_HORIZONTAL;
    if (!slider->Create(WS_VISIBLE | orientation, {0, 0, defaultSliderThickness, defaultSliderThickness}, frame,
                        static_cast<UINT>(-1))) {
        delete slider;
        return nullptr;
    }
    slider->SetAlignment(side);
    return slider;
}

BOOL CVaroDockingControlBar::DockToFrameWindow(DWORD side, const RECT* rect, int, CVaroBaseControlBar*, int,
                                               BOOL outerEdge)
{
    CFrameWnd* frame = GetDockSiteFrame();
    CVaroDockManager* manager = GetDockManager();
    if (!frame || !manager)
        return FALSE;
    ::LockWindowUpdate(m_hWnd);
    MoveFromMiniFrameToSite(frame, 0);
    if (GetDefaultSlider())
        Undock(FALSE);
    CVaroSlider* slider = CreateDefaultSlider(side, frame);
    if (!slider) {
        ::LockWindowUpdate(nullptr);
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    RECT window = WindowRectIn(this, frame->m_hWnd);
    RECT wanted = window;
    const SIZE minimum = GetMinSize();
    wanted.right = std::max<LONG>(wanted.right, wanted.left + minimum.cx);
    wanted.bottom = std::max<LONG>(wanted.bottom, wanted.top + minimum.cy);
    manager->AdjustRectToClientArea(wanted, side);
    if (!EqualRect(&wanted, &window))
        SetWindowPos(nullptr, 0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    slider->AddControlBar(this);
    SetDefaultSlider(slider->m_hWnd);
    if (outerEdge) {
        // Closest to the frame edge: before the first bar that can be dragged.
        manager->AddControlBar(slider, FALSE, TRUE);
        manager->InsertControlBar(this, slider, TRUE);
    } else {
        slider->AddToFrameDockManager();
        AddToFrameDockManager();
    }
    slider->SetAlignment(side);
    SetAlignment(side);
    recentDockInfo.recentFrameAlignment = side;
    ShowCaption(TRUE);
    if (rect)
        SetWindowPos(nullptr, 0, 0, rect->right - rect->left, rect->bottom - rect->top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::LockWindowUpdate(nullptr);
    AdjustDockingLayout();
    OnAfterDock(nullptr, nullptr, 0);
    return TRUE;
}

BOOL CVaroDockingControlBar::DockNextTo(CVaroDockingControlBar* target, DWORD side, const RECT*)
{
    CVaroSlider* slider = target ? target->GetDefaultSlider() : nullptr;
    CVaroDockManager* manager = GetDockManager();
    if (!slider || !manager) {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    if (GetDefaultSlider())
        Undock(FALSE);
    MoveFromMiniFrameToSite(GetDockSiteFrame(), 0);
    if (!slider->InsertControlBar(this, target, side))
        return FALSE;
    manager->InsertControlBar(this, target, TRUE);
    SetDefaultSlider(slider->m_hWnd);
    SetAlignment(target->GetCurrentAlignment());
    ShowCaption(TRUE);
    ShowWindow(SW_SHOW);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    AdjustDockingLayout();
    OnAfterDock(nullptr, nullptr, 0);
    return TRUE;
}

BOOL CVaroDockingControlBar::DockContainer(CVaroBarContainerManager& manager, DWORD side, int)
{
    CVaroSlider* slider = GetDefaultSlider();
    return slider && slider->AddContainerNextTo(this, &manager, side);
}

BOOL CVaroDockingControlBar::ReplaceControlBar(CVaroDockingControlBar* newPane, int, BOOL registerNew)
{
    if (CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->ReplaceControlBar(this, newPane);
        return TRUE;
    }
    CVaroSlider* slider = GetDefaultSlider();
    CVaroDockManager* manager = GetDockManager();
    if (!slider || !manager || !slider->ReplaceControlBar(this, newPane))
        return FALSE;
    // The slider let the pane go already.
    defaultSlider = nullptr;
    if (registerNew)
        manager->ReplaceControlBar(this, newPane);
    else
        manager->RemoveControlBar(this, FALSE, FALSE);
    return TRUE;
}

CVaroBaseTabbedBar* CVaroDockingControlBar::CreateTabbedBar()
{
    CObject* object = tabbedBarClass ? tabbedBarClass->CreateObject() : nullptr;
    auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(object);
    if (!tabbed) {
        delete object;
        return nullptr;
    }
    tabbed->SetAutoDestroy(TRUE);
    const RECT rect = GetRectInParent();
    if (!tabbed->Create("", GetParent(), rect, TRUE, static_cast<UINT>(-1), GetStyle() | VARO_CBRS_FLOAT_MULTI,
                        VARO_CBRS_TABBED, 0xF)) {
        delete tabbed;
        return nullptr;
    }
    tabbed->recentDockInfo.recentFloatingContainerRect = recentDockInfo.recentFloatingContainerRect;
    tabbed->recentDockInfo.recentDockedRect = recentDockInfo.recentDockedRect;
    tabbed->recentDockInfo.recentFloatingRect = recentDockInfo.recentFloatingRect;
    return tabbed;
}

CVaroDockingControlBar* CVaroDockingControlBar::AttachToTabbedBar(CVaroDockingControlBar* target, int method,
                                                                  BOOL activate,
                                                                  CVaroDockingControlBar** tabbedOut)
{
    if (tabbedOut)
        *tabbedOut = nullptr;
    if (!target || !target->CanBeAttached() || !CanBeAttached())
        return nullptr;
    CVaroDockManager* manager = GetDockManager();
    auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(target);
    if (!tabbed)
        tabbed = target->GetParentTabbedBar();
    const BOOL created = tabbed == nullptr;
    RECT targetRect = {};
    if (created) {
        target->StoreRecentDockInfo();
        targetRect = target->GetRectInParent();
        tabbed = target->CreateTabbedBar();
        if (!tabbed)
            return nullptr;
        if (manager)
            manager->InsertControlBar(tabbed, target, TRUE);
        if (!target->ReplaceControlBar(tabbed, method, FALSE)) {
            if (manager && !target->GetParentMiniFrame())
                manager->RemoveControlBar(tabbed, FALSE, FALSE);
            tabbed->DestroyWindow();
            return nullptr;
        }
        tabbed->EnableDocking(target->GetEnabledAlignment());
        tabbed->SetAlignment(target->GetCurrentAlignment());
        target->Undock(TRUE);
        tabbed->AddTab(target, TRUE, activate, TRUE);
        target->ShowCaption(FALSE);
    }
    if (tabbedOut)
        *tabbedOut = tabbed;
    ShowCaption(FALSE);
    const BOOL added = tabbed->AddTab(this, TRUE, activate, TRUE);
    if (added)
        OnAfterDock(nullptr, nullptr, method);
    if (created) {
        tabbed->SetWindowPos(nullptr, targetRect.left, targetRect.top, targetRect.right - targetRect.left,
                             targetRect.bottom - targetRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (added)
            AdjustDockingLayout();
    }
    tabbed->OnSizeChanged();
    return added ? this : tabbed;
}

BOOL CVaroDockingControlBar::DockToSite(CVaroDockBar*, const RECT* rect, int method)
{
    return AttachToSite(nullptr, rect, method);
}

BOOL CVaroDockingControlBar::AttachToSite(CVaroBaseControlBar* target, const RECT* rect, int method)
{
    if (target && target != this && !target->CanAcceptBar(this))
        return FALSE;
    if (method == 4 && !rect)
        return FALSE;
    captionDragging = FALSE;
    if (method == 2 || method == 3)
        return DockToRecentPlace(rect);
    auto* pane = dynamic_cast<CVaroDockingControlBar*>(target);
    if ((method == 1 || method == 5) && !pane) {
        DWORD side = 0;
        BOOL outer = FALSE;
        CVaroDockManager* manager = GetDockManager();
        POINT cursor;
        GetCursorPos(&cursor);
        if (manager && manager->HitTestDockEdges(cursor, side, outer))
            return DockToFrameWindow(side, nullptr, 1, nullptr, -1, outer);
        return FALSE;
    }
    if ((method == 1 || method == 5) && pane && !rect) {
        POINT cursor;
        GetCursorPos(&cursor);
        DWORD side = 0;
        // The central group's marker under the cursor names the side; else the edge near the cursor does.
        CVaroDockManager* manager = GetDockManager();
        if (!(manager && manager->SmartDockingSide(FALSE, side)))
            CVaroGlobalUtils::FindDockSide(cursor, *pane, CVaroDockManager::dockSensitivity, FALSE,
                                           VARO_CBRS_ALIGN_ANY, side);
        return side && DockNextTo(pane, side, nullptr);
    }
    if (pane && rect)
        return DockNextTo(pane, 0, rect);
    return FALSE;
}

BOOL CVaroDockingControlBar::DockToRecentPlace(const RECT* rect)
{
    CFrameWnd* frame = GetDockSiteFrame();
    CVaroDockManager* manager = GetDockManager();
    ShowWindow(SW_HIDE);
    if (frame)
        MoveFromMiniFrameToSite(frame, 0);
    SetAlignment(recentDockInfo.recentFrameAlignment);
    CVaroSlider* slider = recentDockInfo.GetRecentDefaultSlider();
    if (slider && manager) {
        SetDefaultSlider(slider->m_hWnd);
        ShowCaption(TRUE);
        FitToSliderRect(slider);
        manager->InsertControlBar(this, slider, FALSE);
        ShowWindow(SW_SHOW);
        if (CVaroDockingControlBar* placed = slider->AddRecentControlBar(this)) {
            placed->AdjustDockingLayout();
            return TRUE;
        }
        // The group no longer has the place: the pane docks to the edge instead of vanishing.
        defaultSlider = nullptr;
        manager->RemoveControlBar(this, FALSE, FALSE);
    }
    ShowWindow(SW_SHOW);
    return DockToFrameWindow(recentDockInfo.recentFrameAlignment, rect ? rect : &recentDockInfo.recentDockedRect, 1,
                             nullptr, -1, FALSE);
}

void CVaroDockingControlBar::FitToSliderRect(CVaroSlider* slider)
{
    const RECT group = slider->GetGroupRect();
    if (IsRectEmpty(&group))
        return;
    RECT window;
    GetWindowRect(&window);
    RECT both;
    UnionRect(&both, &window, &group);
    if (EqualRect(&both, &group))
        return;
    HWND parent = ::GetParent(m_hWnd);
    POINT topLeft = {group.left, group.top};
    ::ScreenToClient(parent, &topLeft);
    SetWindowPos(nullptr, topLeft.x, topLeft.y, group.right - group.left, group.bottom - group.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVaroDockingControlBar::ShowBar(BOOL show, BOOL delay, BOOL activate)
{
    if (autoHideMode) {
        if (hidingAllBars) {
            if (!show && IsWindowVisible() && autoHideButton)
                autoHideButton->ShowAttachedWindow(FALSE);
            if (autoHideStrip)
                autoHideStrip->ShowAutoHideWindow(this, show);
            return;
        }
        if (autoHideButton)
            autoHideButton->ShowAttachedWindow(TRUE);
        if (show && activate) {
            SetFocus();
            focused = TRUE;
        }
        return;
    }
    if (CVaroBaseTabbedBar* tabbed = GetParentTabbedBar()) {
        // A hidden tabbed pane of several tabs only gets the tab back.
        if (show && !tabbed->IsWindowVisible() && tabbed->GetTabCount() > 1)
            tabbed->ShowTab(this, TRUE, delay, activate);
        else
            tabbed->ShowTab(this, show, delay, activate);
        if (show && activate) {
            CVaroBaseTabWnd* tabs = tabbed->GetTabWindow();
            tabs->SetActiveTab(tabs->GetTabFromHwnd(m_hWnd));
        }
        return;
    }
    if (CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        CVaroControlBar::ShowBar(show, delay, activate);
        miniFrame->OnShowControlBar(this, show);
        return;
    }
    if (IsHostedInMDIChild()) {
        // The document window stands for the pane: hiding the pane closes it.
        if (show) {
            // A pane the layout kept as a closed document gets its document window back.
            if (!dynamic_cast<CMDIChildWnd*>(GetParent()))
                ConvertToMDIDocument(TRUE);
            ShowWindow(SW_SHOW);
        } else {
            ::SendMessage(::GetParent(m_hWnd), WM_CLOSE, 0, 0);
        }
        return;
    }
    ShowWindow(show ? SW_SHOW : SW_HIDE);
    CVaroSlider* slider = GetDefaultSlider();
    if (show && slider)
        FitToSliderRect(slider);
    if (slider) {
        if (show)
            rememberedPercent = rememberedPercent >= 50 ? 50 : rememberedPercent + 1;
        slider->ShowControlBar(this, show);
    }
    if (!delay)
        AdjustDockingLayout();
}

void CVaroDockingControlBar::Undock(BOOL delay)
{
    if (CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->RemoveControlBar(this, FALSE, FALSE);
        return;
    }
    ClearDefaultSlider();
    if (CVaroDockManager* manager = GetDockManager())
        manager->RemoveControlBar(this, FALSE, !delay);
    if (!delay && IsDocked())
        AdjustDockingLayout();
}

void CVaroDockingControlBar::OnParentChanging(CWnd* newParent)
{
    const BOOL toDocument = dynamic_cast<CMDIChildWnd*>(newParent) != nullptr;
    // A pane shown as a document remembers where it was docked, to go back there.
    if (toDocument)
        StoreRecentDockInfo();
    if (toDocument || dynamic_cast<CVaroMiniFrameWnd*>(newParent) || dynamic_cast<CVaroBaseTabWnd*>(newParent))
        Undock(TRUE);
    CVaroControlBar::OnParentChanging(newParent);
}

void CVaroDockingControlBar::OnParentChanged(CWnd* oldParent)
{
    CVaroControlBar::OnParentChanged(oldParent);
    if (GetParentMiniFrame())
        CVaroMiniFrameWnd::RegisterFloatingBar(this, TRUE);
}

void CVaroDockingControlBar::OnAfterDock(CVaroDockBar*, const RECT*, int)
{
    // A pane docked while its frame is still hidden (a program building its
    // frame) leaves the focus alone: taking it would activate the hidden
    // frame out of turn, before it is the foreground window, and the frame
    // would keep an inactive caption once shown.
    if (!restoringLayout && IsWindowVisible())
        SetFocus();
    if (GetDlgCtrlID() && !GetParentMiniFrame())
        CVaroMiniFrameWnd::RegisterFloatingBar(this, FALSE);
}

SIZE CVaroDockingControlBar::CalcFixedLayout(BOOL, BOOL)
{
    RECT window = {};
    if (m_hWnd)
        GetWindowRect(&window);
    return {window.right - window.left, window.bottom - window.top};
}

CVaroBaseControlBar* CVaroDockingControlBar::GetDockTargetAtCursor(BOOL& decided)
{
    decided = FALSE;
    const int sensitivity = (GetDockMode() & VARO_DOCK_MODE_SMART) ? -1 : CVaroDockManager::dockSensitivity;
    CVaroBaseControlBar* target = nullptr;
    const int hit = FindDockSiteAtCursor(sensitivity, target);
    if (target == this || CVaroGlobalUtils::IsCtrlHeld())
        return nullptr;
    if (hit == VARO_DRAG_HIT_DOCK) {
        decided = AttachToSite(target, nullptr, 5);
        return nullptr;
    }
    auto* pane = dynamic_cast<CVaroDockingControlBar*>(target);
    if (hit == VARO_DRAG_HIT_TAB && pane && pane->CanAcceptBar(this) && CanBeAttached()) {
        Undock(FALSE);
        CVaroDockingControlBar* answer = AttachToTabbedBar(pane, 5, TRUE, nullptr);
        decided = answer != nullptr;
        return answer;
    }
    return nullptr;
}

int CVaroDockingControlBar::FindDockSiteAtCursor(int sensitivity, CVaroBaseControlBar*& target)
{
    target = nullptr;
    CVaroDockManager* manager = GetDockManager();
    if (!manager)
        return VARO_DRAG_HIT_NONE;
    POINT cursor;
    GetCursorPos(&cursor);
    for (CVaroBaseControlBar* bar : manager->GetBars()) {
        auto* pane = dynamic_cast<CVaroDockingControlBar*>(bar);
        RECT window;
        // The pane itself counts: a drop onto itself decides nothing.
        if (!pane || !pane->IsWindowVisible())
            continue;
        pane->GetWindowRect(&window);
        if (!PtInRect(&window, cursor))
            continue;
        target = pane;
        return pane->GetDragHitArea(cursor, sensitivity);
    }
    DWORD side = 0;
    BOOL outer = FALSE;
    return manager->HitTestDockEdges(cursor, side, outer) && (side & GetEnabledAlignment()) ? VARO_DRAG_HIT_DOCK
                                                                                             : VARO_DRAG_HIT_NONE;
}

void CVaroDockingControlBar::OnCloseButtonClick()
{
    CFrameWnd* frame = VaroGetParentFrame(this);
    if (frame && frame->SendMessage(VaroPressCloseButtonMessage(), 0, reinterpret_cast<LPARAM>(this)))
        return;
    if (autoHideMode)
        SetAutoHideMode(FALSE, GetCurrentAlignment(), nullptr, TRUE);
    ShowBar(FALSE, FALSE, FALSE);
    AdjustDockingLayout();
}

void CVaroDockingControlBar::ConvertToMDIDocument(BOOL activeOnly)
{
    auto* mdiFrame = dynamic_cast<CVaroMDIClientAreaFrame*>(GetDockSiteFrame());
    if (autoHideMode || !mdiFrame)
        return;
    if (IsTabbed()) {
        if (auto* tabbed = dynamic_cast<CVaroTabbedControlBar*>(GetParentTabbedBar()))
            tabbed->ConvertToMDIDocument(activeOnly);
        return;
    }
    mdiFrame->CreateTabbedDocumentFrame(this);
}

void CVaroDockingControlBar::DrawDragOutline(const RECT& rect, const RECT& lastRect)
{
    CWindowDC desktop(nullptr);
    const SIZE edge = {1, 1};
    desktop.DrawDragRect(IsRectEmpty(&rect) ? nullptr : &rect, edge, IsRectEmpty(&lastRect) ? nullptr : &lastRect,
                         edge);
}

void CVaroDockingControlBar::StoreRecentDockInfo()
{
    if (CVaroBaseTabbedBar* tabbed = GetParentTabbedBar()) {
        tabbed->StoreRecentDockInfo();
        return;
    }
    if (CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->StoreRecentDockInfo(this);
        return;
    }
    recentDockInfo.recentDockedRect = GetRectInParent();
    recentDockInfo.recentFrameAlignment = GetCurrentAlignment();
    if (CVaroSlider* slider = GetDefaultSlider())
        slider->StoreRecentDockInfo(this);
}

void CVaroDockingControlBar::StoreRecentTabInfo()
{
    CVaroBaseTabbedBar* tabbed = GetParentTabbedBar();
    if (!tabbed)
        return;
    if (CVaroMiniFrameWnd* miniFrame = tabbed->GetParentMiniFrame())
        miniFrame->StoreRecentTabInfo(this, tabbed);
    else if (CVaroSlider* slider = tabbed->GetDefaultSlider())
        slider->StoreRecentTabInfo(this, tabbed);
}

void CVaroDockingControlBar::CopyDockingState(CVaroDockingControlBar* source)
{
    rememberedRect = source->rememberedRect;
    animationKind = source->GetAnimationKind();
    rememberedPercent = source->rememberedPercent;
    canAutoHideAll = source->CanAutoHideAll();
}

void CVaroDockingControlBar::Serialize(CArchive& archive)
{
    CVaroControlBar::Serialize(archive);
    if (archive.IsStoring()) {
        if (!GetParentMiniFrame() && !autoHideMode)
            recentDockInfo.recentDockedRect = GetRectInParent();
        WriteRect(archive, recentDockInfo.recentFloatingRect);
        WriteRect(archive, recentDockInfo.recentDockedRect);
        archive << static_cast<int>(recentFloating);
        return;
    }
    recentDockInfo.recentFloatingRect = ReadRect(archive);
    recentDockInfo.recentDockedRect = ReadRect(archive);
    int floating = 0;
    archive >> floating;
    recentFloating = floating != 0;
}

void CVaroDockingControlBar::OnLButtonDblClk(UINT, CPoint point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    if (CaptionButtonFromPoint(screen) || autoHideMode) {
        Default();
        return;
    }
    CVaroDockingControlBar* pane = this;
    if (CVaroBaseTabbedBar* tabbed = GetParentTabbedBar())
        pane = tabbed;
    LeaveDragMode();
    if (auto* multi = dynamic_cast<CVaroMultiMiniFrameWnd*>(pane->GetParentMiniFrame())) {
        multi->DockPaneToRecentSite(pane);
        return;
    }
    if (!pane->GetDefaultSlider())
        return;
    // Back into the multi-pane frame it last floated in, when that still has its place.
    auto* recent = dynamic_cast<CVaroMultiMiniFrameWnd*>(CWnd::FromHandlePermanent(pane->recentDockInfo.recentMiniFrame));
    if (recent && pane->recentDockInfo.GetRecentContainer(FALSE)) {
        RECT floating = pane->recentDockInfo.recentFloatingRect;
        pane->OnBeforeFloat(floating, 2);
        pane->Undock(FALSE);
        const HWND self = pane->m_hWnd;
        recent->AddRecentControlBar(pane);
        if (::IsWindow(self))
            pane->OnAfterFloat();
        if (pane->CanTakeFocus())
            recent->SetFocus();
        return;
    }
    pane->FloatBar(pane->recentDockInfo.recentFloatingRect, 2, TRUE);
}

void CVaroDockingControlBar::OnDestroy()
{
    RemoveCaptionButtons();
    if (GetParentMiniFrame())
        MoveFromMiniFrameToSite(nullptr, 0);
    // An auto-hidden pane leaves no button behind on its strip.
    if (autoHideMode) {
        KillTimer(VARO_TIMER_SLIDE_OUT);
        KillTimer(VARO_TIMER_SLIDE_IN);
        KillTimer(VARO_TIMER_AUTOHIDE_CHECK);
        CVaroAutoHideToolBar* strip = autoHideStrip;
        autoHideStrip = nullptr;
        autoHideButton = nullptr;
        autoHideMode = FALSE;
        if (CVaroDockManager* manager = GetDockManager(); manager && GetDefaultSlider())
            manager->RemoveAutoHideSlider(GetDefaultSlider());
        if (strip)
            strip->RemoveAutoHideWindow(this);
    }
    Undock(TRUE);
    CVaroTooltipManager::DeleteToolTip(captionToolTip);
    Default();
}
