#include "docking/BaseTabbedBar.h"

#include "frames/TabWnd.h"

IMPLEMENT_SERIAL(CVaroBaseTabbedBar, CVaroDockingControlBar, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CVaroBaseTabbedBar, CVaroDockingControlBar)
END_MESSAGE_MAP()

CVaroBaseTabbedBar::CVaroBaseTabbedBar(BOOL destroyItself) : autoDestroy(destroyItself)
{
    EnableDocking(VARO_CBRS_ALIGN_ANY);
}

CVaroBaseTabbedBar::~CVaroBaseTabbedBar() = default;

int CVaroBaseTabbedBar::GetTabCount() const { return 0; }
int CVaroBaseTabbedBar::GetVisibleTabCount() const { return 0; }
BOOL CVaroBaseTabbedBar::IsHideSingleTab() const { return FALSE; }
BOOL CVaroBaseTabbedBar::AddTab(CWnd*, BOOL, BOOL, BOOL) { return FALSE; }
BOOL CVaroBaseTabbedBar::FloatTab(CWnd*, int, int, BOOL) { return FALSE; }
BOOL CVaroBaseTabbedBar::DetachControlBar(CWnd*, BOOL) { return FALSE; }
BOOL CVaroBaseTabbedBar::RemoveControlBar(CWnd*) { return FALSE; }
void CVaroBaseTabbedBar::ShowTab(CWnd*, BOOL, BOOL, BOOL) {}
CWnd* CVaroBaseTabbedBar::FindBarById(UINT) const { return nullptr; }
CWnd* CVaroBaseTabbedBar::GetTabWnd(int, BOOL) const { return nullptr; }

CWnd* CVaroBaseTabbedBar::GetFirstVisibleTabWnd(int& index) const
{
    index = -1;
    return nullptr;
}

void CVaroBaseTabbedBar::RestoreTabs(BOOL) {}
void CVaroBaseTabbedBar::SerializeTabWindow(CArchive&) {}
void CVaroBaseTabbedBar::SerializeTabIds(CArchive&) {}
int CVaroBaseTabbedBar::GetTabbedBars(std::list<CVaroDockingControlBar*>&, CRuntimeClass*) const { return 0; }
HICON CVaroBaseTabbedBar::GetBarIcon(BOOL big) const { return CVaroDockingControlBar::GetBarIcon(big); }
BOOL CVaroBaseTabbedBar::FloatBar(const RECT& rect, int method, BOOL show)
{
    return CVaroDockingControlBar::FloatBar(rect, method, show);
}
void CVaroBaseTabbedBar::OnSizeChanged() { CVaroDockingControlBar::OnSizeChanged(); }
BOOL CVaroBaseTabbedBar::LoadState(const char* profile, int index, UINT id)
{
    return CVaroDockingControlBar::LoadState(profile, index, id);
}
BOOL CVaroBaseTabbedBar::SaveState(const char* profile, int index, UINT id)
{
    return CVaroDockingControlBar::SaveState(profile, index, id);
}
void CVaroBaseTabbedBar::ConvertToMDIDocument(BOOL) {}
BOOL CVaroBaseTabbedBar::AttachToSite(CVaroBaseControlBar* target, const RECT* rect, int method)
{
    return CVaroDockingControlBar::AttachToSite(target, rect, method);
}
void CVaroBaseTabbedBar::StoreRecentDockInfo() { CVaroDockingControlBar::StoreRecentDockInfo(); }
CVaroAutoHideToolBar* CVaroBaseTabbedBar::SetAutoHideMode(BOOL mode, DWORD side, CVaroAutoHideToolBar* strip,
                                                          BOOL useTimer)
{
    return CVaroDockingControlBar::SetAutoHideMode(mode, side, strip, useTimer);
}
void CVaroBaseTabbedBar::Serialize(CArchive& archive) { CVaroDockingControlBar::Serialize(archive); }
void CVaroBaseTabbedBar::RememberTabOrder() {}
void CVaroBaseTabbedBar::ReadTabIds(CArchive&, std::vector<UINT>&) {}
void CVaroBaseTabbedBar::ReleaseTab(int, CVaroDockingControlBar*) {}
