#pragma once
// The library's MDI frame as a program builds it: loaded from its resources
// with a menu bar, two toolbars, two docking panes tabbed together and a
// status bar, its recordings in child frames that bring their own menu, and
// its layout kept by the workspace when one exists.
#include <windows.h>

#include <vector>

#include "BarsDemoFrame.h"
#include "classlib/controls/ListBox.h"
#include "frames/MDIChildWnd.h"
#include "frames/MDIFrameWnd.h"
#include "frames/StatusBar.h"

// A recording window: a list stands in for its view.
class CVaroToolbarCustomize;

class CDemoDocumentFrame : public CVaroMDIChildWnd
{
public:
    CListBox view;
};

class CDemoMDIFrame : public CVaroMDIFrameWnd
{
public:
    // The ids of the toolbars the user may add, as the program's frame has them.
    static constexpr UINT firstUserToolbar = 59432;
    static constexpr UINT lastUserToolbar = 59442;

    // Loads the frame (menu, keys and title of its resource) with its bars.
    BOOL CreateDemo();
    // A recording window; the MDI client deletes it with its window.
    CDemoDocumentFrame* OpenDocument(const char* title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // View > Customize...: the customisation sheet over the frame, or null when it could not open.
    CVaroToolbarCustomize* OpenCustomizeSheet();

    int OnCreate(LPCREATESTRUCTA create);

    CVaroMenuBar menuBar;
    CVaroToolBar fileBar;
    CVaroToolBar editBar;
    CDemoPane levelsPane;
    CDemoPane labelsPane;
    CVaroStatusBar statusBar;
    // Documents in tab groups, set before the frame is made.
    BOOL tabGroups = FALSE;
    // The commands the frame ran itself.
    std::vector<UINT> commands;

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateBars();
    HMENU documentMenu = nullptr;
    int documentCount = 0;
};
