#pragma once
// A message band across a frame: an image, a text and one push button, each
// aligned left, right or centred, on the look's bar background with a border
// band above and below. Clicking the button sends its command to the owner.
// The band's height follows its font and image unless a fixed height is set.
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "docking/ControlBar.h"
#include "theme/ToolBarImages.h"

class CVaroCaptionBar : public CVaroControlBar
{
    DECLARE_DYNCREATE(CVaroCaptionBar)
public:
    enum BarElementAlignment
    {
        ALIGN_INVALID = 0,
        ALIGN_LEFT = 1,
        ALIGN_RIGHT = 2,
        ALIGN_CENTER = 3
    };

    CVaroCaptionBar();

    // A child bar along the top of the frame; height -1 follows the font and image.
    BOOL Create(DWORD style, CWnd* parent, UINT id, int height = -1, BOOL flatBorder = FALSE);

    // Each setter lays the bar out again.
    void SetText(const std::string& text, BarElementAlignment alignment = ALIGN_LEFT);
    // An empty label removes the button; command 0 shows the label without a button.
    void SetButton(const std::string& label, UINT command, BarElementAlignment alignment = ALIGN_LEFT,
                   BOOL hasArrow = TRUE);
    void EnableButton(BOOL enable = TRUE);
    // The bar keeps its own copy of the icon.
    void SetIcon(HICON icon, BarElementAlignment alignment = ALIGN_LEFT);
    void SetBitmap(HBITMAP bitmap, COLORREF transparent, BOOL stretch = FALSE,
                   BarElementAlignment alignment = ALIGN_LEFT);
    void RemoveImage();
    void SetTextColor(COLORREF color) { textColor = color; }
    void SetBorderSize(int size);
    void SetMargin(int pixels);
    void SetFlatBorder(BOOL flatBorder = TRUE) { flat = flatBorder; }

    virtual void OnDrawBackground(HDC dc, RECT rect);
    virtual void OnDrawBorder(HDC dc, RECT rect);
    virtual void OnDrawText(HDC dc, const std::string& text, RECT rect);
    virtual void OnDrawImage(HDC dc, RECT rect);
    virtual void OnDrawButton(HDC dc, RECT rect, const std::string& label, BOOL active);

    void AdjustLayout() override;
    virtual void RecalcLayout();
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    BOOL CanBeDragged() const override { return FALSE; }
    BOOL ShowBarContextMenu(CPoint) override { return FALSE; }
    void DoPaint(HDC) override {}

    RECT GetImageRect() const { return imageRect; }
    RECT GetTextRect() const { return textRect; }
    RECT GetButtonRect() const { return buttonRect; }
    RECT GetDrawnButtonRect() const { return drawnButtonRect; }
    int GetComputedHeight() const { return computedHeight; }
    BOOL IsButtonHot() const { return buttonHot; }
    BOOL IsButtonPushed() const { return buttonPushed; }

    // Read by the looks: the background colour (-1: the look's) and the flat-border flag.
    COLORREF background = (COLORREF)-1;
    BOOL flat = FALSE;

    int OnCreate(LPCREATESTRUCTA create);
    void OnSize(UINT type, int cx, int cy);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSysColorChange() {}
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(font); }

protected:
    BOOL HasButton() const { return !buttonLabel.empty(); }
    BOOL ButtonWorks() const { return buttonCommand != 0 && buttonActive; }
    SIZE ImageSize() const;
    HFONT Font() const;
    void RedrawButton();

    COLORREF textColor = (COLORREF)-1;
    COLORREF borderColor = (COLORREF)-1;
    struct IconDeleter
    {
        void operator()(HICON owned) const { DestroyIcon(owned); }
    };
    std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter> icon;
    CVaroToolBarImages bitmap;
    BOOL stretchImage = FALSE;
    BarElementAlignment imageAlignment = ALIGN_LEFT;
    RECT imageRect = {};
    HFONT font = nullptr;
    std::string text;
    BarElementAlignment textAlignment = ALIGN_LEFT;
    RECT textRect = {};
    RECT drawnTextRect = {};
    std::string buttonLabel;
    UINT buttonCommand = 0;
    BarElementAlignment buttonAlignment = ALIGN_LEFT;
    RECT buttonRect = {};
    RECT drawnButtonRect = {};
    BOOL buttonPushed = FALSE;
    BOOL buttonHot = FALSE;
    BOOL buttonHeld = FALSE;
    BOOL tracking = FALSE;
    BOOL buttonActive = TRUE;
    int borderHeight = 4;
    int margin = 4;
    int spacing = 4;
    int fixedHeight = -1;
    int computedHeight = 0;

    DECLARE_MESSAGE_MAP()
};
