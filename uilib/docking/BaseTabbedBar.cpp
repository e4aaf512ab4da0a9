#include "docking/BaseTabbedBar.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "classlib/files/Archive.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideToolBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "frames/MDIClientAreaHooks.h"
#include "frames/TabWnd.h"

IMPLEMENT_SERIAL(CVaroBaseTabbedBar, CVaroDockingControlBar, VERSIONABLE_SCHEMA | 2)

namespace {

const UINT changeActiveTabMessage = VaroChangeActiveTabMessage();

} // namespace

BEGIN_MESSAGE_MAP(CVaroBaseTabbedBar, CVaroDockingControlBar)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_NCDESTROY()
    ON_REGISTERED_MESSAGE(changeActiveTabMessage, OnChangeActiveTab)
END_MESSAGE_MAP()

CVaroBaseTabbedBar::CVaroBaseTabbedBar(BOOL destroyItself) : autoDestroy(destroyItself)
{
    EnableDocking(VARO_CBRS_ALIGN_ANY);
}

CVaroBaseTabbedBar::~CVaroBaseTabbedBar() = default;

int CVaroBaseTabbedBar::GetTabCount() const
{
    return tabWindow ? tabWindow->GetTabsNum() : 0;
}

int CVaroBaseTabbedBar::GetVisibleTabCount() const
{
    return tabWindow ? tabWindow->GetVisibleTabsNum() : 0;
}

BOOL CVaroBaseTabbedBar::IsHideSingleTab() const
{
    return tabWindow ? tabWindow->IsHideSingleTab() : FALSE;
}

std::vector<UINT> CVaroBaseTabbedBar::GetTabbedBarIds() const
{
    std::vector<UINT> ids;
    for (int index = 0; index < GetTabCount(); ++index)
        if (CWnd* tab = tabWindow->GetTabWnd(index))
            ids.push_back(static_cast<UINT>(tab->GetDlgCtrlID()));
    return ids;
}

BOOL CVaroBaseTabbedBar::AddTab(CWnd* pane, BOOL visible, BOOL activate, BOOL detachable)
{
    if (!tabWindow || !pane)
        return FALSE;
    if (auto* other = dynamic_cast<CVaroBaseTabbedBar*>(pane)) {
        MoveTabsFrom(other);
        return TRUE;
    }
    if (auto* bar = dynamic_cast<CVaroBaseControlBar*>(pane)) {
        CWnd* oldParent = bar->GetParent();
        bar->OnParentChanging(tabWindow);
        bar->SetParent(tabWindow);
        bar->OnParentChanged(oldParent);
        if (auto* docking = dynamic_cast<CVaroDockingControlBar*>(bar))
            docking->ShowCaption(FALSE);
    }
    const int index = tabWindow->AddTab(pane, WindowTextOf(pane->m_hWnd), -1, detachable);
    if (index < 0)
        return FALSE;
    tabWindow->SetTabHicon(index, reinterpret_cast<HICON>(pane->SendMessage(WM_GETICON, FALSE)));
    tabWindow->EnableTabDetach(index, detachable);
    if (!visible)
        tabWindow->ShowTab(index, FALSE, TRUE, FALSE);
    else if (activate)
        tabWindow->SetActiveTab(index);
    return TRUE;
}

void CVaroBaseTabbedBar::MoveTabsFrom(CVaroBaseTabbedBar* other)
{
    CVaroBaseTabWnd* otherTabs = other->GetTabWindow();
    const BOOL floatingHere = GetParentMiniFrame() != nullptr;
    struct Moved
    {
        CWnd* window;
        BOOL shown;
        BOOL detachable;
    };
    std::vector<Moved> moved;
    for (int index = 0; otherTabs && index < otherTabs->GetTabsNum(); ++index)
        moved.push_back({otherTabs->GetTabWnd(index), otherTabs->IsTabVisible(index), otherTabs->IsTabDetachable(index)});
    if (otherTabs)
        otherTabs->RemoveAllTabs();
    for (const Moved& tab : moved) {
        auto* docking = dynamic_cast<CVaroDockingControlBar*>(tab.window);
        if (docking) {
            docking->ShowCaption(FALSE);
            // The moved pane takes over the old tabbed pane's place for the state it is not in now.
            docking->recentDockInfo.SetInfo(floatingHere, other->recentDockInfo);
        }
        AddTab(tab.window, tab.shown, tab.shown, tab.detachable);
    }
    // The emptied tabbed pane may still be on the stack of its caller: it goes once the caller is done.
    other->ShowWindow(SW_HIDE);
    other->PostMessage(WM_CLOSE);
}

BOOL CVaroBaseTabbedBar::FloatTab(CWnd* pane, int index, int method, BOOL hide)
{
    if (!tabWindow || !pane)
        return FALSE;
    std::string text = WindowTextOf(pane->m_hWnd);
    if (text.empty()) {
        tabWindow->GetTabLabel(index, text);
        pane->SetWindowText(text.c_str());
    }
    tabWindow->RemoveTab(index, TRUE);
    if (method == 1)
        tabWindow->SendMessage(WM_LBUTTONUP);
    auto* docking = dynamic_cast<CVaroDockingControlBar*>(pane);
    if (docking)
        docking->StoreRecentTabInfo();
    auto* bar = dynamic_cast<CVaroBaseControlBar*>(pane);
    if (!bar)
        return FALSE;
    if (auto* control = dynamic_cast<CVaroControlBar*>(bar))
        control->FloatBar(control->recentDockInfo.recentFloatingRect, method, !hide);
    return TRUE;
}

BOOL CVaroBaseTabbedBar::DetachControlBar(CWnd* pane, BOOL flag)
{
    const int index = tabWindow ? tabWindow->GetTabFromHwnd(pane->GetSafeHwnd()) : -1;
    if (index < 0)
        return FALSE;
    tabWindow->DetachTab(0, index, flag);
    return TRUE;
}

BOOL CVaroBaseTabbedBar::RemoveControlBar(CWnd* pane)
{
    const int index = tabWindow ? tabWindow->GetTabFromHwnd(pane->GetSafeHwnd()) : -1;
    if (index < 0)
        return FALSE;
    tabWindow->RemoveTab(index, TRUE);
    // Out of the group the pane is grabbed, pinned and closed by its own caption again.
    if (auto* docking = dynamic_cast<CVaroDockingControlBar*>(pane))
        docking->ShowCaption(TRUE);
    if (tabWindow->GetTabsNum() > 0)
        return TRUE;
    if (!DestroyWhenEmpty()) {
        tabWindow->ShowWindow(SW_HIDE);
        return TRUE;
    }
    // Out of its slider group, or out of its mini frame.
    Undock(FALSE);
    DestroyWindow();
    return FALSE;
}

void CVaroBaseTabbedBar::ShowTab(CWnd* pane, BOOL show, BOOL delay, BOOL activate)
{
    const int index = tabWindow ? tabWindow->GetTabFromHwnd(pane->GetSafeHwnd()) : -1;
    if (index < 0)
        return;
    tabWindow->ShowTab(index, show, !delay, activate);
    const BOOL anyVisible = tabWindow->GetVisibleTabsNum() > 0;
    if (anyVisible && !tabWindow->IsWindowVisible())
        tabWindow->ShowWindow(SW_SHOW);
    CVaroDockingControlBar::ShowBar(anyVisible, delay, activate);
}

CWnd* CVaroBaseTabbedBar::FindBarById(UINT id) const
{
    for (int index = 0; index < GetTabCount(); ++index)
        if (CWnd* tab = tabWindow->GetTabWnd(index); tab && static_cast<UINT>(tab->GetDlgCtrlID()) == id)
            return tab;
    return nullptr;
}

CWnd* CVaroBaseTabbedBar::GetTabWnd(int index, BOOL) const
{
    if (index < 0 || index >= GetTabCount())
        return nullptr;
    return tabWindow->GetTabWnd(index);
}

CWnd* CVaroBaseTabbedBar::GetFirstVisibleTabWnd(int& index) const
{
    index = -1;
    return tabWindow ? tabWindow->GetFirstVisibleTab(index) : nullptr;
}

void CVaroBaseTabbedBar::RestoreTabs(BOOL)
{
    if (!tabWindow)
        return;
    for (const SavedTab& saved : savedTabs) {
        CWnd* pane = FindBarById(saved.id);
        const int index = pane ? tabWindow->GetTabFromHwnd(pane->m_hWnd) : -1;
        if (index < 0)
            continue;
        tabWindow->EnableTabDetach(index, saved.detachable);
        // A label the user gave the tab outlives the pane's own text; an empty one keeps the pane's.
        if (!saved.label.empty())
            tabWindow->SetTabLabel(index, saved.label);
        tabWindow->SetTabTextColor(index, saved.textColor);
        tabWindow->SetTabBkColor(index, saved.backColor);
        if (!saved.visible)
            tabWindow->ShowTab(index, FALSE, FALSE, FALSE);
    }
    RestoreTabOrder();
    tabWindow->SetLocation(savedLocation);
    // The active tab by the pane it showed, which may sit elsewhere now that some did not come back.
    const bool activeKnown = savedActiveTab >= 0 && savedActiveTab < static_cast<int>(savedTabs.size());
    CWnd* active = activeKnown ? FindBarById(savedTabs[savedActiveTab].id) : nullptr;
    const int index = active ? tabWindow->GetTabFromHwnd(active->m_hWnd) : -1;
    if (index >= 0 && tabWindow->IsTabVisible(index))
        tabWindow->SetActiveTab(index);
    savedTabs.clear();
    savedActiveTab = -1;
}

void CVaroBaseTabbedBar::RestoreTabOrder()
{
    int place = 0;
    for (const SavedTab& saved : savedTabs) {
        CWnd* pane = FindBarById(saved.id);
        const int index = pane ? tabWindow->GetTabFromHwnd(pane->m_hWnd) : -1;
        if (index < 0)
            continue;
        if (index != place)
            tabWindow->MoveTab(index, place);
        ++place;
    }
}

BOOL CVaroBaseTabbedBar::TakeSavedTabs(const std::vector<UINT>& ids, CVaroDockManager* manager)
{
    for (UINT id : ids) {
        auto* pane = manager ? dynamic_cast<CVaroDockingControlBar*>(manager->FindBarByID(id, TRUE)) : nullptr;
        if (!pane || pane == this || !pane->m_hWnd || pane->GetParentTabbedBar() == this)
            continue;
        if (pane->IsAutoHideMode())
            pane->SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_ANY, nullptr, FALSE);
        if (CVaroBaseTabbedBar* other = pane->GetParentTabbedBar()) {
            ::SetParent(pane->m_hWnd, GetParent()->m_hWnd);
            other->RemoveControlBar(pane);
        }
        pane->AttachToTabbedBar(this, 0, FALSE, nullptr);
    }
    if (GetTabCount() == 0)
        return FALSE;
    RestoreTabs(FALSE);
    if (tabWindow->GetActiveTab() < 0) {
        int first = -1;
        tabWindow->GetFirstVisibleTab(first);
        tabWindow->SetActiveTab(first >= 0 ? first : 0);
    }
    tabWindow->RecalcLayout();
    return TRUE;
}

void CVaroBaseTabbedBar::SerializeTabWindow(CArchive&) {}

SavedTabWindow CVaroBaseTabbedBar::TabWindowRecord() const
{
    SavedTabWindow record;
    if (!tabWindow)
        return record;
    for (int index = 0; index < tabWindow->GetTabsNum(); ++index) {
        SavedTabWindow::Tab tab;
        tabWindow->GetTabLabel(index, tab.label);
        tab.visible = tabWindow->IsTabVisible(index) ? 1 : 0;
        const CWnd* window = tabWindow->GetTabWnd(index);
        tab.id = window && window->m_hWnd ? window->GetDlgCtrlID() : 0;
        tab.detachable = tabWindow->IsTabDetachable(index) ? 1 : 0;
        tab.textColor = static_cast<std::int32_t>(tabWindow->GetTabTextColor(index));
        tab.backColor = static_cast<std::int32_t>(tabWindow->GetTabBkColor(index));
        record.tabs.push_back(tab);
    }
    const int active = tabWindow->GetActiveTab();
    record.activeTab = active >= 0 && active < tabWindow->GetTabsNum() ? active : -1;
    record.location = tabWindow->GetLocation() == CVaroBaseTabWnd::LocationTop ? 1 : 0;
    return record;
}

void CVaroBaseTabbedBar::KeepSavedTabs(const SavedTabWindow& record)
{
    savedTabs.clear();
    for (const SavedTabWindow::Tab& tab : record.tabs)
        savedTabs.push_back({static_cast<UINT>(tab.id), tab.visible != 0, tab.detachable != 0, tab.label,
                             static_cast<COLORREF>(tab.textColor), static_cast<COLORREF>(tab.backColor)});
    savedActiveTab = record.activeTab;
    savedLocation = record.location == 1 ? CVaroBaseTabWnd::LocationTop : CVaroBaseTabWnd::LocationBottom;
}

void CVaroBaseTabbedBar::SerializeTabIds(CArchive& archive)
{
    if (!archive.IsStoring() || GetTabCount() == 0)
        return;
    const std::vector<UINT> ids = GetTabbedBarIds();
    archive << static_cast<int>(ids.size());
    for (UINT id : ids)
        archive << id;
}

void CVaroBaseTabbedBar::ReadTabIds(CArchive& archive, std::vector<UINT>& ids)
{
    if (archive.IsStoring())
        return;
    int count = 0;
    archive >> count;
    // A count no layout could hold is damage.
    if (count < 0 || count > 0xFFFF)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < count; ++i) {
        UINT id = 0;
        archive >> id;
        ids.push_back(id);
    }
}

int CVaroBaseTabbedBar::GetTabbedBars(std::list<CVaroDockingControlBar*>& panes, CRuntimeClass* runtimeClass) const
{
    for (int index = 0; index < GetTabCount(); ++index)
        if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(tabWindow->GetTabWnd(index));
            pane && (!runtimeClass || pane->IsKindOf(runtimeClass)))
            panes.push_back(pane);
    return GetTabCount();
}

HICON CVaroBaseTabbedBar::GetBarIcon(BOOL big) const
{
    if (HICON own = CVaroDockingControlBar::GetBarIcon(big))
        return own;
    CWnd* active = tabWindow ? tabWindow->GetActiveWnd() : nullptr;
    return active ? reinterpret_cast<HICON>(active->SendMessage(WM_GETICON, big)) : nullptr;
}

BOOL CVaroBaseTabbedBar::FloatBar(const RECT& rect, int method, BOOL show)
{
    if (!CVaroDockingControlBar::FloatBar(rect, method, show))
        return FALSE;
    CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame();
    CWnd* active = tabWindow ? tabWindow->GetActiveWnd() : nullptr;
    if (miniFrame && active)
        miniFrame->SendMessage(WM_SETICON, ICON_SMALL, active->SendMessage(WM_GETICON, ICON_SMALL));
    return TRUE;
}

void CVaroBaseTabbedBar::OnSizeChanged()
{
    CVaroDockingControlBar::OnSizeChanged();
    if (tabWindow && tabWindow->m_hWnd)
        tabWindow->RecalcLayout();
}

BOOL CVaroBaseTabbedBar::SaveState(const char* profile, int index, UINT id)
{
    if (!CVaroDockingControlBar::SaveState(profile, index, id))
        return FALSE;
    for (int tab = 0; tab < GetTabCount(); ++tab)
        if (auto* bar = dynamic_cast<CVaroBaseControlBar*>(tabWindow->GetTabWnd(tab)))
            if (!bar->SaveState(profile, index, id))
                return FALSE;
    return TRUE;
}

BOOL CVaroBaseTabbedBar::LoadState(const char* profile, int index, UINT id)
{
    RememberTabOrder();
    CVaroDockingControlBar::LoadState(profile, index, id);
    for (int tab = 0; tab < GetTabCount(); ++tab)
        if (auto* bar = dynamic_cast<CVaroBaseControlBar*>(tabWindow->GetTabWnd(tab)))
            bar->LoadState(profile, index, id);
    return TRUE;
}

void CVaroBaseTabbedBar::ConvertToMDIDocument(BOOL activeOnly)
{
    auto* mdiFrame = dynamic_cast<CVaroMDIClientAreaFrame*>(GetDockSiteFrame());
    if (!mdiFrame || !tabWindow)
        return;
    std::vector<CVaroDockingControlBar*> moving;
    for (int index = 0; index < GetTabCount(); ++index) {
        const bool chosen = activeOnly ? index == tabWindow->GetActiveTab() : tabWindow->IsTabVisible(index) != FALSE;
        if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(tabWindow->GetTabWnd(index)); pane && chosen)
            moving.push_back(pane);
    }
    const HWND self = m_hWnd;
    for (CVaroDockingControlBar* pane : moving) {
        pane->StoreRecentTabInfo();
        // The last tab gone, the tabbed pane goes too.
        if (mdiFrame->CreateTabbedDocumentFrame(pane) && ::IsWindow(self))
            RemoveControlBar(pane);
    }
    if (::IsWindow(self) && GetTabCount() > 0 && GetVisibleTabCount() == 0)
        ShowBar(FALSE, FALSE, FALSE);
}

void CVaroBaseTabbedBar::ReleaseTab(int index, CVaroDockingControlBar* pane)
{
    tabWindow->RemoveTab(index, FALSE);
    pane->ShowCaption(TRUE);
    pane->StoreRecentTabInfo();
}

BOOL CVaroBaseTabbedBar::ShowRemainingTabs()
{
    if (GetVisibleTabCount() == 0)
        return FALSE;
    if (tabWindow->GetActiveTab() < 0) {
        int first = -1;
        tabWindow->GetFirstVisibleTab(first);
        tabWindow->SetActiveTab(first);
    }
    tabWindow->RecalcLayout();
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CVaroBaseTabbedBar::HasRecentPlaces(BOOL docked) const
{
    for (int index = 0; index < GetTabCount(); ++index) {
        auto* pane = dynamic_cast<CVaroDockingControlBar*>(tabWindow->GetTabWnd(index));
        if (pane && tabWindow->IsTabDetachable(index) && !pane->recentDockInfo.GetRecentContainer(docked) &&
            !pane->recentDockInfo.GetRecentTabbedContainer(docked))
            return FALSE;
    }
    return TRUE;
}

BOOL CVaroBaseTabbedBar::AttachToSite(CVaroBaseControlBar* target, const RECT* rect, int method)
{
    const BOOL floating = GetParentMiniFrame() != nullptr;
    // Back to a place of its own, or, without one, each tab back to its own place.
    const BOOL ownPlace = recentDockInfo.GetRecentContainer(floating) || recentDockInfo.GetRecentTabbedContainer(floating);
    if (method == 2 && tabWindow && !ownPlace && (!floating || HasRecentPlaces(TRUE))) {
        ShowWindow(SW_HIDE);
        for (int index = GetTabCount() - 1; index >= 0; --index) {
            auto* pane = dynamic_cast<CVaroDockingControlBar*>(tabWindow->GetTabWnd(index));
            if (!pane || !tabWindow->IsTabVisible(index) || !tabWindow->IsTabDetachable(index))
                continue;
            ReleaseTab(index, pane);
            pane->DockToSite(nullptr, nullptr, 2);
        }
        if (GetTabCount() == 0) {
            Undock(FALSE);
            DestroyWindow();
            return FALSE;
        }
        if (!ShowRemainingTabs())
            return TRUE;
    }
    return CVaroDockingControlBar::AttachToSite(target, rect, method);
}

void CVaroBaseTabbedBar::StoreRecentDockInfo()
{
    for (int index = 0; index < GetTabCount(); ++index)
        if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(tabWindow->GetTabWnd(index)))
            pane->StoreRecentTabInfo();
    CVaroDockingControlBar::StoreRecentDockInfo();
}

CVaroAutoHideToolBar* CVaroBaseTabbedBar::SetAutoHideMode(BOOL mode, DWORD side, CVaroAutoHideToolBar* strip,
                                                          BOOL useTimer)
{
    if (!mode || !tabWindow)
        return CVaroDockingControlBar::SetAutoHideMode(mode, side, strip, useTimer);
    const int activeIndex = tabWindow->GetActiveTab();
    ShowWindow(SW_HIDE);
    CFrameWnd* frame = GetDockSiteFrame();
    RECT group = {};
    GetWindowRect(&group);
    if (frame)
        ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&group), 2);
    struct Moved
    {
        CVaroDockingControlBar* pane;
        BOOL wasActive;
    };
    std::vector<Moved> moved;
    int staying = 0;
    for (int index = GetTabCount() - 1; index >= 0; --index) {
        auto* pane = dynamic_cast<CVaroDockingControlBar*>(tabWindow->GetTabWnd(index));
        if (!pane || !tabWindow->IsTabVisible(index) || !tabWindow->IsTabDetachable(index) || !frame) {
            ++staying;
            continue;
        }
        ReleaseTab(index, pane);
        CWnd* oldParent = pane->GetParent();
        pane->OnParentChanging(frame);
        pane->SetParent(frame);
        pane->OnParentChanged(oldParent);
        // Out of the group a pane stands for all of it: it slides out, and
        // docks back, at the group's size rather than its tab's.
        pane->SetWindowPos(nullptr, group.left, group.top, group.right - group.left, group.bottom - group.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        moved.insert(moved.begin(), {pane, index == activeIndex});
    }
    CVaroAutoHideToolBar* answer = strip;
    CVaroAutoHideToolBar* firstStrip = nullptr;
    CVaroAutoHideToolBar* lastStrip = nullptr;
    CVaroAutoHideToolBar* activeStrip = nullptr;
    for (const Moved& tab : moved) {
        CVaroAutoHideToolBar* own = tab.pane->SetAutoHideMode(TRUE, side, nullptr, useTimer && tab.wasActive);
        if (!own)
            continue;
        if (!firstStrip)
            firstStrip = own;
        lastStrip = own;
        if (tab.wasActive)
            activeStrip = own;
    }
    // The strips of the former tabs form one group with the formerly active one (else the last) active.
    for (const Moved& tab : moved)
        if (CVaroAutoHideToolBar* own = tab.pane->GetAutoHideToolBar()) {
            own->firstInGroup = own == firstStrip;
            own->lastInGroup = own == lastStrip;
            own->active = own == (activeStrip ? activeStrip : lastStrip);
        }
    if (lastStrip && lastStrip->GetParentDockBar()) {
        RECT client;
        lastStrip->GetParentDockBar()->GetClientRect(&client);
        lastStrip->GetParentDockBar()->OnFrameSizeChanged(client);
    }
    if (staying > 0 && tabWindow->GetVisibleTabsNum() > 0) {
        if (tabWindow->GetActiveTab() < 0) {
            int first = -1;
            tabWindow->GetFirstVisibleTab(first);
            tabWindow->SetActiveTab(first);
        }
        tabWindow->RecalcLayout();
        ShowWindow(SW_SHOWNOACTIVATE);
        answer = CVaroDockingControlBar::SetAutoHideMode(TRUE, side, strip, useTimer);
    } else if (staying == 0) {
        // Every tab went into auto-hide mode of its own: nothing is left to
        // show here, and the view takes the group's place up to the strips.
        Undock(FALSE);
        PostMessage(WM_CLOSE);
        if (frame)
            frame->RecalcLayout();
    }
    if (answer)
        answer->UpdateVisibility();
    return answer;
}

void CVaroBaseTabbedBar::Serialize(CArchive& archive)
{
    CVaroDockingControlBar::Serialize(archive);
    if (archive.IsStoring()) {
        archive << static_cast<int>(autoDestroy);
    } else {
        int value = 0;
        archive >> value;
        autoDestroy = value != 0;
    }
}

void CVaroBaseTabbedBar::RememberTabOrder()
{
    tabOrder = GetTabbedBarIds();
}

void CVaroBaseTabbedBar::OnSize(UINT, int, int)
{
    Default();
    if (tabWindow && tabWindow->m_hWnd) {
        RECT client;
        GetClientRect(&client);
        tabWindow->SetWindowPos(nullptr, 0, 0, client.right, client.bottom,
                                SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
}

void CVaroBaseTabbedBar::OnSetFocus(CWnd*)
{
    Default();
    if (tabWindow && tabWindow->m_hWnd)
        tabWindow->SetFocus();
}

void CVaroBaseTabbedBar::OnNcDestroy()
{
    delete tabWindow;
    tabWindow = nullptr;
    const BOOL deleteItself = autoDestroy;
    CVaroDockingControlBar::OnNcDestroy();
    if (deleteItself)
        delete this;
}

LRESULT CVaroBaseTabbedBar::OnChangeActiveTab(WPARAM index, LPARAM)
{
    std::string label;
    if (tabWindow && tabWindow->GetTabLabel(static_cast<int>(index), label) && captionFromTab)
        SetWindowText(label.c_str());
    OnActiveTabChanged(static_cast<int>(index));
    return 0;
}

BOOL CVaroBaseTabbedBar::SyncTabCaptionAndActivate(CVaroBaseTabWnd* tabs, int labelIndex, BOOL dragging, BOOL)
{
    std::string label;
    if (!tabs || !tabs->GetTabLabel(labelIndex, label))
        return FALSE;
    if (m_hWnd && GetWindowTextLength() == 0)
        SetWindowText(label.c_str());
    tabs->SetActiveTab(labelIndex);
    if (dragging && ::GetCapture() == tabs->m_hWnd)
        ::ReleaseCapture();
    return TRUE;
}
