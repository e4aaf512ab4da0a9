#pragma once
// The user's external tools: the list the Tools menu and toolbars show, the
// command ids reserved for them, and the list's saved form in the registry.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "commandbars/UserTool.h"

class CVaroUserToolsManager
{
public:
    // The tools take the commands first..last; the placeholder stands for
    // the whole list in a menu. The class is CVaroUserTool or derives from it.
    CVaroUserToolsManager(UINT placeholderCommand, UINT firstCommand, UINT lastCommand,
                          CRuntimeClass* toolClass = nullptr);
    virtual ~CVaroUserToolsManager();
    CVaroUserToolsManager(const CVaroUserToolsManager&) = delete;
    CVaroUserToolsManager& operator=(const CVaroUserToolsManager&) = delete;

    // A new tool on the lowest free command, or null when none is free.
    CVaroUserTool* CreateNewTool();
    // The tool goes, and its buttons from every toolbar.
    BOOL RemoveTool(CVaroUserTool* tool);
    BOOL MoveToolUp(CVaroUserTool* tool);
    BOOL MoveToolDown(CVaroUserTool* tool);
    CVaroUserTool* FindTool(UINT command) const;
    BOOL IsUserToolCmd(UINT command) const { return command >= firstCommand && command <= lastCommand; }
    BOOL InvokeTool(UINT command);
    const std::vector<std::unique_ptr<CVaroUserTool>>& GetUserTools() const { return tools; }
    UINT GetPlaceholderCommand() const { return placeholderCommand; }
    // How many tools the command range holds.
    int GetMaxTools() const { return lastCommand < firstCommand ? 0 : static_cast<int>(lastCommand - firstCommand + 1); }

    // What the customisation sheet's Tools page offers: the browse dialog's
    // extension and filter, and the resources of the argument and folder
    // macro menus (0: none). A macro command's string is typed into the field.
    std::string defaultExtension = "exe";
    std::string fileFilter = "Programs (*.exe)|*.exe|All Files (*.*)|*.*||";
    UINT argumentsMenuId = 0;
    UINT initialDirectoryMenuId = 0;

    // The saved list, or none when it is missing or damaged.
    BOOL LoadState(const char* profile = nullptr);
    BOOL SaveState(const char* profile = nullptr) const;

private:
    int IndexOf(const CVaroUserTool* tool) const;
    std::unique_ptr<CVaroUserTool> NewTool() const;

    std::vector<std::unique_ptr<CVaroUserTool>> tools;
    UINT placeholderCommand;
    UINT firstCommand;
    UINT lastCommand;
    CRuntimeClass* toolClass;
};

// The user tools manager, null until the program creates one.
CVaroUserToolsManager* GetUserToolsManager();
