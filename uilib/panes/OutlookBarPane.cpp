#include "panes/OutlookBarPane.h"

#include "classlib/gdi/GdiHandle.h"

IMPLEMENT_DYNAMIC(CVaroOutlookBarPane, CVaroToolBar)

void CVaroOutlookBarPane::FillBackground(HDC dc, RECT rect)
{
    BrushHandle brush(CreateSolidBrush(background == (COLORREF)-1 ? GetSysColor(COLOR_BTNSHADOW) : background));
    FillRect(dc, &rect, brush);
}
