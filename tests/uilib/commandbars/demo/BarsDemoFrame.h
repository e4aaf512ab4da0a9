#pragma once
// The demonstration frame of the bars: a menu bar and two toolbars from
// resources, docked in rows along the top of a frame of the library. It
// records the commands it receives and enables every command it shows but
// those it is told to disable.
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "classlib/controls/ListBox.h"
#include "commandbars/MenuBar.h"
#include "commandbars/ToolBar.h"
#include "docking/DockingControlBar.h"
#include "frames/FrameWnd.h"

// A toolbar of the demonstration from its resource, with its chevron, docking on every side.
BOOL CreateDemoToolBar(CWnd* frame, CVaroToolBar& bar, UINT id, const char* name);

// A docking pane of the demonstration: a list filling its client area.
class CDemoPane : public CVaroDockingControlBar
{
public:
    BOOL CreatePane(CWnd* frame, const char* title, UINT id, const std::vector<std::string>& lines);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CListBox list;
};

class CBarsDemoFrame : public CVaroFrameWnd
{
public:
    // Creates the frame at the screen rectangle and docks its bars: the menu
    // bar in the first row, the file and edit toolbars side by side in the second.
    BOOL CreateDemo(const RECT& rect, DWORD style = WS_OVERLAPPEDWINDOW);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // Records the popups it is asked to show and refuses them while refusePopups is set.
    BOOL ShowPopupMenu(CVaroPopupMenu* popup) override;
    void OnClosePopupMenu(CVaroPopupMenu* popup) override;
    BOOL GetToolbarButtonToolTipText(CVaroToolbarButton* button, std::string& text) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Two docking panes on the left edge, tabbed together; panes may also
    // auto-hide on every side.
    BOOL AddPanes();

    CVaroMenuBar menuBar;
    CVaroToolBar fileBar;
    CVaroToolBar editBar;
    CDemoPane levelsPane;
    CDemoPane labelsPane;
    std::vector<UINT> commands;
    std::set<UINT> disabledCommands;
    BOOL refusePopups = FALSE;
    // Items added to the end of each popup as it is asked to show, as a
    // program adds entries it knows only then: command and text.
    std::vector<std::pair<UINT, std::string>> itemsAddedOnShow;
    // The popups the frame was asked about (null: no popup shown any more), and those closed.
    std::vector<CVaroPopupMenu*> askedPopups;
    std::vector<CVaroPopupMenu*> closedPopups;
    // Tooltip texts the frame supplies, by command.
    std::map<UINT, std::string> tooltips;
    // The menu resources the menu bar rebuilt its menus from.
    std::vector<UINT> menuResets;
    // The customise modes the customisation sheet announced, in order.
    std::vector<BOOL> customizeModes;
};
