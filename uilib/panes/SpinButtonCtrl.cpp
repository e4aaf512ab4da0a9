#include "panes/SpinButtonCtrl.h"

#include "classlib/gdi/PaintDC.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CVaroSpinButtonCtrl, CSpinButtonCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

int CVaroSpinButtonCtrl::GetState() const
{
    int state = 0;
    if (upPressed)
        state |= UpPressed;
    if (downPressed)
        state |= DownPressed;
    if (upHot)
        state |= UpHot;
    if (downHot)
        state |= DownHot;
    if (GetSafeHwnd() && !IsWindowEnabled())
        state |= Disabled;
    return state;
}

BOOL CVaroSpinButtonCtrl::InHalf(POINT point, BOOL upper) const
{
    RECT half;
    GetClientRect(&half);
    const int middle = (half.top + half.bottom) / 2;
    (upper ? half.bottom : half.top) = middle;
    return PtInRect(&half, point);
}

void CVaroSpinButtonCtrl::OnPaint()
{
    CPaintDC paint(this);
    CVaroMemDC memory(paint.m_hDC, m_hWnd);
    OnDraw(memory.GetDC());
}

void CVaroSpinButtonCtrl::OnDraw(HDC dc)
{
    RECT client;
    GetClientRect(&client);
    if (alphaAwareBackground)
        CVaroDrawManager(dc).DrawRect(client, uiGlobals.colorWindow, static_cast<COLORREF>(-1));
    else
        FillRect(dc, &client, uiGlobals.brushWindow);
    // The buttons are an upper and a lower half: not side by side.
    GetVisualManager()->OnDrawSpinButtons(dc, client, GetState(), FALSE, this);
}

void CVaroSpinButtonCtrl::OnLButtonDown(UINT, CPoint point)
{
    upPressed = InHalf(point, TRUE);
    downPressed = InHalf(point, FALSE);
    Default();
}

void CVaroSpinButtonCtrl::OnMouseMove(UINT flags, CPoint point)
{
    const BOOL wasUpHot = upHot, wasDownHot = downHot;
    upHot = InHalf(point, TRUE);
    downHot = InHalf(point, FALSE);
    if (flags & MK_LBUTTON) {
        upPressed = upHot;
        downPressed = downHot;
    }
    Default();
    if (wasUpHot != upHot || wasDownHot != downHot)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (!trackingLeave) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
        trackingLeave = TrackMouseEvent(&track);
    }
}

void CVaroSpinButtonCtrl::OnMouseLeave()
{
    trackingLeave = FALSE;
    if (upPressed || downPressed || upHot || downHot) {
        upHot = downHot = FALSE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CVaroSpinButtonCtrl::ClearLooks()
{
    upPressed = downPressed = upHot = downHot = FALSE;
}

void CVaroSpinButtonCtrl::OnLButtonUp(UINT, CPoint)
{
    ClearLooks();
    Default();
}

void CVaroSpinButtonCtrl::OnCancelMode()
{
    Default();
    ClearLooks();
}
