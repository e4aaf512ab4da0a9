#pragma once
// The demonstration frame of the bars: a menu bar and two toolbars from
// resources, docked in rows along the top of a frame of the library. It
// records the commands it receives and enables every command it shows.
#include <windows.h>

#include <vector>

#include "commandbars/MenuBar.h"
#include "commandbars/ToolBar.h"
#include "frames/FrameWnd.h"

class CBarsDemoFrame : public CVaroFrameWnd
{
public:
    // Creates the frame at the screen rectangle and docks its bars: the menu
    // bar in the first row, the file and edit toolbars side by side in the second.
    BOOL CreateDemo(const RECT& rect, DWORD style = WS_OVERLAPPEDWINDOW);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    CVaroMenuBar menuBar;
    CVaroToolBar fileBar;
    CVaroToolBar editBar;
    std::vector<UINT> commands;
};
