#include "ribbon/RibbonSpinButtonCtrl.h"

#include "ribbon/RibbonBar.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNAMIC(CVaroRibbonSpinButtonCtrl, CVaroSpinButtonCtrl)

void CVaroRibbonSpinButtonCtrl::OnDraw(HDC dc)
{
    // In a quick access toolbar drawn in the caption on glass, the look paints with alpha.
    const BOOL onGlass = quickAccess && ribbonBar && ribbonBar->IsQuickAccessToolbarOnTop() && ribbonBar->captionOnGlass;
    const BOOL saved = uiGlobals.drawOnGlass;
    if (onGlass)
        uiGlobals.drawOnGlass = TRUE;
    CVaroSpinButtonCtrl::OnDraw(dc);
    uiGlobals.drawOnGlass = saved;
}
