#include "ribbon/RibbonElements.h"

IMPLEMENT_DYNAMIC(CVaroRibbonStatusBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroRibbonLookElement, CVaroBaseRibbonElement)
IMPLEMENT_DYNAMIC(CVaroRibbonSlider, CVaroRibbonLookElement)
IMPLEMENT_DYNAMIC(CVaroRibbonProgressBar, CVaroRibbonLookElement)

BOOL CVaroRibbonStatusBar::GetExtendedArea(RECT& area) const
{
    if (IsRectEmpty(&extendedArea))
        return FALSE;
    area = extendedArea;
    return TRUE;
}

BOOL CVaroRibbonStatusBar::IsExtendedElement(const CVaroBaseRibbonElement* element) const
{
    RECT overlap{};
    return element && element->parentBar == this && IntersectRect(&overlap, &element->rect, &extendedArea);
}
