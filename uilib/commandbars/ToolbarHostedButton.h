#pragma once
// What the toolbar's combo-box and edit-box buttons share: a width of their
// own that the bar may stretch, windows placed again whenever the button
// moves or is sized, the button's text below its window, and a window that
// cannot be edited in customise mode.
#include <windows.h>

#include "commandbars/HostedEdit.h"
#include "commandbars/ToolbarButton.h"

class CVaroToolbarHostedButton : public CVaroToolbarButton, public CVaroHostedEditOwner
{
    DECLARE_DYNAMIC(CVaroToolbarHostedButton)
public:
    CVaroToolbarHostedButton() = default;
    // Width 0 means 150.
    CVaroToolbarHostedButton(UINT id, int image, int width);

    void OnMove() override { PlaceWindows(); }
    void OnSize(int newWidth) override;
    BOOL CanBeStretched() const override { return TRUE; }
    UINT GetContextMenuId() const override { return contextMenuId; }
    void CopyFrom(const CVaroToolbarButton& other) override;
    ArchiveButton ToArchive() const override;
    void FromArchive(const ArchiveButton& archived) override;

    int width = 150;
    UINT contextMenuId = 0;

protected:
    virtual void PlaceWindows() = 0;
    // The text's own tool over the whole window (a window again replaces its old tool).
    void AddWindowTool(CToolTipCtrl& tooltip, CWnd* window, const std::string& text) const;
    // A command-list row: the base row, then the window's face at its right end,
    // at least that wide and shrunk by the inset; the face's rectangle.
    RECT DrawFaceInCustomizeList(HDC dc, RECT rect, BOOL selected, int minWidth, int inset);
    // The custom tooltip text when the button has one, else the text.
    std::string ToolTipText(const std::string& text) const;
    // Not editable in customise mode, else the style's disabled bit.
    BOOL IsDisabledNow() const;
    // The button's text shown below its window, measured into textBoxSize (empty without).
    void MeasureTextBelow(HDC dc, SIZE defaultSize);
    BOOL ShowsTextBelow() const { return textBelow && onHorizontalBar && !text.empty(); }
    // That text on one line, centred between the window's bottom and the
    // button's; grey while disabled, in the toolbar's text colour while
    // highlighted, else in the colour given.
    void DrawTextBelow(HDC dc, const RECT& area, int windowBottom, BOOL highlighted, COLORREF normalColor) const;

    BOOL onHorizontalBar = TRUE;
    // The window's hover and focus look.
    BOOL highlightedEdit = FALSE;
};
