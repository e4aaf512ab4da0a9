#include "panes/TasksPaneHistoryButton.h"

#include "panes/TasksPane.h"

IMPLEMENT_SERIAL(CTasksPaneHistoryButton, CVaroToolbarMenuButton, 1)

CTasksPaneHistoryButton::CTasksPaneHistoryButton(UINT command, int image, const char* label)
    : CVaroToolbarMenuButton(command, nullptr, image, label)
{
    locked = TRUE;
}

void CTasksPaneHistoryButton::RebuildMenu()
{
    pageNames.clear();
    if (pane) {
        const std::vector<int>& history = pane->GetHistory();
        const int position = pane->GetHistoryPosition();
        const auto nameOf = [this](int page) {
            const CVaroTasksPanePage* found = pane->GetPage(page);
            return found ? found->name : std::string();
        };
        if (id == VARO_ID_TASKS_BACK)
            for (int i = position - 1; i >= 0; --i)
                pageNames.push_back(nameOf(history[i]));
        else
            for (int i = position + 1; i < static_cast<int>(history.size()); ++i)
                pageNames.push_back(nameOf(history[i]));
    }
    HMENU menu = CreatePopupMenu();
    for (const std::string& name : pageNames)
        AppendMenuA(menu, MF_STRING, id, name.c_str());
    CreateFromMenu(menu);
    DestroyMenu(menu);
}
