#pragma once
// The usual page of a navigation bar: a toolbar that shows its buttons as a
// single centred column of large buttons (icon above caption) on a coloured
// or tiled-bitmap background, with two small arrow buttons that scroll the
// column when it is taller than the pane. All panes share one image strip.
#include <windows.h>

#include "commandbars/Button.h"
#include "commandbars/ToolBar.h"
#include "theme/ToolBarImages.h"

class CVaroOutlookBarPane : public CVaroToolBar
{
    DECLARE_SERIAL(CVaroOutlookBarPane)
public:
    CVaroOutlookBarPane();

    // The background: the tiled image when there is one, else the colour.
    virtual void FillWorkArea(HDC dc, RECT rect);
    // The toolbar window with the control-bar style kept.
    virtual BOOL Create(CWnd* parent, DWORD style, UINT id, DWORD controlBarStyle = 0);

    // Both answer TRUE; the image index is the shared strip's. A null caption is empty.
    BOOL AddButton(int image, const char* caption, UINT command, int position = -1);
    // The icon joins the shared strip, with its alpha or drawn over the transparent colour.
    BOOL AddButton(HICON icon, const char* caption, UINT command, int position = -1, BOOL alpha = FALSE);
    // A bitmap resource tiled over the pane; 0 for none.
    void SetBackImage(UINT bitmapId);
    void SetBackColor(COLORREF color);
    COLORREF GetBackColor() const { return background; }
    // The colour icons without an alpha channel are drawn over in the shared
    // strip, left out when they are drawn; -1 for none.
    void SetTransparentColor(COLORREF color) { sharedImages.SetTransparentColor(color); }
    void SetVerticalSpacing(int pixels) { spacing = pixels; }
    void EnablePageScrollMode(BOOL enable = TRUE) { pageScroll = enable; }

    void ScrollUp();
    void ScrollDown();
    void ScrollPageUp();
    void ScrollPageDown();

    int GetScrollOffset() const { return scrollOffset; }
    int GetFirstVisibleButton() const { return firstVisible; }
    BOOL HasMoreBelow() const { return moreBelow; }
    CVaroButton& GetScrollUpButton() { return scrollUpButton; }
    CVaroButton& GetScrollDownButton() { return scrollDownButton; }
    static CVaroToolBarImages& SharedImages() { return sharedImages; }

    // Layout, painting and input of the toolbar.
    void AdjustLayout() override;
    void AdjustLocations() override;
    void DoPaint(HDC dc) override;
    DWORD GetCurrentAlignment() const override { return barStyle & (VARO_CBRS_ALIGN_LEFT | VARO_CBRS_ALIGN_RIGHT); }
    BOOL CanBeAttached() const override { return TRUE; }
    BOOL CanFloat() const override { return FALSE; }
    BOOL AppearsInBarsMenu() const override { return FALSE; }
    BOOL IsShownInCustomizeList() const override { return FALSE; }
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    std::unique_ptr<CVaroToolbarButton> CreateDroppedButton(COleDataObject* data) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, POINT point) override;
    BOOL EnableContextMenuItems(CVaroToolbarButton* button, HMENU menu) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    int OnCreate(LPCREATESTRUCTA create);
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnSysColorChange();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    // Set by the navigation window while it moves the pane: only the buttons are laid out.
    BOOL layoutInProgress = FALSE;
    // The page area the navigation window gives the pane.
    SIZE pageAreaSize = {};
    // How its buttons paint: a hot button lightened by the draw manager
    // rather than filled by the look; the system's colours; the text colour
    // of enabled buttons (-1 for the default).
    BOOL highlightWithPainter = FALSE;
    BOOL systemColors = FALSE;
    COLORREF textColor = (COLORREF)-1;

protected:
    // One scroll step; FALSE when nothing moved.
    BOOL StepUp();
    BOOL StepDown();
    int ButtonHeight(int index) const;
    void ShowScrollButton(CVaroButton& button, BOOL show, int x, int y, BOOL onTop);
    void LoadBackImage();

    COLORREF background = (COLORREF)-1;
    CVaroToolBarImages backImage;
    UINT backImageId = 0;
    CVaroButton scrollUpButton;
    CVaroButton scrollDownButton;
    int scrollOffset = 0;
    int firstVisible = 0;
    BOOL moreBelow = FALSE;
    BOOL backImageHighColor = FALSE;
    int spacing = 0;
    HWND rememberedBar = nullptr;
    BOOL pageScroll = FALSE;

    static inline CVaroToolBarImages sharedImages;

    DECLARE_MESSAGE_MAP()
};
