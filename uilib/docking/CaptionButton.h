#pragma once
// A button on the caption of a docking pane or a mini frame: close, the
// auto-hide pin, the window-position menu. It knows its place on the window,
// its states and its glyph; the visual manager draws it.
#include <windows.h>

// Hit codes of the caption buttons.
enum : int
{
    VARO_HTMENU = 8,
    VARO_HTAUTOHIDE = 9,
    VARO_HTCLOSE = 19,
    VARO_HTCLOSE_MINIFRAME = 20,
    VARO_HTCAPTIONMENU = 25,
};

class CVaroCaptionButton
{
public:
    CVaroCaptionButton() = default;
    // The glyphs follow from the hit code.
    explicit CVaroCaptionButton(int hitCode, BOOL leftAlign = FALSE);
    virtual ~CVaroCaptionButton() = default;

    // Every caption button has this size: the glyph with its margins and the look's extra border.
    static SIZE GetSize();
    static SIZE GetImageSize();

    // Places the button with its top-left corner at the point (window coordinates).
    void Move(POINT topLeft, BOOL hide = FALSE);
    // The rectangle on the window; 0 x 0 while hidden.
    virtual RECT GetRect() const;
    virtual int GetIconID(BOOL horizontal, BOOL maximized = FALSE) const
    {
        return maximized ? imageMaximized : horizontal ? imageHorizontal : imageVertical;
    }
    virtual int GetHitCode() const { return hitCode; }
    // Draws through the visual manager; checked shows the pin laid down or the menu open.
    virtual void OnDraw(HDC dc, BOOL active, BOOL horizontal, BOOL checked, BOOL disabled);
    // Not pushed, not highlighted.
    void Release() { pushed = highlighted = FALSE; }

    BOOL pushed = FALSE;
    BOOL highlighted = FALSE;
    BOOL dropped = FALSE;
    BOOL hidden = FALSE;
    BOOL enabled = TRUE;
    BOOL leftAlign = FALSE;
    COLORREF foreground = (COLORREF)-1;
    BOOL floatingFrame = FALSE;
    RECT rect = {};
    int hitCode = 0;
    int imageHorizontal = 0, imageVertical = 0, imageMaximized = 0;
};
