#include "docking/AutoHideButton.h"

#include "docking/AutoHideToolBar.h"
#include "docking/DockingControlBar.h"

IMPLEMENT_DYNCREATE(CVaroAutoHideButton, CObject)

BOOL CVaroAutoHideButton::Create(CVaroAutoHideToolBar* owner, CVaroDockingControlBar* attached, DWORD side)
{
    strip = owner;
    pane = attached;
    alignment = side;
    pane->SetAutoHideButton(strip, this);
    const SIZE size = GetSize();
    rect = {0, 0, size.cx, size.cy};
    visible = TRUE;
    return TRUE;
}

void CVaroAutoHideButton::OnDraw(HDC) {}
void CVaroAutoHideButton::OnFillBackground(HDC, RECT) {}
void CVaroAutoHideButton::OnDrawBorder(HDC, RECT, RECT) {}
void CVaroAutoHideButton::UnSetAutoHideMode(CVaroDockingControlBar* target)
{
    if (pane)
        pane->RestoreFromAutoHide(target);
}
SIZE CVaroAutoHideButton::GetTextSize() const { return {0, 0}; }
SIZE CVaroAutoHideButton::GetSize() const { return {4, 4}; }
void CVaroAutoHideButton::ShowAttachedWindow(BOOL) {}
