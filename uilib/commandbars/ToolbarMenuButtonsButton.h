#pragma once
// The minimise, restore and close buttons of a maximised MDI child at the
// end of the menu bar; the menu bar sends their system command to the child.
#include <windows.h>

#include "commandbars/ToolbarButton.h"

class CVaroToolbarMenuButtonsButton : public CVaroToolbarButton
{
    DECLARE_DYNCREATE(CVaroToolbarMenuButtonsButton)
public:
    CVaroToolbarMenuButtonsButton() = default;
    // SC_MINIMIZE, SC_RESTORE or SC_CLOSE.
    explicit CVaroToolbarMenuButtonsButton(UINT command);

    void CopyFrom(const CVaroToolbarButton& other) override;
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    BOOL OnClick(CWnd*, BOOL) override { return FALSE; }
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HaveHotBorder() const override { return FALSE; }

    UINT systemCommand = 0;
};
