#pragma once
// What the library's frames share: the global list of frames (after a change
// of look each is redrawn), and per frame its menu bar, the popup menus it
// shows and the keys it hands to them.
#include <windows.h>

#include <memory>
#include <vector>

class CWnd;
class CFrameWnd;
class CVaroMenuBar;
class CVaroPopupMenu;
class CVaroToolBar;

class CVaroFrameImpl
{
public:
    explicit CVaroFrameImpl(CFrameWnd* frame);
    ~CVaroFrameImpl();

    CFrameWnd* GetFrame() const { return frame; }

    // The frame's Windows menu becomes the menu bar's default menu and the
    // frame keeps no Windows menu of its own.
    void SetMenuBar(CVaroMenuBar* bar);
    CVaroMenuBar* GetMenuBar() const { return menuBar; }
    // The frame's menu changed (a document type's menu or the default one):
    // the menu bar shows it.
    void FollowFrameMenu(HMENU menu);
    // Keys and clicks while a popup menu of the frame is open go to it; TRUE
    // when the message was used.
    BOOL ProcessPopupMessage(MSG* msg);
    void OnDestroy();
    // The toolbars made from torn-off menus, found again by their id; the frame owns them.
    CVaroToolBar* FindTearOffBar(UINT id) const;
    void AddTearOffBar(CVaroToolBar* bar);
    void RemoveTearOffBar(CVaroToolBar* bar);

    static void AddFrame(CWnd* frame);
    static void RemoveFrame(CWnd* frame);
    static const std::vector<CWnd*>& GetFrameList();
    // The frame still has its window, attached to its object.
    static bool IsLive(const CWnd* window);

private:
    CFrameWnd* frame;
    CVaroMenuBar* menuBar = nullptr;
    std::vector<std::unique_ptr<CVaroToolBar>> tearOffBars;
};

// The frame a window lies in: up through the parents, and from a floating
// mini frame on at the frame it was made for. Never the window itself.
CFrameWnd* VaroGetParentFrame(CWnd* window);
