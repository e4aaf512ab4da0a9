#pragma once
// The calculator's display: the text of the value and the memory mark.
#include <windows.h>

#include <string>

#include "commandbars/ToolbarButton.h"

class CVaroCalculator;

class CCalculatorDisplay : public CVaroToolbarButton
{
    DECLARE_DYNCREATE(CCalculatorDisplay)
public:
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode, BOOL highlighted,
                BOOL drawBorder, BOOL grayDisabled) override;
    BOOL CanBeStored() const override { return FALSE; }

    std::string shown;
    BOOL memoryMark = FALSE;
    CVaroCalculator* calculator = nullptr;
};
