#include "customize/ToolsList.h"

#include <string>

#include "classlib/app/WinApp.h"
#include "commandbars/UserTool.h"
#include "commandbars/UserToolsManager.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolsPage.h"
#include "theme/LocalResource.h"

CVaroUserTool* CToolsList::ToolAt(int index) const
{
    return index < 0 ? nullptr : reinterpret_cast<CVaroUserTool*>(GetItemData(index));
}

void CToolsList::OnSelectionChanged()
{
    page.SelectTool(ToolAt(GetSelItem()));
}

BOOL CToolsList::OnBeforeRemoveItem(int index)
{
    if (CVaroUserTool* tool = ToolAt(index); tool && GetUserToolsManager())
        GetUserToolsManager()->RemoveTool(tool);
    page.SelectTool(nullptr);
    return TRUE;
}

void CToolsList::OnAfterAddItem(int index)
{
    CVaroUserToolsManager* manager = GetUserToolsManager();
    if (!manager)
        return;
    CVaroUserTool* tool = nullptr;
    if (static_cast<int>(manager->GetUserTools().size()) < manager->GetMaxTools())
        tool = manager->CreateNewTool();
    if (!tool) {
        char format[128] = {};
        {
            CVaroLocalResource scope;
            LoadStringA(AfxGetResourceHandle(), IDS_VARO_TOOLS_LIMIT, format, sizeof format);
        }
        char message[160] = {};
        snprintf(message, sizeof message, format, manager->GetMaxTools());
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
        RemoveItem(index);
        return;
    }
    tool->label = GetItemText(index);
    SetItemData(index, reinterpret_cast<DWORD_PTR>(tool));
    OnSelectionChanged();
}

void CToolsList::OnAfterRenameItem(int index)
{
    if (CVaroUserTool* tool = ToolAt(index))
        tool->label = GetItemText(index);
}

void CToolsList::OnAfterMoveItemUp(int index)
{
    if (CVaroUserTool* tool = ToolAt(index); tool && GetUserToolsManager())
        GetUserToolsManager()->MoveToolUp(tool);
}

void CToolsList::OnAfterMoveItemDown(int index)
{
    if (CVaroUserTool* tool = ToolAt(index); tool && GetUserToolsManager())
        GetUserToolsManager()->MoveToolDown(tool);
}
