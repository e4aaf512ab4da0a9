// What a dialog needs of a popup menu opened from inside it: the menu's
// window and where a point lies on it. The UI library's popup menus
// implement it and register themselves with the dialog while they are open.
#pragma once

#include <windows.h>

class CDialogPopupMenu
{
public:
    enum HitArea { HitItems = 0, HitRightShadow = 1, HitBottomShadow = 2, HitLogo = 3, HitOutside = 4, HitTearOff = 5 };

    virtual ~CDialogPopupMenu() = default;

    virtual HWND GetMenuWindow() const = 0;
    // Where the screen point lies on the menu.
    virtual HitArea HitTest(POINT ptScreen) const = 0;
    // True while the menu runs one of its commands; it must not close then.
    virtual bool IsInCommand() const = 0;
    // True when the menu's items do not fit on the screen and it scrolls.
    virtual bool IsScrollable() const = 0;
    // True when the screen point lies on the toolbar button that opened the
    // menu: a click there only closes the menu.
    virtual bool IsOnOpeningButton(POINT ptScreen) const = 0;
    // True when the screen point lies over a bar of the menu's chain (the
    // menu and the menus it was opened from).
    virtual bool IsOverMenuChain(POINT ptScreen) const = 0;
};
