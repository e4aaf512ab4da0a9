#include "panes/ColorButton.h"

#include <cstdio>

#include "classlib/gdi/GdiHandle.h"
#include "commandbars/ToolBar.h"
#include "panes/ColorBar.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CColorButton, CVaroToolbarButton)

namespace {

// The look of a disabled swatch: highlight over shadow, then shadow over
// highlight one pixel lower right.
void FrameEtched(HDC dc, RECT rect)
{
    OffsetRect(&rect, 1, 1);
    FrameWithColor(dc, rect, uiGlobals.colorButtonHighlight);
    OffsetRect(&rect, -1, -1);
    FrameWithColor(dc, rect, uiGlobals.colorButtonShadow);
}

} // namespace

CColorButton::CColorButton()
{
    id = cellCommand;
    locked = TRUE;
}

CColorButton::CColorButton(COLORREF cellColour, BOOL isAutomatic, BOOL isOther, const char* cellText, BOOL isMarked,
                           BOOL inDocumentSection, BOOL isCurrentColour)
    : CColorButton()
{
    colour = cellColour;
    automatic = isAutomatic;
    other = isOther;
    marked = isMarked;
    documentSection = inDocumentSection;
    currentColour = isCurrentColour;
    if (cellText)
        text = cellText;
}

CColorButton::CColorButton(const char* cellText, BOOL inDocumentSection) : CColorButton()
{
    label = TRUE;
    documentSection = inDocumentSection;
    if (cellText)
        text = cellText;
}

void CColorButton::OnParentChanged(CWnd* parent)
{
    CVaroToolbarButton::OnParentChanged(parent);
    owningBar = dynamic_cast<CVaroColorBar*>(parent);
}

void CColorButton::DrawSwatch(HDC dc, RECT swatch, BOOL enabled) const
{
    const BOOL palette = owningBar && owningBar->GetLogicalPalette();
    if (enabled) {
        RECT inner = swatch;
        inner.right -= 1;
        inner.bottom -= 1;
        FillSolidRect(dc, inner, palette ? PALETTERGB(GetRValue(colour), GetGValue(colour), GetBValue(colour)) : colour);
        FrameWithColor(dc, inner, uiGlobals.colorBarShadow);
    }
}

void CColorButton::OnDraw(HDC dc, RECT cell, CVaroToolBarImages*, BOOL horizontalLayout, BOOL customizeMode,
                          BOOL highlighted, BOOL drawBorder, BOOL)
{
    HPALETTE palette = owningBar ? owningBar->GetLogicalPalette() : nullptr;
    SelectedPalette selectedPalette(dc, palette);
    const UINT savedStyle = style;
    if (marked)
        style |= VARO_TBBS_CHECKED;

    CVaroVisualManager* look = GetVisualManager();
    const BOOL checkedOrPressed = (style & (VARO_TBBS_CHECKED | VARO_TBBS_PRESSED)) != 0;
    const BOOL hot = highlighted && !documentSection;
    const VaroButtonState state = hot ? ButtonsIsHighlighted : checkedOrPressed ? ButtonsIsPressed : ButtonsIsRegular;
    look->OnFillButtonInterior(dc, this, cell, state);
    const BOOL enabled = !IsDisabled();
    if (enabled && !label && HaveHotBorder() && drawBorder && !customizeMode) {
        if (checkedOrPressed)
            look->OnDrawButtonBorder(dc, this, cell, ButtonsIsPressed);
        else if (hot && !(style & VARO_TBBS_INDETERMINATE))
            look->OnDrawButtonBorder(dc, this, cell, ButtonsIsHighlighted);
    }

    RECT swatch = cell;
    InflateRect(&swatch, -uiGlobals.doubleBorderX, -uiGlobals.doubleBorderY);
    if (automatic || other || label) {
        RECT textArea = cell;
        if (automatic && colour != (COLORREF)-1) {
            RECT square = swatch;
            InflateRect(&square, -1, -1);
            square.right = square.left + (square.bottom - square.top);
            if (enabled) {
                FillSolidRect(dc, square, palette ? PALETTERGB(GetRValue(colour), GetGValue(colour), GetBValue(colour))
                                              : colour);
                FrameWithColor(dc, square, uiGlobals.colorBarShadow);
            } else {
                FrameEtched(dc, square);
            }
            textArea.left = square.right + uiGlobals.doubleBorderX / 2;
        }
        ::SetTextColor(dc, !enabled && !label ? uiGlobals.colorGrayText : uiGlobals.colorBarText);
        SetBkMode(dc, TRANSPARENT);
        SelectedObject font(dc, horizontalLayout ? nullptr : uiGlobals.fontRegular.Get());
        const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (label ? DT_LEFT : DT_CENTER);
        DrawTextA(dc, text.c_str(), -1, &textArea, format);
    } else {
        DrawSwatch(dc, swatch, enabled);
    }
    if (!other && !label) {
        if (enabled)
            FrameWithColor(dc, swatch, uiGlobals.colorBarShadow);
        else
            FrameEtched(dc, swatch);
    }
    style = savedStyle;
}

BOOL CColorButton::GetCustomToolTipText(std::string& tip) const
{
    tip.clear();
    if (IsDisabled() || !CVaroToolBar::showTooltips)
        return TRUE;
    if (!IsPlainColour()) {
        tip = text;
        return TRUE;
    }
    if (CVaroColorBar::LookUpColourName(colour, tip))
        return TRUE;
    char hex[32];
    std::snprintf(hex, sizeof hex, "Hex={%02X,%02X,%02X}", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    tip = hex;
    return TRUE;
}
