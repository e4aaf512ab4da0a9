#pragma once
// What a frame of the library offers the bars docked in it: its dock
// manager and the hooks around its popup menus. The library's frames derive
// from this, so that the bars reach a frame without knowing the frame classes.
#include <windows.h>

class CVaroDockManager;
class CVaroFrameImpl;
class CVaroMiniFrameWnd;
class CVaroPopupMenu;
class CVaroToolBar;

class CVaroDockSite
{
public:
    virtual ~CVaroDockSite() = default;
    virtual CVaroDockManager* GetDockManager() = 0;
    // The helper of a library frame that holds its menu bar and its own
    // toolbars; null for other sites.
    virtual CVaroFrameImpl* GetFrameImpl() { return nullptr; }
    // Asked before a popup menu shows; FALSE keeps it from showing. A null
    // popup tells the frame that no popup menu is shown any more.
    virtual BOOL ShowPopupMenu(CVaroPopupMenu*) { return TRUE; }
    // A toolbar's "Add or Remove Buttons" pane is being filled (the toolbar
    // by its id); FALSE leaves it to the library's own filling.
    virtual BOOL OnShowCustomizePane(CVaroPopupMenu*, UINT /*toolbarId*/) { return FALSE; }
    // Told when a popup menu's window is destroyed.
    virtual void OnClosePopupMenu(CVaroPopupMenu*) {}
    // Paints the logo band of a popup menu that has one (client coordinates of the popup).
    virtual void OnDrawMenuLogo(HDC, CVaroPopupMenu*, const RECT& /*band*/) {}
    // Asked before a menu torn off as the toolbar floats; FALSE keeps it in the menu.
    virtual BOOL OnTearOffMenu(CVaroPopupMenu*, CVaroToolBar*) { return TRUE; }
    // Each step of a floating frame's move; FALSE once the frame docked.
    virtual BOOL OnMoveMiniFrame(CVaroMiniFrameWnd* frame);
    // Asked before a floating frame closes.
    virtual BOOL OnCloseMiniFrame(CVaroMiniFrameWnd*) { return TRUE; }
};
