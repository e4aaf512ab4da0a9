#pragma once
// Full-screen mode of a library frame: the frame's client area covers its
// monitor with only the menu bar (when wanted) and a one-button toolbar that
// leaves the mode; leaving it puts the frame, its bars and its layout back as
// they were on entry.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class CFrameWnd;
class CVaroFrameImpl;
class CVaroToolBar;

class CVaroFullScreenImpl
{
public:
    explicit CVaroFullScreenImpl(CVaroFrameImpl* owner);
    virtual ~CVaroFullScreenImpl();
    CVaroFullScreenImpl(const CVaroFullScreenImpl&) = delete;
    CVaroFullScreenImpl& operator=(const CVaroFullScreenImpl&) = delete;

    // Saves the layout (under the section, or the workspace's current one
    // when empty), hides the frame's bars and lets the client area cover the
    // monitor. The command leaves the mode again; FALSE when already on.
    BOOL ShowFullScreen(UINT command, const char* section = "");
    // Leaves the mode; nothing while the mode was never set up.
    void RestoreState(CFrameWnd* frame);
    // While on, the frame may grow to the full-screen rectangle.
    void OnGetMinMaxInfo(MINMAXINFO* info) const;

    BOOL IsFullScreen() const { return fullScreenOn; }
    UINT GetCommand() const { return static_cast<UINT>(command); }
    RECT GetFullScreenRect() const { return fullScreenRect; }
    CVaroToolBar* GetFullScreenToolbar() const { return toolbar.get(); }

    BOOL showMenuBar = TRUE;

private:
    void CreateToolbar(CFrameWnd* frame);
    void DestroyToolbar();

    CVaroFrameImpl* owner;
    RECT fullScreenRect = {};
    std::unique_ptr<CVaroToolBar> toolbar;
    BOOL fullScreenOn = FALSE;
    RECT normalRect = {};
    int command = -1;
    BOOL menuBarHidden = FALSE;
    std::string section;
    // The bars hidden on entry, shown again on leaving.
    std::vector<HWND> hiddenBars;
};
