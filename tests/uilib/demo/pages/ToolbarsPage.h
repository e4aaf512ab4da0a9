#pragma once
// The page "toolbars": a frame with the toolbar items that the program never
// shows. The Format menu's Colours and Alignment sub-menus tear off as
// floating toolbars (drag their top strip); the Find bar holds an edit box,
// a Zoom combo box and the "Editing" drop-down button (hold it to pick Undo,
// Cut, Copy or Paste); the File and Edit toolbars share one place as the
// tabs of a tabbed toolbar, whose tabs have tips of their own. The page owns
// a tooltip manager: tool tips are the library's own, with rounded corners
// while View > Rounded Tips is checked. A list below says what ran.
#include <windows.h>

#include <memory>
#include <string>

#include "classlib/controls/ListBox.h"
#include "commandbars/DropDownToolBar.h"
#include "commandbars/MenuBar.h"
#include "commandbars/TabbedToolbar.h"
#include "commandbars/TearOffManager.h"
#include "commandbars/ToolBar.h"
#include "commandbars/TooltipManager.h"
#include "frames/FrameWnd.h"

class CToolbarsPage : public CVaroFrameWnd
{
public:
    enum : UINT
    {
        FindCommand = 33300,
        ZoomCommand,
        RedCommand,
        GreenCommand,
        BlueCommand,
        LeftCommand,
        CentreCommand,
        RightCommand,
        RoundedTipsCommand,
        ExitCommand,
        // In the control bars' range, as a frame's bars are.
        MenuBarId = 0xE880,
        FindBarId,
        TabbedBarId,
        FileBarId,
        EditBarId,
        EditingGroupId,
        // The ids the torn-off menus take.
        FirstTearOffId = 0xE8A0,
        LastTearOffId = 0xE8AF
    };

    // The list's lines.
    enum : int
    {
        LastCommandLine,
        FindLine,
        ZoomLine
    };

    CToolbarsPage();
    ~CToolbarsPage() override;

    // The frame at the screen rectangle, shown.
    BOOL CreatePage(const RECT& rect);

    // The tab's own tip text: what the tab's toolbar holds.
    static std::string TabTip(int tab);
    void UseRoundedTips(BOOL rounded);
    BOOL UsesRoundedTips() const { return roundedTips; }

    CVaroMenuBar menuBar;
    CVaroToolBar findBar;
    CVaroTabbedToolbar tabbedBar;
    CVaroToolBar fileBar;
    CVaroToolBar editBar;
    // The drop-down button's commands, on a toolbar never shown.
    CVaroDropDownToolBar editingGroup;
    CListBox log;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HMENU CreatePageMenu() const;
    BOOL CreateFindBar();
    BOOL CreateTabbedBar();
    void SetLine(int line, const std::string& text);
    // The name of a command the page runs, empty for one it does not.
    std::string CommandName(UINT id) const;
    void OnPageCommand(UINT id);

    std::unique_ptr<CVaroTearOffManager> tearOffs;
    std::unique_ptr<CVaroTooltipManager> tips;
    BOOL roundedTips = TRUE;
};
