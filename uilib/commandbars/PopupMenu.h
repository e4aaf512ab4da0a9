#pragma once
// The window in which every drop-down and context menu of the library is
// shown. It holds one popup menu bar with the items and does everything
// around it: placement on the monitor, border and drop shadow, the opening
// animation, the chain of sub-menus and the keyboard inside menus.
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "classlib/controls/ScrollBar.h"
#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/windows/Wnd.h"

class CFrameWnd;
class CVaroDialog;
class CVaroDockSite;
class CVaroPopupMenuBar;
class CVaroToolBar;
class CVaroToolbarMenuButton;
class CVaroPopupMenu;

// An element that opened a popup (a ribbon element, the customisation
// sheet's menu page) and is told when the popup closes, so that it no longer
// looks dropped down or ends its editing.
class CVaroPopupOwnerElement
{
public:
    virtual void OnOwnedPopupClosed(CVaroPopupMenu* popup) = 0;

protected:
    ~CVaroPopupOwnerElement() = default;
};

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
    // A popup whose bar is of its own class (the calculator).
    explicit CVaroPopupMenu(std::unique_ptr<CVaroPopupMenuBar> bar);
    // A popup of the customisation sheet's menu page: a window with a caption
    // of that title and a system menu, which the user may move; the page is
    // told when it closes.
    CVaroPopupMenu(CVaroPopupOwnerElement* customizationPage, const std::string& title);
    ~CVaroPopupMenu() override;

    // Creates and shows the popup at a screen point ((-1, -1): just inside
    // the parent's client area) with the items of the menu, which it owns.
    virtual BOOL Create(CWnd* parent, int x, int y, HMENU menu, BOOL lockedBar = FALSE, BOOL ownMessageWindow = FALSE);
    BOOL IsInCommand() const;
    // The popup whose bar holds this popup's parent item, or null.
    CVaroPopupMenu* GetParentPopupMenu() const;
    // Closes this popup; a parent popup stays open and becomes active again.
    void CloseMenu(BOOL setFocus);
    // While customising: the items as the user edited them become the
    // parent button's menu, and so on up the chain of popups.
    void UpdateParentMenu();
    // Posts the command (a system command as WM_SYSCOMMAND) to the message window.
    BOOL PostCommand(UINT command);
    // Placement and size on the monitor.
    void RecalcLayout();
    virtual void DrawFrame(HDC dc);
    int GetBorderSize() const;
    // What lies under the shadow changed: the shadow is blended again over
    // the new content where it meets the screen rectangle (null: all of it).
    void UpdateShadow(const RECT* screen = nullptr);
    // The same for the active popup and each open popup it was opened from.
    static void UpdateAllShadows(const RECT* screen = nullptr);
    // Unless the force-shadow switch is on, a popup reaching beyond its
    // top-level window loses its shadow (and, when resized, the room for it).
    void AdjustShadowToParent(BOOL resize = TRUE);
    // Shows every item while the popup is open; recently used menus come back when it closes.
    void SuspendRecentlyUsedMenus();
    void ResumeRecentlyUsedMenus();
    // Expands a personalised menu to every item it has.
    BOOL ShowAllCommands();
    // The same once the current message is done: the items it replaces may be the caller.
    void PostShowAllCommands() { PostMessage(showAllMessage); }
    static constexpr UINT showAllMessage = WM_USER + 0x101;

    // --- Scrolling -----------------------------------------------------------
    // Places the bar and the scroll arrows; TRUE when an arrow changed.
    BOOL AdjustScrollButtons(BOOL force);
    // List mode: the scroll bar beside the items and its range.
    void SetupScrollBar();
    BOOL IsScrollUpAvailable() const;
    BOOL IsScrollDownAvailable() const;
    // The wheel goes to this popup rather than the window under it.
    virtual BOOL TakesMouseWheel() const { return IsScrollUpAvailable() || IsScrollDownAvailable(); }

    // --- Resizing ------------------------------------------------------------
    // A gripper lets the user size the popup, not below the minimum (0: the
    // popup keeps its width and is sized vertically only).
    void EnableResize(int minimumWidth, int minimumHeight);
    // The modal drag of the gripper; TRUE when it ended with the button released.
    BOOL TrackResize();

    // --- Tear-off ------------------------------------------------------------
    // Turns the menu into a floating toolbar whose top-left corner is at the screen point.
    virtual BOOL TearOff(POINT point);
    // A new toolbar of the menu's items in the frame (the caller owns it), or null.
    virtual CVaroToolBar* CreateTearOffBar(CFrameWnd* frame, UINT id, const std::string& name);
    // The bar of the items; a popup with a bar of its own kind answers that one.
    virtual CVaroPopupMenuBar* GetMenuBar() const { return menuBar.get(); }
    BOOL HasTearOffCaption() const;

    // The work area of the monitor nearest to the screen point.
    static RECT WorkAreaAt(POINT point);
    // Where a screen point lies on the popup.
    enum HitArea : int
    {
        HitItems = 0,
        HitRightShadow = 1,
        HitBottomShadow = 2,
        HitLogo = 3,
        HitOutside = 4,
        HitTearOffCaption = 5
    };
    int HitTest(POINT screen) const;
    // The innermost open popup, which takes the keys; a dialog that a popup
    // opened from sets it too.
    static CVaroPopupMenu* GetActivePopup() { return activePopup; }
    static void SetActivePopup(CVaroPopupMenu* popup) { activePopup = popup; }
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
    // The chosen command goes to the context-menu manager, whose tracking
    // waits for it, instead of to the message window. Sub-menus inherit it.
    BOOL trackMode = FALSE;
    // A toolbar's customise menu: the frame fills its add-or-remove-buttons menus.
    BOOL customizeMenu = FALSE;
    // Recently used menus are off while the popup shows; the switch as it was.
    BOOL quickMode = FALSE;
    BOOL suspendedRecentlyUsed = FALSE;
    CWnd* messageWindow = nullptr;
    CVaroToolbarMenuButton* parentButton = nullptr;
    // Links the popup and the ribbon element that opened it (null: none).
    void SetParentRibbonElement(CVaroPopupOwnerElement* element) { parentRibbonElement = element; }
    CVaroPopupOwnerElement* GetParentRibbonElement() const { return parentRibbonElement; }
    // The library dialog the popup was opened from; the popup registers
    // itself there while it is open.
    CVaroDialog* ownerDialog = nullptr;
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
    // A sub-menu of a quick customise menu opens aligned with the item that
    // opened it, as the connecting look joins the two there.
    BOOL alignedWithParentItem = FALSE;
    CVaroPopupOwnerElement* parentRibbonElement = nullptr;
    CVaroPopupOwnerElement* customizationPage = nullptr;
    std::string title;
    // 1: one column of items beside one image column.
    int columnMode = 1;
    // The position first asked for; showing all items starts from it again.
    POINT anchor = {};

    // A band along one side of the menu, beside the items, that the frame paints.
    enum LogoLocation : int
    {
        LogoLeft = 0,
        LogoRight = 1,
        LogoTop = 2,
        LogoBottom = 3
    };
    int logoSize = 0;
    int logoLocation = LogoLeft;
    // The band in client coordinates, border included on its side; empty without one.
    RECT LogoRect() const;

    // A scroll bar replaces the scroll arrows and the items work as a list.
    BOOL listMode = FALSE;
    RECT scrollUpRect = {};
    RECT scrollDownRect = {};
    // -1 scrolling up, 1 down, 0 idle.
    int scrollDirection = 0;
    int scrollArrowHeight = 0;
    int visibleItemsHeight = 0;
    CScrollBar scrollBar;

    RECT tearOffRect = {};
    BOOL tearOffPressed = FALSE;
    BOOL tearOffHighlighted = FALSE;
    CToolTipCtrl tearOffTip;

    BOOL resizable = FALSE;
    int minResizeWidth = 0;
    // Includes the gripper.
    int minResizeHeight = 0;
    RECT gripperRect = {};
    BOOL resizing = FALSE;
    SIZE draggedSize = {};
    BOOL gripperAtTop = FALSE;

    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnActivateApp(BOOL active, DWORD thread);
    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int cx, int cy);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override;
    LRESULT OnShowAllMessage(WPARAM, LPARAM) { return ShowAllCommands(); }

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The popup's timers: the opening animation's frames and the scrolling of a long menu.
    static constexpr UINT_PTR animationTimer = 1;
    static constexpr UINT_PTR scrollTimer = 2;

    BOOL InitMenuBar();
    // The screen behind the popup, for the shadow and the animation.
    void CaptureScreenBehind();
    // Copies the screen at the rectangle into the saved screen behind the popup.
    void RecaptureScreenBehind(const RECT& screen);
    void DrawAnimation(HDC dc);
    // What lay behind the window, into the DC at the window's origin.
    void CopyScreenBehind(HDC dc);
    // The images of the animation in screen orientation: what lies behind,
    // the popup as it will show, and the frame the two make at each step.
    BOOL CreateAnimationImages(HDC dc, SIZE full);
    // The frame and the items at the bar's place.
    BOOL ComposeMenuImage(HDC dc, HBITMAP barImage, POINT barOffset);
    void ReleaseAnimationImages();
    // The shadow's right and bottom strips on the screen.
    std::array<RECT, 2> ShadowStrips() const;
    // Where the shadow falls on the button that opened the popup, the button
    // is painted at once, before the screen behind the popup is taken.
    void RepaintParentButtonUnderShadow();
    void AnimationStep();
    RECT ParentItemRectOnScreen() const;
    // A rectangle from one window's client coordinates to another's (null:
    // the screen), mirrored windows included, left never beyond right.
    static RECT MapRect(const CWnd* from, const CWnd* to, RECT rect);
    // The item's place in a floating menu bar whose items wrap into rows
    // (2 up, 3 right, 4 left) decides where its menu opens.
    void PlaceBesideFloatingItem(int direction, SIZE size, const RECT& work, int& x, int& y);
    // The connecting look: a sub-menu of a quick customise menu beside the
    // item that opened it, its top at the item's (x is the left edge).
    void AlignWithParentItem(SIZE size, int& x, int& y);
    // The client area left to the items: less shadow, border, tear-off caption and gripper.
    RECT ItemsArea() const;
    // Where the menu starts in the client area: a mirrored popup has its
    // shadow there (at its right on the screen, as every popup has).
    int MenuLeft() const;
    void DrawScrollArrows(HDC dc);
    void OnScrollTimer();
    // Keeps the hot item in view after a navigation key.
    void ScrollToHotItem();
    // The list-mode scroll logic, also driven by the wheel.
    void ScrollBy(UINT code, int position);
    void SetTearOffHighlight(BOOL on);
    void CreateTearOffTip();
    static int GripperHeight(int minimumWidth) { return minimumWidth > 0 ? 12 : 9; }
    static constexpr int tearOffCaptionHeight = 10;

    std::unique_ptr<CVaroPopupMenuBar> menuBar;
    BitmapHandle screenBehind;
    BitmapHandle animationBehind;
    DWORD* animationBehindBits = nullptr;
    BitmapHandle composedMenu;
    DWORD* composedBits = nullptr;
    BitmapHandle animationFrame;
    DWORD* animationFrameBits = nullptr;
    SIZE animationImageSize = {};
    BitmapHandle shadowBottom;
    BitmapHandle shadowRight;
    DWORD lastAnimationTick = 0;

    static inline CVaroPopupMenu* activePopup = nullptr;
};
