// The dock manager's saved layout and the menu of the frame's bars.
#include "docking/DockManager.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <cstdio>

#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "classlib/files/Archive.h"
#include "classlib/files/MemFile.h"
#include "classlib/windows/CmdUI.h"
#include "classlib/gdi/Menu.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolbarMenuButton.h"
#include "commandbars/ToolBar.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/BarContainer.h"
#include "docking/BarContainerManager.h"
#include "docking/DockingControlBar.h"
#include "docking/DockBar.h"
#include "docking/MiniFrameWnd.h"
#include "docking/MultiMiniFrameWnd.h"
#include "docking/ReBar.h"
#include "docking/Slider.h"
#include "frames/FrameImpl.h"
#include "frames/MDIClientAreaHooks.h"
#include "frames/VaroRegistry.h"

namespace {

constexpr const char* layoutValue = "DockingCBAndSliders";

std::string LayoutKey(const char* profile, int index)
{
    char key[512];
    std::snprintf(key, sizeof key, "%sVaroDockManager-%d", BuildRegistryPath("VaroDockManagers", profile).c_str(),
                  index);
    return key;
}

BOOL SavesOwnState(CVaroBaseControlBar* bar)
{
    return dynamic_cast<CVaroDockingControlBar*>(bar) ||
           (dynamic_cast<CVaroControlBar*>(bar) && !dynamic_cast<CVaroToolBar*>(bar));
}

// A floating frame's record as its class saves it.
std::optional<SavedMiniFrame> RecordOf(CVaroMiniFrameWnd* miniFrame)
{
    CMemFile file;
    try {
        CArchive archive(&file, CArchive::store);
        miniFrame->Serialize(archive);
        archive.Close();
    } catch (CException* error) {
        error->Delete();
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    std::optional<SavedMiniFrame> record = ReadSavedMiniFrame(bytes, FALSE);
    // A frame of several panes keeps them in the tree of its own.
    if (auto* multi = dynamic_cast<CVaroMultiMiniFrameWnd*>(miniFrame); multi && record) {
        record->multiPane = true;
        record->group = multi->GetManager().ToRecord();
    }
    return record;
}

// A floating frame made again from its record in the frame, or null.
CVaroMiniFrameWnd* MakeMiniFrame(const SavedMiniFrame& record, CWnd* frame)
{
    CRuntimeClass* kind = record.multiPane ? RUNTIME_CLASS(CVaroMultiMiniFrameWnd) : RUNTIME_CLASS(CVaroMiniFrameWnd);
    auto* miniFrame = static_cast<CVaroMiniFrameWnd*>(kind->CreateObject());
    SavedMiniFrame own = record;
    own.multiPane = false;
    own.group.reset();
    std::vector<std::uint8_t> bytes = WriteSavedMiniFrame(own);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    BOOL made = TRUE;
    CVaroDockManager::loadingFrame = frame;
    try {
        CArchive archive(&file, CArchive::load);
        miniFrame->Serialize(archive);
    } catch (CException* error) {
        error->Delete();
        made = FALSE;
    }
    CVaroDockManager::loadingFrame = nullptr;
    if (made && record.multiPane)
        made = record.group && static_cast<CVaroMultiMiniFrameWnd*>(miniFrame)->GetManager().FromRecord(*record.group);
    if (made)
        return miniFrame;
    if (miniFrame->m_hWnd)
        miniFrame->DestroyWindow();
    else
        delete miniFrame;
    return nullptr;
}


} // namespace

CVaroDockManager::RestoringLayout::RestoringLayout()
{
    CVaroBaseControlBar::restoringLayout = TRUE;
    layoutSuspended = TRUE;
}

CVaroDockManager::RestoringLayout::~RestoringLayout()
{
    CVaroBaseControlBar::restoringLayout = FALSE;
    layoutSuspended = FALSE;
}

void CVaroDockManager::TidyBeforeSaving()
{
    // A group whose last tab went leaves the layout rather than being saved empty.
    for (CVaroBaseControlBar* bar : std::vector<CVaroBaseControlBar*>(bars))
        if (auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(bar);
            tabbed && tabbed->m_hWnd && tabbed->GetTabCount() == 0 && tabbed->CanFloat())
            tabbed->Undock(TRUE);
    for (CVaroMiniFrameWnd* miniFrame : miniFrames)
        miniFrame->RemoveNonValidBars();
}

SavedDockLayout CVaroDockManager::ToRecord()
{
    TidyBeforeSaving();
    SavedDockLayout layout;
    // Tabbed bars fixed in place keep only how their tabs are.
    for (CVaroBaseControlBar* bar : bars)
        if (auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(bar); tabbed && tabbed->m_hWnd && !tabbed->CanFloat())
            layout.fixedTabbedBars.push_back({tabbed->GetDlgCtrlID(), tabbed->TabWindowRecord()});
    // From the tail, so that a reader putting each entry at the head of its
    // list gets the bar list's order back.
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
        if (auto* slider = dynamic_cast<CVaroSlider*>(*bar)) {
            if (slider->IsDefault() && slider->m_hWnd)
                layout.docked.push_back({0, 0, slider->ToRecord()});
            continue;
        }
        auto* pane = dynamic_cast<CVaroDockingControlBar*>(*bar);
        if (!pane || !pane->m_hWnd || !pane->CanFloat())
            continue;
        const int id = pane->GetDlgCtrlID();
        if (id != -1) {
            layout.docked.push_back({id, 0, std::nullopt});
        } else if (const std::vector<UINT> tabs = CVaroBarContainerManager::TabIdsOf(pane); !tabs.empty()) {
            layout.docked.push_back({-1, static_cast<std::int32_t>(tabs.front()), std::nullopt});
        }
    }
    for (CVaroSlider* slider : autoHideSliders) {
        auto* pane = slider->GetFirstBar();
        if (!pane || !pane->m_hWnd)
            continue;
        SavedAutoHidePane saved;
        saved.id = pane->GetDlgCtrlID();
        saved.alignment = pane->GetCurrentAlignment();
        saved.visible = !CVaroDockingControlBar::hidingAllBars || pane->IsBarVisible();
        RECT rect;
        pane->GetWindowRect(&rect);
        // A pane slid into its strip keeps the size it shows with.
        if (IsRectEmpty(&rect))
            rect = pane->rememberedRect;
        saved.rect = {rect.left, rect.top, rect.right, rect.bottom};
        if (const CVaroAutoHideToolBar* strip = pane->GetAutoHideToolBar()) {
            saved.firstInGroup = strip->firstInGroup;
            saved.lastInGroup = strip->lastInGroup;
            saved.activeInGroup = strip->active;
        }
        layout.autoHidePanes.push_back(saved);
    }
    // The floating frames that hold a bar.
    for (CVaroMiniFrameWnd* miniFrame : miniFrames) {
        if (miniFrame->GetControlBarCount() == 0)
            continue;
        if (std::optional<SavedMiniFrame> record = RecordOf(miniFrame))
            layout.miniFrames.push_back(*record);
    }
    for (HWND window : closedDocumentBars) {
        const auto* pane = dynamic_cast<CVaroDockingControlBar*>(CWnd::FromHandlePermanent(window));
        layout.closedDocumentBars.push_back(pane && ::IsWindow(window) ? pane->GetDlgCtrlID() : -1);
    }
    return layout;
}

std::vector<CVaroBaseControlBar*> CVaroDockManager::BarsWithOwnState() const
{
    std::vector<CVaroBaseControlBar*> result;
    for (CVaroBaseControlBar* bar : bars)
        if (SavesOwnState(bar))
            result.push_back(bar);
    // A pane on an auto-hide strip is listed through its slider only.
    for (CVaroSlider* slider : autoHideSliders)
        if (CVaroDockingControlBar* pane = slider->GetFirstBar())
            result.push_back(pane);
    return result;
}

BOOL CVaroDockManager::SaveState(const char* profile, int index)
{
    // Each docked pane's recent docked rectangle, saved with its own state,
    // is where it lies now: reading the layout back puts it there again.
    for (CVaroBaseControlBar* bar : bars)
        if (auto* slider = dynamic_cast<CVaroSlider*>(bar); slider && slider->IsDefault() && slider->GetManager())
            for (CVaroDockingControlBar* pane : slider->GetManager()->GetBars())
                slider->StoreRecentDockInfo(pane);
    for (CVaroBaseControlBar* bar : BarsWithOwnState())
        bar->SaveState(profile, -1);
    // The floating panes too: whether each one shows comes back with it.
    for (CVaroMiniFrameWnd* miniFrame : miniFrames)
        miniFrame->SaveState(profile, -1);
    const std::vector<std::uint8_t> bytes = WriteDockLayout(ToRecord());
    CVaroRegistry registry(FALSE);
    return registry.CreateKey(LayoutKey(profile, index)) &&
           registry.Write(layoutValue, bytes.data(), static_cast<DWORD>(bytes.size()));
}

CVaroSlider* CVaroDockManager::ReadDefaultSlider(const SavedSlider& record)
{
    auto* slider = static_cast<CVaroSlider*>(RUNTIME_CLASS(CVaroSlider)->CreateObject());
    slider->Init(TRUE, frame);
    if (slider->FromRecord(record))
        return slider;
    if (slider->m_hWnd)
        slider->DestroyWindow();
    else
        delete slider;
    return nullptr;
}

BOOL CVaroDockManager::LoadState(const char* profile, int index)
{
    for (CVaroBaseControlBar* bar : BarsWithOwnState())
        bar->LoadState(profile, -1);
    for (CVaroMiniFrameWnd* miniFrame : miniFrames)
        miniFrame->LoadState(profile, -1);
    CVaroRegistry registry(TRUE);
    std::vector<BYTE> bytes;
    if (!registry.Open(LayoutKey(profile, index)) || !registry.Read(layoutValue, bytes))
        return FALSE;
    const std::optional<SavedDockLayout> layout = ReadDockLayout(bytes, dataVersion);
    loadedBars.clear();
    loadedSliderOf.clear();
    loadedMiniFrames.clear();
    loadedTabbedBars.clear();
    loadedAutoHidePanes.clear();
    loadFailed = !layout.has_value();
    if (loadFailed)
        return FALSE;

    // Each record is whole in itself, so one naming a bar the program no
    // longer makes is skipped like a stale pane id, not taken as damage.
    for (const SavedFixedTabbedBar& record : layout->fixedTabbedBars)
        if (auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(FindBarByID(static_cast<UINT>(record.id), TRUE))) {
            tabbed->KeepSavedTabs(record.tabWindow);
            loadedTabbedBars.push_back(tabbed);
        }

    std::vector<std::int32_t> pendingTabIds;
    CVaroSlider* lastSlider = nullptr;
    const auto list = [this](CVaroBaseControlBar* bar) {
        if (bar && std::find(loadedBars.begin(), loadedBars.end(), bar) == loadedBars.end())
            loadedBars.insert(loadedBars.begin(), bar);
    };
    for (const SavedDockedEntry& entry : layout->docked) {
        if (entry.slider) {
            lastSlider = ReadDefaultSlider(*entry.slider);
            // A slider that cannot be made again: nothing of the layout is applied.
            if (!lastSlider)
                return AbandonLoad();
            list(lastSlider);
            // A pane's default slider is the one whose tree holds it. The
            // panes are listed before their slider (the list is written
            // from its tail), so the slider read last is not theirs.
            for (CVaroDockingControlBar* pane : lastSlider->GetManager()->GetBars())
                loadedSliderOf.push_back({pane, lastSlider->m_hWnd});
            std::erase_if(pendingTabIds, [&](std::int32_t tabId) {
                CVaroDockingControlBar* tabbed = lastSlider->FindTabbedBarByTabId(static_cast<UINT>(tabId));
                list(tabbed);
                return tabbed != nullptr;
            });
            continue;
        }
        if (entry.paneId == -1) {
            CVaroDockingControlBar* tabbed =
                lastSlider ? lastSlider->FindTabbedBarByTabId(static_cast<UINT>(entry.firstTabId)) : nullptr;
            if (tabbed)
                list(tabbed);
            else
                pendingTabIds.push_back(entry.firstTabId);
            continue;
        }
        list(dynamic_cast<CVaroDockingControlBar*>(FindBarByID(static_cast<UINT>(entry.paneId))));
    }
    for (const SavedMiniFrame& record : layout->miniFrames) {
        CVaroMiniFrameWnd* miniFrame = MakeMiniFrame(record, frame);
        if (!miniFrame)
            return AbandonLoad();
        // A group made again here did not exist when the bars read their own
        // state above: it reads its own now, or it forgets the side it was
        // docked on and docks back on the left.
        miniFrame->LoadState(profile, -1);
        loadedMiniFrames.push_back(miniFrame);
    }
    loadedAutoHidePanes = layout->autoHidePanes;
    for (std::int32_t id : layout->closedDocumentBars)
        if (id != -1)
            if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(FindBarByID(static_cast<UINT>(id), TRUE)))
                CloseDocumentBar(pane);
    return TRUE;
}

void CVaroDockManager::CloseDocumentBar(CVaroDockingControlBar* pane)
{
    if (!pane->m_hWnd)
        return;
    if (CVaroMiniFrameWnd* floating = pane->GetParentMiniFrame()) {
        floating->RemoveControlBar(pane, FALSE, FALSE);
        ::SetParent(pane->m_hWnd, frame->m_hWnd);
    } else if (pane->IsAutoHideMode()) {
        pane->SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_ANY, nullptr, FALSE);
    } else if (CVaroBaseTabbedBar* tabbed = pane->GetParentTabbedBar()) {
        ::SetParent(pane->m_hWnd, frame->m_hWnd);
        tabbed->RemoveControlBar(pane);
    } else {
        pane->Undock(FALSE);
    }
    pane->ShowWindow(SW_HIDE);
    if (std::find(closedDocumentBars.begin(), closedDocumentBars.end(), pane->m_hWnd) == closedDocumentBars.end())
        RememberBarWindow(pane);
    pane->hostedInMDIChild = TRUE;
}

void CVaroDockManager::ReopenDocumentBar(CVaroDockingControlBar* pane)
{
    ForgetBarWindow(pane);
    pane->hostedInMDIChild = FALSE;
    pane->ShowCaption(TRUE);
    const DWORD side = pane->GetCurrentAlignment() ? pane->GetCurrentAlignment() : VARO_CBRS_ALIGN_LEFT;
    pane->DockToFrameWindow(side);
    pane->ShowBar(TRUE, FALSE, TRUE);
}

BOOL CVaroDockManager::IsSavedStateSound(const char* profile, int index) const
{
    CVaroRegistry registry(TRUE);
    std::vector<BYTE> bytes;
    if (!registry.Open(LayoutKey(profile, index)) || !registry.VerifyValue(layoutValue))
        return TRUE;
    return registry.Read(layoutValue, bytes) && ReadDockLayout(bytes, dataVersion).has_value();
}

BOOL CVaroDockManager::AbandonLoad()
{
    for (CVaroBaseControlBar* bar : loadedBars)
        if (auto* slider = dynamic_cast<CVaroSlider*>(bar))
            slider->DestroyWindow();
    for (CVaroMiniFrameWnd* miniFrame : loadedMiniFrames)
        miniFrame->DestroyWindow();
    loadedBars.clear();
    loadedSliderOf.clear();
    loadedMiniFrames.clear();
    loadedTabbedBars.clear();
    loadedAutoHidePanes.clear();
    loadFailed = TRUE;
    return FALSE;
}

void CVaroDockManager::RestoreAutoHidePanes()
{
    std::vector<CVaroDockingControlBar*> restored;
    for (const SavedAutoHidePane& saved : loadedAutoHidePanes) {
        auto* pane = dynamic_cast<CVaroDockingControlBar*>(FindBarByID(static_cast<UINT>(saved.id)));
        if (!pane)
            continue;
        const DWORD side = saved.alignment;
        if (pane->IsAutoHideMode()) {
            pane->SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_ANY, nullptr, FALSE);
        } else if (CVaroBaseTabbedBar* holder = pane->GetParentTabbedBar()) {
            // A tab of a group the frame made at its start goes to its strip
            // on its own; the group goes with its last tab.
            ::SetParent(pane->m_hWnd, frame->m_hWnd);
            holder->RemoveControlBar(pane);
        }
        // A pane still in a group on that side, one the frame made at its
        // start, goes to its strip from there: pinned back, it returns to
        // that group's place, not after every group docked since.
        const CVaroSlider* group = pane->GetDefaultSlider();
        if (!group || group->GetCurrentAlignment() != side)
            pane->DockToFrameWindow(side);
        RECT rect = {saved.rect.left, saved.rect.top, saved.rect.right, saved.rect.bottom};
        ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        pane->SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        CVaroAutoHideToolBar* strip = pane->SetAutoHideMode(TRUE, side, nullptr, FALSE);
        if (!strip)
            continue;
        strip->firstInGroup = saved.firstInGroup;
        strip->lastInGroup = saved.lastInGroup;
        strip->active = saved.activeInGroup;
        if (CVaroAutoHideButton* button = strip->FindButton(pane))
            button->ShowButton(saved.visible);
        restored.push_back(pane);
    }
    if (CVaroDockingControlBar::hidingAllBars)
        for (CVaroDockingControlBar* pane : restored)
            pane->ShowBar(pane->GetAutoHideButton() && pane->GetAutoHideButton()->IsVisible(), FALSE, FALSE);
}

void CVaroDockManager::SetDockState()
{
    // A layout of no panes still brings back whether the frame's fixed bars show.
    if (layoutFrozen || loadFailed || (loadedBars.empty() && loadedMiniFrames.empty() && loadedTabbedBars.empty() &&
                       loadedAutoHidePanes.empty() && bars.empty()))
        return;
    std::vector<CVaroBaseTabbedBar*> emptyTabbedPanes;
    {
        RestoringLayout restoring;
        // The panes shown on the strips now make way for the saved ones.
        for (CVaroSlider* slider : std::vector<CVaroSlider*>(autoHideSliders)) {
            auto* pane = slider->GetFirstBar();
            const CVaroAutoHideToolBar* strip = pane ? pane->GetAutoHideToolBar() : nullptr;
            if (strip && strip->firstInGroup)
                pane->SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_ANY, nullptr, FALSE);
        }
        // Each floating frame takes its bar back.
        for (CVaroMiniFrameWnd* miniFrame : loadedMiniFrames) {
            miniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            miniFrame->SetDockState(this);
        }
        // The toolbars docked on the sides go back to the places read with
        // their own state, whether or not a workspace loads the layout.
        std::vector<CVaroControlBar*> placed;
        for (CVaroBaseControlBar* candidate : bars)
            if (auto* dockBar = dynamic_cast<CVaroDockBar*>(candidate))
                for (CVaroControlBar* bar : dockBar->GetBars())
                    if (bar->WasStateLoaded())
                        placed.push_back(bar);
        DockBarsBack(placed);
        // A bar that cannot float is not in the saved tree: it goes straight back to where it was docked.
        for (CVaroBaseControlBar* bar : bars) {
            auto* fixed = dynamic_cast<CVaroControlBar*>(bar);
            if (!fixed || !fixed->m_hWnd || fixed->CanFloat() || !fixed->WasStateLoaded())
                continue;
            // A bar that was never docked has no place to go back to and stays where it is.
            const RECT& place = fixed->recentDockInfo.recentDockedRect;
            if (!IsRectEmpty(&place))
                fixed->SetWindowPos(nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            fixed->ShowBar(fixed->GetRecordedVisibleState(), TRUE, FALSE);
        }
        for (const auto& [pane, slider] : loadedSliderOf) {
            // The pane leaves the frame it floats in, or the tabbed pane that holds it.
            if (CVaroMiniFrameWnd* floating = pane->GetParentMiniFrame()) {
                floating->RemoveControlBar(pane, FALSE, FALSE);
            } else if (CVaroBaseTabbedBar* holder = pane->GetParentTabbedBar()) {
                ::SetParent(pane->m_hWnd, frame->m_hWnd);
                holder->RemoveControlBar(pane);
            }
            // The pane leaves the group it is in for the one read back.
            pane->SetDefaultSlider(slider);
            if (auto* owner = dynamic_cast<CVaroSlider*>(CWnd::FromHandlePermanent(slider)))
                pane->SetAlignment(owner->GetCurrentAlignment());
            ::SetParent(pane->m_hWnd, frame->m_hWnd);
            const RECT& place = pane->recentDockInfo.recentDockedRect;
            ::SetWindowPos(pane->m_hWnd, nullptr, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
            pane->ShowWindow(pane->GetRecordedVisibleState() ? SW_SHOW : SW_HIDE);
        }
        // Each tabbed pane read back takes its tabs back; one left without tabs goes.
        for (const auto& [pane, slider] : loadedSliderOf) {
            auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(pane);
            auto* owner = dynamic_cast<CVaroSlider*>(CWnd::FromHandlePermanent(slider));
            BOOL left = FALSE;
            CVaroBarContainer* node = tabbed && owner && owner->GetManager()
                                          ? owner->GetManager()->FindContainer(tabbed, left)
                                          : nullptr;
            const std::vector<UINT>* ids = node ? node->GetTabIdList(tabbed) : nullptr;
            if (!ids)
                continue;
            if (!tabbed->TakeSavedTabs(*ids, this))
                emptyTabbedPanes.push_back(tabbed);
        }
        for (CVaroBaseControlBar* bar : loadedBars) {
            std::erase(bars, bar);
            bar->dockSiteFrame = frame;
        }
        bars.insert(bars.end(), loadedBars.begin(), loadedBars.end());
        for (CVaroBaseControlBar* bar : loadedBars)
            if (auto* slider = dynamic_cast<CVaroSlider*>(bar))
                slider->CheckVisibility();
    }
    for (CVaroBaseTabbedBar* tabbed : emptyTabbedPanes) {
        tabbed->Undock(FALSE);
        tabbed->DestroyWindow();
    }
    AdjustDockingLayout();
    RestoreAutoHidePanes();
    // Panes saved as their tabs come back to them from wherever they are now.
    for (CVaroBaseTabbedBar* tabbed : loadedTabbedBars) {
        std::vector<UINT> ids;
        for (const CVaroBaseTabbedBar::SavedTab& tab : tabbed->savedTabs)
            ids.push_back(tab.id);
        if (tabbed->m_hWnd)
            tabbed->TakeSavedTabs(ids, this);
    }
    loadedTabbedBars.clear();
    loadedBars.clear();
    loadedSliderOf.clear();
    loadedMiniFrames.clear();
    loadedAutoHidePanes.clear();
    if (frame && frame->m_hWnd)
        frame->RecalcLayout();
    AdjustDockingLayout();
}

void CVaroDockManager::EnableBarsMenu(BOOL enable, BOOL toolbarsOnly, UINT extraCommand, const char* extraText)
{
    barsMenuEnabled = enable;
    barsMenuToolbarsOnly = toolbarsOnly;
    barsMenuExtraCommand = extraCommand;
    barsMenuExtraText = extraText ? extraText : "";
}

void CVaroDockManager::BuildBarsMenu(HMENU menu, BOOL toolbarsOnly, BOOL withExtraCommand)
{
    barsMenuItems.clear();
    // Panes slid away to their strips and bars floating in their own frames are still the user's to close or bring back.
    std::vector<CVaroBaseControlBar*> collected;
    CollectBars(collected, TRUE);
    const auto append = [this, menu](CVaroControlBar* bar) {
        const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
        if (barsMenuItems.count(id))
            return;
        ::AppendMenuA(menu, MF_STRING, id, bar->GetBarName().c_str());
        barsMenuItems[id] = bar;
    };
    const auto offer = [append](CVaroBaseControlBar* item) {
        auto* bar = dynamic_cast<CVaroControlBar*>(item);
        if (!bar || !bar->m_hWnd || !bar->AppearsInBarsMenu() || !bar->CanBeClosed())
            return;
        // A rebar stands for the bars of its bands.
        if (auto* rebar = dynamic_cast<CVaroReBar*>(bar)) {
            for (CVaroControlBar* band : rebar->GetBandBars())
                if (band->AppearsInBarsMenu())
                    append(band);
            return;
        }
        // A tabbed pane stands for its tabs: each is shown or hidden on its own.
        if (auto* tabbed = dynamic_cast<CVaroBaseTabbedBar*>(bar)) {
            for (int index = 0; index < tabbed->GetTabCount(); ++index)
                if (auto* tab = dynamic_cast<CVaroControlBar*>(tabbed->GetTabWnd(index));
                    tab && tab->m_hWnd && tab->AppearsInBarsMenu())
                    append(tab);
            return;
        }
        append(bar);
    };
    for (CVaroBaseControlBar* bar : collected)
        if (dynamic_cast<CVaroToolBar*>(bar))
            offer(bar);
    if (!toolbarsOnly) {
        BOOL first = TRUE;
        for (CVaroBaseControlBar* bar : collected) {
            if (dynamic_cast<CVaroToolBar*>(bar) || !dynamic_cast<CVaroControlBar*>(bar))
                continue;
            if (first && ::GetMenuItemCount(menu) > 0)
                ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            first = FALSE;
            offer(bar);
        }
    }
    if (!toolbarsOnly) {
        for (CVaroDockingControlBar* pane : DocumentPanes())
            offer(pane);
        for (HWND window : closedDocumentBars)
            if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(CWnd::FromHandlePermanent(window)))
                offer(pane);
    }
    if (withExtraCommand && barsMenuExtraCommand) {
        if (::GetMenuItemCount(menu) > 0)
            ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(menu, MF_STRING, barsMenuExtraCommand, barsMenuExtraText.c_str());
    }
}

std::vector<CVaroDockingControlBar*> CVaroDockManager::DocumentPanes() const
{
    std::vector<CVaroDockingControlBar*> panes;
    auto* mdiFrame = dynamic_cast<CMDIFrameWnd*>(frame);
    if (!mdiFrame || !mdiFrame->m_hWndMDIClient)
        return panes;
    for (HWND child = ::GetWindow(mdiFrame->m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (auto* document = dynamic_cast<CVaroMDITabbedChild*>(CWnd::FromHandlePermanent(child)))
            if (CVaroDockingControlBar* pane = document->GetTabbedPane())
                panes.push_back(pane);
    return panes;
}

void CVaroDockManager::ShowBarsMenu(int x, int y)
{
    if (!barsMenuEnabled || !frame)
        return;
    CFrameWnd* owner = VaroGetTopLevelFrame(frame);
    if (!owner)
        return;
    HMENU menu = ::CreatePopupMenu();
    if (!menu)
        return;
    BuildBarsMenu(menu, barsMenuToolbarsOnly);
    // Open before it shows: the popup asks for its items' checks while it is made.
    barsMenuOpen = TRUE;
    auto* popup = new CVaroPopupMenu;
    if (!popup->Create(owner, x, y, menu, FALSE, FALSE))
        barsMenuOpen = FALSE;
    ::DestroyMenu(menu);
}

void CVaroDockManager::FillBarsMenuPlaceholder(CVaroPopupMenu* popup)
{
    CVaroPopupMenuBar* items = popup ? popup->GetMenuBar() : nullptr;
    // While the user customises, the placeholder is an item to edit like any other.
    if (!items || !barsMenuPlaceholder || CVaroToolBar::IsCustomizeMode())
        return;
    const int at = items->CommandToIndex(barsMenuPlaceholder);
    CMenu bars;
    if (at < 0 || !bars.CreatePopupMenu())
        return;
    // The menu that holds the placeholder has commands of its own: the extra one belongs to the bars menu alone.
    BuildBarsMenu(bars, barsMenuToolbarsOnly, FALSE);
    items->RemoveButton(at);
    for (int index = 0; index < bars.GetMenuItemCount(); ++index) {
        const UINT id = bars.GetMenuItemID(index);
        const auto bar = barsMenuItems.find(id);
        if (bar == barsMenuItems.end()) {
            items->InsertSeparator(at + index);
            continue;
        }
        auto item = std::make_unique<CVaroToolbarMenuButton>(id, nullptr, -1,
                                                             MenuItemString(bars, index, MF_BYPOSITION).c_str());
        if (bar->second->IsBarVisible())
            item->style |= VARO_TBBS_CHECKED;
        std::unique_ptr<CVaroToolbarButton> button = std::move(item);
        items->InsertButton(button, at + index);
    }
    // Its items answer for their bars until the menu closes.
    barsMenuOpen = TRUE;
}

BOOL CVaroDockManager::ProcessBarsMenuCommand(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*)
{
    if ((!barsMenuEnabled && !barsMenuPlaceholder) || barsMenuItems.empty() || (code == CN_UPDATE_COMMAND_UI && !barsMenuOpen))
        return FALSE;
    auto item = barsMenuItems.find(id);
    if (item == barsMenuItems.end())
        return FALSE;
    CVaroBaseControlBar* bar = item->second;
    if (code == CN_UPDATE_COMMAND_UI) {
        if (!extra)
            return FALSE;
        static_cast<CCmdUI*>(extra)->SetCheck(bar->IsBarVisible());
        return TRUE;
    }
    if ((HIWORD(code) != WM_COMMAND && code > 0xFFFF) || extra)
        return TRUE;
    auto* pane = dynamic_cast<CVaroDockingControlBar*>(bar);
    if (pane && std::find(closedDocumentBars.begin(), closedDocumentBars.end(), pane->m_hWnd) !=
                    closedDocumentBars.end()) {
        // The user asks for the pane back: it docks again rather than stay a document nobody shows.
        ReopenDocumentBar(pane);
        RecalcLayout();
        barsMenuItems.clear();
        return TRUE;
    }
    bar->ShowBar(!bar->IsBarVisible(), FALSE, TRUE);
    if (CFrameWnd* top = bar->GetDockSiteFrame() ? bar->GetDockSiteFrame()->GetTopLevelFrame() : nullptr)
        top->RecalcLayout();
    else
        RecalcLayout();
    barsMenuItems.clear();
    return TRUE;
}
