#pragma once
// An item of a toolbar's customise drop-down: a check item that shows or
// hides one button of the toolbar (or puts back one the user removed)
// without closing the drop-down, the toolbar's reset item, or the item that
// shows the toolbar and its paired sibling on one row or on two.
#include <windows.h>

#include "commandbars/ToolbarMenuButton.h"

class CVaroToolBar;

class CVaroCustomizeMenuButton : public CVaroToolbarMenuButton
{
    DECLARE_DYNCREATE(CVaroCustomizeMenuButton)
public:
    // The command of the one-row/two-rows item, and the index of the reset item.
    static constexpr UINT rowToggleCommand = static_cast<UINT>(-20);
    static constexpr int resetIndex = 17016;

    CVaroCustomizeMenuButton() = default;
    CVaroCustomizeMenuButton(UINT id, HMENU menu, int image, const char* text = nullptr, BOOL userImage = FALSE);

    void CopyFrom(const CVaroToolbarButton& other) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    // TRUE keeps the drop-down open.
    BOOL OnClickMenuItem() override;
    virtual void DrawItemCheck(HDC dc, RECT rect, BOOL highlighted);

    // The item stands for the toolbar's button at the index (exists), or
    // for its original item at the index (not exists), or is the reset item.
    void SetItem(int index, BOOL exists);

    // The toolbar whose drop-down is open: every item acts on it.
    static inline CVaroToolBar* toolBar = nullptr;

    int index = -1;
    BOOL checked = FALSE;
    BOOL separator = FALSE;
    BOOL exists = FALSE;
    BOOL enabled = TRUE;
    BOOL rowToggle = FALSE;

private:
    // The toolbar lays itself out again for a shown, hidden or returned button.
    void RelayoutToolBar();
};
