#include "panes/OutlookSrcrollButton.h"

#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroOutlookSrcrollButton, CVaroButton)

void CVaroOutlookSrcrollButton::PaintBackground(HDC dc, const RECT& rect)
{
    COLORREF text = uiGlobals.colorBarText;
    GetVisualManager()->OnFillOutlookPageButton(dc, rect, highlighted, pushed, text);
}

void CVaroOutlookSrcrollButton::PaintBorder(HDC dc, RECT& rect, UINT)
{
    GetVisualManager()->OnDrawOutlookPageButtonBorder(dc, rect, highlighted, pushed);
}
