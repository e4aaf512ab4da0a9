#pragma once
// The client of a navigation bar: a tab window whose tabs are full-width
// page buttons stacked above and below the active page (the classic
// layout), or gathered at the bottom under a caption band and a draggable
// splitter, with the pages that found no room for a large button as small
// buttons on a toolbar (the pane layout). The layout in force is the pane
// layout when the parent is a navigation bar with its pane-layout flag set.
#include <windows.h>

#include <algorithm>


#include "classlib/gdi/ImageList.h"
#include "frames/BaseTabWnd.h"
#include "panes/OutlookBarToolBar.h"
#include "panes/OutlookSrcrollButton.h"

class CVaroOutlookBar;

// Commands of the small-button toolbar's chevron menu; 0xF203 + k is the
// toolbar button of the k-th page without a large button.
enum : UINT
{
    VARO_ID_OUTLOOK_MORE_BUTTONS = 0xF200,
    VARO_ID_OUTLOOK_FEWER_BUTTONS = 0xF201,
    VARO_ID_OUTLOOK_OPTIONS = 0xF202,
    VARO_ID_OUTLOOK_FIRST_PAGE_BUTTON = 0xF203,
    VARO_ID_OUTLOOK_LAST_COMMAND = 0xF20A,
};

class CVaroOutlookWnd : public CVaroBaseTabWnd
{
    DECLARE_DYNCREATE(CVaroOutlookWnd)
public:
    CVaroOutlookWnd();
    ~CVaroOutlookWnd() override;

    // A visible child with an empty title; computes the button height.
    virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    virtual void ShowMoreButtons();
    virtual void ShowFewerButtons();
    virtual BOOL CanShowMoreButtons() const { return ShownPaneButtons() < maxPaneButtons; }
    virtual BOOL CanShowFewerButtons() const { return ShownPaneButtons() > 0; }
    // Runs the "Navigation Pane Options" dialog; lays out again after OK.
    virtual void ShowOptionsDialog();

    // The tab window's operations.
    BOOL IsPtInTabArea(CPoint point) const override;
    void GetTabArea(RECT& first, RECT& second) const override;
    void RecalcLayout() override;
    void EnableInPlaceEdit(BOOL enable) override { inPlaceEdit = enable; }
    void AdjustEditRect(RECT& rect) override { InflateRect(&rect, -1, -1); }
    BOOL SetActiveTab(int index) override;
    CWnd* FindTargetWnd(CPoint point) override;
    int ResolveTabIndex(int index) const override { return index == -1 ? pressedTab : index; }
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;

    // Shows or hides the two scroll buttons of the classic layout, each
    // enabled as asked; the pane layout never shows them.
    void EnableScrollButtons(BOOL enable = TRUE, BOOL upEnabled = TRUE, BOOL downEnabled = TRUE);
    // Refills the small-button toolbar of the pane layout.
    void RebuildToolBar();
    // Draws one page button (nothing for an empty rectangle).
    void DrawPageButton(HDC dc, int index, BOOL mayAppearPressed);
    // Forgets the pane layout's button count: the next layout shows every visible page.
    void ResetButtonCount() { paneButtonCount = -1; }

    // The layout in force and the bar it belongs to (null for any other parent).
    BOOL IsPaneLayout() const;
    CVaroOutlookBar* GetParentBar() const;

    // The page buttons' height (the tab window's button height).
    int ButtonHeight() const { return tabsHeight; }
    // The count the user chose; -1: every visible page, as far as they fit.
    int GetPaneButtonCount() const { return paneButtonCount; }
    void SetPaneButtonCount(int count) { paneButtonCount = count; }
    int GetMaxPaneButtons() const { return maxPaneButtons; }
    // The large buttons the pane layout shows: the count, as far as they fit.
    int ShownPaneButtons() const
    {
        return std::min(paneButtonCount == -1 ? GetVisibleTabsNum() : paneButtonCount, maxPaneButtons);
    }
    RECT GetPageArea() const { return pageArea; }
    RECT GetCaptionRect() const { return captionRect; }
    RECT GetSplitterRect() const { return splitterRect; }
    CVaroOutlookBarToolBar& GetToolBar() { return toolBar; }
    CVaroOutlookSrcrollButton& GetScrollUpButton() { return scrollUp; }
    CVaroOutlookSrcrollButton& GetScrollDownButton() { return scrollDown; }
    BOOL AreScrollButtonsShown() const { return scrollButtons; }
    BOOL IsLayoutInProgress() const { return layoutInProgress; }

    // Owner settings (nothing in the library changes them).
    void SetBorderSize(int width) { borderWidth = width; }
    void SetLabelAlignment(int alignment) { labelAlignment = alignment; }
    // The toolbar takes its icons and image size from this list once it is set.
    void SetToolbarImageList(UINT bitmapId, int imageWidth, COLORREF transparent = RGB(255, 0, 255));
    static inline BOOL enableAnimation = FALSE;

    int OnCreate(LPCREATESTRUCTA create);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCancelMode();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Runs RecalcLayout with the layout-in-progress flag set.
    void LayoutFromWithin();
    int ToolBarHeight() const;
    void PlaceButtons(const RECT& layout, int startY, int toolBarHeight, BOOL hideButtons);
    void MovePages();
    void SwitchAnimated(int oldIndex, int newIndex);
    BOOL ButtonsHidden() const { return GetVisibleTabsNum() <= 1 && IsHideSingleTab(); }
    SIZE ToolbarImageSize() const;

    RECT pageArea = {};
    RECT captionRect = {};
    int borderWidth = 0;
    RECT splitterRect = {};
    BOOL splitterDragging = FALSE;
    CVaroOutlookBarToolBar toolBar;
    int paneButtonCount = -1;
    int maxPaneButtons = 0;
    BOOL layoutInProgress = FALSE;
    BOOL scrollButtons = FALSE;
    CVaroOutlookSrcrollButton scrollUp;
    CVaroOutlookSrcrollButton scrollDown;
    int labelAlignment = TA_CENTER;
    CImageList toolbarImages;
    SIZE toolbarImageSize = {0, 0};

    friend class CVaroOutlookBarToolBar;
    DECLARE_MESSAGE_MAP()
};
