#pragma once
// The button of a navigation-bar page: a large image with its text below it
// (pages stacked vertically) or beside it, the text wrapped over lines. Its
// image belongs to the page, not to the command.
#include <windows.h>

#include "commandbars/ToolbarButton.h"

class CVaroOutlookBarPane;

class CVaroOutlookButton : public CVaroToolbarButton
{
    DECLARE_SERIAL(CVaroOutlookButton)
public:
    // Only a navigation page takes the button.
    BOOL CanBeDropped(CVaroToolBar* bar) const override;
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    void OnParentChanged(CWnd* parent) override;
    // The index is the page's own: no command learns it.
    void SetImage(int index) override;
    // Saved under its own class, so that a dragged copy is still refused by toolbars.
    ArchiveButton ToArchive() const override;

    CVaroOutlookBarPane* pane = nullptr;
    int minWidth = 0;
    int minHeight = 0;
    // Centred and word-wrapped; otherwise left-aligned and cut with an ellipsis.
    BOOL wrapText = TRUE;

private:
    BOOL HighlightsWithPainter() const;
    // The page's colours where it has its own, else the look's.
    COLORREF TextColor(BOOL highlighted);
};
