#pragma once
// A drop-down list of the ribbon that hosts a popup menu bar: the list sizes
// and draws the bar's items itself, the popup only places them.
#include <windows.h>

class CVaroToolbarMenuButton;

class CVaroDropDownList
{
public:
    virtual ~CVaroDropDownList() = default;

    // Draws the item over its whole rectangle (the item's rect, in the bar's client coordinates).
    virtual void OnDrawMenuItem(HDC dc, CVaroToolbarMenuButton* item, BOOL highlighted) = 0;
    // The item's size. defaultSize is the bar's button size; width and height
    // are what the item would take as a plain menu row, for a list that only
    // adjusts them.
    virtual SIZE GetMenuItemSize(HDC dc, SIZE defaultSize, CVaroToolbarMenuButton* item, int width, int height) = 0;
};
