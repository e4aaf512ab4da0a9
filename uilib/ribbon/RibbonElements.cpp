#include "ribbon/RibbonElements.h"

IMPLEMENT_DYNAMIC(CVaroBaseRibbonElement, CObject)
IMPLEMENT_DYNAMIC(CVaroRibbonButton, CVaroBaseRibbonElement)
IMPLEMENT_DYNAMIC(CVaroRibbonDefaultPanelButton, CVaroRibbonButton)
IMPLEMENT_DYNAMIC(CVaroRibbonEdit, CVaroRibbonButton)
IMPLEMENT_DYNAMIC(CVaroRibbonLabel, CVaroBaseRibbonElement)
IMPLEMENT_DYNAMIC(CVaroRibbonCaptionButton, CVaroRibbonButton)
IMPLEMENT_DYNAMIC(CVaroRibbonPaletteIcon, CVaroRibbonButton)
IMPLEMENT_DYNAMIC(CVaroRibbonCategory, CObject)
IMPLEMENT_DYNAMIC(CVaroRibbonTab, CVaroBaseRibbonElement)
IMPLEMENT_DYNAMIC(CVaroRibbonPanel, CObject)
IMPLEMENT_DYNAMIC(CVaroRibbonMainPanel, CVaroRibbonPanel)
IMPLEMENT_DYNAMIC(CVaroRibbonBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroRibbonPanelMenuBar, CVaroPopupMenuBar)
IMPLEMENT_DYNAMIC(CVaroRibbonStatusBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroRibbonContextCaption, CVaroBaseRibbonElement)
IMPLEMENT_DYNAMIC(CVaroRibbonSlider, CVaroBaseRibbonElement)
IMPLEMENT_DYNAMIC(CVaroRibbonProgressBar, CVaroBaseRibbonElement)
IMPLEMENT_DYNAMIC(CVaroRibbonQuickAccessToolbar, CVaroBaseRibbonElement)
IMPLEMENT_DYNAMIC(CVaroRibbonButtonsGroup, CVaroBaseRibbonElement)

void CVaroRibbonDefaultPanelButton::DrawLargeImage(HDC dc, RECT area) const
{
    if (!image)
        return;
    const int size = 32;
    DrawIconEx(dc, area.left + (area.right - area.left - size) / 2, area.top + (area.bottom - area.top - size) / 2,
               image, size, size, 0, nullptr, DI_NORMAL);
}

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
