#include "ribbon/RibbonCaptionButton.h"

#include "ribbon/RibbonBar.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonCaptionButton, CVaroRibbonButton)

CVaroRibbonCaptionButton::CVaroRibbonCaptionButton(UINT command, HWND child) : mdiChild(child)
{
    id = command;
    systemCommand = command;
}

SIZE CVaroRibbonCaptionButton::GetRegularSize(HDC)
{
    return {GetSystemMetrics(SM_CXMENUSIZE), GetSystemMetrics(SM_CYMENUSIZE)};
}

void CVaroRibbonCaptionButton::OnDraw(HDC dc)
{
    if (!IsRectEmpty(&rect))
        GetVisualManager()->OnDrawRibbonCaptionButton(dc, this);
}

void CVaroRibbonCaptionButton::OnLButtonUp(POINT)
{
    if (pressed && highlighted) {
        if (mdiChild)
            ::PostMessageA(mdiChild, WM_SYSCOMMAND, id, 0);
        else if (CVaroRibbonBar* bar = FindOwningRibbonBar(); bar && bar->GetSafeHwnd())
            bar->GetParent()->PostMessage(WM_SYSCOMMAND, id);
    }
    highlighted = FALSE;
}
