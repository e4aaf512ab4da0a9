#pragma once
// Updates the tasks of one group of a tasks pane from the command handlers:
// the index is the group, the id the tasks' command.
#include <windows.h>

#include "classlib/windows/CmdUI.h"

class CVaroTasksPane;

class CTaskCmdUI : public CCmdUI
{
public:
    explicit CTaskCmdUI(CVaroTasksPane& pane) : pane(pane) {}

    void Enable(BOOL on = TRUE) override;
    // The text up to its first tab character.
    void SetText(LPCSTR text) override;
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}

private:
    CVaroTasksPane& pane;
};
