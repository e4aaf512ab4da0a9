#pragma once
// A task of a tasks pane's group: a link (icon and text that send a
// command), a label (no command), a separator line, or an embedded window.
#include <windows.h>

#include <string>

#include "classlib/core/Object.h"

class CVaroTasksPane;
class CVaroTasksPaneGroup;

class CVaroTasksPaneTask : public CObject
{
    DECLARE_DYNAMIC(CVaroTasksPaneTask)
public:
    // A link task of no group (as the looks' samples draw one).
    CVaroTasksPaneTask() = default;
    CVaroTasksPaneTask(CVaroTasksPaneGroup* group, const std::string& text, int imageIndex, UINT command,
                       DWORD_PTR userData = 0, HWND window = nullptr, int windowHeight = 0);

    CVaroTasksPaneGroup* group = nullptr;
    std::string name;
    // In the pane's task image list; -1 for none.
    int imageIndex = -1;
    // 0: a label without command.
    UINT command = 0;
    BOOL isCommand = TRUE;
    DWORD_PTR userData = 0;
    // An embedded window instead of a link; not owned.
    HWND window = nullptr;
    int windowHeight = 0;
    RECT rect = {};
    BOOL visible = TRUE;
    BOOL enabled = TRUE;
    BOOL separator = FALSE;
    COLORREF textColor = (COLORREF)-1;
    COLORREF hotTextColor = (COLORREF)-1;
    // A label drawn in the bold font.
    BOOL bold = FALSE;
    CVaroTasksPane* pane = nullptr;
};
