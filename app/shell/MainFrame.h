#pragma once
// The main window: an MDI frame with a status bar.
#include "classlib/docview/MDIFrameWnd.h"
#include "classlib/docview/StatusBar.h"

class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame() = default;

    int OnCreate(LPCREATESTRUCTA lpcs);

private:
    CStatusBar m_wndStatusBar;

    DECLARE_MESSAGE_MAP()
};
