#pragma once
// An item of a toolbar's "Add or Remove Buttons" pane: a check item that
// stands for one button of the toolbar (shown, hidden, or removed and put
// back), or the pane's item that resets the toolbar. A click acts on the
// live toolbar and leaves the pane open. The chevron's menu also holds one
// that shows a toolbar and its paired sibling on one row or on two.
#include "commandbars/ToolbarMenuButton.h"

class CVaroToolBar;

class CVaroCustomizeMenuButton : public CVaroToolbarMenuButton
{
    DECLARE_DYNCREATE(CVaroCustomizeMenuButton)
public:
    // The index that makes an item the pane's reset item.
    static constexpr int resetItemIndex = 17016;
    // The command of the one-row/two-rows item.
    static constexpr UINT rowToggleCommand = static_cast<UINT>(-20);

    CVaroCustomizeMenuButton() = default;
    CVaroCustomizeMenuButton(UINT id, HMENU menu, int image, const char* text = nullptr, BOOL userImage = FALSE);

    // Binds the item to the button of the toolbar at the index: one on the
    // toolbar when checked, one of its original buttons when not.
    void SetItem(int index, BOOL checked, CVaroToolBar* bar);
    BOOL OnClickMenuItem() override;
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    // A check box at the row's left says whether the button shows; the
    // image and the text follow it.
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    virtual void DrawItemCheck(HDC dc, RECT square, BOOL highlighted);

    int buttonIndex = -1;
    BOOL checked = FALSE;
    CVaroToolBar* toolBar = nullptr;
    // The item switches the toolbar and its sibling between one row and two; the menu closes.
    BOOL rowToggle = FALSE;

private:
    void ShowChecked(BOOL on);
    // The toolbar's button of the command, or -1.
    int ToolbarIndex() const;
    void RelayoutToolbar();
    // The item draws as a plain menu item.
    BOOL IsPlainItem() const { return rowToggle || IsSeparator(); }
};
