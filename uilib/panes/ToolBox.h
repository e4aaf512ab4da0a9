#pragma once
// A docking pane of tool pages: its client is a navigation bar with one tool
// page per navigation page. Clicking a tool selects it and sends a command
// to the owner; the navigation window's scroll buttons scroll the active page.
#include <windows.h>

#include "docking/DockingControlBar.h"
#include "panes/ToolBoxBar.h"

class CVaroToolBoxPage;

class CVaroToolBox : public CVaroDockingControlBar
{
    DECLARE_DYNCREATE(CVaroToolBox)
public:
    // Adds a page of tools (list or grid) under the label; null when it could not be made.
    CVaroToolBoxPage* AddToolsPage(const std::string& label, UINT bitmapId, int imageWidth, int mode = 0);

    virtual void OnClickTool(int page, int tool);
    virtual void UpdateScrollButtons(int page);
    virtual BOOL OnToolContextMenu(int, int, CVaroToolBoxPage*, int) { return FALSE; }
    virtual void ScrollActivePage(BOOL down);

    int GetActivePage() const;
    CVaroToolBoxPage* GetPage(int index) const;
    int GetPageIndex(const CVaroToolBoxPage* page) const;
    CVaroToolBoxBar& GetBar() { return bar; }

    void AdjustLayout() override;
    int OnCreate(LPCREATESTRUCTA create);
    void OnSize(UINT type, int cx, int cy);
    void OnContextMenu(CWnd* window, CPoint point);

protected:
    CVaroToolBoxBar bar;

    DECLARE_MESSAGE_MAP()
};
