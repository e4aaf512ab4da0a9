#pragma once
// A tool box on a tasks pane: each collapsible group holds one tool page.
#include <windows.h>

#include <string>

#include "panes/TasksPane.h"

class CVaroToolBoxPage;

class CVaroToolBoxEx : public CVaroTasksPane
{
    DECLARE_DYNCREATE(CVaroToolBoxEx)
public:
    CVaroToolBoxEx();

    // A group holding a new page of tools (list or grid); null when it could not be made.
    CVaroToolBoxPage* AddToolsPage(const std::string& caption, UINT bitmapId, int imageWidth, int mode = 0);

    virtual void OnClickTool(int page, int tool);
    virtual BOOL OnToolContextMenu(int, int, CVaroToolBoxPage*, int) { return FALSE; }

    int GetPageCount() const { return GetGroupCount(); }
    CVaroToolBoxPage* GetPage(int index) const;
    int GetPageIndex(const CVaroToolBoxPage* page) const;

    BOOL IsToolBox() const override { return TRUE; }
    void OnFillBackground(HDC dc, RECT rect) override;
    void OnScrollTaskWindow(HWND window, int hiddenPixels) override;
    void AdjustLayout() override;

    void OnSize(UINT type, int cx, int cy);
    void OnContextMenu(CWnd* window, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()
};
