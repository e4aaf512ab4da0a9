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

// A point on one of the open popups of the chain, its shadow included.
bool OnOpenMenus(POINT screen)
{
    for (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup(); popup && popup->m_hWnd;
         popup = popup->GetParentPopupMenu())
        if (popup->HitTest(screen) != CVaroPopupMenu::HitOutside)
            return true;
    return false;
}

bool IsButtonDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// The messages of the thread until the popup that heads the tracked chain is
// gone. The keys go to the innermost open popup, wherever the focus is; a
// click outside the menus closes them all and goes no further.
void TrackUntilClosed(HWND top)
{
    MSG message;
    while (::IsWindow(top)) {
        if (!::GetMessageA(&message, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        CVaroPopupMenu* active = CVaroPopupMenu::GetActivePopup();
        const bool keyForMenu = active && active->m_hWnd && !::IsChild(active->m_hWnd, ::GetFocus());
        switch (message.message) {
        case WM_KEYDOWN:
            if (keyForMenu) {
                active->SendMessage(WM_KEYDOWN, message.wParam, 0);
                continue;
            }
            break;
        case WM_SYSKEYDOWN:
            // Alt leaves the menus as it leaves a system menu.
            if (keyForMenu) {
                if (message.wParam == VK_MENU || message.wParam == VK_F10)
                    active->SendMessage(WM_CLOSE);
                continue;
            }
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (keyForMenu)
                continue;
            break;
        default:
            if (IsButtonDown(message.message) && !OnOpenMenus(message.pt)) {
                if (active && active->m_hWnd)
                    active->SendMessage(WM_CLOSE);
                else
                    ::DestroyWindow(top);
                continue;
            }
            break;
        }
        ::DispatchMessageA(&message);
    }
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
    // The popup copies the items: the menu stays the caller's.
    popup->ownsMenu = FALSE;
    popup->rightAlign = rightAlign;
    return popup->Create(owner, x, y, menu, FALSE, ownMessageWindow);
}

BOOL CVaroContextMenuManager::ShowMenuFromResource(UINT resourceId, int x, int y, CWnd* owner,
                                                   BOOL ownMessageWindow, BOOL rightAlign)
{
    HMENU resource = LoadMenuResource(resourceId);
    if (!resource)
        return FALSE;
    const BOOL shown = ShowMenu(GetSubMenu(resource, 0), x, y, owner, ownMessageWindow, rightAlign);
    DestroyMenu(resource);
    return shown;
}

UINT CVaroContextMenuManager::TrackMenu(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign)
{
    trackedCommand = 0;
    if (!menu || !owner || !owner->GetSafeHwnd())
        return 0;
    auto* popup = new CVaroPopupMenu;
    popup->trackMode = TRUE;
    popup->ownsMenu = FALSE;
    popup->rightAlign = rightAlign;
    if (!popup->Create(owner, x, y, menu, FALSE, TRUE))
        return 0;
    TrackUntilClosed(popup->m_hWnd);
    return trackedCommand;
}
