#include "ribbon/RibbonDefaultPanelButton.h"

#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPanel.h"
#include "ribbon/RibbonScale.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonDefaultPanelButton, CVaroRibbonButton)

namespace {

// A collapsed panel's button is as large as a button with a 32-pixel image.
constexpr int largeImageSide = 32;

} // namespace

void CVaroRibbonDefaultPanelButton::DrawLargeImage(HDC dc, RECT area) const
{
    if (auto* from = dynamic_cast<const CVaroRibbonDefaultPanelButton*>(source)) {
        from->DrawLargeImage(dc, area);
        return;
    }
    if (!image) {
        const int side = RibbonScaled(largeImageSide) / 2;
        const int x = (area.left + area.right - side) / 2, y = (area.top + area.bottom - side) / 2;
        GetVisualManager()->OnDrawDefaultRibbonImage(dc, {x, y, x + side, y + side}, disabled);
        return;
    }
    const int cx = RibbonScaled(uiGlobals.smallIconWidth), cy = RibbonScaled(uiGlobals.smallIconHeight);
    DrawIconEx(dc, (area.left + area.right - cx) / 2, (area.top + area.bottom - cy) / 2, image, cx, cy, 0, nullptr,
               DI_NORMAL | 0x0010 /* DI_NOMIRROR */);
}

SIZE CVaroRibbonDefaultPanelButton::GetImageSize(int type) const
{
    if (type != 0)
        return {0, 0};
    return {RibbonScaled(largeImageSide), RibbonScaled(largeImageSide)};
}

SIZE CVaroRibbonDefaultPanelButton::GetRegularSize(HDC dc)
{
    if (textSize.cx == 0)
        MeasureText(dc);
    return CVaroRibbonButton::GetRegularSize(dc);
}

void CVaroRibbonDefaultPanelButton::OnAfterLayout(HDC dc)
{
    CVaroRibbonButton::OnAfterLayout(dc);
    large = TRUE;
    labelLines = largeTextSize.cy > textSize.cy && textSize.cy > 0 ? 2 : 1;
    arrowBox = menuRect = {};
}

void CVaroRibbonDefaultPanelButton::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    const BOOL wasHighlighted = highlighted;
    if (focused)
        highlighted = TRUE;
    CVaroVisualManager* look = GetVisualManager();
    const COLORREF color = look->OnFillRibbonButton(dc, this);
    const COLORREF old = color == (COLORREF)-1 ? CLR_INVALID : SetTextColor(dc, color);
    look->OnDrawRibbonDefaultPaneButton(dc, this);
    if (old != CLR_INVALID)
        SetTextColor(dc, old);
    look->OnDrawRibbonButtonBorder(dc, this);
    highlighted = wasHighlighted;
}

void CVaroRibbonDefaultPanelButton::DrawImage(HDC dc, int, RECT where)
{
    DrawLargeImage(dc, where);
}

void CVaroRibbonDefaultPanelButton::DrawInList(HDC dc, const std::string& text, int textOffset, RECT where,
                                               BOOL selected, BOOL highlightedEntry)
{
    CVaroRibbonButton::DrawInList(dc, text, textOffset, where, selected, highlightedEntry);
    GetVisualManager()->OnDrawRibbonDefaultPaneButtonIndicator(dc, this, where, selected, highlightedEntry);
}

void CVaroRibbonDefaultPanelButton::OnLButtonDown(POINT point)
{
    CVaroBaseRibbonElement::OnLButtonDown(point);
    if (!disabled && panel)
        panel->OpenCollapsedPopup(this);
}

BOOL CVaroRibbonDefaultPanelButton::OnKey(BOOL)
{
    if (disabled || !panel)
        return FALSE;
    if (CVaroRibbonBar* bar = FindOwningRibbonBar())
        bar->HideKeyTips();
    panel->OpenCollapsedPopup(this);
    return FALSE;
}

void CVaroRibbonDefaultPanelButton::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroRibbonButton::CopyFrom(from);
    if (const auto* other = dynamic_cast<const CVaroRibbonDefaultPanelButton*>(&from)) {
        image = other->image;
        panel = other->panel;
    }
}
