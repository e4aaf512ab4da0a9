#include "docking/AutoHideToolBar.h"

#include "docking/AutoHideButton.h"
#include "docking/AutoHideDockBar.h"
#include "docking/DockingControlBar.h"

IMPLEMENT_DYNCREATE(CVaroAutoHideToolBar, CVaroControlBar)

BEGIN_MESSAGE_MAP(CVaroAutoHideToolBar, CVaroControlBar)
END_MESSAGE_MAP()

CVaroAutoHideToolBar::~CVaroAutoHideToolBar()
{
    for (CVaroAutoHideButton* button : buttons)
        delete button;
}

CVaroAutoHideButton* CVaroAutoHideToolBar::AddAutoHideWindow(CVaroDockingControlBar*, DWORD) { return nullptr; }
BOOL CVaroAutoHideToolBar::RemoveAutoHideWindow(CVaroDockingControlBar*) { return FALSE; }
BOOL CVaroAutoHideToolBar::ShowAutoHideWindow(CVaroDockingControlBar*, BOOL) { return FALSE; }
void CVaroAutoHideToolBar::UnSetAutoHideMode(CVaroDockingControlBar*) {}
int CVaroAutoHideToolBar::GetVisibleCount() const { return 0; }

CVaroAutoHideButton* CVaroAutoHideToolBar::FindButton(const CVaroDockingControlBar* pane) const
{
    for (CVaroAutoHideButton* button : buttons)
        if (button->pane == pane)
            return button;
    return nullptr;
}

CVaroAutoHideButton* CVaroAutoHideToolBar::ButtonFromPoint(POINT) const { return nullptr; }
CVaroDockingControlBar* CVaroAutoHideToolBar::GetFirstPane() const
{
    return buttons.empty() ? nullptr : buttons.front()->pane;
}
void CVaroAutoHideToolBar::UpdateVisibility() {}
void CVaroAutoHideToolBar::SetActive(BOOL activate) { active = activate; }
SIZE CVaroAutoHideToolBar::CalcFixedSize() { return {0, 0}; }
SIZE CVaroAutoHideToolBar::CalcFixedLayout(BOOL, BOOL) { return {0, 0}; }
void CVaroAutoHideToolBar::DoPaint(HDC dc) { CVaroControlBar::DoPaint(dc); }
CVaroAutoHideDockBar* CVaroAutoHideToolBar::GetAutoHideDockBar() const
{
    return dynamic_cast<CVaroAutoHideDockBar*>(parentDockBar);
}
