#include "docking/AutoHideToolBar.h"

#include "docking/AutoHideButton.h"
#include "docking/AutoHideDockBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockingControlBar.h"
#include "theme/MemDC.h"

IMPLEMENT_DYNCREATE(CVaroAutoHideToolBar, CVaroControlBar)

BEGIN_MESSAGE_MAP(CVaroAutoHideToolBar, CVaroControlBar)
    ON_WM_CREATE()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CVaroAutoHideToolBar::~CVaroAutoHideToolBar()
{
    for (CVaroAutoHideButton* button : buttons)
        delete button;
}

int CVaroAutoHideToolBar::OnCreate(LPCREATESTRUCTA)
{
    return Default() == -1 ? -1 : 0;
}

CVaroAutoHideButton* CVaroAutoHideToolBar::AddAutoHideWindow(CVaroDockingControlBar* pane, DWORD side)
{
    if (!pane || !pane->IsKindOf(RUNTIME_CLASS(CVaroDockingControlBar)))
        return nullptr;
    CRuntimeClass* buttonClass =
        CVaroAutoHideButton::buttonClass ? CVaroAutoHideButton::buttonClass : RUNTIME_CLASS(CVaroAutoHideButton);
    CObject* object = buttonClass->CreateObject();
    auto* button = dynamic_cast<CVaroAutoHideButton*>(object);
    if (!button) {
        delete object;
        return nullptr;
    }
    if (!button->Create(this, pane, side)) {
        delete button;
        return nullptr;
    }
    RECT window;
    GetWindowRect(&window);
    if (buttons.empty()) {
        const SIZE size = button->GetSize();
        window.right += size.cx;
        window.bottom += size.cy;
    }
    SetWindowPosDeferred(nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                         SWP_NOMOVE | SWP_NOZORDER, nullptr);
    buttons.push_back(button);
    return button;
}

BOOL CVaroAutoHideToolBar::RemoveAutoHideWindow(CVaroDockingControlBar* pane)
{
    if (hoverTimer) {
        KillTimer(hoverTimer);
        hoverTimer = 0;
    }
    CVaroAutoHideButton* button = FindButton(pane);
    if (!button)
        return FALSE;
    buttons.remove(button);
    delete button;
    if (buttons.empty()) {
        if (CVaroDockBar* dockBar = parentDockBar) {
            dockBar->RemoveControlBar(this);
            RECT client;
            dockBar->GetClientRect(&client);
            dockBar->OnFrameSizeChanged(client);
        }
    }
    DestroyWindow();
    return TRUE;
}

BOOL CVaroAutoHideToolBar::ShowAutoHideWindow(CVaroDockingControlBar* pane, BOOL show)
{
    CVaroAutoHideButton* button = FindButton(pane);
    if (!button)
        return FALSE;
    button->ShowButton(show);
    UpdateVisibility();
    return TRUE;
}

void CVaroAutoHideToolBar::UnSetAutoHideMode(CVaroDockingControlBar* target)
{
    // Each button's pane leaves the strip, which may destroy it: walk a copy.
    const std::list<CVaroAutoHideButton*> walk = buttons;
    for (CVaroAutoHideButton* button : walk)
        button->UnSetAutoHideMode(target);
}

int CVaroAutoHideToolBar::GetVisibleCount() const
{
    int count = 0;
    for (CVaroAutoHideButton* button : buttons)
        count += button->IsVisible() ? 1 : 0;
    return count;
}

CVaroAutoHideButton* CVaroAutoHideToolBar::FindButton(const CVaroDockingControlBar* pane) const
{
    for (CVaroAutoHideButton* button : buttons)
        if (button->pane == pane)
            return button;
    return nullptr;
}

CVaroAutoHideButton* CVaroAutoHideToolBar::ButtonFromPoint(POINT client) const
{
    for (CVaroAutoHideButton* button : buttons) {
        const RECT rect = button->GetRect();
        if (button->IsVisible() && PtInRect(&rect, client))
            return button;
    }
    return nullptr;
}

CVaroDockingControlBar* CVaroAutoHideToolBar::GetFirstPane() const
{
    return buttons.empty() ? nullptr : buttons.front()->pane;
}

void CVaroAutoHideToolBar::UpdateVisibility()
{
    CVaroDockBar* dockBar = parentDockBar;
    if (!dockBar)
        return;
    if (GetVisibleCount() == 0)
        dockBar->ShowControlBar(this, FALSE, FALSE);
    else if (!IsWindowVisible())
        dockBar->ShowControlBar(this, TRUE, FALSE);
}

void CVaroAutoHideToolBar::SetActive(BOOL activate)
{
    active = activate;
    if (!activate)
        return;
    if (dockBarRow)
        for (CVaroControlBar* other : dockBarRow->CollectGroup(this))
            if (other != this)
                if (auto* strip = dynamic_cast<CVaroAutoHideToolBar*>(other))
                    strip->SetActive(FALSE);
    // The buttons' lengths follow which strip of the group is active.
    if (parentDockBar)
        parentDockBar->OnFrameSizeChanged(RECT{});
}

SIZE CVaroAutoHideToolBar::CalcFixedSize()
{
    const SIZE size = buttons.empty() ? SIZE{0, 0} : buttons.back()->GetSize();
    SetWindowPosDeferred(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER, nullptr);
    return size;
}

SIZE CVaroAutoHideToolBar::CalcFixedLayout(BOOL, BOOL)
{
    RECT window = {};
    if (m_hWnd)
        GetWindowRect(&window);
    return {window.right - window.left, window.bottom - window.top};
}

void CVaroAutoHideToolBar::DoPaint(HDC dc)
{
    CVaroMemDC memory(dc, m_hWnd);
    CVaroControlBar::DoPaint(memory.GetDC());
    for (CVaroAutoHideButton* button : buttons)
        if (button->IsVisible())
            button->OnDraw(memory.GetDC());
}

CVaroAutoHideDockBar* CVaroAutoHideToolBar::GetAutoHideDockBar() const
{
    return dynamic_cast<CVaroAutoHideDockBar*>(parentDockBar);
}

void CVaroAutoHideToolBar::OnMouseMove(UINT, CPoint)
{
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CVaroAutoHideButton* button = ButtonFromPoint(cursor);
    // A pane that is out already needs no timer.
    if (!button || hoverPending || !button->pane || button->pane->IsWindowVisible())
        return;
    hoverPending = TRUE;
    if (hoverTimer)
        KillTimer(hoverTimer);
    hoverTimer = SetTimer(varoAutoHideHoverTimer, hoverDelay, nullptr);
}

void CVaroAutoHideToolBar::OnTimer(UINT_PTR id)
{
    if (id == varoAutoHideHoverTimer) {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        CVaroAutoHideButton* button = ButtonFromPoint(cursor);
        KillTimer(hoverTimer);
        hoverTimer = 0;
        const BOOL pending = hoverPending;
        hoverPending = FALSE;
        if (button && pending && button->pane && !button->pane->IsWindowVisible())
            button->ShowAttachedWindow(TRUE);
    }
    Default();
}

void CVaroAutoHideToolBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (CVaroAutoHideButton* button = ButtonFromPoint(point); button && button->pane)
        button->pane->SetFocus();
    CVaroControlBar::OnLButtonDown(flags, point);
}

void CVaroAutoHideToolBar::OnNcDestroy()
{
    if (hoverTimer) {
        KillTimer(hoverTimer);
        hoverTimer = 0;
    }
    CVaroControlBar::OnNcDestroy();
}
