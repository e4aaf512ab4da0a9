#include "panes/TasksPaneMenuButton.h"

#include "panes/PanesResource.h"
#include "panes/TasksPane.h"

IMPLEMENT_SERIAL(CTasksPaneMenuButton, CVaroToolbarMenuButton, 1)

CTasksPaneMenuButton::CTasksPaneMenuButton(CVaroTasksPane* owner)
    : CVaroToolbarMenuButton(0, nullptr, -1, "Tasks Pane"), pane(owner)
{
    showText = TRUE;
    showImage = FALSE;
    locked = TRUE;
}

HMENU CTasksPaneMenuButton::BuildMenu() const
{
    HMENU menu = CreatePopupMenu();
    if (!pane)
        return menu;
    for (int page = 0; page < pane->GetPageCount(); ++page)
        AppendMenuA(menu, MF_STRING | (page == pane->GetActivePage() ? MF_CHECKED : 0), VARO_ID_TASKS_OTHER,
                    pane->GetPage(page)->name.c_str());
    return menu;
}
