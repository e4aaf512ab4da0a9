#pragma once
// The small button in the corner of a panel's caption, shown when it has a
// command (typically the dialog behind the panel).
#include "ribbon/RibbonButton.h"

class CVaroRibbonLaunchButton : public CVaroRibbonButton
{
    DECLARE_DYNCREATE(CVaroRibbonLaunchButton)
public:
    CVaroRibbonPanel* panel = nullptr;

    // The panel places it.
    SIZE GetRegularSize(HDC) override { return {0, 0}; }
    void OnDraw(HDC dc) override;
    void OnClick(POINT point) override;
    RECT PlaceKeyTip(HDC dc, BOOL menuKey) override;
};
