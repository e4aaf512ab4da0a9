#pragma once
// A text-only element: gallery group captions, headings in panels and menus.
// It is never focused by the keyboard, never listed and never clicks.
#include "ribbon/RibbonButton.h"

class CVaroRibbonLabel : public CVaroRibbonButton
{
    DECLARE_DYNCREATE(CVaroRibbonLabel)
public:
    CVaroRibbonLabel() = default;
    explicit CVaroRibbonLabel(const char* text) : CVaroRibbonButton(0, text) {}

    void OnDraw(HDC dc) override;
    int AddToListBox(CListBox*, BOOL) override { return -1; }
    BOOL IsTabStop() const override { return FALSE; }
    BOOL CanBeAddedToQuickAccessToolbar() const override { return FALSE; }
    void OnLButtonUp(POINT) override {}
};
