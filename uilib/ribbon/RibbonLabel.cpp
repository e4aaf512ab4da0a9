#include "ribbon/RibbonLabel.h"

#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonLabel, CVaroRibbonButton)

void CVaroRibbonLabel::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    GetVisualManager()->OnDrawRibbonLabel(dc, this, rect);
    RECT text = rect;
    InflateRect(&text, -marginX, 0);
    if (IsMenuMode())
        text.bottom -= 2;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawElementText(dc, name, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
}
