#pragma once
// Bars that can move: inner borders, the full-size rectangle a docked bar
// wants in its row, docking into a dock bar, the drag that moves a docked bar
// within and between the rows of its dock bar, the recent dock information
// and the bar's registry state.
#include <windows.h>

#include <string>

#include "docking/BaseControlBar.h"
#include "docking/DockBar.h"
#include "docking/MiniFrameWnd.h"
#include "docking/RecentDockInfo.h"

class CMenu;

// Commands of a bar's own menu.
enum : UINT
{
    VARO_ID_BAR_FLOATING = static_cast<UINT>(-102),
    VARO_ID_BAR_DOCKING = static_cast<UINT>(-103),
    VARO_ID_BAR_AUTO_HIDE = static_cast<UINT>(-104),
    VARO_ID_BAR_HIDE = static_cast<UINT>(-105),
    VARO_ID_BAR_TABBED_DOCUMENT = static_cast<UINT>(-106),
};

class CVaroControlBar : public CVaroBaseControlBar
{
    DECLARE_DYNAMIC(CVaroControlBar)
public:
    CVaroControlBar() : recentDockInfo(this) {}

    BOOL Create(const char* className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                DWORD barControlStyle = VARO_CBRS_CAN_FLOAT);

    BOOL DocksToFrameLayout() const override { return FALSE; }
    BOOL CanDockToSite(const CVaroDockBar* dockBar) const override;
    BOOL DockToSite(CVaroDockBar* dockBar, const RECT* rect, int method) override;
    void OnSizeChanged() override;
    void OnParentChanged(CWnd* oldParent) override;
    void Undock(BOOL delay) override;
    BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;

    virtual BOOL GetDragMode() const { return dragging || dragMode; }
    virtual void SetDragMode(BOOL on) { dragMode = on; }
    virtual SIZE GetMinSize() const { return minSize; }
    // The largest slider hint of a layout group is gathered from its panes.
    virtual int GetSliderHint() const { return -1; }
    // Moves the bar to the rectangle (screen), widened or heightened to the
    // minimum size on the side that did not move unless asked not to;
    // answers the change of width and height.
    virtual SIZE ResizeBarToRect(const RECT& rect, BOOL ignoreMinimum = FALSE);
    // The change of size that moving the bar's edges to the rectangle (screen)
    // would make, the new size kept at least at the minimum.
    virtual SIZE CalcResizeDelta(const RECT& rect) const;
    // How far the bar may grow back towards, or shrink below, its full size.
    virtual int GetAvailableExpandSize() const;
    virtual int GetAvailableShrinkSize() const;
    virtual BOOL CanShareRow() const { return exclusiveRow == 0; }
    // Offered in the frame's bars menu, under this name (the window text).
    virtual BOOL AppearsInBarsMenu() const { return TRUE; }
    virtual std::string GetBarName() const;
    void SetExclusiveRow(int exclusive) { exclusiveRow = exclusive; }
    // The inner borders in pixels, inside the one-pixel border lines.
    void SetBorders(int left, int top, int right, int bottom)
    {
        leftBorder = left;
        topBorder = top;
        rightBorder = right;
        bottomBorder = bottom;
    }
    // Grows or shrinks the bar along its row within the available sizes;
    // answers the change applied.
    virtual int StretchBar(int delta);
    virtual void OnAfterStretch(int) {}
    virtual void OnAfterDock(CVaroDockBar*, const RECT*, int) {}
    virtual void RecalcSizeIfChanged(BOOL relayout);
    // Docks the bar into a dock bar by method (1 mouse, 2 recent place, 4 given rectangle).
    BOOL AttachToSite(CVaroDockBar* dockBar, const RECT* rect, int method);
    void SetParentDockBar(CVaroDockBar* dockBar, int method = 0);
    virtual BOOL DockToSiteByMouse(CVaroDockBar* dockBar);
    // Leaves the mini frame that holds the bar for the new parent.
    virtual void MoveFromMiniFrameToSite(CWnd* newParent, int method);

    // Floating: the bar moves into a mini frame of the floating-frame class
    // at the rectangle (screen).
    BOOL FloatBar(const RECT& rect, int method, BOOL show) override;
    virtual CVaroMiniFrameWnd* CreateFloatingFrame(const RECT& rect);
    virtual BOOL OnBeforeFloat(RECT&, int) { return TRUE; }
    virtual void OnAfterFloat();
    // Where a dragged bar would dock: 0 nowhere, 1 the dock bar given as
    // target (a docked bar: it has left its own dock bar), 2 next to a pane or
    // frame edge, 3 as a tab of the target.
    virtual int FindDockSiteAtCursor(int sensitivity, CVaroBaseControlBar*& target);
    // The decision at the end of a drag: a plain bar decides nothing.
    virtual CVaroBaseControlBar* GetDockTargetAtCursor(BOOL& decided)
    {
        decided = FALSE;
        return this;
    }
    virtual void ConvertToMDIDocument(BOOL = TRUE) {}
    // The bar's own menu at the screen point, through the context-menu
    // manager; FALSE (nothing shown) without one, or when the bar may
    // neither dock nor float, or when OnShowBarMenu refuses the menu.
    virtual BOOL ShowBarContextMenu(CPoint point);
    // The menu may be changed here; FALSE shows none.
    virtual BOOL OnShowBarMenu(CMenu&) { return TRUE; }
    // FALSE keeps the chosen command from running.
    virtual BOOL OnBarMenuCommand(UINT) { return TRUE; }
    virtual void ResumeDragInSite() { EnterDragMode(FALSE); }
    // Where the bar was grabbed (client coordinates).
    void SetHotPoint(POINT point) { hotPoint = point; }
    // Destroys the mini frame kept alive while a drag goes on from it, unless it is the given window.
    void DestroyHelperWindow(HWND except = nullptr);
    // After a saved layout was read: a bar saved floating shows or hides as
    // it was saved; any other docks back to its recent side and place (the
    // top when it may no longer dock there) and shows or hides as saved.
    void RestoreRecentDocking(CVaroDockManager& manager);
    virtual void StoreRecentDockInfo();

    // The inner rectangle: rect less the one-pixel borders, the inner
    // borders and the gripper.
    void DeflateForBorders(RECT& rect, BOOL horizontal) const;
    void StoreFullSizeRect();
    // Screen coordinates.
    RECT GetFullSizeRectOnScreen() const;
    // Dock bar client coordinates.
    RECT GetFullSizeRect() const { return fullSizeRect; }
    void OffsetFullSizeRect(int dx, int dy) { OffsetRect(&fullSizeRect, dx, dy); }
    // Moves the bar across its row (down or right for a positive delta).
    void MoveBy(DWORD side, int delta);
    // The window rectangle in the coordinates of the bar's parent.
    RECT GetRectInParent() const;
    // TRUE when the point (dock bar client coordinates) lies before the bar along the dock bar.
    BOOL IsBeforeInDockBar(POINT point) const;

    // The drag of a docked bar with the mouse.
    virtual void EnterDragMode(BOOL changeHotPoint = TRUE);
    void LeaveDragMode();
    // The rectangle that follows the cursor while the bar is dragged (dock
    // bar client coordinates); the dock bar reads it to re-row the bar.
    RECT dragRect = {};

    // TRUE when a drag moves an outline rather than the bar (outline mode without the immediate bit).
    BOOL DragsOutline() const;
    // Docks the bar into the dock bar at the rectangle (screen) where an
    // outline was let go; FALSE when the dock bar does not take it.
    BOOL DockAtDrop(CVaroDockBar* dockBar, const RECT& outline);
    // The outline of an outline drag (screen), empty while none is drawn.
    RECT GetDragOutline() const { return outlineRect; }

    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnCancelMode();
    void OnContextMenu(CWnd* window, CPoint point);
    void OnNcDestroy();

    CVaroRecentDockInfo recentDockInfo;
    SIZE minSize = {1, 1};
    int exclusiveRow = 0;
    BOOL dragging = FALSE;
    BOOL dragMode = FALSE;
    BOOL recentFloating = FALSE;
    POINT hotPoint = {};
    HWND helperWindow = nullptr;
    CRuntimeClass* floatingFrameClass = RUNTIME_CLASS(CVaroMiniFrameWnd);
    int mruWidth = 32767;
    int pinState = 0;

protected:
    RECT fullSizeRect = {};
    POINT lastDragPoint = {};
    RECT outlineRect = {};

    // The bar's own menu, its items greyed and checked for the bar's state.
    void BuildBarMenu(CMenu& menu) const;
    // Shows the bar's own menu (through the context-menu manager when there
    // is one, else the platform's menu) and runs the command chosen.
    BOOL TrackBarMenu(CPoint point, BOOL rightAlign);
    void RunBarMenuCommand(UINT command);
    // The end of an outline drag: the bar goes where the outline was let go.
    void DropOutline(const RECT& outline);
    // A bar that makes no docking decision of its own (a toolbar) lands as
    // an immediate drag would have taken it there.
    void MoveToOutline(const RECT& outline);
    // Floats the active tab of the tabbed pane that is, or holds, the bar; FALSE when there is none to float.
    BOOL DetachActiveTab();
    // What every bar takes from its creation once its window exists: the
    // creation rectangle (the parent's client coordinates), when not empty,
    // is where the bar first floats; the parent owns the bar.
    void TakeCreationPlace(const RECT& rect, CWnd* parent);

private:
    // Draws the outline at the rectangle, erasing the one drawn before (an empty rectangle only erases).
    void DrawOutline(const RECT& rect);

    DECLARE_MESSAGE_MAP()
};
