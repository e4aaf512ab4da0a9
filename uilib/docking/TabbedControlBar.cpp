#include "docking/TabbedControlBar.h"

IMPLEMENT_SERIAL(CVaroTabbedControlBar, CVaroBaseTabbedBar, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CVaroTabbedControlBar, CVaroBaseTabbedBar)
END_MESSAGE_MAP()

void CVaroTabbedControlBar::GetTabAreas(RECT& top, RECT& bottom) const { CVaroBaseTabbedBar::GetTabAreas(top, bottom); }
BOOL CVaroTabbedControlBar::AreTabsAtBottom() const { return TRUE; }
void CVaroTabbedControlBar::OnCloseButtonClick() { CVaroBaseTabbedBar::OnCloseButtonClick(); }
BOOL CVaroTabbedControlBar::FloatTab(CWnd* pane, int index, int method, BOOL hide)
{
    return CVaroBaseTabbedBar::FloatTab(pane, index, method, hide);
}
BOOL CVaroTabbedControlBar::DetachControlBar(CWnd* pane, BOOL flag)
{
    return CVaroBaseTabbedBar::DetachControlBar(pane, flag);
}
void CVaroTabbedControlBar::ApplyTabSettingsToAll() {}
