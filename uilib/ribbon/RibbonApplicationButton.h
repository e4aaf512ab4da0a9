#pragma once
// The round button at the left end of the ribbon's tab row: it opens the
// main category's panel (commands, recent files, bottom buttons) as a popup
// below itself, or its own menu when the ribbon has no main category.
#include "ribbon/RibbonButton.h"

class CVaroRibbonApplicationButton : public CVaroRibbonButton
{
    DECLARE_DYNCREATE(CVaroRibbonApplicationButton)
public:
    CVaroRibbonApplicationButton() = default;
    CVaroRibbonApplicationButton(const char* text, int smallImage) : CVaroRibbonButton(0, text, smallImage) {}

    BOOL HasMenu() const override;
    void OpenPopup() override;
    void OnDraw(HDC dc) override;
    RECT PlaceKeyTip(HDC dc, BOOL menuKey) override;
    // Opens the menu; key-tip mode goes on in it.
    BOOL OnKey(BOOL menuKey) override;
};
