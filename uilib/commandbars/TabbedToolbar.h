#pragma once
// A toolbar whose content is a tab window holding whole toolbars, so that
// several toolbars share one docking place and the user switches between
// them by their tabs. It docks, floats and saves itself as a toolbar, has no
// buttons of its own and sizes itself to the largest toolbar plus the tabs.
#include <windows.h>

#include "commandbars/ToolBar.h"

class CVaroTabWnd;

class CVaroTabbedToolbar : public CVaroToolBar
{
    DECLARE_DYNCREATE(CVaroTabbedToolbar)
public:
    CVaroTabbedToolbar();
    ~CVaroTabbedToolbar() override;

    // Bit 0 of the extra flags adds the gripper.
    virtual BOOL Create(CWnd* parent, DWORD style, UINT id, DWORD extraFlags);
    // Moves an existing toolbar into a new tab.
    virtual BOOL AddTab(CVaroToolBar* toolbar, BOOL visible, BOOL activate, BOOL detachable);
    virtual CVaroTabWnd* GetTabWnd() const { return tabWnd; }

    void OnSizeChanged() override;
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CVaroTabWnd* tabWnd = nullptr;
};
