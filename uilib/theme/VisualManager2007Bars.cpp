// The bitmap look: bar backgrounds, grippers, separators, toolbar buttons and menus.
#include "commandbars/ToolBar.h"
#include "docking/ControlBar.h"
#include "frames/StatusBar.h"
#include "panes/Calculator.h"
#include "panes/CalendarBar.h"
#include "panes/ColorBar.h"
#include "panes/Panes.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/VisualManager2007.h"

namespace {

constexpr UINT checkedStyle = 0x10000, pressedStyle = 0x20000, disabledStyle = 0x40000;

bool IsCreatedInDialog(CVaroBaseControlBar* bar) {
    return bar && bar->dialogParent;
}

// The toolbar button skin's state image, or -1 for none.
int ToolbarButtonImage(UINT style, VaroButtonState state) {
    const bool checked = style & checkedStyle, disabled = style & disabledStyle, pressed = style & pressedStyle;
    if (disabled)
        return checked ? 0 : -1;
    if (pressed)
        return 2;
    if (checked)
        return state == ButtonsIsHighlighted ? 4 : state == ButtonsIsPressed ? 3 : -1;
    return state == ButtonsIsHighlighted ? 1 : -1;
}

} // namespace

void CVaroVisualManager2007::OnFillBarBackground(HDC dc, CVaroBaseControlBar* bar, RECT client, RECT clip,
                                                 BOOL nonClient) {
    if (!CanDrawImage() || IsCreatedInDialog(bar) || bar->IsKindOf(RUNTIME_CLASS(CVaroColorBar)) ||
        bar->IsKindOf(RUNTIME_CLASS(CVaroCalculator)) || bar->IsKindOf(RUNTIME_CLASS(CVaroCalendarBar))) {
        CVaroVisualManager2003::OnFillBarBackground(dc, bar, client, clip, nonClient);
        return;
    }
    if (bar->IsKindOf(RUNTIME_CLASS(CVaroMenuBar))) {
        const BOOL across = (bar->GetBarStyle() & (VARO_CBRS_ALIGN_TOP | VARO_CBRS_ALIGN_BOTTOM)) != 0;
        const COLORREF c1 = across ? m_clrMenuBarGradientDark : m_clrMenuBarGradientVertLight;
        const COLORREF c2 = across ? m_clrMenuBarGradientLight : m_clrMenuBarGradientVertDark;
        CVaroDrawManager(dc).FillTwoPartGradient(client, c1, c2, c2, c1, !across, 50);
        return;
    }
    if (auto* menuBar = DYNAMIC_DOWNCAST(CVaroPopupMenuBar, bar)) {
        FillRect(dc, &clip, m_brMenuLight);
        if (menuBar->disableImageColumn)
            return;
        const int s = CVaroToolBar::GetMenuImageSize().cx, m = GetMenuImageMargin();
        CWnd* parent = menuBar->m_hWnd ? CWnd::FromHandlePermanent(GetParent(menuBar->m_hWnd)) : nullptr;
        auto* popup = parent ? DYNAMIC_DOWNCAST(CVaroPopupMenu, parent) : nullptr;
        const int x = client.left + (popup && popup->columnMode == 0 ? 2 * s + 4 * m + 4 : s + 2 * m + 2);
        const RECT column{client.left, client.top, x, client.bottom};
        FillRect(dc, &column, m_brBarBkgnd);
        DrawStyleSeparator(dc, {x, client.top, x + 2, client.bottom}, FALSE);
        return;
    }
    if (bar->IsKindOf(RUNTIME_CLASS(CVaroStatusBar)) || bar->IsKindOf(RUNTIME_CLASS(CVaroRibbonStatusBar))) {
        const SIZE f = GetFrameBorderSize(TRUE);
        RECT extended{};
        auto* statusBar = DYNAMIC_DOWNCAST(CVaroStatusBar, bar);
        const BOOL hasExtended = statusBar && statusBar->GetExtendedArea(extended);
        const int state = IsWindowActive(bar->m_hWnd ? GetAncestor(bar->m_hWnd, GA_ROOT) : nullptr) ? 0 : 1;
        m_ctrlStatusBarBack.Draw(
            dc,
            {client.left - f.cx, client.top, (hasExtended ? extended.left : client.right) + f.cx, client.bottom + f.cy},
            state);
        if (hasExtended)
            m_ctrlStatusBarBackExt.Draw(dc,
                                        {extended.left - m_ctrlStatusBarBackExt.GetParams().Corners.left, extended.top,
                                         extended.right + f.cx, extended.bottom + f.cy},
                                        state);
        return;
    }
    if (bar->IsKindOf(RUNTIME_CLASS(CVaroToolBoxPage)) || bar->IsKindOf(RUNTIME_CLASS(CVaroToolBox)) ||
        bar->IsKindOf(RUNTIME_CLASS(CVaroToolBoxEx))) {
        look::Gradient(dc, client, m_clrToolBarGradientLight, m_clrToolBarGradientDark, FALSE);
        return;
    }
    CVaroVisualManager2003::OnFillBarBackground(dc, bar, client, clip, nonClient);
}

void CVaroVisualManager2007::OnDrawBarGripper(HDC dc, RECT gripper, BOOL horizontal, CVaroBaseControlBar* bar) {
    if (!CanDrawImage() || IsCreatedInDialog(bar) || m_imgToolBarGripper.GetCount() == 0) {
        CVaroVisualManager2003::OnDrawBarGripper(dc, gripper, horizontal, bar);
        return;
    }
    const SIZE image = m_imgToolBarGripper.GetImageSize();
    if (image.cx == 0 && image.cy == 0)
        return;
    if (horizontal)
        gripper.left = gripper.right - image.cx;
    else
        gripper.top = gripper.bottom - image.cy;
    if (auto* toolBar = bar ? DYNAMIC_DOWNCAST(CVaroToolBar, bar) : nullptr) {
        const SIZE button = toolBar->GetButtonSize();
        if (horizontal) {
            const int half = (button.cy - image.cy) / 2;
            if (half > 0)
                InflateRect(&gripper, 0, -half);
        } else {
            const int half = (button.cx - image.cx) / 2;
            if (half > 0)
                InflateRect(&gripper, -half, 0);
        }
    }
    const int length = horizontal ? RectHeight(gripper) : RectWidth(gripper);
    const int step = horizontal ? image.cy : image.cx;
    if (step <= 0)
        return;
    const int count = (length - step) / step;
    if (count <= 0)
        return;
    const int start = (length - count * step) / 2;
    for (int i = 0; i < count; ++i) {
        const int x = horizontal ? gripper.left : gripper.left + start + i * step;
        const int y = horizontal ? gripper.top + start + i * step : gripper.top;
        m_imgToolBarGripper.DrawEx(dc, {x, y, x + image.cx, y + image.cy}, 0);
    }
}

void CVaroVisualManager2007::OnDrawSeparator(HDC dc, CVaroBaseControlBar* bar, RECT rect, BOOL horizontal) {
    if (!CanDrawImage() || !bar || IsCreatedInDialog(bar)) {
        CVaroVisualManager2003::OnDrawSeparator(dc, bar, rect, horizontal);
        return;
    }
    if (bar->IsKindOf(RUNTIME_CLASS(CVaroRibbonStatusBar))) {
        m_imgStatusBarPaneBorder.DrawEx(dc, Inflated(rect, 1, 5), 0, 2, 3);
        return;
    }
    auto* popupBar = DYNAMIC_DOWNCAST(CVaroPopupMenuBar, bar);
    if (horizontal && !popupBar) {
        const int cut = RectHeight(rect) / 5;
        DrawDoubleLine(dc, {rect.left, rect.top + cut, rect.right, rect.bottom - cut}, m_penToolBarSeparatorLight,
                       m_penSeparatorWhite, FALSE);
        return;
    }
    if (!popupBar) {
        const int cut = RectWidth(rect) / 5;
        DrawDoubleLine(dc, {rect.left + cut, rect.top, rect.right - cut, rect.bottom}, m_penToolBarSeparatorLight,
                       m_penSeparatorWhite, TRUE);
        return;
    }
    const int s = CVaroToolBar::GetMenuImageSize().cx, m = GetMenuImageMargin();
    RECT line = rect;
    line.left = rect.left + s + m + 1;
    RECT client{};
    if (popupBar->m_hWnd && GetClientRect(popupBar->m_hWnd, &client) && client.right - rect.right < 50)
        line.right = client.right;
    if (popupBar->disableImageColumn)
        line.left = 0;
    CWnd* parent = popupBar->m_hWnd ? CWnd::FromHandlePermanent(GetParent(popupBar->m_hWnd)) : nullptr;
    if (auto* popup = parent ? DYNAMIC_DOWNCAST(CVaroPopupMenu, parent) : nullptr; popup && popup->columnMode == 0)
        line.left = rect.left + 3 * m + 2 * s + 2;
    DrawStyleSeparator(dc, line, TRUE);
}

void CVaroVisualManager2007::OnFillButtonInterior(HDC dc, CVaroToolbarButton* button, RECT rect,
                                                  VaroButtonState state) {
    if (!CanDrawImage() || button->IsKindOf(RUNTIME_CLASS(CCustomizeButton))) {
        CVaroVisualManager2003::OnFillButtonInterior(dc, button, rect, state);
        return;
    }
    if (CVaroToolBar::IsCustomizeMode() && !CVaroToolBar::altDrag && !button->locked)
        return;
    auto* parent = button->parentBar;
    const bool disabled = button->style & disabledStyle, checked = button->style & checkedStyle;
    const bool active = state == ButtonsIsPressed || state == ButtonsIsHighlighted;
    if (parent && button->IsKindOf(RUNTIME_CLASS(CVaroToolbarMenuButton))) {
        if (parent->IsKindOf(RUNTIME_CLASS(CVaroMenuBar))) {
            if (active)
                m_ctrlMenuBarButton.Draw(dc, rect, button->IsDroppedDown() ? 1 : 0);
            return;
        }
        if (parent->IsKindOf(RUNTIME_CLASS(CVaroPopupMenuBar))) {
            if (checked)
                m_ctrlMenuItemBack.Draw(dc, {rect.left, rect.top, rect.right, rect.bottom + 1}, disabled ? 1 : 0);
            else if (active)
                (disabled ? m_ctrlMenuHighlightedDisabled : m_ctrlMenuHighlighted).Draw(dc, rect, 0);
            return;
        }
    }
    if (parent && parent->IsKindOf(RUNTIME_CLASS(CVaroColorBar))) {
        if (state == ButtonsIsHighlighted && !disabled)
            m_ctrlMenuHighlighted.Draw(dc, rect, 0);
        else if (checked)
            m_ctrlMenuItemBack.Draw(dc, rect, disabled ? 1 : 0);
        else
            CVaroVisualManager2003::OnFillButtonInterior(dc, button, rect, state);
        return;
    }
    const int image = ToolbarButtonImage(button->style, state);
    if (image >= 0)
        m_ctrlToolBarButton.Draw(dc, rect, image);
}

void CVaroVisualManager2007::OnDrawButtonBorder(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state) {
    if (!CanDrawImage())
        CVaroVisualManager2003::OnDrawButtonBorder(dc, button, rect, state);
}

void CVaroVisualManager2007::OnDrawDropDownButtonSeparator(HDC dc, CVaroToolbarButton* button, RECT rect,
                                                           VaroButtonState state, BOOL horizontal) {
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawDropDownButtonSeparator(dc, button, rect, state, horizontal);
        return;
    }
    if (horizontal)
        look::PenLine(dc, m_penMenuItemBorder, rect.left, rect.top + 2, rect.left, rect.bottom - 2);
    else
        look::PenLine(dc, m_penMenuItemBorder, rect.left + 2, rect.top, rect.right - 2, rect.top);
}

COLORREF CVaroVisualManager2007::GetToolbarButtonTextColor(CVaroToolbarButton* button, VaroButtonState state) {
    if (!CanDrawImage())
        return CVaroVisualManager2003::GetToolbarButtonTextColor(button, state);
    const BOOL disabled =
        CVaroToolBar::IsCustomizeMode() ? !button->IsEditable() : (button->style & disabledStyle) != 0;
    const BOOL hot = state == ButtonsIsPressed || state == ButtonsIsHighlighted;
    if (button->parentBar && button->parentBar->IsKindOf(RUNTIME_CLASS(CVaroMenuBar)))
        return disabled                         ? m_clrMenuBarTextDisabled
               : hot || button->IsDroppedDown() ? m_clrMenuBarTextHighlighted
                                                : m_clrMenuBarTextNormal;
    return disabled ? m_clrToolBarTextDisabled : hot ? m_clrToolBarTextHighlighted : m_clrToolBarTextNormal;
}

void CVaroVisualManager2007::OnDrawFloatingToolbarBorder(HDC dc, CVaroBaseControlBar* bar, RECT border, RECT sizes) {
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawFloatingToolbarBorder(dc, bar, border, sizes);
        return;
    }
    DrawFloatingBorder(dc, border, sizes);
}

void CVaroVisualManager2007::DrawFloatingBorder(HDC dc, RECT border, RECT sizes) {
    auto edges = [&](HBRUSH brush, int inset) {
        SelectedObject selected(dc, brush);
        const RECT& r = border;
        PatBlt(dc, r.left, r.top + inset, sizes.left, RectHeight(r) - inset, PATCOPY);
        PatBlt(dc, r.left + inset, r.top, RectWidth(r) - 2 * inset, sizes.top, PATCOPY);
        PatBlt(dc, r.right - sizes.right, r.top + inset, sizes.right, RectHeight(r) - inset, PATCOPY);
        PatBlt(dc, r.left + inset, r.bottom - sizes.bottom, RectWidth(r) - 2 * inset, sizes.bottom, PATCOPY);
    };
    edges(m_brFloatToolBarBorder, 0);
    InflateRect(&border, -2, -2);
    sizes = {sizes.left + 2, sizes.top + 2, sizes.right - 2, sizes.bottom - 2};
    edges(uiGlobals.brushBarFace, 1);
}

void CVaroVisualManager2007::OnFillParentBackground(HDC dc, RECT rect) {
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillParentBackground(dc, rect);
        return;
    }
    look::Gradient(dc, rect, m_clrPopupGradientFillDark, m_clrPopupGradientFillLight, TRUE);
}

void CVaroVisualManager2007::OnFillHighlightedArea(HDC dc, RECT rect, HBRUSH brush, CVaroToolbarButton* button) {
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillHighlightedArea(dc, rect, brush, button);
        return;
    }
    COLORREF dark = none, light = none;
    BOOL horizontal = TRUE;
    if (button) {
        horizontal = button->horizontal;
        if (button->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) && button->IsDroppedDown())
            dark = m_clrHighlightDnGradientDark, light = m_clrHighlightDnGradientLight;
    }
    if (brush == m_highlightBrush.Get())
        dark = m_clrHighlightGradientDark, light = m_clrHighlightGradientLight;
    else if (brush == m_highlightPressedBrush.Get())
        dark = m_clrHighlightDnGradientDark, light = m_clrHighlightDnGradientLight;
    else if (brush == m_highlightCheckedBrush.Get())
        dark = m_clrHighlightCheckedGradientDark, light = m_clrHighlightCheckedGradientLight;
    if (dark == none || light == none) {
        CVaroVisualManager2003::OnFillHighlightedArea(dc, rect, brush, button);
        return;
    }
    look::Gradient(dc, rect, dark, light, horizontal);
}

// Menus.

void CVaroVisualManager2007::OnDrawMenuBorder(HDC dc, CVaroPopupMenu* menu, RECT rect) {
    if (!CanDrawImage() || !m_ctrlPopupBarBorder.IsLoaded()) {
        CVaroVisualManager2003::OnDrawMenuBorder(dc, menu, rect);
        return;
    }
    m_ctrlPopupBarBorder.Draw(dc, rect, 0);
}

COLORREF CVaroVisualManager2007::OnDrawMenuLabel(HDC dc, RECT rect) {
    FillRect(dc, &rect, m_brBarBkgnd ? m_brBarBkgnd.Get() : uiGlobals.brushBarFace.Get());
    Draw3dRect(dc, {rect.left, rect.bottom - 2, rect.right + 2, rect.bottom}, uiGlobals.colorBarShadow,
               uiGlobals.colorBarHighlight);
    return uiGlobals.colorBarText;
}

void CVaroVisualManager2007::OnDrawTearOffCaption(HDC dc, RECT rect, BOOL active) {
    if (!CanDrawImage() || m_imgToolBarTear.GetCount() == 0) {
        CVaroVisualManager2003::OnDrawTearOffCaption(dc, rect, active);
        return;
    }
    FillRect(dc, &rect, m_brBarBkgnd);
    if (active)
        m_ctrlMenuHighlighted.Draw(dc, rect, 0);
    m_imgToolBarTear.DrawEx(dc, rect, 0, 1, 1);
}

void CVaroVisualManager2007::OnDrawMenuResizeBar(HDC dc, RECT rect, int resizeFlags) {
    CVaroToolBarImages& glyph = resizeFlags == 1   ? m_imgMenuResizeBarIconHV
                                : resizeFlags == 3 ? m_imgMenuResizeBarIconHVT
                                                   : m_imgMenuResizeBarIconV;
    if (!CanDrawImage() || !m_ctrlMenuResizeBarBack.IsLoaded() || !glyph.GetImageWell()) {
        CVaroVisualManager2003::OnDrawMenuResizeBar(dc, rect, resizeFlags);
        return;
    }
    m_ctrlMenuResizeBarBack.Draw(dc, rect, 0);
    const int h = resizeFlags == 1 || resizeFlags == 3 ? 2 : 1, v = resizeFlags == 1 ? 2 : resizeFlags == 3 ? 0 : 1;
    glyph.DrawEx(dc, rect, 0, h, v);
}

void CVaroVisualManager2007::OnHighlightMenuItem(HDC dc, CVaroToolbarMenuButton* item, RECT rect,
                                                 COLORREF& highlightText) {
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnHighlightMenuItem(dc, item, rect, highlightText);
        return;
    }
    ((item->style & disabledStyle) ? m_ctrlMenuHighlightedDisabled : m_ctrlMenuHighlighted).Draw(dc, rect, 0);
}

COLORREF CVaroVisualManager2007::GetHighlightedMenuItemTextColor(CVaroToolbarMenuButton* item) {
    return CanDrawImage() ? m_clrMenuTextHighlighted : CVaroVisualManager2003::GetHighlightedMenuItemTextColor(item);
}

COLORREF CVaroVisualManager2007::GetMenuItemTextColor(CVaroToolbarMenuButton* item, BOOL highlighted, BOOL disabled) {
    if (!CanDrawImage())
        return CVaroVisualManager2003::GetMenuItemTextColor(item, highlighted, disabled);
    return disabled ? m_clrMenuTextDisabled : m_clrMenuTextNormal;
}

void CVaroVisualManager2007::OnHighlightRarelyUsedMenuItems(HDC dc, RECT rect) {
    if (!CanDrawImage())
        CVaroVisualManager2003::OnHighlightRarelyUsedMenuItems(dc, rect);
    rect.left -= 1;
    rect.right = rect.left + CVaroToolBar::GetMenuImageSize().cx + 2 * GetMenuImageMargin() + 2;
    if (m_brMenuRarely)
        FillRect(dc, &rect, m_brMenuRarely);
}

void CVaroVisualManager2007::OnDrawMenuCheck(HDC dc, CVaroToolbarMenuButton* item, RECT rect, BOOL highlighted,
                                             BOOL radio) {
    CVaroToolBarImages& marks = radio ? m_imgMenuItemRadio : m_imgMenuItemCheck;
    if (!CanDrawImage() || marks.GetCount() == 0) {
        CVaroVisualManager2003::OnDrawMenuCheck(dc, item, rect, highlighted, radio);
        return;
    }
    const SIZE size = marks.GetImageSize();
    const int row = (item->style & disabledStyle) ? 1 : 0;
    marks.DrawEx(dc, rect, 0, 1, 1, {0, row * size.cy, size.cx, (row + 1) * size.cy});
}

int CVaroVisualManager2007::GetShowAllMenuItemsHeight(HDC dc, SIZE size) {
    if (!CanDrawImage() || !m_ctrlMenuItemShowAll.IsLoaded())
        return CVaroVisualManager2003::GetShowAllMenuItemsHeight(dc, size);
    return m_ctrlMenuItemShowAll.GetCellHeight() + 6;
}

void CVaroVisualManager2007::OnDrawShowAllMenuItems(HDC dc, RECT rect, VaroButtonState state) {
    if (!CanDrawImage() || !m_ctrlMenuItemShowAll.IsLoaded()) {
        CVaroVisualManager2003::OnDrawShowAllMenuItems(dc, rect, state);
        return;
    }
    m_ctrlMenuItemShowAll.FillCentre(dc, rect, 1, 1, state == ButtonsIsHighlighted ? 1 : 0);
}
