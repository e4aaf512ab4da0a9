#pragma once
// The library's MDI frame as a program builds it: loaded from its resources
// with a menu bar, two toolbars, two docking panes tabbed together and a
// status bar, its recordings in child frames that bring their own menu, and
// its layout kept by the workspace when one exists.
#include <windows.h>

#include <string>

#include "BarsDemoFrame.h"
#include "DemoFrame.h"
#include "frames/StatusBar.h"

class CVaroToolbarCustomize;

class CDemoMDIFrame : public CDemoFrame
{
public:
    // The ids of the toolbars the user may add, as the program's frame has them.
    static constexpr UINT firstUserToolbar = 59432;
    static constexpr UINT lastUserToolbar = 59442;

    // Loads the frame (menu, keys and title of its resource) with its bars.
    BOOL CreateDemo();
    // View > Customize...: the customisation sheet over the frame, or null when it could not open.
    CVaroToolbarCustomize* OpenCustomizeSheet();
    // The recordings and the panes shown as documents, in the tab groups the
    // user left them in at the last close; FALSE when none were saved.
    BOOL RestoreDocuments();

    int OnCreate(LPCREATESTRUCTA create);
    void OnClose();
    CWnd* OpenTabDocument(const std::string& name) override;
    CWnd* CreateDocumentWindow(const std::string& name) override;

    CVaroMenuBar menuBar;
    CVaroToolBar fileBar;
    CVaroToolBar editBar;
    CDemoPane levelsPane;
    CDemoPane labelsPane;
    CVaroStatusBar statusBar;
    // Documents in tab groups, set before the frame is made.
    BOOL tabGroups = FALSE;

protected:
    void OnDemoCommand(UINT id) override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateBars();
    int documentCount = 0;
};
