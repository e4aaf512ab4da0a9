// The bitmap look: tabs, mini-frame captions, the MDI area, tooltips, the
// status bar, combo boxes, headers, check boxes and the ribbon progress bar.
#include "commandbars/ToolBar.h"
#include "docking/MiniFrameWnd.h"
#include "frames/HeaderCtrl.h"
#include "frames/StatusBar.h"
#include "frames/TabWnd.h"
#include "panes/Panes.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager2007.h"
#include "panes/ToolTipCtrl.h"

namespace {

// Tab windows the skin draws: plain 3D or flat, no plain background, no coloured tab.
bool IsSkinnedTabWnd(CVaroBaseTabWnd* tabWnd) {
    const int style = tabWnd->styleValue;
    return (style == 0 || style == 3 || tabWnd->IsFlatTab()) && !tabWnd->plainBackground && !tabWnd->HasColoredTabs();
}

} // namespace

void CVaroVisualManager2007::DrawColorBorder(HDC dc, RECT rect, COLORREF color) {
    if (CVaroToolBarImages::alphaAwareMode)
        CVaroDrawManager(dc).DrawRect(rect, (COLORREF)-1, color);
    else
        Draw3dRect(dc, rect, color, color);
}

COLORREF CVaroVisualManager2007::GetCaptionBarTextColor(CVaroCaptionBar* bar) {
    return CanDrawImage() ? m_clrCaptionBarTextNormal : CVaroVisualManager2003::GetCaptionBarTextColor(bar);
}

void CVaroVisualManager2007::OnEraseTabsArea(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd) {
    if (!CanDrawImage() || !IsSkinnedTabWnd(tabWnd)) {
        CVaroVisualManager2003::OnEraseTabsArea(dc, rect, tabWnd);
        return;
    }
    const bool top = tabWnd->GetLocation() == CVaroBaseTabWnd::LocationTop;
    if (tabWnd->IsFlatTab())
        m_ctrlTabFlat[top ? 0 : 1].Draw(dc, rect, 0);
    else if (top)
        look::Gradient(dc, rect, m_clrBarGradientLight, m_clrBarGradientDark, TRUE);
    else
        look::Gradient(dc, rect, m_clrBarGradientDark, m_clrBarGradientLight, TRUE);
}

void CVaroVisualManager2007::OnFillTab(HDC dc, RECT fill, HBRUSH brush, int index, BOOL active,
                                       CVaroBaseTabWnd* tabWnd) {
    if (!CanDrawImage() || !IsSkinnedTabWnd(tabWnd) || tabWnd->IsFlatTab()) {
        CVaroVisualManager2003::OnFillTab(dc, fill, brush, index, active, tabWnd);
        return;
    }
    const bool old = m_nVersionType < 20, hot = index == tabWnd->GetHighlightedTab();
    if (old && !active && !hot)
        return;
    const int state = (active ? (old ? 2 : 3) : (old ? -1 : 0)) + (hot ? 1 : 0);
    m_ctrlTab3D[tabWnd->GetLocation() == CVaroBaseTabWnd::LocationTop ? 0 : 1].Draw(dc, fill, state);
}

void CVaroVisualManager2007::OnDrawTabsButtonBorder(HDC dc, RECT& rect, CVaroButton* button, UINT itemState,
                                                    CVaroBaseTabWnd* tabWnd) {
    if (!CanDrawImage())
        CVaroVisualManager2003::OnDrawTabsButtonBorder(dc, rect, button, itemState, tabWnd);
}

void CVaroVisualManager2007::GetTabFrameColors(CVaroBaseTabWnd* tabWnd, TabFrameColors& colors) {
    CVaroVisualManager2003::GetTabFrameColors(tabWnd, colors);
    if (!CanDrawImage() || !tabWnd->IsFlatTab() || tabWnd->plainBackground)
        return;
    if (m_clrTabFlatBlack != noneMarker)
        colors.black = m_clrTabFlatBlack;
    if (m_clrTabFlatHighlight != noneMarker)
        colors.highlight = m_clrTabFlatHighlight;
}

BOOL CVaroVisualManager2007::OnEraseTabsFrame(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd) {
    if (!CanDrawImage() || !IsSkinnedTabWnd(tabWnd))
        return CVaroVisualManager2003::OnEraseTabsFrame(dc, rect, tabWnd);
    if (!tabWnd->IsFlatTab())
        return FALSE;
    FillRect(dc, &rect, uiGlobals.brushWindow);
    if (tabWnd->GetLocation() == CVaroBaseTabWnd::LocationTop) {
        const int y = rect.top + tabWnd->GetTabsHeight() + 1;
        PenHandle pen(CreatePen(PS_SOLID, 1, m_clrTabFlatBlack));
        look::PenLine(dc, pen, rect.left, y, rect.right, y);
    }
    return TRUE;
}

COLORREF CVaroVisualManager2007::OnFillMiniFrameCaption(HDC dc, RECT caption, CVaroMiniFrameWnd* frame, BOOL active) {
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnFillMiniFrameCaption(dc, caption, frame, active);
    const bool toolBar = frame && frame->controlBar && frame->controlBar->IsKindOf(RUNTIME_CLASS(CVaroBaseToolBar));
    if (!toolBar && active) {
        FillRect(dc, &caption, uiGlobals.brushActiveCaption);
        return uiGlobals.colorCaptionText;
    }
    FillRect(dc, &caption, uiGlobals.brushInactiveCaption);
    return uiGlobals.colorInactiveCaptionText;
}

void CVaroVisualManager2007::OnDrawMiniFrameBorder(HDC dc, CVaroMiniFrameWnd* frame, RECT border, RECT borderSize) {
    if (!CanDrawImage() || !frame || !frame->IsKindOf(RUNTIME_CLASS(CVaroTaskPaneMiniFrameWnd))) {
        CVaroVisualManager2003::OnDrawMiniFrameBorder(dc, frame, border, borderSize);
        return;
    }
    DrawFloatingBorder(dc, border, borderSize);
}

SIZE CVaroVisualManager2007::GetNcBtnSize(BOOL small) const {
    return m_szCaptionButton[small ? 1 : 0];
}

BOOL CVaroVisualManager2007::OnEraseMDIClientArea(HDC dc, RECT client) {
    if (!CanDrawImage() || !m_brMainClientArea)
        return CVaroVisualManager2003::OnEraseMDIClientArea(dc, client);
    FillRect(dc, &client, m_brMainClientArea);
    return TRUE;
}

BOOL CVaroVisualManager2007::GetToolTipParams(CVaroToolTipParams& params, UINT kind) {
    if (!CanDrawImage() || !m_bToolTipParamsRead)
        return CVaroVisualManager2003::GetToolTipParams(params, (UINT)-1);
    params = m_ToolTipParams;
    return TRUE;
}

void CVaroVisualManager2007::OnDrawStatusBarPaneBorder(HDC dc, CVaroStatusBar* bar, RECT pane, UINT id, UINT style) {
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawStatusBarPaneBorder(dc, bar, pane, id, style);
        return;
    }
    if (bar && bar->extendedArea && (style & VARO_SBPS_STRETCH))
        return;
    OffsetRect(&pane, 1, 0);
    m_imgStatusBarPaneBorder.DrawEx(dc, pane, 0, 2, 3);
}

COLORREF CVaroVisualManager2007::GetStatusBarPaneTextColor(CVaroStatusBar* bar, const CVaroStatusBarPaneInfo* pane) {
    if (!CanDrawImage())
        return CVaroVisualManager2003::GetStatusBarPaneTextColor(bar, pane);
    if (pane->style & VARO_SBPS_DISABLED)
        return m_clrStatusBarTextDisabled;
    return pane->textColor == none ? m_clrStatusBarTextNormal : pane->textColor;
}

void CVaroVisualManager2007::OnDrawStatusBarSizeBox(HDC dc, CVaroStatusBar* bar, RECT sizeBox) {
    if (!CanDrawImage() || m_imgStatusBarSizeBox.GetCount() == 0) {
        CVaroVisualManager2003::OnDrawStatusBarSizeBox(dc, bar, sizeBox);
        return;
    }
    m_imgStatusBarSizeBox.DrawEx(dc, sizeBox, 0, 2, 2);
}

void CVaroVisualManager2007::OnDrawComboDropButton(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                                   CVaroToolbarButton* button) {
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawComboDropButton(dc, rect, disabled, dropped, highlighted, button);
        return;
    }
    auto* combo = button ? DYNAMIC_DOWNCAST(CVaroToolbarComboBoxButton, button) : nullptr;
    const bool ribbon = combo && combo->onRibbon;
    CVaroControlRenderer& skin = ribbon ? m_ctrlRibbonEditBtnImage : m_ctrlComboBtnImage;
    if (skin.IsLoaded()) {
        skin.Draw(dc, {rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1},
                  disabled      ? 3
                  : dropped     ? 2
                  : highlighted ? 1
                                : 0);
    } else {
        struct Triple {
            COLORREF start, finish, border;
        };
        const Triple set =
            ribbon ? (disabled  ? Triple{m_clrRibbonEditBtnGradientStartDisabled,
                                        m_clrRibbonEditBtnGradientFinishDisabled, m_clrRibbonEditBtnBorderDisabled}
                      : dropped ? Triple{m_clrRibbonEditBtnGradientStartPressed,
                                         m_clrRibbonEditBtnGradientFinishPressed, m_clrRibbonEditBtnBorderPressed}
                      : highlighted
                          ? Triple{m_clrRibbonEditBtnGradientStartHighlighted,
                                   m_clrRibbonEditBtnGradientFinishHighlighted, m_clrRibbonEditBtnBorderHighlighted}
                          : Triple{m_clrRibbonEditBtnGradientStartNormal, m_clrRibbonEditBtnGradientFinishNormal,
                                   m_clrRibbonEditBtnBorderNormal})
                   : (disabled      ? Triple{m_clrComboBtnGradientStartDisabled, m_clrComboBtnGradientFinishDisabled,
                                        m_clrComboBtnBorderDisabled}
                      : dropped     ? Triple{m_clrComboBtnGradientStartPressed, m_clrComboBtnGradientFinishPressed,
                                         m_clrComboBtnBorderPressed}
                      : highlighted ? Triple{m_clrComboBtnGradientStartHighlighted,
                                             m_clrComboBtnGradientFinishHighlighted, m_clrComboBtnBorderHighlighted}
                                    : Triple{m_clrComboBtnGradientStartNormal, m_clrComboBtnGradientFinishNormal,
                                             m_clrComboBtnBorderNormal});
        RECT fill = rect;
        if (!disabled) {
            DrawColorBorder(dc, {rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1}, set.border);
            if (dropped || highlighted)
                fill.left += 1;
        } else {
            if (ribbon || set.border != none)
                DrawColorBorder(dc, rect, set.border);
            fill = {rect.left, rect.top + 1, rect.right - 1, rect.bottom - 1};
        }
        look::Gradient(dc, fill, set.start, set.finish, TRUE);
    }
    CVaroMenuImages::DrawCentered(dc, 0, rect, disabled ? CVaroMenuImages::Gray : CVaroMenuImages::Black);
}

void CVaroVisualManager2007::OnDrawComboBorder(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                               CVaroToolbarButton* button) {
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawComboBorder(dc, rect, disabled, dropped, highlighted, button);
        return;
    }
    const COLORREF color = disabled      ? m_clrComboBorderDisabled
                           : dropped     ? m_clrComboBorderPressed
                           : highlighted ? m_clrComboBorderHighlighted
                                         : m_clrComboBorderNormal;
    DrawColorBorder(dc, Inflated(rect, -1, -1), color);
}

void CVaroVisualManager2007::OnDrawHeaderCtrlBorder(CVaroHeaderCtrl* header, HDC dc, RECT& rect, BOOL pressed,
                                                    BOOL highlighted) {
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawHeaderCtrlBorder(header, dc, rect, pressed, highlighted);
        return;
    }
    const COLORREF start = pressed       ? m_clrHeaderPressedStart
                           : highlighted ? m_clrHeaderHighlightedStart
                                         : m_clrHeaderNormalStart;
    const COLORREF finish = pressed       ? m_clrHeaderPressedFinish
                            : highlighted ? m_clrHeaderHighlightedFinish
                                          : m_clrHeaderNormalFinish;
    const COLORREF border = pressed       ? m_clrHeaderPressedBorder
                            : highlighted ? m_clrHeaderHighlightedBorder
                                          : m_clrHeaderNormalBorder;
    look::Gradient(dc, rect, finish, start, TRUE);
    PenHandle pen(CreatePen(PS_SOLID, 1, border));
    SelectedObject selected(dc, pen);
    MoveToEx(dc, rect.right - 1, rect.top, nullptr);
    LineTo(dc, rect.right - 1, rect.bottom - 1);
    if (pressed || highlighted) {
        LineTo(dc, rect.left, rect.bottom - 1);
        LineTo(dc, rect.left, rect.top - 1);
    } else {
        LineTo(dc, rect.left - 1, rect.bottom - 1);
    }
}

void CVaroVisualManager2007::OnDrawCheckBoxEx(HDC dc, RECT rect, int state, BOOL highlighted, BOOL pressed,
                                              BOOL enabled) {
    if (!CanDrawImage() || !m_ctrlRibbonBtnCheck.IsLoaded()) {
        CVaroVisualManager2003::OnDrawCheckBoxEx(dc, rect, state, highlighted, pressed, enabled);
        return;
    }
    const int image = state * 4 + (!enabled ? 3 : highlighted && pressed ? 2 : highlighted ? 1 : 0);
    const int align = ImageAlignment();
    m_ctrlRibbonBtnCheck.FillCentre(dc, rect, align, align, image);
}

void CVaroVisualManager2007::OnDrawRibbonProgressBar(HDC dc, CVaroRibbonProgressBar* progress, RECT bar, RECT chunk,
                                                     BOOL infinite) {
    if (!CanDrawImage() || !progress) {
        CVaroVisualManager2003::OnDrawRibbonProgressBar(dc, progress, bar, chunk, infinite);
        return;
    }
    m_ctrlRibbonProgressBack.Draw(dc, bar, 0);
    const RECT& corners = m_ctrlRibbonProgressBack.GetParams().Corners;
    const RECT inner{bar.left + corners.left, bar.top + corners.top, bar.right - corners.right,
                     bar.bottom - corners.bottom};
    const int steps = progress->position - progress->minimum;
    if (infinite) {
        // The infinite bar cycles through its skin's states; a skin that has
        // none (its bitmap is not shipped) draws nothing rather than dividing by zero.
        const int states = m_ctrlRibbonProgressInfinity.GetStateCount();
        if (steps != 0 && states > 0)
            m_ctrlRibbonProgressInfinity.Draw(dc, inner, UINT((steps % states + states) % states));
        return;
    }
    RECT filled{};
    const BOOL any = IntersectRect(&filled, &chunk, &inner);
    if (!any && steps == 0)
        return;
    SavedDcState saved(dc);
    IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    if (!any)
        filled = {inner.left, inner.top, inner.left, inner.bottom};
    else
        m_ctrlRibbonProgressNormal.Draw(
            dc, {inner.left + filled.right - inner.right, filled.top, filled.right, filled.bottom}, 0);
    if (filled.right != inner.right)
        m_ctrlRibbonProgressNormalExt.Draw(
            dc, {filled.right, filled.top, filled.right + m_ctrlRibbonProgressNormalExt.GetCellWidth(), filled.bottom},
            0);
}

void CVaroVisualManager2007::OnDrawEditBorder(HDC dc, RECT rect, BOOL disabled, BOOL highlighted,
                                              CVaroToolbarButton* button)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawEditBorder(dc, rect, disabled, highlighted, button);
        return;
    }
    const COLORREF color = disabled      ? m_clrEditBorderDisabled
                           : highlighted ? m_clrEditBorderHighlighted
                                         : m_clrEditBorderNormal;
    DrawColorBorder(dc, Inflated(rect, -1, -1), color);
}

COLORREF CVaroVisualManager2007::OnDrawPropSheetListItem(HDC dc, CVaroPropertySheet* sheet, RECT rect, BOOL focused,
                                                         BOOL selected)
{
    if (!CanDrawImage() || !m_ctrlRibbonBtnNormalS.IsLoaded())
        return CVaroVisualManager2003::OnDrawPropSheetListItem(dc, sheet, rect, focused, selected);
    m_ctrlRibbonBtnNormalS.Draw(dc, Inflated(rect, -2, -1), selected ? (focused ? 1 : 2) : 0);
    return m_clrToolBarTextHighlighted;
}

void CVaroVisualManager2007::OnDrawScrollButtons(HDC dc, RECT rect, int borderSize, int image, BOOL highlighted)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawScrollButtons(dc, rect, borderSize, image, highlighted);
        return;
    }
    m_ctrlTaskPaneScrollButton.Draw(dc, {rect.left, rect.top - 1, rect.right, rect.bottom}, highlighted ? 1 : 0);
    CVaroMenuImages::DrawCentered(dc, image, rect, CVaroMenuImages::Black);
}

void CVaroVisualManager2007::GetCalendarColors(CVaroCalendar* calendar, CVaroCalendarColors& colors)
{
    CVaroVisualManager2003::GetCalendarColors(calendar, colors);
    if (!CanDrawImage())
        return;
    colors.face = m_clrCaptionBarGradientDark;
    colors.text = m_clrCaptionBarTextNormal;
    colors.selectedFace = m_clrHighlightGradientDark;
    colors.selectedText = m_clrOutlookPageButtonTextHighlighted;
}
