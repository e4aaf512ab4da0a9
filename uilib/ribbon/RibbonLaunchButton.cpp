#include "ribbon/RibbonLaunchButton.h"

#include "ribbon/RibbonPanel.h"
#include "ribbon/RibbonPanelMenu.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonLaunchButton, CVaroRibbonButton)

void CVaroRibbonLaunchButton::OnDraw(HDC dc)
{
    if (!IsRectEmpty(&rect))
        GetVisualManager()->OnDrawRibbonLaunchButton(dc, this, panel);
}

void CVaroRibbonLaunchButton::OnClick(POINT)
{
    if (parentMenuBar)
        parentMenuBar->OnClickButton(this);
    else
        RaiseCommand(FALSE);
}

RECT CVaroRibbonLaunchButton::PlaceKeyTip(HDC dc, BOOL)
{
    const SIZE size = MeasureKeyTip(dc);
    if ((size.cx == 0 && size.cy == 0) || IsRectEmpty(&rect) || !panel)
        return {};
    const int right = panel->GetRect().right;
    return {right - size.cx, rect.bottom, right, rect.bottom + size.cy};
}
