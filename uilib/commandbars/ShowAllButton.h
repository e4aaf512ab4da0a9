#pragma once
// The bottom row of a personalised popup menu: clicking it, or resting on
// it, expands the menu to show the commands it had left out.
#include <windows.h>

#include <string>

#include "commandbars/ToolbarMenuButton.h"

class CVaroShowAllButton : public CVaroToolbarMenuButton
{
    DECLARE_DYNCREATE(CVaroShowAllButton)
public:
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    // Not delayed: expands the menu now; delayed (the mouse rests on it):
    // after twice the menu show delay, when that option is on.
    BOOL OnClick(CWnd* parent, BOOL delayed) override;
    // The popup bar's delayed opening of this row expands its menu.
    BOOL OpenPopupMenu(CWnd* window = nullptr) override;
    // Its text is its tooltip, which names the keys that expand a menu as well.
    void OnParentChanged(CWnd* parent) override;
    BOOL HaveHotBorder() const override { return FALSE; }
    BOOL HasOwnPopupContent() const override { return TRUE; }
    static std::string TooltipText();
};
