#pragma once
// The system-menu icon of a maximised MDI child at the start of the menu
// bar: its menu is the child's system menu, and a double click closes the child.
#include <windows.h>

#include "commandbars/ToolbarMenuButton.h"

class CVaroToolbarSystemMenuButton : public CVaroToolbarMenuButton
{
    DECLARE_DYNCREATE(CVaroToolbarSystemMenuButton)
public:
    CVaroToolbarSystemMenuButton() = default;
    // Neither the menu nor the icon is owned.
    CVaroToolbarSystemMenuButton(HMENU systemMenu, HICON childIcon);

    void CopyFrom(const CVaroToolbarButton& other) override;
    void CreateFromMenu(HMENU menu) override { systemMenu = menu; }
    // The items with the states the child's system menu has now.
    HMENU BuildMenu() const override;
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    void OnDblClick(CWnd* parent) override;
    void OnCancelMode() override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HaveHotBorder() const override { return FALSE; }

    HICON icon = nullptr;
    HMENU systemMenu = nullptr;
};
