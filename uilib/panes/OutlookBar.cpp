#include "panes/OutlookBar.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "docking/DockManager.h"
#include "docking/GlobalUtils.h"
#include "frames/VaroRegistry.h"
#include "frames/Workspace.h"
#include "panes/OutlookBarArchive.h"
#include "panes/OutlookBarDockingPane.h"
#include "panes/OutlookBarPane.h"
#include "panes/OutlookWnd.h"

IMPLEMENT_SERIAL(CVaroOutlookBar, CVaroBaseTabbedBar, 1)

BEGIN_MESSAGE_MAP(CVaroOutlookBar, CVaroBaseTabbedBar)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

constexpr UINT navigationWindowId = 101;
// Style of a custom page: child, visible, aligned to the top with a bottom
// border, hidden in place, with a gripper.
constexpr DWORD customPageStyle = 0x50402808;

std::array<BYTE, varoCustomPageIdCount> customPageIdsInUse = {};

std::string WindowTitle(const CWnd* window)
{
    char text[256] = {};
    if (window && window->m_hWnd)
        ::GetWindowTextA(window->m_hWnd, text, sizeof text);
    return text;
}

std::int32_t WorkspaceDataVersion()
{
    const CVaroWorkspace* workspace = GetWorkspace();
    return workspace ? workspace->GetDataVersion() : -1;
}

} // namespace

CVaroOutlookBar::CVaroOutlookBar() = default;

CVaroOutlookBar::~CVaroOutlookBar()
{
    // By now the pages' windows may be gone: their ids are taken from the record.
    for (const UINT id : customPageIds)
        customPageIdsInUse[id - varoFirstCustomPageId] = 0;
}

BOOL CVaroOutlookBar::IsCustomPageIdInUse(UINT id)
{
    return id >= varoFirstCustomPageId && id < varoFirstCustomPageId + varoCustomPageIdCount &&
           customPageIdsInUse[id - varoFirstCustomPageId] != 0;
}

BOOL CVaroOutlookBar::Create(const char* name, CWnd* parent, const RECT& rect, UINT id, DWORD style,
                             DWORD controlBarStyle, CCreateContext* context)
{
    if (!CVaroDockingControlBar::Create(name ? name : "", parent, rect, FALSE, id, style, VARO_CBRS_OUTLOOK_TABS,
                                        controlBarStyle, context))
        return FALSE;
    if (controlBarStyle & 0x4) {
        EnableDocking(VARO_CBRS_ALIGN_ANY);
        DockToParentFrame();
    } else if (CVaroDockManager* manager = CVaroGlobalUtils::GetDockManager(parent)) {
        manager->AddControlBar(this, TRUE, FALSE);
    }
    if (name)
        barName = name;
    return TRUE;
}

int CVaroOutlookBar::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroBaseTabbedBar::OnCreate(create) == -1)
        return -1;
    RECT client;
    GetClientRect(&client);
    auto* navigation = new CVaroOutlookWnd;
    navigation->EnableWrapping(TRUE);
    if (!navigation->Create(client, this, navigationWindowId)) {
        delete navigation;
        return -1;
    }
    navigation->SetDockingBarWrapperRTC(RUNTIME_CLASS(CVaroOutlookBarDockingPane));
    navigation->AutoDestroyWindows(FALSE);
    if (CanFloat())
        navigation->HideSingleTab(TRUE);
    tabWindow = navigation;
    return 0;
}

CVaroOutlookWnd* CVaroOutlookBar::GetNavigationWindow() const
{
    return dynamic_cast<CVaroOutlookWnd*>(tabWindow);
}

int CVaroOutlookBar::AddPage(CWnd* page, const std::string& label, int icon, BOOL detachable)
{
    CVaroOutlookWnd* navigation = GetNavigationWindow();
    return navigation ? navigation->AddTab(page, label, icon, detachable) : -1;
}

// --- Custom pages ----------------------------------------------------------------

CVaroOutlookBarPane* CVaroOutlookBar::AddCustomPage(const std::string& label)
{
    const auto free = std::find(customPageIdsInUse.begin(), customPageIdsInUse.end(), 0);
    if (free == customPageIdsInUse.end())
        return nullptr;
    const UINT id = varoFirstCustomPageId + static_cast<UINT>(free - customPageIdsInUse.begin());
    CVaroOutlookBarPane* page = MakeCustomPage(id);
    if (page)
        GetNavigationWindow()->AddTab(page, label, -1, TRUE);
    return page;
}

CVaroOutlookBarPane* CVaroOutlookBar::MakeCustomPage(UINT id)
{
    if (!GetNavigationWindow())
        return nullptr;
    auto page = std::make_unique<CVaroOutlookBarPane>();
    if (!page->Create(this, customPageStyle, id, 0))
        return nullptr;
    page->SetOwner(GetOwner());
    customPageIdsInUse[id - varoFirstCustomPageId] = 1;
    customPageIds.push_back(id);
    customPages.push_back(std::move(page));
    return customPages.back().get();
}

// --- Saved state -----------------------------------------------------------------

std::string CVaroOutlookBar::RegistryKey(const char* profile, int index, UINT id) const
{
    if (index == -1)
        index = GetDlgCtrlID();
    // Stored layouts name their keys so, decimal index and hexadecimal id
    // run together; the names are kept so that they stay readable.
    char name[64];
    if (id == static_cast<UINT>(-1))
        std::snprintf(name, sizeof name, "VaroOutlookBar-%d", index);
    else
        std::snprintf(name, sizeof name, "sVaroOutlookBar-%d%x", index, id);
    return BuildRegistryPath(registrySection, profile) + name;
}

BOOL CVaroOutlookBar::SaveState(const char* profile, int index, UINT id)
{
    BOOL saved = CVaroBaseTabbedBar::SaveState(profile, index, id);
    OutlookCustomPages record;
    for (const auto& page : customPages) {
        const UINT pageId = static_cast<UINT>(page->GetDlgCtrlID());
        saved = page->SaveState(profile, static_cast<int>(pageId), pageId) && saved;
        record.pages.push_back({pageId, WindowTitle(page->IsTabbed() ? page.get() : page->GetParent())});
    }
    const CVaroOutlookWnd* navigation = GetNavigationWindow();
    record.buttonCount = navigation ? navigation->GetPaneButtonCount() : -1;
    const std::vector<std::uint8_t> bytes = WriteOutlookCustomPages(record);
    CVaroRegistryPtr owner;
    CVaroRegistry* registry = owner.Create(FALSE, FALSE);
    // A layout that could not be written is reported, not passed off as saved.
    return registry->CreateKey(RegistryKey(profile, index, id)) &&
           registry->WriteBinary(customPagesValue, bytes.data(), static_cast<DWORD>(bytes.size())) && saved;
}

BOOL CVaroOutlookBar::LoadState(const char* profile, int index, UINT id)
{
    CVaroBaseTabbedBar::LoadState(profile, index, id);
    CVaroRegistryPtr owner;
    CVaroRegistry* registry = owner.Create(FALSE, TRUE);
    std::vector<BYTE> bytes;
    if (!registry->Open(RegistryKey(profile, index, id)) || !registry->ReadBinary(customPagesValue, bytes))
        return FALSE;
    const std::optional<OutlookCustomPages> record = ReadOutlookCustomPages(bytes, WorkspaceDataVersion());
    if (!record)
        return FALSE;
    for (const OutlookCustomPages::Page& saved : record->pages) {
        if (IsCustomPageIdInUse(saved.id))
            continue;
        if (CVaroOutlookBarPane* page = MakeCustomPage(saved.id)) {
            page->LoadState(profile, static_cast<int>(saved.id), saved.id);
            GetNavigationWindow()->AddTab(page, saved.label, -1, TRUE);
        }
    }
    CVaroOutlookWnd* navigation = GetNavigationWindow();
    if (record->buttonCount && navigation)
        navigation->SetPaneButtonCount(*record->buttonCount);
    return TRUE;
}

// --- Docking ---------------------------------------------------------------------

BOOL CVaroOutlookBar::CanAcceptBar(const CVaroBaseControlBar* bar) const
{
    if (!bar || paneLayout)
        return FALSE;
    if (CanFloat())
        return CVaroBaseTabbedBar::CanAcceptBar(bar);
    return bar->IsKindOf(RUNTIME_CLASS(CVaroOutlookBarDockingPane)) ||
           bar->IsKindOf(RUNTIME_CLASS(CVaroOutlookBarPane)) || bar->IsKindOf(RUNTIME_CLASS(CVaroOutlookBar));
}

void CVaroOutlookBar::GetTabAreas(RECT& first, RECT& second) const
{
    SetRectEmpty(&first);
    SetRectEmpty(&second);
    if (CanFloat()) {
        if (const CVaroOutlookWnd* navigation = GetNavigationWindow(); navigation && navigation->m_hWnd)
            navigation->GetTabArea(first, second);
        return;
    }
    GetClientRect(&first);
    MapWindowPoints(nullptr, reinterpret_cast<POINT*>(&first), 2);
}

int CVaroOutlookBar::GetDragHitArea(CPoint point, int sensitivity)
{
    const CVaroOutlookWnd* navigation = GetNavigationWindow();
    if (!navigation)
        return VARO_DRAG_HIT_NONE;
    if (navigation->GetTabsNum() == 0 || navigation->GetVisibleTabsNum() == 0)
        return VARO_DRAG_HIT_TAB;
    if (HitTest(point, TRUE) == HTCAPTION)
        return VARO_DRAG_HIT_TAB;
    RECT first, second;
    GetTabAreas(first, second);
    const int inflation = sensitivity > 0 ? sensitivity : 0;
    first.bottom += inflation;
    second.top -= inflation;
    if (PtInRect(&first, point) || PtInRect(&second, point))
        return VARO_DRAG_HIT_TAB;
    const int result = CVaroBaseTabbedBar::GetDragHitArea(point, sensitivity);
    return result == VARO_DRAG_HIT_DOCK && !CanFloat() ? VARO_DRAG_HIT_NONE : result;
}

BOOL CVaroOutlookBar::GetCaptionFromTab() const
{
    return paneLayout || CVaroBaseTabbedBar::GetCaptionFromTab();
}

BOOL CVaroOutlookBar::SyncTabCaptionAndActivate(CVaroBaseTabWnd* tabs, int labelIndex, BOOL dragging, BOOL flag)
{
    const CVaroOutlookWnd* navigation = GetNavigationWindow();
    if (!navigation || navigation->GetTabsNum() < 2)
        return FALSE;
    return CVaroBaseTabbedBar::SyncTabCaptionAndActivate(tabs, labelIndex, dragging, flag);
}
