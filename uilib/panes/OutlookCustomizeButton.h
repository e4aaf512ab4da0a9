#pragma once
// The chevron of a navigation window's small-button toolbar: the buttons
// that did not fit, then "Show More Buttons", "Show Fewer Buttons" and
// "Navigation Pane Options...", whose commands go to the navigation window.
#include <windows.h>

#include "commandbars/CustomizeButton.h"

class CVaroOutlookWnd;

class COutlookCustomizeButton : public CCustomizeButton
{
    DECLARE_DYNCREATE(COutlookCustomizeButton)
public:
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    CVaroPopupMenu* CreatePopupMenuObject() override;

    CVaroOutlookWnd* owner = nullptr;
};
