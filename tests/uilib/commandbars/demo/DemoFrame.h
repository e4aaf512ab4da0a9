#pragma once
// What the demo programs' MDI frames share: recording windows with a list
// standing in for their view, every command the frame is asked about
// enabled, and the commands it ran recorded for the tests.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/controls/ListBox.h"
#include "frames/MDIChildWnd.h"
#include "frames/MDIFrameWnd.h"

// A recording window: a list stands in for its view. A right click on the
// view (or Shift+F10) shows the context menu of its name, as the program's
// context-menu manager keeps it with the user's edits.
class CDemoDocumentFrame : public CVaroMDIChildWnd
{
public:
    CListBox view;
    std::string contextMenu;

protected:
    void OnContextMenu(CWnd* window, CPoint screen);
    DECLARE_MESSAGE_MAP()
};

class CDemoFrame : public CVaroMDIFrameWnd
{
public:
    // A recording window titled so, with the frame's document menu; the MDI
    // client deletes it with its window.
    CDemoDocumentFrame* OpenDocument(const char* title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) final;

    // The commands the frame ran itself, in order.
    std::vector<UINT> commands;
    // The name of the context menu that the recordings opened from now on show.
    std::string documentContextMenu;

protected:
    // The commands this frame answers; the others go on through the routing.
    virtual BOOL IsDemoCommand(UINT) const { return TRUE; }
    // Runs one of them after it was recorded.
    virtual void OnDemoCommand(UINT) {}
    // The menu the recording windows bring, or null.
    HMENU documentMenu = nullptr;
};
