#include "panes/CalculatorDisplay.h"

#include "panes/Calculator.h"

IMPLEMENT_DYNCREATE(CCalculatorDisplay, CVaroToolbarButton)

void CCalculatorDisplay::OnDraw(HDC dc, RECT rect, CVaroToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    if (calculator)
        calculator->PaintDisplay(dc, rect, shown, memoryMark);
}
