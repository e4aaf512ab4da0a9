#include "panes/TaskCmdUI.h"

#include "panes/TasksPane.h"

void CTaskCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    CVaroTasksPaneGroup* group = pane.GetGroup(static_cast<int>(m_nIndex));
    if (!group)
        return;
    for (auto& task : group->tasks) {
        if (task->command != m_nID || task->enabled == on)
            continue;
        task->enabled = on;
        pane.RedrawTask(task.get());
        if (task->window)
            ::EnableWindow(task->window, on);
    }
}

void CTaskCmdUI::SetText(LPCSTR text)
{
    std::string label = text ? text : "";
    label = label.substr(0, label.find('\t'));
    CVaroTasksPaneGroup* group = pane.GetGroup(static_cast<int>(m_nIndex));
    if (!group)
        return;
    for (auto& task : group->tasks) {
        if (task->command != m_nID || task->name == label)
            continue;
        task->name = label;
        pane.RedrawTask(task.get());
    }
}
