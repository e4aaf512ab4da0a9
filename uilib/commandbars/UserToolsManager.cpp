#include "commandbars/UserToolsManager.h"

#include <algorithm>
#include <set>

#include "commandbars/ManagerArchive.h"
#include "commandbars/ToolBar.h"
#include "frames/VaroRegistry.h"

namespace {

CVaroUserToolsManager* userToolsManager = nullptr;

constexpr const char* toolsValue = "Tools";

std::string StateKey(const char* profile)
{
    return BuildRegistryPath("VornUserToolsManager", profile);
}

} // namespace

CVaroUserToolsManager* GetUserToolsManager()
{
    return userToolsManager;
}

CVaroUserToolsManager::CVaroUserToolsManager(UINT placeholder, UINT first, UINT last, CRuntimeClass* tool)
    : placeholderCommand(placeholder), firstCommand(first), lastCommand(last),
      toolClass(tool ? tool : RUNTIME_CLASS(CVaroUserTool))
{
    userToolsManager = this;
}

CVaroUserToolsManager::~CVaroUserToolsManager()
{
    if (userToolsManager == this)
        userToolsManager = nullptr;
}

std::unique_ptr<CVaroUserTool> CVaroUserToolsManager::NewTool() const
{
    std::unique_ptr<CObject> object(toolClass->CreateObject());
    auto* tool = dynamic_cast<CVaroUserTool*>(object.get());
    if (!tool)
        return nullptr;
    object.release();
    return std::unique_ptr<CVaroUserTool>(tool);
}

CVaroUserTool* CVaroUserToolsManager::CreateNewTool()
{
    if (lastCommand < firstCommand || tools.size() > lastCommand - firstCommand)
        return nullptr;
    UINT command = firstCommand;
    while (FindTool(command))
        ++command;
    std::unique_ptr<CVaroUserTool> tool = NewTool();
    if (!tool)
        return nullptr;
    tool->commandId = command;
    tools.push_back(std::move(tool));
    return tools.back().get();
}

int CVaroUserToolsManager::IndexOf(const CVaroUserTool* tool) const
{
    for (size_t i = 0; i < tools.size(); ++i)
        if (tools[i].get() == tool)
            return static_cast<int>(i);
    return -1;
}

BOOL CVaroUserToolsManager::RemoveTool(CVaroUserTool* tool)
{
    const int index = IndexOf(tool);
    if (index < 0)
        return FALSE;
    const UINT command = tool->commandId;
    tools.erase(tools.begin() + index);
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars()) {
        BOOL removed = FALSE;
        for (int i = bar->GetCount() - 1; i >= 0; --i)
            if (bar->GetItemID(i) == command)
                removed |= bar->RemoveButton(i);
        if (removed && bar->GetSafeHwnd())
            bar->AdjustLayout();
    }
    return TRUE;
}

BOOL CVaroUserToolsManager::MoveToolUp(CVaroUserTool* tool)
{
    const int index = IndexOf(tool);
    if (index <= 0)
        return FALSE;
    std::swap(tools[static_cast<size_t>(index)], tools[static_cast<size_t>(index - 1)]);
    return TRUE;
}

BOOL CVaroUserToolsManager::MoveToolDown(CVaroUserTool* tool)
{
    const int index = IndexOf(tool);
    if (index < 0 || index + 1 >= static_cast<int>(tools.size()))
        return FALSE;
    std::swap(tools[static_cast<size_t>(index)], tools[static_cast<size_t>(index + 1)]);
    return TRUE;
}

CVaroUserTool* CVaroUserToolsManager::FindTool(UINT command) const
{
    if (!IsUserToolCmd(command))
        return nullptr;
    for (const auto& tool : tools)
        if (tool->commandId == command)
            return tool.get();
    return nullptr;
}

BOOL CVaroUserToolsManager::InvokeTool(UINT command)
{
    CVaroUserTool* tool = FindTool(command);
    return tool && tool->Invoke();
}

BOOL CVaroUserToolsManager::LoadState(const char* profile)
{
    tools.clear();
    CVaroRegistry registry(TRUE);
    std::vector<BYTE> bytes;
    if (!registry.Open(StateKey(profile)) || !registry.Read(toolsValue, bytes))
        return FALSE;
    const auto saved = ReadUserTools(bytes, toolClass->m_lpszClassName);
    if (!saved)
        return FALSE;
    // Every tool on a command of the range, no command twice: else the list is not ours.
    std::set<UINT> commands;
    for (const SavedUserTool& entry : *saved)
        if (!IsUserToolCmd(entry.commandId) || !commands.insert(entry.commandId).second)
            return FALSE;
    std::vector<std::unique_ptr<CVaroUserTool>> loaded;
    for (const SavedUserTool& entry : *saved) {
        std::unique_ptr<CVaroUserTool> tool = NewTool();
        if (!tool)
            return FALSE;
        tool->label = entry.label;
        tool->arguments = entry.arguments;
        tool->initialDirectory = entry.initialDirectory;
        tool->commandId = entry.commandId;
        tool->SetCommand(entry.command);
        loaded.push_back(std::move(tool));
    }
    tools = std::move(loaded);
    return TRUE;
}

BOOL CVaroUserToolsManager::SaveState(const char* profile) const
{
    CVaroRegistry registry(FALSE);
    if (!registry.CreateKey(StateKey(profile)))
        return FALSE;
    std::vector<SavedUserTool> saved;
    for (const auto& tool : tools)
        saved.push_back({tool->label, tool->GetCommand(), tool->arguments, tool->initialDirectory, tool->commandId});
    const std::vector<std::uint8_t> bytes = WriteUserTools(saved, toolClass->m_lpszClassName);
    return registry.Write(toolsValue, bytes.data(), static_cast<DWORD>(bytes.size()));
}
