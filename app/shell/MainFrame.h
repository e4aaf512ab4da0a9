#pragma once
// The main window: an MDI frame with a status bar. Its window class carries
// a fixed name by which a second start of the program finds it; it takes
// audio that other processes drop on the program and the command lines
// that a second start hands over.
#include "classlib/docview/MDIFrameWnd.h"
#include "classlib/docview/StatusBar.h"

class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    int OnCreate(LPCREATESTRUCTA lpcs);
    LRESULT OnAudioDrop(WPARAM wParam, LPARAM lParam);
    LRESULT OnSecondInstance(WPARAM wParam, LPARAM lParam);

private:
    CStatusBar m_wndStatusBar;

    DECLARE_MESSAGE_MAP()
};
