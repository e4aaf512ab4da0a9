#pragma once
// Back or Forward with a drop-down of the pages before or after the current
// place in the tasks pane's history.
#include <windows.h>

#include <string>
#include <vector>

#include "commandbars/ToolbarMenuButton.h"

class CVaroTasksPane;

class CTasksPaneHistoryButton : public CVaroToolbarMenuButton
{
    DECLARE_SERIAL(CTasksPaneHistoryButton)
public:
    CTasksPaneHistoryButton() = default;
    CTasksPaneHistoryButton(UINT command, int image, const char* text);
    // Back: the entries before the current place, most recent first; Forward: those after it.
    void RebuildMenu();

    std::vector<std::string> pageNames;
    CVaroTasksPane* pane = nullptr;
};
