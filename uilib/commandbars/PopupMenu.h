#pragma once
// The window in which every drop-down and context menu of the library is
// shown. It holds one popup menu bar with the items and does everything
// around it: placement on the monitor, border and drop shadow, the opening
// animation, the chain of sub-menus and the keyboard inside menus.
#include <windows.h>

#include <memory>

#include "classlib/gdi/GdiHandle.h"
#include "classlib/windows/Wnd.h"

class CVaroDockSite;
class CVaroPopupMenuBar;
class CVaroToolbarMenuButton;

class CVaroPopupMenu : public CWnd
{
    DECLARE_DYNCREATE(CVaroPopupMenu)
public:
    // Animation kinds.
    enum : int
    {
        NoAnimation = 0,
        Unfold = 1,
        Slide = 2,
        Fade = 3,
        SystemDefaultAnimation = 999
    };

    CVaroPopupMenu();
    ~CVaroPopupMenu() override;

    // Creates and shows the popup at a screen point ((-1, -1): just inside
    // the parent's client area) with the items of the menu, which it owns.
    virtual BOOL Create(CWnd* parent, int x, int y, HMENU menu, BOOL lockedBar = FALSE, BOOL ownMessageWindow = FALSE);
    CVaroPopupMenuBar* GetMenuBar() const { return menuBar.get(); }
    BOOL IsInCommand() const;
    // The popup whose bar holds this popup's parent item, or null.
    CVaroPopupMenu* GetParentPopupMenu() const;
    // Closes this popup; a parent popup stays open and becomes active again.
    void CloseMenu(BOOL setFocus);
    // Posts the command (a system command as WM_SYSCOMMAND) to the message window.
    BOOL PostCommand(UINT command);
    // Placement and size on the monitor.
    void RecalcLayout();
    virtual void DrawFrame(HDC dc);
    int GetBorderSize() const;

    // The innermost open popup, which takes the keys.
    static CVaroPopupMenu* GetActivePopup() { return activePopup; }
    // Asks the frame (when there is one) to let the popup show: a refused popup
    // is closed and FALSE answered. A null popup: no popup menu is shown.
    static BOOL ActivatePopupMenu(CVaroDockSite* frame, CVaroPopupMenu* popup);
    // The frame that owns the popup, when it is one of the library's.
    CVaroDockSite* FrameSite() const;
    static BOOL IsKnownAnimation(int kind)
    {
        return kind == NoAnimation || kind == Unfold || kind == Slide || kind == Fade || kind == SystemDefaultAnimation;
    }
    // The kind in effect: the system default resolved from the system settings.
    static int ResolvedAnimation();

    static inline int animationType = NoAnimation;
    static inline int animationPeriod = 15;
    static inline BOOL menuShadows = TRUE;
    static inline BOOL forceShadow = TRUE;

    BOOL closeParent = TRUE;
    CWnd* messageWindow = nullptr;
    CVaroToolbarMenuButton* parentButton = nullptr;
    // 0 none, 1 below the parent item, 2 above, 3 right, 4 left.
    int dropDirection = 0;
    HMENU menu = nullptr;
    POINT position = {};
    SIZE finalSize = {};
    BOOL ownsMenu = TRUE;
    BOOL rightAlign = FALSE;
    BOOL closing = FALSE;
    BOOL escClosed = FALSE;
    int maxHeight = -1;
    int shadowDepth = 0;
    BOOL animationDone = TRUE;
    SIZE animationSize = {};
    BOOL animateFromLeft = TRUE;
    BOOL animateDown = TRUE;
    int fadePercent = 0;
    BOOL scrollable = FALSE;
    // Set until the window first shows.
    BOOL opening = FALSE;
    BOOL noShadow = FALSE;
    BOOL rightToLeft = FALSE;
    // The look joins a sub-menu's border to the item that opened it.
    BOOL connectedSubmenu = FALSE;
    // 1: one column of items beside one image column.
    int columnMode = 1;

    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnTimer(UINT_PTR id);
    void PostNcDestroy() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL InitMenuBar();
    // The screen behind the popup, for the shadow and the animation.
    void CaptureScreenBehind();
    void DrawAnimation(HDC dc);
    void AnimationStep();
    RECT ParentItemRectOnScreen() const;

    std::unique_ptr<CVaroPopupMenuBar> menuBar;
    BitmapHandle screenBehind;
    BitmapHandle composedMenu;
    BitmapHandle shadowBottom;
    BitmapHandle shadowRight;
    DWORD lastAnimationTick = 0;

    static inline CVaroPopupMenu* activePopup = nullptr;
};
