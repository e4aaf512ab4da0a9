// The gradient look: bars, grippers, separators, toolbar buttons and their
// customise area, combo boxes, menus and the highlight fill.
#include <windows.h>

#include <algorithm>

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
#include "theme/MenuImages.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager2003.h"

using look::IsOnRebar;

namespace {

bool IsPlainToolBar(const CObject* bar)
{
    return bar && bar->IsKindOf(RUNTIME_CLASS(CVaroToolBar)) && !bar->IsKindOf(RUNTIME_CLASS(CVaroMenuBar));
}

bool IsPickerBar(const CObject* bar)
{
    return bar->IsKindOf(RUNTIME_CLASS(CVaroColorBar)) || bar->IsKindOf(RUNTIME_CLASS(CVaroCalculator)) ||
           bar->IsKindOf(RUNTIME_CLASS(CVaroCalendarBar));
}

CCustomizeButton* PipeCustomizeButton(CVaroToolbarButton* button)
{
    auto* customize = DYNAMIC_DOWNCAST(CCustomizeButton, button);
    return customize && customize->IsPipeStyle() ? customize : nullptr;
}

CCustomizeButton* LastCustomizeButton(CVaroToolBar* toolBar)
{
    return toolBar ? DYNAMIC_DOWNCAST(CCustomizeButton, toolBar->GetButton(toolBar->GetCount() - 1)) : nullptr;
}

} // namespace

CVaroVisualManager2003::BarGradient CVaroVisualManager2003::GradientOf(CVaroBaseControlBar* bar) const
{
    if (IsPlainToolBar(bar)) {
        if (bar->GetBarStyle() & (VARO_CBRS_ALIGN_TOP | VARO_CBRS_ALIGN_BOTTOM))
            return {m_toolbarDarkColor, m_toolbarLightColor, TRUE, 25};
        return {m_vertToolbarStartColor, m_vertToolbarEndColor, FALSE, 25};
    }
    if (bar->IsKindOf(RUNTIME_CLASS(CVaroToolBoxPage)))
        return {m_dockEndColor, m_dockStartColor, FALSE, 0};
    return {m_dockStartColor, m_dockEndColor, FALSE, 0};
}

void CVaroVisualManager2003::OnFillBarBackground(HDC dc, CVaroBaseControlBar* bar, RECT client, RECT clip,
                                                 BOOL nonClient)
{
    if (IsOnRebar(bar)) {
        FillRebarPaneWinXP(dc, bar, client);
        return;
    }
    if (!IsHighColorDisplay() || bar->dialogParent || IsPickerBar(bar)) {
        CVaroVisualManagerXP::OnFillBarBackground(dc, bar, client, clip, nonClient);
        return;
    }
    if ((bar->IsKindOf(RUNTIME_CLASS(CVaroStatusBar)) || bar->IsKindOf(RUNTIME_CLASS(CVaroRibbonStatusBar))) &&
        DrawThemePart(ThemeStatus, dc, 0, 0, client))
        return;
    if (RectIsEmpty(clip))
        clip = client;
    if (bar->IsKindOf(RUNTIME_CLASS(CVaroCaptionBar))) {
        look::Gradient(dc, client, m_captionBottomColor, m_captionTopColor, TRUE);
        return;
    }
    if (auto* menuBar = DYNAMIC_DOWNCAST(CVaroPopupMenuBar, bar)) {
        FillRect(dc, &clip, m_menuBackgroundBrush);
        if (!menuBar->disableImageColumn) {
            const RECT gutter = {client.left, client.top + 1, GutterRight(menuBar, client, 2), client.bottom - 1};
            look::Gradient(dc, gutter, m_toolbarLightColor, m_toolbarDarkColor, FALSE, 35);
        }
        return;
    }
    const BarGradient gradient = GradientOf(bar);
    if (!IsPlainToolBar(bar) && !bar->IsKindOf(RUNTIME_CLASS(CVaroToolBoxPage)))
        client.right = client.left + RectWidth(uiGlobals.workAreaUnion) + 10;
    if (bar->IsKindOf(RUNTIME_CLASS(CVaroDropDownToolBar)))
        nonClient = FALSE;

    const bool dockedToolBar = IsPlainToolBar(bar) && !bar->IsFloating() && bar->GetParentDockBar();
    auto* toolBar = DYNAMIC_DOWNCAST(CVaroToolBar, bar);
    if (nonClient && dockedToolBar) {
        // The dock bar shows behind the rounded corner.
        CVaroDockBar* dockBar = bar->GetParentDockBar();
        if (dockBar->m_hWnd && bar->m_hWnd) {
            POINT origin = {0, 0};
            MapWindowPoints(bar->m_hWnd, dockBar->m_hWnd, &origin, 1);
            POINT oldOrigin;
            SetWindowOrgEx(dc, origin.x, origin.y, &oldOrigin);
            RECT dockClient = {};
            GetClientRect(dockBar->m_hWnd, &dockClient);
            OnFillBarBackground(dc, dockBar, dockClient, dockClient, FALSE);
            SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        }
        look::Gradient(dc, {client.left + 1, client.top, client.right - 1, client.bottom}, gradient.start,
                       gradient.finish, gradient.horizontal, gradient.flatPercent);
        look::Gradient(dc, {client.left, client.top + 1, client.left + 1, client.bottom}, gradient.start,
                       gradient.finish, gradient.horizontal);
        look::Gradient(dc, {client.right - 1, client.top, client.right, client.bottom}, gradient.start,
                       gradient.finish, gradient.horizontal);
        CCustomizeButton* customize = LastCustomizeButton(toolBar);
        const int w = customize ? RectWidth(customize->rect) : 0, h = customize ? RectHeight(customize->rect) : 0;
        if (bar->GetBarStyle() & (VARO_CBRS_ALIGN_TOP | VARO_CBRS_ALIGN_BOTTOM))
            look::PenLine(dc, m_toolbarEdgePen, client.left + 2, client.bottom - 1, client.right - w, client.bottom - 1);
        else
            look::PenLine(dc, m_toolbarEdgePen, client.right - 1, client.top + 2, client.right - 1,
                          client.bottom - h - 2);
    } else {
        RECT area = client;
        if (dockedToolBar) {
            area.left -= bar->leftBorder;
            area.right += bar->rightBorder;
            area.top -= bar->topBorder;
            area.bottom += bar->bottomBorder;
        }
        look::Gradient(dc, area, gradient.start, gradient.finish, gradient.horizontal, gradient.flatPercent);
    }

    CCustomizeButton* customize = LastCustomizeButton(toolBar);
    if (!nonClient || !customize || RectIsEmpty(customize->rect) || !customize->IsPipeStyle())
        return;
    RECT area = client;
    RECT window = {}, button = customize->rect;
    if (bar->m_hWnd) {
        GetWindowRect(bar->m_hWnd, &window);
        MapWindowPoints(bar->m_hWnd, nullptr, reinterpret_cast<POINT*>(&button), 2);
    }
    const BOOL horizontal = bar->IsHorizontal();
    if (horizontal) {
        const bool rtl = bar->m_hWnd && (GetWindowLongA(bar->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
        area.left = rtl ? area.right - (button.right - window.left) : area.right - (window.right - button.left);
        customize->extraSize = {0, window.bottom - button.bottom};
    } else {
        area.top = area.bottom - (window.bottom - button.top);
        customize->extraSize = {window.right - button.right, 0};
    }
    const int last = toolBar->GetCount() - 1;
    int state = 0;
    if (toolBar->IsButtonHighlighted(last) || customize->IsDroppedDown())
        state = 2;
    else if (customize->style & (VARO_TBBS_CHECKED | VARO_TBBS_PRESSED))
        state = 1;
    OnDrawCustomizeButtonArea(dc, area, horizontal, state, customize->customizeCommand > 0,
                              !customize->hiddenButtons.empty());
}

void CVaroVisualManager2003::OnDrawCustomizeButtonArea(HDC dc, RECT rect, BOOL horizontal, int state,
                                                       BOOL hasCustomizeCommand, BOOL hasHiddenButtons)
{
    const COLORREF start = state != 0 ? m_hotBottomColor : m_accentDarkColor;
    const COLORREF finish = state != 0 ? m_hotTopColor : m_accentLightColor;
    const LONG L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const std::vector<POINT> outline = horizontal
                                           ? std::vector<POINT>{{L, T}, {L + 2, T + 1}, {L + 3, B - 3}, {L, B}, {R, B}, {R, T}}
                                           : std::vector<POINT>{{L, T}, {L + 3, T + 2}, {R - 3, T + 3}, {R, T}, {R, B}, {L, B}};
    look::PolygonClip clip(dc, outline);
    look::Gradient(dc, rect, start, finish, horizontal);
    if (horizontal) {
        InflateRect(&rect, 0, -2);
        rect.left += 2;
    } else {
        InflateRect(&rect, -2, 0);
        rect.top += 2;
    }
    const int m = GetToolbarCustomizeButtonMargin();
    SIZE glyph = CVaroMenuImages::Size();
    if (CVaroToolBar::largeIcons)
        glyph = {glyph.cx * 2, glyph.cy * 2};
    auto drawGlyph = [&](RECT box, int id) {
        box.left += (RectWidth(box) - glyph.cx) / 2;
        box.top += (RectHeight(box) - glyph.cy) / 2;
        CVaroMenuImages::Draw(dc, id, {box.left + 1, box.top + 1}, CVaroMenuImages::White, glyph);
        CVaroMenuImages::Draw(dc, id, {box.left, box.top}, CVaroMenuImages::Black, glyph);
    };
    if (hasCustomizeCommand) {
        const RECT box = horizontal ? RECT{rect.left, rect.bottom - 2 * m - glyph.cy, rect.right, rect.bottom}
                                    : RECT{rect.right - 2 * m - glyph.cx, rect.top + 1, rect.right, rect.bottom};
        drawGlyph(box, horizontal ? CVaroMenuImages::CustomizeArrowDown : CVaroMenuImages::CustomizeArrowLeft);
    }
    if (hasHiddenButtons) {
        const RECT box = horizontal ? RECT{rect.left, rect.top, rect.right, rect.top + 2 * m + glyph.cy}
                                    : RECT{rect.left, rect.top + 1, rect.left + 2 * m + glyph.cx, rect.bottom};
        drawGlyph(box, horizontal ? CVaroMenuImages::MoreRightSmall : CVaroMenuImages::ArrowsDown);
    }
}

void CVaroVisualManager2003::OnDrawBarBorder(HDC dc, CVaroBaseControlBar* bar, RECT& rect)
{
    if (!IsHighColorDisplay() || bar->dialogParent)
        CVaroVisualManagerXP::OnDrawBarBorder(dc, bar, rect);
}

void CVaroVisualManager2003::OnDrawMenuBorder(HDC dc, CVaroPopupMenu* menu, RECT rect)
{
    const BOOL join = m_joinMenuWithButton;
    if (menu && menu->parentButton && menu->parentButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
        m_joinMenuWithButton = FALSE;
    CVaroVisualManagerXP::OnDrawMenuBorder(dc, menu, rect);
    m_joinMenuWithButton = join;
}

void CVaroVisualManager2003::DrawGripperDots(HDC dc, RECT strip, BOOL horizontal)
{
    const int length = horizontal ? RectHeight(strip) : RectWidth(strip);
    const int n = (length - 4) / 4;
    if (n <= 0)
        return;
    int offset = (length - 4 * n) / 2;
    for (int i = 0; i < n; ++i, offset += 4) {
        const int x = horizontal ? strip.left : strip.left + offset;
        const int y = horizontal ? strip.top + offset : strip.top;
        FillSolidRect(dc, x + 1, y + 1, 2, 2, uiGlobals.colorButtonHighlight);
        FillSolidRect(dc, x, y, 2, 2, m_gripperDotColor);
    }
}

void CVaroVisualManager2003::OnDrawBarGripper(HDC dc, RECT gripper, BOOL horizontal, CVaroBaseControlBar* bar)
{
    if (!IsHighColorDisplay() || (bar && bar->dialogParent)) {
        CVaroVisualManagerXP::OnDrawBarGripper(dc, gripper, horizontal, bar);
        return;
    }
    RECT strip = gripper;
    if (horizontal)
        strip.left = strip.right - 4;
    else
        strip.top = strip.bottom - 4;
    if (auto* toolBar = DYNAMIC_DOWNCAST(CVaroToolBar, bar)) {
        const SIZE image = toolBar->GetImageSize(), button = toolBar->GetButtonSize();
        if (horizontal)
            InflateRect(&strip, 0, -std::max(0L, (button.cy - image.cy) / 2));
        else
            InflateRect(&strip, -std::max(0L, (button.cx - image.cx) / 2), 0);
    }
    DrawGripperDots(dc, strip, horizontal);
}

void CVaroVisualManager2003::OnDrawSeparator(HDC dc, CVaroBaseControlBar* bar, RECT rect, BOOL horizontal)
{
    if (!IsHighColorDisplay() || (bar && (bar->dialogParent || bar->IsKindOf(RUNTIME_CLASS(CVaroPopupMenuBar))))) {
        CVaroVisualManagerXP::OnDrawSeparator(dc, bar, rect, horizontal);
        return;
    }
    if (bar && bar->IsKindOf(RUNTIME_CLASS(CVaroRibbonStatusBar))) {
        DrawThemePart(ThemeStatus, dc, 1, 0, Inflated(rect, 1, 5));
        return;
    }
    auto* toolBar = DYNAMIC_DOWNCAST(CVaroToolBar, bar);
    if (!toolBar) {
        CVaroVisualManagerXP::OnDrawSeparator(dc, bar, rect, horizontal);
        return;
    }
    const SIZE image = toolBar->GetImageSize(), button = toolBar->GetButtonSize();
    if (horizontal) {
        InflateRect(&rect, 0, -std::max(0L, (button.cy - image.cy) / 2));
        const int x = rect.left + RectWidth(rect) / 2 - 1;
        look::PenLine(dc, m_separatorPen, x, rect.top, x, rect.bottom - 1);
        look::PenLine(dc, m_barHighlightPen, x + 1, rect.top + 1, x + 1, rect.bottom);
    } else {
        InflateRect(&rect, -std::max(0L, (button.cx - image.cx) / 2), 0);
        const int y = rect.top + RectHeight(rect) / 2 - 1;
        look::PenLine(dc, m_separatorPen, rect.left, y, rect.right - 1, y);
        look::PenLine(dc, m_barHighlightPen, rect.left + 1, y + 1, rect.right, y + 1);
    }
}

void CVaroVisualManager2003::OnFillHighlightedArea(HDC dc, RECT rect, HBRUSH brush, CVaroToolbarButton* button)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnFillHighlightedArea(dc, rect, brush, button);
        return;
    }
    COLORREF start = noColor, finish = noColor;
    const BOOL horizontal = button ? button->horizontal : TRUE;
    const bool menuItem = IsMenuItem(button);
    if (menuItem && brush == m_highlightBrush.Get() && m_hotFillColor != noColor) {
        look::FillColor(dc, rect, m_hotFillColor);
        return;
    }
    auto* menuButton = DYNAMIC_DOWNCAST(CVaroToolbarMenuButton, button);
    if (menuButton && !menuItem && menuButton->IsDroppedDown()) {
        start = CVaroDrawManager::ScaleColorPercent(m_toolbarDarkColor, m_themedColors ? 101 : 120);
        finish = CVaroDrawManager::ScaleColorPercent(m_toolbarLightColor, 110);
    }
    if (m_themedColors) {
        if (brush == m_highlightBrush.Get()) {
            start = m_hotBottomColor;
            finish = menuItem ? m_hotBottomColor : m_hotTopColor;
        } else if (brush == m_highlightPressedBrush.Get()) {
            start = menuItem ? m_pressedTopColor : m_pressedBottomColor;
            finish = m_pressedTopColor;
        } else if (brush == m_highlightCheckedBrush.Get()) {
            start = menuItem ? m_checkedTopColor : m_checkedBottomColor;
            finish = m_checkedTopColor;
        }
    }
    if (start != noColor && finish != noColor)
        look::Gradient(dc, rect, start, finish, horizontal);
    else
        CVaroVisualManagerXP::OnFillHighlightedArea(dc, rect, brush, button);
}

void CVaroVisualManager2003::OnDrawComboDropButton(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                                   CVaroToolbarButton* button)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawComboDropButton(dc, rect, disabled, dropped, highlighted, button);
        return;
    }
    int state = CVaroMenuImages::Black;
    if (disabled) {
        state = CVaroMenuImages::Gray;
    } else if (!dropped && !highlighted) {
        look::Gradient(dc, rect, m_toolbarDarkColor, m_toolbarLightColor, TRUE);
        Frame(dc, rect, uiGlobals.colorBarWindow);
    } else {
        OnFillHighlightedArea(dc, rect, dropped ? m_highlightPressedBrush : m_highlightBrush, nullptr);
        look::ColorLine(dc, m_highlightBorderColor, rect.left, rect.top, rect.left, rect.bottom);
        if (dropped && highlighted)
            state = CVaroMenuImages::White;
    }
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowDown, rect, state);
}

void CVaroVisualManager2003::OnDrawComboBorder(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                               CVaroToolbarButton* button)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawComboBorder(dc, rect, disabled, dropped, highlighted, button);
        return;
    }
    if (highlighted || dropped || disabled)
        Frame(dc, Inflated(rect, -1, -1), disabled ? uiGlobals.colorButtonShadow : m_highlightBorderColor);
}

void CVaroVisualManager2003::OnDrawTearOffCaption(HDC dc, RECT rect, BOOL active)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawTearOffCaption(dc, rect, active);
        return;
    }
    FillRect(dc, &rect, m_menuBackgroundBrush);
    const RECT inner = Inflated(rect, -1, -1);
    if (active)
        OnFillHighlightedArea(dc, inner, m_highlightBrush, nullptr);
    else
        FillRect(dc, &inner, m_barFaceBrush);
    OnDrawBarGripper(dc, inner, FALSE, nullptr);
    if (active)
        look::FrameRect1(dc, inner, m_menuBorderColor);
}

void CVaroVisualManager2003::OnFillButtonInterior(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state)
{
    CCustomizeButton* customize = PipeCustomizeButton(button);
    if (!customize || !IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnFillButtonInterior(dc, button, rect, state);
        return;
    }
    auto* toolBar = DYNAMIC_DOWNCAST(CVaroToolBar, customize->parentBar);
    const BOOL horizontal = toolBar ? toolBar->IsHorizontal() : TRUE;
    if (toolBar && toolBar->m_hWnd) {
        RECT window = {};
        GetWindowRect(toolBar->m_hWnd, &window);
        MapWindowPoints(nullptr, toolBar->m_hWnd, reinterpret_cast<POINT*>(&window), 2);
        if (horizontal)
            rect.right = window.right;
        else
            rect.bottom = window.bottom;
    }
    const SIZE extra = customize->GetExtraSize();
    InflateRect(&rect, extra.cx, extra.cy);
    OnDrawCustomizeButtonArea(dc, rect, horizontal, state, customize->customizeCommand > 0,
                              !customize->hiddenButtons.empty());
    customize->defaultDraw = FALSE;
}

void CVaroVisualManager2003::OnDrawButtonBorder(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state)
{
    if (PipeCustomizeButton(button) && IsHighColorDisplay())
        return;
    CVaroVisualManagerXP::OnDrawButtonBorder(dc, button, rect, state);
}

void CVaroVisualManager2003::OnHighlightRarelyUsedMenuItems(HDC dc, RECT rect)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnHighlightRarelyUsedMenuItems(dc, rect);
        return;
    }
    const int left = rect.left;
    const RECT gutter = {left - 1, rect.top, left + 2 * GetMenuImageMargin() + CVaroToolBar::GetMenuImageSize().cx + 1,
                         rect.bottom};
    look::Gradient(dc, gutter, m_rarelyUsedBackgroundColor, m_toolbarDarkColor, FALSE);
}

BOOL CVaroVisualManager2003::IsToolbarRoundShape(CVaroBaseControlBar* bar) const
{
    return !(bar && bar->IsKindOf(RUNTIME_CLASS(CVaroMenuBar)));
}

COLORREF CVaroVisualManager2003::OnFillCommandsListBackground(HDC dc, RECT rect, BOOL selected)
{
    if (!IsHighColorDisplay())
        return CVaroVisualManagerXP::OnFillCommandsListBackground(dc, rect, selected);
    if (selected) {
        rect.left = 0;
        const COLORREF fill = m_hotFillColor == noColor ? m_highlightColor : m_hotFillColor;
        look::FillColor(dc, rect, fill);
        look::FrameRect1(dc, rect, m_highlightBorderColor);
        return look::ContrastText(fill);
    }
    FillRect(dc, &rect, m_menuBackgroundBrush);
    const RECT gutter = {rect.left, rect.top,
                         rect.left + GetMenuImageMargin() + CVaroToolBar::GetMenuImageSize().cx + 2, rect.bottom};
    look::Gradient(dc, gutter, m_toolbarLightColor, m_toolbarDarkColor, FALSE);
    return uiGlobals.colorBarText;
}

int CVaroVisualManager2003::GetShowAllMenuItemsHeight(HDC dc, SIZE size)
{
    return CVaroVisualManagerXP::GetShowAllMenuItemsHeight(dc, size) + 4;
}

void CVaroVisualManager2003::OnDrawShowAllMenuItems(HDC dc, RECT rect, VaroButtonState state)
{
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const RECT box = {cx - 7, cy - 7, cx + 9, cy + 9};
    if (IsHighColorDisplay()) {
        CVaroDrawManager draw(dc);
        draw.FillRingGradient(box, m_toolbarDarkColor, m_menuBackgroundColor, noColor, 45, 8, noColor);
    }
    CVaroVisualManagerXP::OnDrawShowAllMenuItems(dc, box, state);
}

void CVaroVisualManager2003::OnFillFramedBarArea(HDC dc, RECT rect)
{
    if (uiGlobals.IsHighContrastMode())
        FillRect(dc, &rect, m_barBackgroundBrush);
    else
        look::FillColor(dc, rect, m_toolbarLightColor);
    look::FrameRect1(dc, rect, m_menuBorderColor);
}
