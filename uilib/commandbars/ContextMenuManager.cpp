#include "commandbars/ContextMenuManager.h"

#include "classlib/core/ModuleState.h"
#include "classlib/windows/Wnd.h"
#include "commandbars/PopupMenu.h"

namespace {

CVaroContextMenuManager* contextMenuManager = nullptr;

HMENU LoadMenuResource(UINT resourceId)
{
    const LPCSTR name = MAKEINTRESOURCEA(resourceId);
    return LoadMenuA(AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_MENU)), name);
}

} // namespace

CVaroContextMenuManager* GetContextMenuManager()
{
    return contextMenuManager;
}

CVaroContextMenuManager::CVaroContextMenuManager()
{
    contextMenuManager = this;
}

CVaroContextMenuManager::~CVaroContextMenuManager()
{
    for (HMENU menu : loadedMenus)
        DestroyMenu(menu);
    if (contextMenuManager == this)
        contextMenuManager = nullptr;
}

BOOL CVaroContextMenuManager::AddMenu(const std::string& name, UINT resourceId)
{
    if (name.empty() || menusByName.count(name))
        return FALSE;
    HMENU resource = LoadMenuResource(resourceId);
    if (!resource)
        return FALSE;
    loadedMenus.push_back(resource);
    HMENU popup = GetSubMenu(resource, 0);
    if (!popup)
        return FALSE;
    menusByName[name] = popup;
    menusById[resourceId] = popup;
    return TRUE;
}

BOOL CVaroContextMenuManager::AddMenu(const std::string& name, HMENU menu)
{
    if (name.empty() || !menu || menusByName.count(name))
        return FALSE;
    menusByName[name] = menu;
    return TRUE;
}

HMENU CVaroContextMenuManager::GetMenuByName(const std::string& name, UINT* resourceId) const
{
    const auto found = menusByName.find(name);
    HMENU menu = found == menusByName.end() ? nullptr : found->second;
    if (resourceId) {
        *resourceId = 0;
        for (const auto& [id, idMenu] : menusById)
            if (menu && idMenu == menu)
                *resourceId = id;
    }
    return menu;
}

void CVaroContextMenuManager::GetMenuNames(std::vector<std::string>& names) const
{
    names.clear();
    for (const auto& entry : menusByName)
        names.push_back(entry.first);
}

BOOL CVaroContextMenuManager::ShowMenu(HMENU menu, int x, int y, CWnd* owner, BOOL ownMessageWindow,
                                       BOOL rightAlign)
{
    if (!menu || !owner)
        return FALSE;
    // The popup deletes itself with its window, also when it fails after making it.
    auto* popup = new CVaroPopupMenu;
    popup->rightAlign = rightAlign;
    return popup->Create(owner, x, y, menu, FALSE, ownMessageWindow);
}

BOOL CVaroContextMenuManager::ShowMenuFromResource(UINT resourceId, int x, int y, CWnd* owner,
                                                   BOOL ownMessageWindow, BOOL rightAlign)
{
    HMENU resource = LoadMenuResource(resourceId);
    if (!resource)
        return FALSE;
    // The popup copies the items, so the loaded menu goes at once.
    const BOOL shown = ShowMenu(GetSubMenu(resource, 0), x, y, owner, ownMessageWindow, rightAlign);
    DestroyMenu(resource);
    return shown;
}

UINT CVaroContextMenuManager::TrackMenu(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign)
{
    if (!menu || !owner || !owner->GetSafeHwnd())
        return 0;
    trackedCommand = static_cast<UINT>(TrackPopupMenu(
        menu, (rightAlign ? TPM_RIGHTALIGN : TPM_LEFTALIGN) | TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0,
        owner->GetSafeHwnd(), nullptr));
    return trackedCommand;
}
