#include "panes/CalculatorButton.h"

#include "panes/Calculator.h"

IMPLEMENT_DYNCREATE(CCalculatorButton, CVaroToolbarButton)

CCalculatorButton::CCalculatorButton(const char* keyText, UINT command, int digit, UINT firstKey, UINT secondKey,
                                     BOOL virtualKey, BOOL needsCtrl, BOOL extraCommand)
    : CVaroToolbarButton(command, -1, keyText, FALSE, TRUE), digit(digit), firstKey(firstKey), secondKey(secondKey),
      virtualKey(virtualKey), needsCtrl(needsCtrl), extraCommand(extraCommand)
{
}

void CCalculatorButton::OnDraw(HDC dc, RECT rect, CVaroToolBarImages*, BOOL, BOOL customizeMode, BOOL highlighted,
                               BOOL, BOOL)
{
    if (!calculator)
        return;
    int state = 0;
    if (!customizeMode) {
        if (style & (VARO_TBBS_PRESSED | VARO_TBBS_CHECKED))
            state = 1;
        else if (highlighted)
            state = 2;
    }
    calculator->PaintKey(dc, rect, this, state, id);
}

void CCalculatorButton::OnMove()
{
    // The keys have no windows of their own: the bar repaints them where they now are.
    if (parentBar && parentBar->GetSafeHwnd())
        parentBar->InvalidateRect(&rect);
}

BOOL CCalculatorButton::IsPressedBy(UINT key, BOOL virtualMessage) const
{
    if (virtualKey != virtualMessage || (key != firstKey && (secondKey == 0 || key != secondKey)))
        return FALSE;
    return !needsCtrl || GetKeyState(VK_CONTROL) < 0;
}
