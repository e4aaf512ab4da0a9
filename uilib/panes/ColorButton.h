#pragma once
// One cell of the colour grid: a colour swatch, the automatic cell, the
// Other button, the extra cell that shows the selected colour, or a caption
// line of the document-colour section.
#include <windows.h>

#include <string>

#include "commandbars/ToolbarButton.h"

class CVaroColorBar;

class CColorButton : public CVaroToolbarButton
{
    DECLARE_DYNCREATE(CColorButton)
public:
    // Cells toolbars route to the grid, never to a command handler.
    static constexpr UINT cellCommand = 0xFF7F;

    CColorButton();
    // A colour, automatic, Other or current-colour cell.
    CColorButton(COLORREF colour, BOOL automatic, BOOL other, const char* text, BOOL marked,
                 BOOL documentSection = FALSE, BOOL currentColour = FALSE);
    // A caption line.
    CColorButton(const char* text, BOOL documentSection);

    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    void OnParentChanged(CWnd* parent) override;
    // The cell's text, or for a plain colour its name or "Hex={RR,GG,BB}";
    // empty (no tooltip) for a disabled cell or with tooltips off.
    BOOL GetCustomToolTipText(std::string& tip) const override;
    BOOL CanBeStored() const override { return FALSE; }

    BOOL IsPlainColour() const { return !automatic && !other && !label; }

    COLORREF colour = (COLORREF)-1;
    BOOL marked = FALSE;
    BOOL automatic = FALSE;
    BOOL other = FALSE;
    BOOL label = FALSE;
    BOOL documentSection = FALSE;
    BOOL currentColour = FALSE;
    CVaroColorBar* owningBar = nullptr;

private:
    void DrawSwatch(HDC dc, RECT swatch, BOOL enabled) const;
};
