#include "docking/TabbedControlBar.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "docking/DockManager.h"
#include "frames/FrameImpl.h"
#include "theme/VisualManager.h"

IMPLEMENT_SERIAL(CVaroTabbedControlBar, CVaroBaseTabbedBar, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CVaroTabbedControlBar, CVaroBaseTabbedBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The control id of a tabbed pane's tab window.
constexpr UINT tabWindowId = 101;

} // namespace

int CVaroTabbedControlBar::OnCreate(LPCREATESTRUCTA createStruct)
{
    if (CVaroBaseTabbedBar::OnCreate(createStruct) == -1)
        return -1;
    auto* tabs = new CVaroTabWnd;
    RECT client;
    GetClientRect(&client);
    if (!tabs->Create(dockingTabStyle, client, this, tabWindowId, CVaroBaseTabWnd::LocationBottom, FALSE)) {
        delete tabs;
        return -1;
    }
    tabWindow = tabs;
    tabs->AutoDestroyWindows(FALSE);
    tabs->HideSingleTab(TRUE);
    tabs->SetTabBorderSize(GetVisualManager()->GetDockingTabsBordersSize(), TRUE);
    tabs->EnableWrapping(TRUE);
    tabbedPanes.push_back(m_hWnd);
    return 0;
}

void CVaroTabbedControlBar::OnDestroy()
{
    tabbedPanes.erase(std::remove(tabbedPanes.begin(), tabbedPanes.end(), m_hWnd), tabbedPanes.end());
    CVaroBaseTabbedBar::OnDestroy();
}

void CVaroTabbedControlBar::GetTabAreas(RECT& top, RECT& bottom) const
{
    SetRectEmpty(&top);
    SetRectEmpty(&bottom);
    if (!tabWindow || !tabWindow->m_hWnd)
        return;
    RECT strip;
    tabWindow->GetTabsRect(strip);
    tabWindow->ClientToScreen(&strip);
    (AreTabsAtBottom() ? bottom : top) = strip;
}

BOOL CVaroTabbedControlBar::AreTabsAtBottom() const
{
    return tabWindow && tabWindow->GetLocation() == CVaroBaseTabWnd::LocationBottom;
}

void CVaroTabbedControlBar::OnCloseButtonClick()
{
    CWnd* active = tabWindow ? tabWindow->GetActiveWnd() : nullptr;
    CFrameWnd* frame = VaroGetParentFrame(this);
    if (frame && frame->SendMessage(VaroPressCloseButtonMessage(), 0, reinterpret_cast<LPARAM>(active)))
        return;
    const int activeIndex = tabWindow ? tabWindow->GetActiveTab() : -1;
    if (GetVisibleTabCount() == 1)
        CVaroBaseTabbedBar::OnCloseButtonClick();
    if (tabWindow && ::IsWindow(tabWindow->m_hWnd))
        tabWindow->ShowTab(activeIndex, FALSE, TRUE, FALSE);
}

BOOL CVaroTabbedControlBar::FloatTab(CWnd* pane, int index, int method, BOOL hide)
{
    if (GetTabCount() < 2)
        return FALSE;
    return CVaroBaseTabbedBar::FloatTab(pane, index, method, hide);
}

BOOL CVaroTabbedControlBar::DetachControlBar(CWnd* pane, BOOL flag)
{
    if (GetTabCount() == 0)
        return FALSE;
    return CVaroBaseTabbedBar::DetachControlBar(pane, flag);
}

void CVaroTabbedControlBar::ApplyTabSettingsToAll()
{
    for (HWND window : tabbedPanes) {
        auto* pane = dynamic_cast<CVaroTabbedControlBar*>(CWnd::FromHandlePermanent(window));
        auto* tabs = pane ? dynamic_cast<CVaroTabWnd*>(pane->GetTabWindow()) : nullptr;
        if (!tabs)
            continue;
        // The new look is made when the first tabbed pane asks for it.
        CVaroVisualManager* look = GetVisualManager();
        tabs->SetTabBorderSize(look->GetDockingTabsBordersSize(), TRUE);
        tabs->SetDrawFrame(look->IsDockingTabHasBorder());
        tabs->ModifyTabStyle(dockingTabStyle);
        tabs->RecalcLayout();
        tabs->EnableAutoColor(FALSE);
        tabs->SetAutoColors({});
    }
}
