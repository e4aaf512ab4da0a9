#pragma once
// The tab of a category on the ribbon bar's tab row. The bar sizes it; a
// click activates its category, a double click minimises or restores the
// ribbon.
#include "ribbon/RibbonBaseElement.h"

class CVaroRibbonTab : public CVaroBaseRibbonElement
{
    DECLARE_DYNCREATE(CVaroRibbonTab)
public:
    // --- What the looks read --------------------------------------------------
    // The category that embeds the tab.
    CVaroRibbonCategory* category = nullptr;
    // Forces the keyboard-focused look (the look gallery's sheets).
    BOOL tabFocused = FALSE;
    // The active tab of a focused ribbon in key-tip mode.
    BOOL IsFocusedTab() const;

    // The bar made the tab narrower than its text: the tool tip shows the name.
    BOOL truncated = FALSE;
    BOOL spare = FALSE;

    std::string GetToolTipText() const override;
    SIZE GetRegularSize(HDC) override { return {0, 0}; }
    SIZE GetImageSize(int) const override { return {0, 0}; }
    void CopyFrom(const CVaroBaseRibbonElement& from) override;
    void OnDraw(HDC dc) override;
    RECT PlaceKeyTip(HDC dc, BOOL menuKey) override;
    BOOL OnKey(BOOL menuKey) override;
    BOOL IsStandalone() const override { return FALSE; }
    void OnLButtonDown(POINT point) override;
    void OnLButtonDblClk(POINT point) override;

private:
    // The tab's text area: its rectangle narrowed by half the free width (at least 4).
    RECT TextArea(HDC dc) const;
};
