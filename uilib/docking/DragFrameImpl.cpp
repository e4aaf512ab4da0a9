#include "docking/DragFrameImpl.h"

#include <cstdlib>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/WindowDC.h"
#include "docking/BaseTabbedBar.h"
#include "docking/ControlBar.h"
#include "docking/DockingControlBar.h"
#include "docking/DockManager.h"
#include "docking/DummyDockingControlBar.h"
#include "docking/GlobalUtils.h"
#include "docking/MiniFrameWnd.h"
#include "docking/MultiMiniFrameWnd.h"
#include "docking/SmartDockingManager.h"
#include "theme/GlobalData.h"

void CVaroDragRectPainter::DrawDragRect(const RECT* newRect, SIZE newSize, const RECT* oldRect, SIZE oldSize)
{
    CWindowDC desktop(nullptr);
    desktop.DrawDragRect(newRect, newSize, oldRect, oldSize);
}

CVaroDragRectPainter& CVaroDragRectPainter::Current()
{
    static CVaroDragRectPainter desktop;
    return current ? *current : desktop;
}

CVaroDragFrameImpl::CVaroDragFrameImpl() = default;

CVaroDragFrameImpl::~CVaroDragFrameImpl()
{
    if (dummyBar && dummyBar->m_hWnd)
        dummyBar->DestroyWindow();
}

void CVaroDragFrameImpl::Init(CWnd* window)
{
    dragged = window;
    dockManager = nullptr;
    if (auto* miniFrame = dynamic_cast<CVaroMiniFrameWnd*>(window)) {
        dockManager = miniFrame->GetDockManager();
    } else if (auto* bar = dynamic_cast<CVaroControlBar*>(window)) {
        CVaroMiniFrameWnd* miniFrame = bar->IsFloating() ? bar->GetParentMiniFrame() : nullptr;
        dockManager = miniFrame ? miniFrame->GetDockManager() : CVaroGlobalUtils::GetDockManager(bar->GetDockSiteFrame());
    }
}

void CVaroDragFrameImpl::Reset()
{
    lastPoint = {-1, -1};
    SetRectEmpty(&outlineRect);
    SetRectEmpty(&dockedRect);
    previousTarget = nullptr;
    tabTarget = nullptr;
    tabShownAtEnd = 0;
    drawing = 0;
    dummyTabIndex = -1;
}

BOOL CVaroDragFrameImpl::SmartDockingRuns() const
{
    CVaroSmartDockingManager* smart = dockManager ? dockManager->GetSmartDockingManagerIfCreated() : nullptr;
    return smart && smart->IsStarted();
}

const RECT& CVaroDragFrameImpl::DrawnRect() const
{
    return IsRectEmpty(&dockedRect) ? outlineRect : dockedRect;
}

void CVaroDragFrameImpl::DrawFrame(const RECT* oldRect, const RECT* newRect, BOOL first, int newWidth, int oldWidth)
{
    if (SmartDockingRuns()) {
        if (newRect)
            dockManager->GetSmartDockingManagerIfCreated()->ShowPlaceMarker(*newRect);
        return;
    }
    CVaroDragRectPainter::Current().DrawDragRect(newRect, {newWidth, newWidth}, first ? nullptr : oldRect,
                                                 {oldWidth, oldWidth});
}

void CVaroDragFrameImpl::MoveDragFrame(BOOL force)
{
    if (!dragged || !dockManager)
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    const int dx = cursor.x - lastPoint.x, dy = cursor.y - lastPoint.y;
    if (!force && std::abs(dx) < GetSystemMetrics(SM_CXDRAG) && std::abs(dy) < GetSystemMetrics(SM_CYDRAG) &&
        IsRectEmpty(&outlineRect))
        return;
    drawing = 1;
    dockManager->LockUpdate(TRUE);
    const RECT previous = DrawnRect();
    BOOL first = FALSE;
    if (IsRectEmpty(&outlineRect)) {
        first = TRUE;
        dragged->GetWindowRect(&outlineRect);
        auto* bar = dynamic_cast<CVaroControlBar*>(dragged);
        if (bar && !bar->IsFloating()) {
            // A docked bar shows the size it will float at.
            const RECT& floating = bar->recentDockInfo.recentFloatingRect;
            outlineRect.right = outlineRect.left + (floating.right - floating.left);
            outlineRect.bottom = outlineRect.top + (floating.bottom - floating.top);
            if (!PtInRect(&outlineRect, cursor))
                OffsetRect(&outlineRect, cursor.x - 5 - outlineRect.left, 0);
        }
    }

    RECT expected = {};
    BOOL overAttachArea = FALSE;
    CVaroDockingControlBar* target = currentTarget;
    dockManager->CalcExpectedDockedRect(dragged, cursor, expected, overAttachArea, target);
    if (dummyTabIndex != -1 && (target != currentTarget || !overAttachArea)) {
        RemoveTabPreview(previousTarget);
        first = TRUE;
    }
    currentTarget = target;
    const BOOL attachable =
        dynamic_cast<CVaroMiniFrameWnd*>(dragged) ||
        (dynamic_cast<CVaroControlBar*>(dragged) && static_cast<CVaroControlBar*>(dragged)->CanBeAttached());
    if (target && attachable && overAttachArea) {
        if (CVaroBaseTabbedBar* tabbed = ShowsTabStrip(target)) {
            InsertDummyTab(tabbed, first);
        } else if (dummyTabIndex == -1) {
            if (!first)
                DrawFrame(&previous, nullptr, FALSE, lastWidth, lastWidth);
            DrawTabOutline(target, FALSE);
            dummyTabIndex = 1;
            tabTarget = target;
        }
        return;
    }

    OffsetRect(&outlineRect, dx, dy);
    lastPoint = cursor;
    dockedRect = expected;
    const int width = IsRectEmpty(&dockedRect) ? floatingWidth : dockedWidth;
    if (IsRectEmpty(&dockedRect) && !PtInRect(&outlineRect, cursor)) {
        // The cursor holds the outline at the middle of its top edge.
        OffsetRect(&outlineRect, cursor.x - (outlineRect.left + outlineRect.right) / 2, cursor.y - 5 - outlineRect.top);
    }
    if (SmartDockingRuns() && IsRectEmpty(&dockedRect))
        return;
    const RECT next = DrawnRect();
    DrawFrame(&previous, &next, first, width, lastWidth);
    lastWidth = width;
}

void CVaroDragFrameImpl::EndDrawDragFrame(BOOL forget)
{
    if (!dockManager)
        return;
    const BOOL smart = SmartDockingRuns();
    if (smart)
        dockManager->GetSmartDockingManagerIfCreated()->HidePlaceMarker();
    // A tab preview took the outline's place when it appeared: nothing is left to erase.
    if (dummyTabIndex != -1)
        tabShownAtEnd = 1;
    else if (!smart && drawing && !IsRectEmpty(&DrawnRect()))
        DrawFrame(nullptr, &DrawnRect(), FALSE, lastWidth, floatingWidth);
    if (forget) {
        RemoveTabPreview(nullptr);
        SetRectEmpty(&outlineRect);
        SetRectEmpty(&dockedRect);
        previousTarget = currentTarget;
        currentTarget = nullptr;
    }
    drawing = 0;
    if (!smart)
        dockManager->LockUpdate(FALSE);
}

CVaroBaseTabbedBar* CVaroDragFrameImpl::ShowsTabStrip(CVaroBaseControlBar* target)
{
    auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(target);
    if (!tabbed)
        return nullptr;
    const int visible = tabbed->GetVisibleTabCount();
    return visible > (tabbed->IsHideSingleTab() ? 1 : 0) ? tabbed : nullptr;
}

void CVaroDragFrameImpl::InsertDummyTab(CVaroBaseTabbedBar* tabbed, BOOL outlineErased)
{
    if (dummyTabShown)
        return;
    if (!outlineErased)
        EndDrawDragFrame(FALSE);
    std::string label;
    CWnd* titled = dragged;
    if (auto* group = dynamic_cast<CVaroMultiMiniFrameWnd*>(dragged))
        titled = group->GetSingleVisibleBar();
    if (titled && titled->m_hWnd) {
        char text[256] = {};
        ::GetWindowTextA(titled->m_hWnd, text, sizeof text);
        label = text;
    }
    CVaroBaseTabWnd* tabs = tabbed->GetTabWindow();
    if (!tabs)
        return;
    if (!dummyBar) {
        CFrameWnd* frame = dockManager->GetFrame();
        auto bar = std::make_unique<CVaroDummyDockingControlBar>();
        if (!frame || !bar->CreateHidden(frame))
            return;
        dummyBar = std::move(bar);
    }
    ::SetParent(dummyBar->m_hWnd, tabs->m_hWnd);
    if (tabs->AddTab(dummyBar.get(), label, -1, TRUE) < 0)
        return;
    if (SmartDockingRuns())
        dragged->ShowWindow(SW_HIDE);
    dummyTabIndex = tabs->GetTabFromHwnd(dummyBar->m_hWnd);
    tabTarget = tabbed;
    dummyTabShown = TRUE;
}

void CVaroDragFrameImpl::RemoveDummyTab()
{
    auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(tabTarget);
    CVaroBaseTabWnd* tabs = tabbed && tabbed->m_hWnd ? tabbed->GetTabWindow() : nullptr;
    dummyBar->ShowWindow(SW_HIDE);
    const BOOL unlock = !SmartDockingRuns() && drawing;
    if (unlock)
        dockManager->LockUpdate(FALSE);
    if (tabs && tabs->GetTabWnd(dummyTabIndex) == dummyBar.get())
        tabs->RemoveTab(dummyTabIndex, TRUE);
    if (CFrameWnd* frame = dockManager->GetFrame(); frame && frame->m_hWnd)
        ::SetParent(dummyBar->m_hWnd, frame->m_hWnd);
    if (unlock)
        dockManager->LockUpdate(TRUE);
    dummyTabShown = FALSE;
}

void CVaroDragFrameImpl::ShowTabPreview(CVaroBaseControlBar* target)
{
    if (CVaroBaseTabbedBar* tabbed = ShowsTabStrip(target)) {
        currentTarget = tabbed;
        InsertDummyTab(tabbed, TRUE);
        return;
    }
    auto* pane = dynamic_cast<CVaroDockingControlBar*>(target);
    if (dummyTabIndex != -1 || !pane)
        return;
    DrawTabOutline(pane, FALSE);
    currentTarget = pane;
    tabTarget = pane;
    dummyTabIndex = 1;
}

void CVaroDragFrameImpl::RemoveTabPreview(CVaroBaseControlBar* target)
{
    if (dummyTabIndex == -1)
        return;
    if (!target)
        target = tabTarget;
    if (dummyTabShown)
        RemoveDummyTab();
    else if (target && (tabOutlineDrawn || SmartDockingRuns()))
        DrawTabOutline(target, TRUE);
    if (SmartDockingRuns() && dragged)
        dragged->ShowWindow(SW_SHOWNA);
    dummyTabIndex = -1;
    tabTarget = nullptr;
}

void CVaroDragFrameImpl::DrawTabOutline(CVaroBaseControlBar* target, BOOL erase)
{
    if (!target || !target->m_hWnd)
        return;
    RECT body;
    target->GetWindowRect(&body);
    const int w = dockedWidth, tabHeight = uiGlobals.textHeight;
    // The tab hangs below the pane's body, 10 pixels from its left edge.
    RECT tab = {body.left + 10, body.bottom - tabHeight, body.left + 50, body.bottom};
    if (body.left + 50 >= body.right)
        tab.right = body.right - w - 4;
    body.bottom -= tabHeight;
    const RECT joint = {tab.left + w, tab.top - w, tab.right - w, tab.top + w};
    if (SmartDockingRuns()) {
        CVaroSmartDockingManager* smart = dockManager->GetSmartDockingManagerIfCreated();
        if (erase)
            smart->HidePlaceMarker();
        else
            smart->ShowTabbedPlaceMarker(body, 10, tab.right - tab.left, tabHeight);
        return;
    }
    for (const RECT& rect : {tab, body, joint})
        DrawFrame(nullptr, &rect, !erase, w, w);
    tabOutlineDrawn = !erase;
}
