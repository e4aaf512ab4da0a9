#pragma once
// One item of a ribbon gallery: a picture of the gallery's strip (index 0
// and up) or one of the scroll column's icons (-1 up, -2 down, -3 menu).
#include "ribbon/RibbonButton.h"

class CVaroRibbonPaletteButton;

class CVaroRibbonPaletteIcon : public CVaroRibbonButton
{
    DECLARE_DYNCREATE(CVaroRibbonPaletteIcon)
public:
    enum : int
    {
        ScrollUp = -1,
        ScrollDown = -2,
        Menu = -3
    };

    CVaroRibbonPaletteIcon() = default;
    CVaroRibbonPaletteIcon(CVaroRibbonPaletteButton* gallery, int index);

    int index = 0;
    CVaroRibbonPaletteButton* owner = nullptr;

    BOOL IsScrollUpIcon() const { return index == ScrollUp; }
    BOOL IsMenuIcon() const { return index == Menu; }

    SIZE GetRegularSize(HDC dc) override;
    BOOL CanBeAddedToQuickAccessToolbar() const override { return TRUE; }
    BOOL IsScrollControl() const override { return index == ScrollUp || index == ScrollDown; }
    BOOL ActivateFromKeyboard() override;
    void CopyFrom(const CVaroBaseRibbonElement& from) override;
    void OnDraw(HDC dc) override;
    BOOL OnAddToQuickAccessToolbar(CVaroRibbonQuickAccessToolbar* toolbar) override;
    void OnClick(POINT point) override;
    BOOL HasMenu() const override { return FALSE; }
};
