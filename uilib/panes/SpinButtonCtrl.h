#pragma once
// An up-down control whose two buttons the visual manager paints, with
// pressed and hot looks that follow the mouse. The platform control keeps
// its own behaviour (buddy, range, position, auto-repeat).
#include <windows.h>

#include "classlib/controls/SpinButtonCtrl.h"

class CVaroSpinButtonCtrl : public CSpinButtonCtrl
{
    DECLARE_DYNAMIC(CVaroSpinButtonCtrl)
public:
    // The looks of the buttons, as the visual manager takes them.
    enum State : int { UpPressed = 1, DownPressed = 2, UpHot = 4, DownHot = 8, Disabled = 16 };

    int GetState() const;
    virtual void OnDraw(HDC dc);

    // Set while a ribbon edit's spin paints through this class: the
    // background goes through the draw manager, which keeps alpha.
    static inline BOOL alphaAwareBackground = FALSE;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnCancelMode();

    DECLARE_MESSAGE_MAP()

private:
    // TRUE when the client point lies in the upper (up button) or the lower half.
    BOOL InHalf(POINT point, BOOL upper) const;
    void ClearLooks();

    BOOL upPressed = FALSE;
    BOOL downPressed = FALSE;
    BOOL upHot = FALSE;
    BOOL downHot = FALSE;
    BOOL trackingLeave = FALSE;
};
