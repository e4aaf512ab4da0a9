#pragma once
// A button on a caption that the library draws itself: close, the auto-hide
// pin and the window-position menu of docking panes and mini frames, the
// back and forward buttons of the tasks pane, the buttons of a frame whose
// caption the look draws. It is no window: its owner places it, hit-tests
// it by its rectangle, sets its states and has it draw itself.
#include <windows.h>

#include "classlib/core/Object.h"

// Hit codes of the caption buttons; the code also chooses the glyph.
enum : int
{
    VARO_HTMENU = 8,
    VARO_HTAUTOHIDE = 9,
    VARO_HTCLOSE = 19,
    VARO_HTCLOSE_MINIFRAME = 20,
    VARO_HTTASKS_BACK = 23,
    VARO_HTTASKS_FORWARD = 24,
    VARO_HTCAPTIONMENU = 25,
    VARO_HTMAXIMIZE_FRAME = 26,
    VARO_HTMINIMIZE_FRAME = 27,
};

class CVaroCaptionButton : public CObject
{
    DECLARE_DYNAMIC(CVaroCaptionButton)
public:
    CVaroCaptionButton() = default;
    explicit CVaroCaptionButton(int hitCode, BOOL leftAlign = FALSE);

    // Every caption button has this size: the glyph with its margins and the look's extra border.
    static SIZE GetSize();
    static SIZE GetImageSize();

    // Places the button with its top-left corner at the point (caption coordinates).
    void Move(POINT topLeft, BOOL hide = FALSE);
    // At its place with the size of every caption button; of no size while hidden.
    virtual RECT GetRect() const;
    virtual void OnDraw(HDC dc, BOOL active, BOOL horizontal = TRUE, BOOL maximized = TRUE, BOOL disabled = FALSE);
    // The menu glyph of the hit code, -1 for none.
    virtual int GetIconID(BOOL horizontal, BOOL maximized = FALSE) const;
    virtual int GetHitCode() const { return hitCode; }
    // Not pushed, not highlighted.
    void Release() { pushed = highlighted = FALSE; }

    BOOL pushed = FALSE;
    // The mouse is over it.
    BOOL highlighted = FALSE;
    // With pushed, drawn pressed even while the mouse is elsewhere.
    BOOL dropped = FALSE;
    BOOL hidden = FALSE;
    BOOL enabled = TRUE;
    BOOL leftAlign = FALSE;
    // The glyph colour, -1 for a light glyph on an active caption.
    COLORREF foreground = (COLORREF)-1;
    // A button of a floating mini frame, which the looks may draw plainly.
    BOOL floatingFrame = FALSE;
    // Its place; Move gives it the size of a caption button.
    RECT rect = {};
    int hitCode = 0;
};
