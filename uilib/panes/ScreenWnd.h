#pragma once
// The invisible window over the whole desktop while the colour dialog picks
// a colour from the screen: it paints nothing, so the screen shows through,
// shows the eyedropper and hands mouse moves and left presses to the dialog.
#include <windows.h>

#include "classlib/windows/Wnd.h"

class CVaroColorDialog;

class CScreenWnd : public CWnd
{
    DECLARE_DYNAMIC(CScreenWnd)
public:
    explicit CScreenWnd(CVaroColorDialog* dialog) : dialog(dialog) {}

    // A visible popup over the desktop rectangle with the given cursor.
    BOOL Create(HCURSOR cursor);

protected:
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint() { ValidateRect(nullptr); }
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void Forward(UINT message, UINT flags, POINT point);

    CVaroColorDialog* dialog;
};
