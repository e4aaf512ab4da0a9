#include "commandbars/CommandManager.h"

#include <algorithm>

#include "commandbars/ToolBarArchive.h"
#include "frames/VaroRegistry.h"

namespace {

std::string StateKey(const char* profile)
{
    return BuildRegistryPath("VornToolBars", profile) + "VornCommandManager";
}

} // namespace

CVaroCommandManager* GetCommandManager()
{
    static CVaroCommandManager manager;
    return &manager;
}

int CVaroCommandManager::LookupImage(UINT command, BOOL user) const
{
    const auto& images = user ? userImages : standardImages;
    auto found = images.find(command);
    return found == images.end() ? -1 : found->second;
}

void CVaroCommandManager::SetImage(UINT command, int image, BOOL user)
{
    if (command == 0 || command == static_cast<UINT>(-1) || LookupImage(command, !user) >= 0)
        return;
    (user ? userImages : standardImages)[command] = image;
}

void CVaroCommandManager::ClearUserImage(UINT command)
{
    userImages.erase(command);
}

void CVaroCommandManager::EnableMenuItemImage(UINT command, BOOL enable, int userImage)
{
    if (enable) {
        commandsWithoutImages.erase(std::remove(commandsWithoutImages.begin(), commandsWithoutImages.end(), command),
                                    commandsWithoutImages.end());
        if (userImage >= 0)
            menuUserImages[command] = userImage;
        else
            menuUserImages.erase(command);
        return;
    }
    menuUserImages.erase(command);
    if (!IsMenuItemWithoutImage(command))
        commandsWithoutImages.push_back(command);
}

BOOL CVaroCommandManager::IsMenuItemWithoutImage(UINT command) const
{
    return std::find(commandsWithoutImages.begin(), commandsWithoutImages.end(), command) !=
           commandsWithoutImages.end();
}

void CVaroCommandManager::ClearAll()
{
    standardImages.clear();
    userImages.clear();
    commandsWithoutImages.clear();
    menuUserImages.clear();
}

BOOL CVaroCommandManager::LoadState(const char* profile)
{
    CVaroRegistry registry(TRUE);
    if (!registry.Open(StateKey(profile)))
        return FALSE;
    std::vector<BYTE> bytes;
    if (!registry.Read("CommandsWithoutImages", bytes))
        return FALSE;
    const auto ids = ReadIdList(bytes);
    if (!ids)
        return FALSE;
    if (!registry.Read("MenuUserImages", bytes))
        return FALSE;
    const auto images = ReadIdImageMap(bytes);
    if (!images)
        return FALSE;
    commandsWithoutImages.assign(ids->begin(), ids->end());
    menuUserImages.clear();
    for (const auto& [command, image] : *images)
        menuUserImages[command] = image;
    return TRUE;
}

BOOL CVaroCommandManager::SaveState(const char* profile) const
{
    CVaroRegistry registry(FALSE);
    if (!registry.CreateKey(StateKey(profile)))
        return FALSE;
    const std::vector<std::uint8_t> ids =
        WriteIdList(std::vector<std::uint32_t>(commandsWithoutImages.begin(), commandsWithoutImages.end()));
    if (!registry.Write("CommandsWithoutImages", ids.data(), static_cast<DWORD>(ids.size())))
        return FALSE;
    const std::vector<std::uint8_t> images =
        WriteIdImageMap(std::vector<std::pair<std::uint32_t, std::int32_t>>(menuUserImages.begin(), menuUserImages.end()));
    return registry.Write("MenuUserImages", images.data(), static_cast<DWORD>(images.size()));
}
