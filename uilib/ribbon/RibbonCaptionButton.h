#pragma once
// A minimise, restore or close button of a maximised MDI child, shown at the
// right end of the ribbon's tab row. It sends its system command to the
// child (or, without one, to the ribbon bar's parent).
#include "ribbon/RibbonButton.h"

class CVaroRibbonCaptionButton : public CVaroRibbonButton
{
    DECLARE_DYNCREATE(CVaroRibbonCaptionButton)
public:
    CVaroRibbonCaptionButton() : CVaroRibbonCaptionButton(0, nullptr) {}
    CVaroRibbonCaptionButton(UINT command, HWND child);

    // --- What the looks read --------------------------------------------------
    HWND mdiChild = nullptr;

    SIZE GetRegularSize(HDC) override;
    SIZE GetCompactSize(HDC dc) override { return GetRegularSize(dc); }
    void OnDraw(HDC dc) override;
    void OnLButtonUp(POINT point) override;
};
