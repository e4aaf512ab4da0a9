// Toolbar layouts in the registry: the bar's buttons and options, the
// resource items it was built from (so that later resource changes merge into
// a saved layout), and the options shared by all toolbars and menus. Saved
// blobs are read in full before anything is applied; a damaged or foreign
// one leaves the bar as its resource built it.
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "frames/VaroRegistry.h"
#include "theme/VisualManager.h"

namespace {

constexpr const char* section = "VornToolBars";

std::vector<ArchiveButton> ToArchive(const std::vector<std::unique_ptr<CVaroToolbarButton>>& buttons)
{
    std::vector<ArchiveButton> archived;
    for (const auto& button : buttons)
        if (button->CanBeStored())
            archived.push_back(button->ToArchive());
    return archived;
}

std::vector<std::unique_ptr<CVaroToolbarButton>> FromArchive(const std::vector<ArchiveButton>& archived)
{
    std::vector<std::unique_ptr<CVaroToolbarButton>> buttons;
    for (const ArchiveButton& item : archived)
        buttons.push_back(CVaroToolbarButton::CreateFromArchive(item));
    return buttons;
}

BOOL WriteBlob(CVaroRegistry& registry, const char* name, const std::vector<std::uint8_t>& bytes)
{
    return registry.Write(name, bytes.data(), static_cast<DWORD>(bytes.size()));
}

BOOL FindIn(const std::vector<std::unique_ptr<CVaroToolbarButton>>& list, const CVaroToolbarButton& button)
{
    for (const auto& item : list)
        if (item->IsSeparator() == button.IsSeparator() && item->CompareWith(button))
            return TRUE;
    return FALSE;
}

} // namespace

ToolBarRecord CVaroToolBar::ToRecord() const
{
    ToolBarRecord record;
    record.alignment = barStyle & VARO_CBRS_ALIGN_ANY;
    record.visible = IsBarVisible() ? 1 : 0;
    record.locked = locked;
    record.buttons = ToArchive(buttons);
    record.textLabels = showTextLabels;
    if (m_hWnd) {
        char name[256] = {};
        GetWindowText(name, sizeof name);
        record.name = name;
    }
    record.recentLength = static_cast<std::uint32_t>(recentFloatingLength);
    return record;
}

BOOL CVaroToolBar::ApplyRecord(const ToolBarRecord& record)
{
    barStyle |= record.alignment;
    recordedVisible = record.visible != 0;
    if (locked)
        return TRUE;
    RemoveAllButtonsButChevron();
    for (auto& button : FromArchive(record.buttons)) {
        button->style &= ~(VARO_TBBS_PRESSED | VARO_TBBS_CHECKED);
        std::unique_ptr<CVaroToolbarButton> owned = std::move(button);
        InsertButton(owned);
    }
    showTextLabels = record.textLabels != 0;
    if (m_hWnd)
        SetWindowText(record.name.c_str());
    recentFloatingLength = static_cast<int>(record.recentLength);
    AdjustLocations();
    return TRUE;
}

BOOL CVaroToolBar::SaveState(const char* profile, int index, UINT id)
{
    if (index == -1)
        index = GetDlgCtrlID();
    const std::string key = StateKey(section, "VornToolBar", profile, index, id);
    const std::vector<std::uint8_t> bytes = WriteToolBarRecord(ToRecord(), varoCurrentDataVersion);
    CVaroRegistry registry(FALSE);
    BOOL saved = registry.CreateKey(key);
    if (saved) {
        if (m_hWnd) {
            char name[256] = {};
            GetWindowText(name, sizeof name);
            registry.Write("Name", std::string(name));
        }
        saved = WriteBlob(registry, "Buttons", bytes);
        if (saved && !originalItems.empty())
            saved = WriteBlob(registry, "OriginalItems", WriteButtonList(ToArchive(originalItems),
                                                                           varoCurrentDataVersion));
        if (!resetItems.empty())
            saved = WriteBlob(registry, "OrigResetItems", WriteButtonList(ToArchive(resetItems),
                                                                            varoCurrentDataVersion)) && saved;
    }
    return CVaroControlBar::SaveState(profile, index, id) && saved;
}

BOOL CVaroToolBar::SaveExtraState(const char* valueName, const std::vector<std::uint8_t>& bytes, const char* profile,
                                  int index, UINT id)
{
    if (index == -1)
        index = GetDlgCtrlID();
    CVaroRegistry registry(FALSE);
    return registry.CreateKey(StateKey(section, "VornToolBar", profile, index, id)) &&
           WriteBlob(registry, valueName, bytes);
}

BOOL CVaroToolBar::LoadExtraState(const char* valueName, std::vector<BYTE>& bytes, const char* profile, int index,
                                  UINT id)
{
    if (index == -1)
        index = GetDlgCtrlID();
    CVaroRegistry registry(TRUE);
    return registry.Open(StateKey(section, "VornToolBar", profile, index, id)) && registry.Read(valueName, bytes);
}

BOOL CVaroToolBar::LoadState(const char* profile, int index, UINT id)
{
    if (index == -1)
        index = GetDlgCtrlID();
    CVaroRegistry registry(TRUE);
    std::vector<BYTE> bytes;
    if (!registry.Open(StateKey(section, "VornToolBar", profile, index, id)) || !registry.Read("Buttons", bytes))
        return FALSE;
    const std::optional<ToolBarRecord> record = ReadToolBarRecord(bytes, dataVersion, locked);
    if (!record)
        return FALSE;
    ApplyRecord(*record);

    if (registry.Read("OrigResetItems", bytes))
        if (auto reset = ReadButtonList(bytes, dataVersion); reset && !reset->empty())
            resetItems = FromArchive(*reset);
    if (registry.Read("OriginalItems", bytes))
        if (auto saved = ReadButtonList(bytes, dataVersion))
            SyncWithUpdatedResource(FromArchive(*saved));

    const BOOL loaded = CVaroControlBar::LoadState(profile, index, id);
    if (m_hWnd) {
        AdjustLayout();
        if (parentDockBar && dockBarRow) {
            const SIZE size = CalcFixedLayout(TRUE, IsHorizontal());
            parentDockBar->ResizeRow(dockBarRow, IsHorizontal() ? size.cy : size.cx, TRUE);
        }
    }
    return loaded;
}

BOOL CVaroToolBar::HasSavedState(const char* profile, int index)
{
    CVaroRegistry registry(TRUE);
    return registry.Open(StateKey(section, "VornToolBar", profile, index, static_cast<UINT>(-1))) &&
           registry.VerifyValue("Buttons");
}

BOOL CVaroToolBar::IsSavedStateSound(const char* profile, int index, UINT id) const
{
    if (index == -1)
        index = GetDlgCtrlID();
    CVaroRegistry registry(TRUE);
    if (!registry.Open(StateKey(section, "VornToolBar", profile, index, id)))
        return TRUE;
    std::vector<BYTE> bytes;
    const auto readable = [&](const char* name, auto read) {
        return !registry.VerifyValue(name) || (registry.Read(name, bytes) && read(bytes).has_value());
    };
    return readable("Buttons", [&](const auto& saved) { return ReadToolBarRecord(saved, dataVersion, locked); }) &&
           readable("OriginalItems", [](const auto& saved) { return ReadButtonList(saved, dataVersion); }) &&
           readable("OrigResetItems", [](const auto& saved) { return ReadButtonList(saved, dataVersion); });
}

BOOL CVaroToolBar::SyncWithUpdatedResource(const std::vector<std::unique_ptr<CVaroToolbarButton>>& saved)
{
    resourceChanged = FALSE;
    // Commands gone from the resource leave the saved layout.
    for (const auto& item : saved) {
        if (FindIn(originalItems, *item))
            continue;
        resourceChanged = TRUE;
        if (!item->IsSeparator())
            if (const int index = CommandToIndex(item->id); index >= 0)
                RemoveButton(index);
    }
    // Commands new in the resource join it at their resource position.
    for (size_t i = 0; i < originalItems.size(); ++i) {
        const CVaroToolbarButton& item = *originalItems[i];
        if (FindIn(saved, item))
            continue;
        resourceChanged = TRUE;
        const int position = std::min<int>(static_cast<int>(i), GetCount() - (chevron ? 1 : 0));
        if (item.IsSeparator()) {
            InsertSeparator(position);
        } else {
            CVaroToolbarButton button(item.id, LookupDefaultImage(item.id), nullptr, FALSE, locked);
            InsertButtonCopy(button, position);
        }
    }
    if (saved.size() != originalItems.size())
        resourceChanged = TRUE;
    AdjustLocations();
    return resourceChanged;
}

BOOL CVaroToolBar::RemoveStateFromRegistry(const char* profile, int index, UINT id)
{
    if (index == -1)
        index = GetDlgCtrlID();
    CVaroRegistry registry(FALSE);
    return registry.DeleteKey(StateKey(section, "VornToolBar", profile, index, id));
}

namespace {

BOOL SaveCommandUsage(CVaroRegistry& registry)
{
    return WriteBlob(registry, "CommandsUsage", CVaroToolBar::usageCount.Save());
}

// A damaged value keeps the counts as they were rather than a part of them.
BOOL LoadCommandUsage(CVaroRegistry& registry)
{
    std::vector<BYTE> bytes;
    if (!registry.Read("CommandsUsage", bytes))
        return FALSE;
    CCmdUsageCount loaded;
    if (!loaded.Load(bytes))
        return FALSE;
    CVaroToolBar::usageCount = loaded;
    return TRUE;
}

} // namespace

BOOL CVaroToolBar::SaveParameters(const char* profile)
{
    CVaroRegistry registry(FALSE);
    if (!registry.CreateKey(BuildRegistryPath(section, profile) + "VornToolbarParameters"))
        return FALSE;
    return registry.Write("Tooltips", static_cast<DWORD>(showTooltips)) &&
           registry.Write("ShortcutKeys", static_cast<DWORD>(showShortcutKeys)) &&
           registry.Write("LargeIcons", static_cast<DWORD>(largeIcons)) &&
           registry.Write("MenuAnimation", static_cast<DWORD>(CVaroPopupMenu::animationType)) &&
           registry.Write("RecentlyUsedMenus", static_cast<DWORD>(CVaroMenuBar::recentlyUsedMenus)) &&
           registry.Write("MenuShadows", static_cast<DWORD>(CVaroPopupMenu::menuShadows)) &&
           registry.Write("ShowAllMenusAfterDelay", static_cast<DWORD>(CVaroMenuBar::showAllMenusAfterDelay)) &&
           registry.Write("Look2000", static_cast<DWORD>(GetVisualManager()->IsLook2000())) &&
           SaveCommandUsage(registry);
}

// A value that fails to read leaves its option as it was: one damaged value
// must not reset the user's other settings.
BOOL CVaroToolBar::LoadParameters(const char* profile)
{
    CVaroRegistry registry(TRUE);
    if (!registry.Open(BuildRegistryPath(section, profile) + "VornToolbarParameters"))
        return FALSE;
    DWORD tooltips = showTooltips, shortcuts = showShortcutKeys, large = largeIcons;
    DWORD animation = static_cast<DWORD>(CVaroPopupMenu::animationType);
    DWORD recentlyUsed = CVaroMenuBar::recentlyUsedMenus, shadows = CVaroPopupMenu::menuShadows;
    DWORD showAll = CVaroMenuBar::showAllMenusAfterDelay;
    DWORD look2000 = GetVisualManager()->IsLook2000();
    const BOOL read = registry.Read("Tooltips", tooltips) && registry.Read("ShortcutKeys", shortcuts) &&
                      registry.Read("LargeIcons", large) && registry.Read("MenuAnimation", animation) &&
                      registry.Read("RecentlyUsedMenus", recentlyUsed) && registry.Read("MenuShadows", shadows) &&
                      registry.Read("ShowAllMenusAfterDelay", showAll) && registry.Read("Look2000", look2000) &&
                      LoadCommandUsage(registry);
    showTooltips = tooltips != 0;
    showShortcutKeys = shortcuts != 0;
    CVaroMenuBar::recentlyUsedMenus = recentlyUsed != 0;
    CVaroPopupMenu::menuShadows = shadows != 0;
    CVaroMenuBar::showAllMenusAfterDelay = showAll != 0;
    if (CVaroPopupMenu::IsKnownAnimation(static_cast<int>(animation)))
        CVaroPopupMenu::animationType = static_cast<int>(animation);
    SetLargeIcons(large != 0);
    GetVisualManager()->SetLook2000(look2000 != 0);
    return read;
}
