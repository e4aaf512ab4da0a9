#include "docking/ControlBarImpl.h"

#include "docking/ControlBar.h"
#include "classlib/gdi/WindowDC.h"
#include "theme/VisualManager.h"

void CVaroControlBarImpl::CalcNcSize(RECT& rect) const
{
    RECT insets = {};
    bar->DeflateForBorders(insets, bar->IsHorizontal());
    rect.left += insets.left;
    rect.top += insets.top;
    rect.right += insets.right;
    rect.bottom += insets.bottom;
}

RECT CVaroControlBarImpl::GetGripperRect(BOOL clientCoordinates) const
{
    RECT gripper = {};
    if (!bar->GetParentDockBar())
        return gripper;
    RECT client;
    bar->GetWindowRect(&gripper);
    bar->GetClientRect(&client);
    bar->ClientToScreen(&client);
    if (!bar->IsHorizontal())
        gripper.bottom = std::min(gripper.bottom, client.top - 1);
    else if (bar->GetExStyle() & WS_EX_LAYOUTRTL)
        gripper.left = client.right - 1;
    else
        gripper.right = std::min(gripper.right, client.left - 1);
    if (clientCoordinates) {
        bar->ScreenToClient(&gripper);
    } else {
        RECT window;
        bar->GetWindowRect(&window);
        OffsetRect(&gripper, -window.left, -window.top);
    }
    return gripper;
}

void CVaroControlBarImpl::OnNcPaint() const
{
    CWindowDC windowDc(bar);
    const HDC dc = windowDc.GetSafeHdc();
    if (!dc)
        return;
    RECT window, client;
    bar->GetWindowRect(&window);
    bar->GetClientRect(&client);
    bar->ClientToScreen(&client);
    OffsetRect(&client, -window.left, -window.top);
    OffsetRect(&window, -window.left, -window.top);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    CVaroVisualManager* look = GetVisualManager();
    RECT border = window;
    look->OnDrawBarBorder(dc, bar, border);
    IntersectClipRect(dc, border.left, border.top, border.right, border.bottom);
    look->OnFillBarBackground(dc, bar, window, window, TRUE);
    const DWORD style = bar->GetBarStyle();
    if ((style & VARO_CBRS_GRIPPER) && !(style & VARO_CBRS_FLOATING))
        look->OnDrawBarGripper(dc, GetGripperRect(FALSE), (bar->GetCurrentAlignment() & VARO_CBRS_ORIENT_HORZ) != 0,
                               bar);
}
