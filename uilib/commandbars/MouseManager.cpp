#include "commandbars/MouseManager.h"

#include "commandbars/ManagerArchive.h"
#include "frames/VaroRegistry.h"

IMPLEMENT_DYNCREATE(CVaroMouseManager, CObject)

namespace {

CVaroMouseManager* mouseManager = nullptr;

constexpr const char* mouseValue = "Mouse";

} // namespace

CVaroMouseManager* GetMouseManager()
{
    return mouseManager;
}

CVaroMouseManager::CVaroMouseManager()
{
    mouseManager = this;
}

CVaroMouseManager::~CVaroMouseManager()
{
    if (mouseManager == this)
        mouseManager = nullptr;
}

BOOL CVaroMouseManager::AddView(int viewId, const std::string& name, UINT iconId)
{
    if (name.empty() || viewsByName.count(name))
        return FALSE;
    viewsByName[name] = viewId;
    icons[viewId] = iconId;
    return TRUE;
}

UINT CVaroMouseManager::GetViewDblClickCommand(int viewId) const
{
    const auto found = commands.find(viewId);
    return found == commands.end() ? 0 : found->second;
}

void CVaroMouseManager::SetCommandForDblClick(int viewId, UINT command)
{
    if (command == 0)
        commands.erase(viewId);
    else
        commands[viewId] = command;
}

int CVaroMouseManager::GetViewIdByName(const std::string& name) const
{
    const auto found = viewsByName.find(name);
    return found == viewsByName.end() ? -1 : found->second;
}

UINT CVaroMouseManager::GetViewIconId(int viewId) const
{
    const auto found = icons.find(viewId);
    return found == icons.end() ? 0 : found->second;
}

void CVaroMouseManager::GetViewNames(std::vector<std::string>& names) const
{
    names.clear();
    for (const auto& entry : viewsByName)
        names.push_back(entry.first);
}

BOOL CVaroMouseManager::LoadState(const char* profile)
{
    CVaroRegistry registry(TRUE);
    std::vector<BYTE> bytes;
    if (!registry.Open(BuildRegistryPath("VornMouseManager", profile)) || !registry.Read(mouseValue, bytes))
        return FALSE;
    const auto saved = ReadMouseCommands(bytes);
    if (!saved)
        return FALSE;
    commands.clear();
    for (const auto& [view, command] : *saved)
        commands[view] = command;
    return TRUE;
}

BOOL CVaroMouseManager::SaveState(const char* profile) const
{
    CVaroRegistry registry(FALSE);
    if (!registry.CreateKey(BuildRegistryPath("VornMouseManager", profile)))
        return FALSE;
    const std::vector<std::uint8_t> bytes = WriteMouseCommands(MouseCommandMap(commands.begin(), commands.end()));
    return registry.Write(mouseValue, bytes.data(), static_cast<DWORD>(bytes.size()));
}
