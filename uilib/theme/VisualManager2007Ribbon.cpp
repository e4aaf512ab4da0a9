// The bitmap look: the ribbon's application button, main panel, slider,
// panel menu bars and key tips.
#include <algorithm>
#include <cctype>

#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/VisualManager2007.h"

namespace {

int ImageAlignment()
{
    return uiGlobals.imageScalingEnabled && uiGlobals.imageScale != 1.0 ? 3 : 1;
}

} // namespace

COLORREF CVaroVisualManager2007::OnDrawRibbonTabsFrame(HDC dc, CVaroRibbonBar* bar, RECT tabs)
{
    return CanDrawImage() ? m_clrRibbonCategoryTabTextNormal : CVaroVisualManager2003::OnDrawRibbonTabsFrame(dc, bar, tabs);
}

void CVaroVisualManager2007::OnDrawRibbonApplicationButton(HDC dc, CVaroRibbonButton* button)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonApplicationButton(dc, button);
        return;
    }
    const BOOL hot = button->IsHighlighted(), pressed = button->IsPressed(), dropped = button->IsDroppedDown();
    const int state = dropped || (hot && pressed) ? 2 : hot ? 1 : 0;
    const RECT rect = button->GetRect();
    const bool small = RectWidth(rect) < m_ctrlRibbonMainButton.GetCellWidth() ||
                       RectHeight(rect) < m_ctrlRibbonMainButton.GetCellHeight();
    m_ctrlRibbonMainButton.FillCentre(dc, rect, small ? 3 : 1, small ? 3 : 1, state);
}

int CVaroVisualManager2007::GetRibbonQuickAccessToolbarRightMargin()
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::GetRibbonQuickAccessToolbarRightMargin();
    return m_ctrlRibbonCaptionQA.IsLoaded() ? m_ctrlRibbonCaptionQA.GetParams().Sides.right : 0;
}

void CVaroVisualManager2007::OnDrawRibbonMainPanelButtonBorder(HDC dc, CVaroRibbonButton* button)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonMainPanelButtonBorder(dc, button);
        return;
    }
    if (m_nVersionType >= 20) {
        const RECT rect = button->GetRect();
        m_ctrlRibbonMainPanelBorder.DrawBorder(dc, {rect.left, rect.top, rect.right + 2, rect.bottom}, 0);
    }
}

void CVaroVisualManager2007::OnFillRibbonMainPanelArea(HDC dc, CVaroRibbonMainPanel* panel, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillRibbonMainPanelArea(dc, panel, rect);
        return;
    }
    FillRect(dc, &rect, m_brMenuLight);
}

void CVaroVisualManager2007::OnDrawRibbonRecentFilesFrame(HDC dc, CVaroRibbonMainPanel* panel, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonRecentFilesFrame(dc, panel, rect);
        return;
    }
    rect.right += 2;
    FillRect(dc, &rect, m_brBarBkgnd);
    DrawStyleSeparator(dc, {rect.left, rect.top, rect.left + 2, rect.bottom}, FALSE);
}

void CVaroVisualManager2007::OnDrawRibbonSliderZoomButton(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL zoomOut,
                                                          BOOL highlighted, BOOL pressed, BOOL disabled)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonSliderZoomButton(dc, slider, rect, zoomOut, highlighted, pressed, disabled);
        return;
    }
    const int align = ImageAlignment();
    (zoomOut ? m_ctrlRibbonSliderMinus : m_ctrlRibbonSliderPlus)
        .FillCentre(dc, rect, align, align, highlighted ? (pressed ? 2 : 1) : 0);
}

void CVaroVisualManager2007::OnDrawRibbonSliderChannel(HDC dc, CVaroRibbonSlider* slider, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonSliderChannel(dc, slider, rect);
        return;
    }
    DrawDoubleLine(dc, rect, m_penToolBarSeparatorLight, m_penMenuSeparator2, TRUE);
    const int x = rect.left + RectWidth(rect) / 2 - 1;
    DrawDoubleLine(dc, {x, rect.top - 2, x + 2, rect.bottom + 2}, m_penToolBarSeparatorLight, m_penMenuSeparator2,
                   FALSE);
}

void CVaroVisualManager2007::OnDrawRibbonSliderThumb(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL highlighted,
                                                     BOOL pressed, BOOL disabled)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonSliderThumb(dc, slider, rect, highlighted, pressed, disabled);
        return;
    }
    const int align = ImageAlignment();
    m_ctrlRibbonSliderThumb.FillCentre(dc, rect, align, align, pressed ? 2 : highlighted ? 1 : 0);
}

void CVaroVisualManager2007::OnFillRibbonPanelMenuBar(HDC dc, CVaroBaseControlBar* bar, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillRibbonPanelMenuBar(dc, bar, rect);
        return;
    }
    if (m_ctrlRibbonBorderQAT.IsLoaded())
        m_ctrlRibbonBorderQAT.FillCentreStretched(dc, rect, 0);
    else
        look::Gradient(dc, rect, m_clrBarGradientDark, m_clrBarGradientLight, TRUE);
}

void CVaroVisualManager2007::OnDrawRibbonKeyTip(HDC dc, CVaroBaseRibbonElement* element, RECT rect, std::string text)
{
    if (!CanDrawImage() || !m_ctrlRibbonKeyTipBack.IsLoaded()) {
        CVaroVisualManager2003::OnDrawRibbonKeyTip(dc, element, rect, text);
        return;
    }
    m_ctrlRibbonKeyTipBack.Draw(dc, rect, 0);
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return char(std::toupper((unsigned char)c)); });
    const COLORREF old = SetTextColor(dc, element && element->IsDisabled() ? m_clrRibbonKeyTipTextDisabled
                                                                       : m_clrRibbonKeyTipTextNormal);
    const int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), int(text.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(dc, mode);
    SetTextColor(dc, old);
}
