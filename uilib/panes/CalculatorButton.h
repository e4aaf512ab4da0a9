#pragma once
// A key of the calculator: its text, command (0 for a digit), the two keys
// that press it from the keyboard, and whether those are virtual keys of
// key-down messages or characters.
#include <windows.h>

#include "commandbars/ToolbarButton.h"

class CVaroCalculator;

class CCalculatorButton : public CVaroToolbarButton
{
    DECLARE_DYNCREATE(CCalculatorButton)
public:
    CCalculatorButton() = default;
    CCalculatorButton(const char* keyText, UINT command, int digit, UINT firstKey, UINT secondKey = 0,
                      BOOL virtualKey = FALSE, BOOL needsCtrl = FALSE, BOOL extraCommand = FALSE);

    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode, BOOL highlighted,
                BOOL drawBorder, BOOL grayDisabled) override;
    void OnMove() override;
    BOOL CanBeStored() const override { return FALSE; }

    // TRUE when a key message of the kind (virtual key or character) presses this key.
    BOOL IsPressedBy(UINT key, BOOL virtualKey) const;

    int digit = -1;
    UINT firstKey = 0;
    UINT secondKey = 0;
    BOOL virtualKey = FALSE;
    BOOL needsCtrl = FALSE;
    BOOL extraCommand = FALSE;
    CVaroCalculator* calculator = nullptr;
};
