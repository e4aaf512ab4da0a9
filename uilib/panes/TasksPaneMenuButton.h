#pragma once
// The tasks pane's page-menu button: the pages in order, the active one
// checked; its text follows the active page's name.
#include <windows.h>

#include "commandbars/ToolbarMenuButton.h"

class CVaroTasksPane;

class CTasksPaneMenuButton : public CVaroToolbarMenuButton
{
    DECLARE_SERIAL(CTasksPaneMenuButton)
public:
    CTasksPaneMenuButton() = default;
    explicit CTasksPaneMenuButton(CVaroTasksPane* pane);
    HMENU BuildMenu() const override;

    CVaroTasksPane* pane = nullptr;
};
