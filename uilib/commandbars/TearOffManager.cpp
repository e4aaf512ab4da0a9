#include "commandbars/TearOffManager.h"
#include "classlib/gdi/Menu.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr char tagMark = '\x01';
CVaroTearOffManager*& TheTearOffManager()
{
    static CVaroTearOffManager* manager = nullptr;
    return manager;
}

} // namespace

CVaroTearOffManager* GetTearOffManager()
{
    return TheTearOffManager();
}

void SetTearOffManager(CVaroTearOffManager* manager)
{
    TheTearOffManager() = manager;
}

CVaroTearOffManager::CVaroTearOffManager(UINT first, UINT last) : firstId(first), lastId(last)
{
    if (first != 0 && last >= first)
        useCounts.assign(last - first + 1, 0);
}

UINT CVaroTearOffManager::GetFreeTearOffId()
{
    if (firstId == 0 || lastId == 0)
        return 0;
    for (size_t i = 0; i < useCounts.size(); ++i)
        if (useCounts[i] == 0) {
            useCounts[i] = 1;
            return firstId + static_cast<UINT>(i);
        }
    return 0;
}

void CVaroTearOffManager::SetInUse(UINT id, BOOL inUse)
{
    if (!InRange(id))
        return;
    int& count = useCounts[id - firstId];
    count = inUse ? count + 1 : std::max(count - 1, 0);
}

void CVaroTearOffManager::Reset(HMENU menu)
{
    if (!menu) {
        useCounts.assign(useCounts.size(), 0);
        return;
    }
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        std::string text = MenuItemString(menu, position, MF_BYPOSITION);
        if (const UINT id = ExtractTearOffId(text); InRange(id))
            useCounts[id - firstId] = 0;
        if (HMENU subMenu = GetSubMenu(menu, position))
            Reset(subMenu);
    }
}

void CVaroTearOffManager::SetupTearOffMenus(HMENU menu)
{
    TagSubMenus(menu);
}

BOOL CVaroTearOffManager::TagSubMenus(HMENU menu)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        HMENU subMenu = GetSubMenu(menu, position);
        if (!subMenu)
            continue;
        std::string text = MenuItemString(menu, position, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
        if ((state & MF_MENUBARBREAK) && (text.empty() || text[0] != tagMark)) {
            const UINT id = GetFreeTearOffId();
            if (id == 0)
                return FALSE;
            SetTearOffId(id, text);
            ModifyMenuA(menu, position, MF_BYPOSITION | MF_POPUP | (state & 0xFF),
                        reinterpret_cast<UINT_PTR>(subMenu), text.c_str());
        }
        if (!TagSubMenus(subMenu))
            return FALSE;
    }
    return TRUE;
}

UINT CVaroTearOffManager::ExtractTearOffId(std::string& text)
{
    if (text.empty() || text[0] != tagMark)
        return 0;
    UINT id = 0;
    for (size_t i = 1; i < text.size() && isdigit(static_cast<unsigned char>(text[i])); ++i)
        id = id * 10 + static_cast<UINT>(text[i] - '0');
    text.erase(0, text.rfind(tagMark) + 1);
    return id;
}

void CVaroTearOffManager::SetTearOffId(UINT id, std::string& text)
{
    text = tagMark + std::to_string(id) + tagMark + text;
}
