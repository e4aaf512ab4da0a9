#pragma once
// The library's tab control: lays out the tab strip on top or at the bottom,
// shrinks or scrolls the tabs when they do not fit, draws frame, strip and
// tabs through the visual manager, and carries up to five small buttons
// (scroll left, scroll right or the list of all tabs, scroll to the first,
// scroll to the last, close), an optional horizontal scroll bar shared with
// the active window and an optional resize edge.
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/controls/ScrollBar.h"
#include "commandbars/Button.h"
#include "frames/BaseTabWnd.h"
#include "theme/VisualManager.h"

class CVaroTabWnd;

// The buttons of a tab window, painted by the visual manager's tab-button operations.
class CVornTabButton : public CVaroButton
{
    DECLARE_DYNAMIC(CVornTabButton)
protected:
    void PaintBackground(HDC dc, const RECT& rect) override;
    void PaintBorder(HDC dc, RECT& rect, UINT state) override;
    CVaroTabWnd* TabWindow() const;
};

// Registered messages of the tab control (see the operations that send them).
UINT VaroGetDragBoundsMessage();
UINT VaroDragCompleteMessage();
UINT VaroTabGroupMouseMoveMessage();
UINT VaroCancelTabMoveMessage();
UINT VaroMoveTabCompleteMessage();
UINT VaroTabHScrollMessage();

class CVaroTabWnd : public CVaroBaseTabWnd
{
    DECLARE_DYNCREATE(CVaroTabWnd)
public:
    // Style values of Create and ModifyTabStyle.
    enum Style
    {
        STYLE_3D = 0,
        STYLE_FLAT = 1,
        STYLE_FLAT_SHARED_HORZ_SCROLL = 2,
        STYLE_3D_SCROLLED = 3,
        STYLE_3D_ONENOTE = 4,
        STYLE_3D_VS2005 = 5,
        STYLE_3D_ROUNDED = 6,
        STYLE_3D_ROUNDED_SCROLL = 7
    };
    // Where the resize edge lies.
    enum ResizeMode
    {
        RESIZE_NO = 0,
        RESIZE_VERT = 1,
        RESIZE_HORIZ = 2
    };
    // Control ids of the buttons (the in-place editor has id 1).
    enum ButtonId : UINT
    {
        ID_SCROLL_LEFT = 0x101,
        ID_SCROLL_RIGHT = 0x102,
        ID_SCROLL_FIRST = 0x103,
        ID_SCROLL_LAST = 0x104,
        ID_CLOSE = 0x105
    };

    CVaroTabWnd();
    ~CVaroTabWnd() override;

    BOOL Create(int style, const RECT& rect, CWnd* parent, UINT id, Location tabLocation = LocationBottom,
                BOOL closeButton = FALSE);
    BOOL ModifyTabStyle(int style);
    void SetDrawFrame(BOOL draw = TRUE) { drawFrame = draw; }
    BOOL IsDrawFrame() const { return drawFrame; }
    void SetResizeMode(ResizeMode mode);
    void EnableTabsListMenu(BOOL enable = TRUE);
    void HideNoTabs(BOOL hide = TRUE);
    void SetBoldActiveTab(BOOL bold = TRUE) { boldActiveTab = bold && !flat; }
    void SetFlatFrame(BOOL flatFrame = TRUE) { this->flatFrame = flatFrame; }
    void AutoSizeWindow(BOOL sizeWindows = TRUE) { this->sizeWindows = sizeWindows; }
    // Options of the MDI client area's strips.
    void SetNoBackgroundErase(BOOL noErase = TRUE) { noBackgroundErase = noErase; }
    void SetMDIOutline(BOOL outline = TRUE) { mdiOutline = outline; }
    // The group that holds the last activated document draws its active label bold.
    void SetActiveTabGroup(BOOL active = TRUE) { activeTabGroup = active; }
    BOOL IsActiveTabGroup() const { return activeTabGroup; }
    ResizeMode GetResizeMode() const { return resizeMode; }
    BOOL IsTabsListMenu() const { return tabsListMode; }
    void UpdateButtonImages();
    void UpdateButtons();
    void UpdateScrollBar(const SCROLLINFO* info = nullptr);
    void ActivateMDITab(int index = -1);
    // The icon shown beside a tab of the list of all tabs while it is open.
    static HICON LookupTabMenuIcon(UINT itemId);
    RECT GetWndArea() const { return windowArea; }
    int GetScrollOffset() const { return scrollOffset; }
    int GetMaxScrollOffset() const { return maxScrollOffset; }
    CVornTabButton* GetCloseButton() const { return closeButtonWnd.get(); }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    BOOL IsPtInTabArea(CPoint point) const override;
    void GetTabArea(RECT& topStrip, RECT& bottomStrip) const override;
    BOOL SetImageList(HIMAGELIST images) override;
    BOOL SetImageList(UINT bitmapId, int imageWidth = 15, COLORREF transparent = RGB(255, 0, 255)) override;
    void SetTabsHeight() override;
    int GetTabsHeight() const override;
    void GetTabsRect(RECT& rect) const override { rect = tabsArea; }
    void RecalcLayout() override;
    void EnableInPlaceEdit(BOOL enable) override;
    void AdjustEditRect(RECT& rect) override;
    BOOL SetActiveTab(int index) override;
    int GetTabFromPoint(CPoint point) const override;
    BOOL EnsureVisible(int index) override;
    CWnd* FindTargetWnd(CPoint point) override;
    BOOL IsFlatTab() const override { return flat; }
    BOOL IsNoteStyle() const override { return note; }
    BOOL IsDocumentStyle() const override { return document; }
    BOOL IsLeafStyle() const override { return leaf; }
    BOOL IsFlatFrame() const override { return flatFrame; }
    int GetFirstVisibleTabNum() const override { return firstVisibleTab; }
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;

    virtual void RecalcTabRects();
    virtual void UpdateScrollLimits();
    virtual void PlaceScrollBar();
    virtual BOOL ShowTabsListMenu(CPoint point);
    virtual BOOL IsMDITab() const;
    virtual void DrawTab(HDC dc, int index, BOOL active);
    virtual void DrawFlatTab(HDC dc, int index, BOOL active);
    virtual void DrawResizeTracker(const RECT& newRect, const RECT& oldRect);

protected:
    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    LRESULT OnPrintClient(WPARAM dc, LPARAM);
    // Frame, strip and tabs in the current look.
    void Paint(HDC dc);
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnSetFocus(CWnd* oldWindow);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCancelMode();
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnSysColorChange();
    void OnSettingChange(UINT flags, LPCSTR section);
    LRESULT OnUpdateToolTips(WPARAM kinds, LPARAM);

    // Tabs draw and the strip counts while this holds.
    BOOL IsStripShown() const;
    BOOL IsSlantedOrLeaf() const { return note || document || leaf; }
    int ScrollButtonSize() const;
    int ButtonsInUse() const;
    void PlaceButtons(int x, int y, int size);
    void CreateToolTip();
    void ShrinkTabsToFit(int visible);
    // The font the labels are measured and drawn in.
    HFONT LabelFont(int index) const;
    void ActivateByKeyboard(int step);
    void ScrollByCommand(UINT id);
    void UpdateCloseButton();
    void PaintFrame(HDC dc, const RECT& client, const CVaroVisualManager::TabFrameColors& colors, BOOL frameErased);
    void PaintTabs(HDC dc, const CVaroVisualManager::TabFrameColors& colors);
    void EndResizeTracking(BOOL complete);

    // Look flags.
    BOOL flat = FALSE, note = FALSE, document = FALSE, leaf = FALSE;
    BOOL sharedScroll = FALSE, scrollable = FALSE, closeButton = FALSE;

    RECT windowArea = {};
    RECT scrollSplitter = {};
    RECT clipBox = {};
    RECT resizeEdge = {};
    RECT resizeTracker = {};
    RECT resizeBounds = {};
    int scrollBarRight = 0;

    CScrollBar scrollBar;
    int scrollBarWidth = 0;
    BOOL draggingSplitter = FALSE;
    BOOL inHScroll = FALSE;

    std::unique_ptr<CVornTabButton> scrollLeftButton, scrollRightButton, scrollFirstButton, scrollLastButton,
        closeButtonWnd;
    std::vector<HWND> buttons;

    int scrollOffset = 0;
    int maxScrollOffset = 0;
    int totalTabsWidth = 0;

    BOOL flatFrame = TRUE;
    BOOL sizeWindows = TRUE;
    BOOL noBackgroundErase = FALSE;
    BOOL mdiOutline = FALSE;
    BOOL drawFrame = TRUE;
    BOOL hideNoTabs = FALSE;
    BOOL boldActiveTab = FALSE;
    BOOL tabsListMode = FALSE;
    BOOL someTabsCut = FALSE;
    ResizeMode resizeMode = RESIZE_NO;
    BOOL trackingResize = FALSE;
    BOOL activeTabGroup = FALSE;
    // An MDI tab is pressed; moved once it went the system's drag distance.
    BOOL mdiTabPressed = FALSE;
    BOOL mdiTabMoved = FALSE;
    POINT mdiTabPress = {};

    FontHandle flatFont, flatBoldFont;

    DECLARE_MESSAGE_MAP()
};
