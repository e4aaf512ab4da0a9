// The gradient look: docking captions, status bars, the navigation pane, tab
// windows, header controls, the tasks pane, small controls, smart docking,
// the planner, list controls, tooltips and ribbon elements.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "commandbars/Button.h"
#include "commandbars/ToolBar.h"
#include "docking/AutoHideButton.h"
#include "docking/ControlBar.h"
#include "frames/HeaderCtrl.h"
#include "frames/StatusBar.h"
#include "frames/TabWnd.h"
#include "panes/Panes.h"
#include "planner/PlannerViews.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/MenuImages.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager2003.h"
#include "panes/ToolTipCtrl.h"

using look::CaptionTextOffsetX;
using look::CaptionTextOffsetY;
using look::Scale;


COLORREF CVaroVisualManager2003::OnDrawControlBarCaption(HDC dc, CVaroBaseControlBar* bar, BOOL active, RECT caption,
                                                         RECT buttons)
{
    if (!IsHighColorDisplay())
        return CVaroVisualManagerXP::OnDrawControlBarCaption(dc, bar, active, caption, buttons);
    if (active)
        look::Gradient(dc, caption, m_hotBottomColor, m_hotTopColor, TRUE);
    else
        look::Gradient(dc, caption, m_toolbarDarkColor, m_toolbarLightColor, TRUE);
    return uiGlobals.colorBarText;
}

void CVaroVisualManager2003::OnDrawStatusBarPaneBorder(HDC dc, CVaroStatusBar* bar, RECT pane, UINT id, UINT style)
{
    if (!m_themes[ThemeStatus]) {
        CVaroVisualManagerXP::OnDrawStatusBarPaneBorder(dc, bar, pane, id, style);
        return;
    }
    if (!(style & VARO_SBPS_NOBORDERS))
        DrawThemePart(ThemeStatus, dc, 1, 0, pane);
}

void CVaroVisualManager2003::OnDrawStatusBarProgress(HDC dc, CVaroStatusBar* bar, RECT progress, int total,
                                                     int current, COLORREF barColor, COLORREF barColorSecond,
                                                     COLORREF textColor, BOOL showText)
{
    if (!DrawStatusBarProgressWinXP(dc, bar, progress, total, current, barColor, barColorSecond, textColor, showText))
        CVaroVisualManager::OnDrawStatusBarProgress(dc, bar, progress, total, current, barColor, barColorSecond,
                                                    textColor, showText);
}

void CVaroVisualManager2003::OnDrawStatusBarSizeBox(HDC dc, CVaroStatusBar* bar, RECT sizeBox)
{
    if (!DrawThemePart(ThemeScrollBar, dc, 10, 1, sizeBox))
        CVaroVisualManager::OnDrawStatusBarSizeBox(dc, bar, sizeBox);
}

void CVaroVisualManager2003::OnDrawCaptionBarBorder(HDC dc, CVaroCaptionBar*, RECT rect, COLORREF background, BOOL flat)
{
    look::FillColor(dc, rect, background == noColor ? uiGlobals.colorBarFace : background);
    if (!flat)
        Draw3dRect(dc, rect, m_dockEndColor, m_toolbarEdgeColor);
}

void CVaroVisualManager2003::OnFillOutlookPageButton(HDC dc, RECT rect, BOOL highlighted, BOOL pressed,
                                                     COLORREF& textColor)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnFillOutlookPageButton(dc, rect, highlighted, pressed, textColor);
        return;
    }
    if (pressed)
        look::Gradient(dc, rect, m_pressedBottomColor, m_pressedTopColor, TRUE);
    else if (highlighted)
        look::Gradient(dc, rect, m_hotBottomColor, m_hotTopColor, TRUE);
    else
        look::Gradient(dc, rect, m_dockStartColor, m_dockEndColor, TRUE);
    textColor = uiGlobals.colorButtonText;
}

void CVaroVisualManager2003::OnDrawOutlookPageButtonBorder(HDC dc, RECT& rect, BOOL highlighted, BOOL pressed)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawOutlookPageButtonBorder(dc, rect, highlighted, pressed);
        return;
    }
    Draw3dRect(dc, rect, uiGlobals.colorButtonHighlight, m_gripperDotColor);
}

void CVaroVisualManager2003::OnDrawOutlookBarSplitter(HDC dc, RECT rect)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawOutlookBarSplitter(dc, rect);
        return;
    }
    look::Gradient(dc, rect, m_captionBottomColor, m_captionTopColor, TRUE);
    const int e = RectHeight(rect) - 3, s = e / 2;
    if (e <= 0)
        return;
    int x = (rect.left + rect.right) / 2 - e * 10 / 2;
    for (int i = 0; i < 10; ++i, x += e) {
        FillSolidRect(dc, x + 1, rect.top + 3, s, s, uiGlobals.colorButtonHighlight);
        FillSolidRect(dc, x, rect.top + 2, s, s, m_gripperDotColor);
    }
}

void CVaroVisualManager2003::OnFillOutlookBarCaption(HDC dc, RECT rect, COLORREF& textColor)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnFillOutlookBarCaption(dc, rect, textColor);
        return;
    }
    look::Gradient(dc, rect, m_captionBottomColor, m_captionTopColor, TRUE);
    textColor = uiGlobals.colorBarHighlight;
}

// ---- Tab windows.

void CVaroVisualManager2003::OnEraseTabsArea(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd)
{
    if (tabWnd->dialogColors) {
        FillRect(dc, &rect, uiGlobals.brushButtonFace);
        return;
    }
    if (!IsHighColorDisplay() || tabWnd->IsFlatTab()) {
        CVaroVisualManagerXP::OnEraseTabsArea(dc, rect, tabWnd);
        return;
    }
    if (tabWnd->GetLocation() == CVaroBaseTabWnd::LocationTop)
        look::Gradient(dc, rect, m_toolbarLightColor, m_toolbarDarkColor, TRUE);
    else
        look::Gradient(dc, rect, m_toolbarDarkColor, m_toolbarLightColor, TRUE);
}

void CVaroVisualManager2003::OnDrawTab(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd)
{
    if (tabWnd->styleValue != 4 || !IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawTab(dc, tab, index, active, tabWnd);
        return;
    }
    RECT area;
    tabWnd->GetTabsRect(area);
    const LONG L = tab.left, R = tab.right, H = RectHeight(tab);
    LONG T = tab.top, B = tab.bottom;
    const int c = !active && index != 0 ? H : 0;
    if (area.right < L + c + 10 || area.left >= R - 10)
        return;
    const bool hot = index == tabWnd->GetHighlightedTab();
    COLORREF color = tabWnd->GetTabBkColor(index);
    if (color == noColor && active)
        color = uiGlobals.colorBarWindow;
    const bool bottom = tabWnd->GetLocation() == CVaroBaseTabWnd::LocationBottom;
    if (bottom) {
        --T;
        --B;
    }
    std::vector<POINT> p = {{L, B},         {L + 2, B - 1}, {L + 4, B - 2}, {L + H, T + 2},
                            {L + H + 4, T}, {R - 2, T},     {R, T + 2},     {R, B}};
    bool clipped = false;
    for (POINT& point : p) {
        if (point.x > area.right) {
            point.x = area.right;
            clipped = true;
        }
        if (bottom)
            point.y = T + B - point.y;
    }

    SavedDcState saved(dc);
    RECT client = {};
    if (tabWnd->m_hWnd)
        GetClientRect(tabWnd->m_hWnd, &client);
    ExcludeClipRect(dc, client.left, client.top, area.left - 1, client.bottom);
    {
        look::PolygonClip clip(dc, p);
        COLORREF f = hot ? m_hotFillColor : color;
        COLORREF g;
        if (f == noColor) {
            f = m_toolbarDarkColor;
            g = m_toolbarLightColor;
        } else {
            g = Scale(f, 150);
        }
        if (!bottom)
            look::Gradient(dc, {L, T, R, B}, f, g, TRUE);
        else
            look::Gradient(dc, {L, T + 1, R, B}, g, f, TRUE);
    }
    if (!active && index > 0 && index != tabWnd->GetFirstVisibleTabNum())
        ExcludeClipRect(dc, area.left, bottom ? area.top - 2 : T, L + H - 10 - (bottom ? 1 : 0),
                        area.bottom + (bottom ? 0 : 1));
    {
        PenHandle pen(CreatePen(PS_SOLID, 1, uiGlobals.colorBarDarkShadow));
        SelectedObject selectedPen(dc, pen);
        SelectedObject selectedBrush(dc, GetStockObject(NULL_BRUSH));
        Polyline(dc, p.data(), static_cast<int>(p.size()));
        if (clipped)
            Line(dc, area.right, T, area.right, B);
    }
    ExcludeClipRect(dc, R, T - 1, area.right, B + 1);
    if (!bottom) {
        PenHandle pen(CreatePen(PS_SOLID, 1, hot ? uiGlobals.colorBarDarkShadow : uiGlobals.colorBarHighlight));
        SelectedObject selected(dc, pen);
        Line(dc, p[2].x - 1, p[2].y + 1, p[2].x, p[2].y + 1);
        Line(dc, p[2].x, p[2].y + 1, p[3].x + 1, p[3].y);
        Line(dc, p[3].x + 1, p[3].y, p[3].x + 2, p[3].y);
        Line(dc, p[3].x + 2, p[3].y, p[3].x + 3, p[3].y);
        Line(dc, p[4].x - 1, p[4].y + 1, p[5].x + 1, p[5].y + 1);
        if (!active && !clipped)
            look::ColorLine(dc, uiGlobals.colorBarShadow, p[6].x - 2, p[6].y - 1, p[6].x - 1, p[6].y - 1);
        Line(dc, p[6].x - 1, p[6].y, p[7].x - 1, p[7].y);
    }
    if (active) {
        RECT open = bottom ? RECT{L + 1, T, R, T + 1} : RECT{L + 2, B, R + 1, B + 1};
        open.right = std::min(open.right, area.right);
        look::FillColor(dc, open, color);
    }
    RECT content = {L + H, T, R - tabTextMargin, B};
    if (bottom)
        content = {L + H + tabTextMargin, T, R, B};
    content.right = std::min<LONG>(content.right, area.right - 2);
    const COLORREF ownText = tabWnd->GetTabTextColor(index);
    const COLORREF oldText = GetTextColor(dc);
    if (!active && ownText != noColor)
        SetTextColor(dc, ownText);
    OnDrawTabContent(dc, content, index, active, tabWnd, noColor);
    SetTextColor(dc, oldText);
}

void CVaroVisualManager2003::OnFillTab(HDC dc, RECT fill, HBRUSH brush, int index, BOOL active, CVaroBaseTabWnd* tabWnd)
{
    if (tabWnd->IsFlatTab() || tabWnd->dialogColors || !IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnFillTab(dc, fill, brush, index, active, tabWnd);
        return;
    }
    COLORREF b = Scale(m_dockStartColor, 105);
    const COLORREF own = tabWnd->GetTabBkColor(index);
    if (own != noColor) {
        b = own;
        if (active && own == uiGlobals.colorBarWindow) {
            FillRect(dc, &fill, brush);
            return;
        }
    } else if (m_alwaysFillTabs || tabWnd->styleValue == 5 || tabWnd->IsLeafStyle()) {
        if (active) {
            FillRect(dc, &fill, brush);
            return;
        }
    } else if (!active) {
        return;
    }
    const COLORREF d = Scale(b, 120);
    if (tabWnd->GetLocation() == CVaroBaseTabWnd::LocationTop)
        look::Gradient(dc, fill, b, d, TRUE);
    else
        look::Gradient(dc, fill, d, b, TRUE);
}

void CVaroVisualManager2003::OnEraseTabsButton(HDC dc, RECT rect, CVaroButton* button, CVaroBaseTabWnd* tabWnd)
{
    if (!tabWnd->IsKindOf(RUNTIME_CLASS(CVaroTabWnd)) || tabWnd->IsFlatTab() || tabWnd->dialogColors ||
        !IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnEraseTabsButton(dc, rect, button, tabWnd);
        return;
    }
    if (tabWnd->IsSlantedTab() && button && (button->pushed || button->highlighted)) {
        if (button->IsPressed())
            look::Gradient(dc, rect, m_pressedBottomColor, m_pressedTopColor, TRUE);
        else
            look::Gradient(dc, rect, m_hotBottomColor, m_hotTopColor, TRUE);
        return;
    }
    EraseTabsAreaBehind(dc, rect, button, tabWnd);
}

void CVaroVisualManager2003::EraseTabsAreaBehind(HDC dc, RECT rect, CVaroButton* button, CVaroBaseTabWnd* tabWnd)
{
    SavedDcState saved(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    RECT strip = rect;
    if (tabWnd->m_hWnd && button && button->m_hWnd) {
        GetClientRect(tabWnd->m_hWnd, &strip);
        RECT area;
        tabWnd->GetTabsRect(area);
        if (tabWnd->GetLocation() == CVaroBaseTabWnd::LocationTop)
            strip.bottom = area.bottom;
        else
            strip.top = area.top;
        MapWindowPoints(tabWnd->m_hWnd, button->m_hWnd, reinterpret_cast<POINT*>(&strip), 2);
    }
    OnEraseTabsArea(dc, strip, tabWnd);
}

void CVaroVisualManager2003::OnDrawTabsButtonBorder(HDC dc, RECT& rect, CVaroButton* button, UINT, CVaroBaseTabWnd*)
{
    if (button && (button->pushed || button->highlighted))
        look::FrameRect1(dc, rect, m_highlightBorderColor);
}

void CVaroVisualManager2003::GetTabFrameColors(CVaroBaseTabWnd* tabWnd, TabFrameColors& colors)
{
    CVaroVisualManager::GetTabFrameColors(tabWnd, colors);
    if (!m_themedColors || tabWnd->styleValue == 4 || tabWnd->buttonColors || !IsHighColorDisplay())
        return;
    colors.dark = uiGlobals.colorBarShadow;
    colors.black = uiGlobals.colorBarDarkShadow;
    colors.highlight = tabWnd->IsDocumentStyle() ? uiGlobals.colorBarShadow : uiGlobals.colorBarLight;
    if (tabWnd->GetTabBkColor(tabWnd->GetActiveTab()) == noColor)
        colors.face = uiGlobals.colorBarWindow;
    colors.darkShadow = uiGlobals.colorBarShadow;
    colors.light = uiGlobals.colorBarFace;
}

BOOL CVaroVisualManager2003::OnEraseTabsFrame(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd)
{
    if (tabWnd->IsFlatTab() || tabWnd->dialogColors || !IsHighColorDisplay())
        return CVaroVisualManagerXP::OnEraseTabsFrame(dc, rect, tabWnd);
    const COLORREF active = tabWnd->GetTabBkColor(tabWnd->GetActiveTab());
    if (active == noColor && tabWnd->IsSlantedTab()) {
        FillRect(dc, &rect, uiGlobals.brushWindow);
        return TRUE;
    }
    const COLORREF c = active == noColor ? m_dockStartColor : active;
    const COLORREF d = Scale(c, 130);
    CVaroDrawManager draw(dc);
    if (tabWnd->GetLocation() == CVaroBaseTabWnd::LocationTop)
        draw.FillGradientAtAngle(rect, c, d, 45);
    else
        draw.FillGradientAtAngle(rect, d, c, 45);
    return TRUE;
}

// ---- Header control.

void CVaroVisualManager2003::OnFillHeaderCtrlBackground(CVaroHeaderCtrl* header, HDC dc, RECT rect)
{
    CVaroVisualManager::OnFillHeaderCtrlBackground(header, dc, rect);
}

void CVaroVisualManager2003::OnDrawHeaderCtrlBorder(CVaroHeaderCtrl* header, HDC dc, RECT& rect, BOOL pressed,
                                                    BOOL highlighted)
{
    if (!DrawThemePart(ThemeHeader, dc, 1, pressed ? 3 : highlighted ? 2 : 1, rect))
        CVaroVisualManagerXP::OnDrawHeaderCtrlBorder(header, dc, rect, pressed, highlighted);
}

// ---- Tasks pane.

void CVaroVisualManager2003::OnFillTasksPaneBackground(HDC dc, RECT rect)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnFillTasksPaneBackground(dc, rect);
        return;
    }
    look::Gradient(dc, rect, m_tasksPaneBottomColor, m_tasksPaneTopColor, TRUE);
}

void CVaroVisualManager2003::OnDrawTasksGroupCaption(HDC dc, CVaroTasksPaneGroup* group, BOOL highlighted,
                                                     BOOL selected, BOOL canCollapse)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawTasksGroupCaption(dc, group, highlighted, selected, canCollapse);
        return;
    }
    const RECT caption = group->captionRect;
    const LONG L = caption.left, T = caption.top, R = caption.right, B = caption.bottom;
    const auto* pane = dynamic_cast<const CVaroTasksPane*>(group->parentPane);
    const bool toolBox = group->parentPane && group->parentPane->IsKindOf(RUNTIME_CLASS(CVaroToolBoxEx));
    int x0 = L;
    bool collapsible = canCollapse != FALSE;
    if (toolBox) {
        look::Gradient(dc, {L + 1, T + 1, R - 1, B - 2}, Scale(m_toolbarDarkColor, 105), Scale(m_toolbarDarkColor, 120),
                       TRUE);
        look::FillColor(dc, {L + 1, B - 1, R - 1, B}, Scale(m_toolbarDarkColor, 120));
        if (collapsible) {
            const int m = (T + 1 + B - 2) / 2;
            OnDrawTasksGroupCaptionButton(dc, {L + 7, m - 4, L + 16, m + 5}, !group->collapsed, uiGlobals.colorBarText);
            x0 = L + 22;
            collapsible = false;
        }
    } else {
        look::PolygonClip clip(dc, {{L, B}, {L, T + 4}, {L + 1, T + 2}, {L + 2, T + 1}, {L + 4, T}, {R, T}, {R, B}});
        if (group->special)
            look::Gradient(dc, caption, m_specialCaptionStartColor, m_specialCaptionEndColor, FALSE);
        else
            look::Gradient(dc, caption, m_groupCaptionStartColor, m_groupCaptionEndColor, FALSE);
    }
    const bool icon = group->icon && group->iconSize.cx < (R - x0) - (B - T);
    if (icon)
        OnDrawTasksGroupIcon(dc, group, 5, highlighted, selected, canCollapse);

    COLORREF color;
    if (toolBox) {
        color = uiGlobals.colorBarText;
    } else {
        color = canCollapse && highlighted ? group->hotTextColor : group->textColor;
        if (color == noColor)
            color = group->special ? m_tasksGroupBorderColor : uiGlobals.colorHighlight;
    }
    const int offsetX = look::PaneValue(pane ? pane->captionTextOffsetX : -1, m_tasksPaneMetrics[CaptionTextOffsetX]);
    const int offsetY = look::PaneValue(pane ? pane->captionTextOffsetY : -1, m_tasksPaneMetrics[CaptionTextOffsetY]);
    RECT text = {x0 + (icon ? group->iconSize.cx + 5 : offsetX), T + offsetY, collapsible ? R - (B - T) : R - offsetX, B};
    text.right = std::max(text.right, text.left);
    look::DrawTextWith(dc, group->name, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, uiGlobals.fontBold, color);

    if (!collapsible || group->name.empty())
        return;
    const SIZE glyph = CVaroMenuImages::Size();
    const LONG left = std::max<LONG>(L, R - (glyph.cx + 1) / 2 - (B - T + 1) / 2);
    const LONG top = std::max<LONG>(T, B - (glyph.cy + 1) / 2 - (B - T + 1) / 2);
    const RECT box = {left, top, left + glyph.cx, top + glyph.cy};
    if (box.right > R || box.bottom > B)
        return;
    if (highlighted)
        Draw3dRect(dc, box, uiGlobals.colorBarWindow, uiGlobals.colorBarShadow);
    CVaroMenuImages::Draw(dc, group->collapsed ? CVaroMenuImages::ArrowDown : CVaroMenuImages::ArrowUp, {left, top});
}

void CVaroVisualManager2003::OnFillTasksGroupInterior(HDC dc, RECT rect, BOOL special)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnFillTasksGroupInterior(dc, rect, special);
        return;
    }
    if (special)
        look::Gradient(dc, rect, m_specialCaptionStartColor, m_specialCaptionEndColor, TRUE);
    else
        look::Gradient(dc, rect, m_groupInteriorBottomColor, m_groupInteriorTopColor, TRUE);
}

void CVaroVisualManager2003::OnDrawTasksGroupAreaBorder(HDC dc, RECT rect, BOOL, BOOL)
{
    SelectedObject pen(dc, m_tasksGroupBorderPen);
    MoveToEx(dc, rect.left, rect.top, nullptr);
    LineTo(dc, rect.right - 1, rect.top);
    LineTo(dc, rect.right - 1, rect.bottom - 1);
    LineTo(dc, rect.left, rect.bottom - 1);
    LineTo(dc, rect.left, rect.top);
}

void CVaroVisualManager2003::OnDrawTask(HDC dc, CVaroTasksPaneTask* task, HIMAGELIST icons, BOOL highlighted,
                                        BOOL selected)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawTask(dc, task, icons, highlighted, selected);
        return;
    }
    if (task->separator) {
        const int middle = (task->rect.top + task->rect.bottom) / 2;
        look::PenLine(dc, m_separatorPen, task->rect.left, middle, task->rect.right, middle);
        return;
    }
    const COLORREF hotLink = uiGlobals.colorHotLink;
    uiGlobals.colorHotLink = uiGlobals.colorHighlight;
    CVaroVisualManagerXP::OnDrawTask(dc, task, icons, highlighted, selected);
    uiGlobals.colorHotLink = hotLink;
}

void CVaroVisualManager2003::OnDrawScrollButtons(HDC dc, RECT rect, int borderSize, int image, BOOL highlighted)
{
    RECT fill = rect;
    fill.top -= borderSize;
    FillRect(dc, &fill, uiGlobals.brushBarFace);
    if (highlighted) {
        COLORREF hot = m_hotFillColor == noColor ? m_highlightColor : m_hotFillColor;
        if (!IsHighColorDisplay())
            hot = uiGlobals.colorBarWindow;
        look::FillColor(dc, rect, hot);
        look::FrameRect1(dc, rect, m_highlightBorderColor);
    } else {
        look::FrameRect1(dc, rect, uiGlobals.colorBarShadow);
    }
    CVaroMenuImages::DrawCentered(dc, image, rect);
}

void CVaroVisualManager2003::OnDrawTasksGroupCaptionButton(HDC dc, RECT rect, BOOL expanded, COLORREF frame)
{
    if (!DrawThemePart(ThemeTreeView, dc, 2, expanded ? 2 : 1, rect))
        CVaroVisualManagerXP::OnDrawTasksGroupCaptionButton(dc, rect, expanded, frame);
}

// ---- Small controls.

COLORREF CVaroVisualManager2003::GetControlFaceColor(CVaroButton* control)
{
    return CVaroVisualManager::GetControlFaceColor(control);
}

COLORREF CVaroVisualManager2003::GetControlDarkShadowColor(CVaroButton* control)
{
    return CVaroVisualManager::GetControlDarkShadowColor(control);
}

void CVaroVisualManager2003::GetCalendarColors(CVaroCalendar* calendar, CVaroCalendarColors& colors)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::GetCalendarColors(calendar, colors);
        return;
    }
    colors.face = m_dockStartColor;
    colors.text = uiGlobals.colorBarText;
    colors.selectedFace = m_themedColors              ? RGB(251, 230, 148)
                          : m_hotFillColor != noColor ? m_hotFillColor
                                                      : m_highlightColor;
    colors.selectedText = uiGlobals.colorBarText;
    colors.todayFrame = RGB(187, 85, 3);
}

void CVaroVisualManager2003::OnDrawCheckBoxEx(HDC dc, RECT rect, int state, BOOL highlighted, BOOL pressed,
                                              BOOL enabled)
{
    if (!DrawCheckBoxWinXP(dc, rect, highlighted, state, enabled, pressed))
        CVaroVisualManagerXP::OnDrawCheckBoxEx(dc, rect, state, highlighted, pressed, enabled);
}

void CVaroVisualManager2003::OnDrawControlBorder(HWND control)
{
    const COLORREF border = ThemeColor(ThemeComboBox, 5, 0, TmtBorderColor);
    if (border == noColor || !control) {
        CVaroVisualManagerXP::OnDrawControlBorder(control);
        return;
    }
    HDC dc = GetWindowDC(control);
    if (!dc)
        return;
    RECT rect = {};
    GetWindowRect(control, &rect);
    OffsetRect(&rect, -rect.left, -rect.top);
    look::FrameRect1(dc, rect, border);
    look::FrameRect1(dc, Inflated(rect, -1, -1), uiGlobals.colorBarWindow);
    ReleaseDC(control, dc);
}

void CVaroVisualManager2003::OnFillAutoHideButtonBackground(HDC dc, RECT rect, CVaroAutoHideButton* button)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnFillAutoHideButtonBackground(dc, rect, button);
        return;
    }
    const BOOL horizontal = button && (button->alignment & (VARO_CBRS_ALIGN_TOP | VARO_CBRS_ALIGN_BOTTOM)) != 0;
    if (button && button->paneShown)
        look::Gradient(dc, rect, m_hotTopColor, m_hotBottomColor, horizontal);
    else
        look::Gradient(dc, rect, m_dockEndColor, m_dockStartColor, horizontal);
}

void CVaroVisualManager2003::OnDrawAutoHideButtonBorder(HDC dc, RECT bounds, RECT borderSize,
                                                        CVaroAutoHideButton* button)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawAutoHideButtonBorder(dc, bounds, borderSize, button);
        return;
    }
    const COLORREF c = uiGlobals.colorBarShadow;
    if (borderSize.left > 0)
        FillSolidRect(dc, RECT{bounds.left, bounds.top, bounds.left + borderSize.left, bounds.bottom}, c);
    if (borderSize.top > 0)
        FillSolidRect(dc, RECT{bounds.left, bounds.top, bounds.right, bounds.top + borderSize.top}, c);
    if (borderSize.right > 0)
        FillSolidRect(dc, RECT{bounds.right - borderSize.right, bounds.top, bounds.right, bounds.bottom}, c);
    if (borderSize.bottom > 0)
        FillSolidRect(dc, RECT{bounds.left, bounds.bottom - borderSize.bottom, bounds.right, bounds.bottom}, c);
}

BOOL CVaroVisualManager2003::OnDrawCalculatorButton(HDC dc, RECT rect, CVaroToolbarButton* button,
                                                    VaroButtonState state, UINT, CVaroCalculator*)
{
    if (state == ButtonsIsPressed || state == ButtonsIsHighlighted) {
        OnFillHighlightedArea(dc, rect, state == ButtonsIsPressed ? m_highlightPressedBrush : m_highlightBrush,
                              nullptr);
        look::FrameRect1(dc, rect, m_toolbarDarkColor);
        return TRUE;
    }
    auto* calculator = button ? DYNAMIC_DOWNCAST(CVaroBaseControlBar, button->parentBar) : nullptr;
    if (calculator && calculator->dialogParent) {
        look::Gradient(dc, rect, uiGlobals.colorButtonFace, uiGlobals.colorButtonHighlight, TRUE);
        look::FrameRect1(dc, rect, uiGlobals.colorButtonShadow);
    } else {
        look::Gradient(dc, rect, m_toolbarDarkColor, m_toolbarLightColor, TRUE);
        look::FrameRect1(dc, rect, m_toolbarDarkColor);
    }
    return TRUE;
}

BOOL CVaroVisualManager2003::OnDrawCalculatorDisplay(HDC dc, RECT rect, const std::string&, BOOL, CVaroCalculator*)
{
    FillRect(dc, &rect, uiGlobals.brushWindow);
    look::FrameRect1(dc, rect, m_toolbarDarkColor);
    return TRUE;
}

BOOL CVaroVisualManager2003::OnDrawBrowseButton(HDC dc, RECT rect, CVaroEdit*, VaroButtonState state,
                                                COLORREF&)
{
    if (state == ButtonsIsPressed || state == ButtonsIsHighlighted) {
        OnFillHighlightedArea(dc, rect, state == ButtonsIsPressed ? m_highlightPressedBrush : m_highlightBrush,
                              nullptr);
        look::FrameRect1(dc, {rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1}, m_toolbarDarkColor);
    } else {
        look::Gradient(dc, rect, uiGlobals.colorButtonFace, uiGlobals.colorButtonHighlight, TRUE);
        look::FrameRect1(dc, rect, uiGlobals.colorBarHighlight);
    }
    return TRUE;
}

BOOL CVaroVisualManager2003::OnDrawPushButton(HDC dc, RECT rect, CVaroButton* button, COLORREF&)
{
    return DrawPushButtonWinXP(dc, rect, button, 0);
}

BOOL CVaroVisualManager2003::OnDrawControlComboDropButton(HDC dc, RECT rect, BOOL disabled, BOOL dropped,
                                                          BOOL highlighted)
{
    return DrawComboDropButtonWinXP(dc, rect, disabled, dropped, highlighted);
}

BOOL CVaroVisualManager2003::OnDrawControlComboBorder(HDC dc, RECT rect, BOOL disabled, BOOL dropped,
                                                      BOOL highlighted)
{
    return DrawComboBorderWinXP(dc, rect, disabled, dropped, highlighted);
}

BOOL CVaroVisualManager2003::OnFillSmallButton(HDC dc, RECT rect, CVaroButton* button)
{
    if (button && (button->pushed || button->highlighted))
        OnFillHighlightedArea(dc, rect, button->pushed ? m_highlightCheckedBrush : m_highlightBrush, nullptr);
    return TRUE;
}

BOOL CVaroVisualManager2003::OnDrawSmallButtonBorder(HDC dc, RECT rect, CVaroButton* button)
{
    if (button && (button->pushed || button->highlighted))
        look::FrameRect1(dc, rect, m_highlightBorderColor);
    return TRUE;
}

void CVaroVisualManager2003::GetSmartDockingBaseGroupColors(COLORREF& base, COLORREF& border)
{
    if (IsHighColorDisplay()) {
        base = RGB(228, 228, 228);
        border = RGB(181, 181, 181);
    } else {
        base = uiGlobals.colorBarFace;
        border = uiGlobals.colorBarShadow;
    }
}

COLORREF CVaroVisualManager2003::GetSmartDockingHighlightToneColor()
{
    if (IsHighColorDisplay()) {
        switch (GetStandardWinXPTheme()) {
        case WindowsThemeBlue: return RGB(61, 123, 241);
        case WindowsThemeOlive: return RGB(190, 146, 109);
        case WindowsThemeSilver: return RGB(134, 130, 169);
        default: break;
        }
    }
    return CVaroVisualManagerXP::GetSmartDockingHighlightToneColor();
}

void CVaroVisualManager2003::OnFillParentBackground(HDC dc, RECT rect)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnFillParentBackground(dc, rect);
        return;
    }
    look::Gradient(dc, rect, m_dockStartColor, m_dockEndColor, TRUE);
}

void CVaroVisualManager2003::OnDrawRaisedFrame(HDC dc, RECT rect)
{
    look::FrameRect1(dc, rect, m_highlightBorderColor);
}

COLORREF CVaroVisualManager2003::OnFillActiveCaptionArea(HDC dc, RECT rect)
{
    if (!IsHighColorDisplay())
        return CVaroVisualManagerXP::OnFillActiveCaptionArea(dc, rect);
    look::Gradient(dc, rect, m_captionBottomColor, m_captionTopColor, TRUE);
    return uiGlobals.colorBarHighlight;
}

void CVaroVisualManager2003::OnEraseControlBackground(HDC dc, RECT rect, CVaroButton* control)
{
    if (!IsHighColorDisplay() || !control || !(control->pushed || control->highlighted)) {
        CVaroVisualManagerXP::OnEraseControlBackground(dc, rect, control);
        return;
    }
    if (control->pushed && control->highlighted)
        look::FillColor(dc, rect, m_pressedTopColor == noColor ? m_highlightPressedColor : m_pressedTopColor);
    else
        look::FillColor(dc, rect, m_hotFillColor == noColor ? m_highlightColor : m_hotFillColor);
}

// ---- Planner and list controls.

COLORREF CVaroVisualManager2003::OnFillPlannerCaption(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today,
                                                      BOOL selected, BOOL noLine)
{
    if (!selected || !IsHighColorDisplay())
        return CVaroVisualManagerXP::OnFillPlannerCaption(dc, view, rect, today, selected, noLine);
    InflateRect(&rect, -1, -1);
    look::Gradient(dc, rect, m_plannerSelectionColor, uiGlobals.colorButtonFace, TRUE);
    look::PenLine(dc, m_plannerLinePen, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    return uiGlobals.colorButtonText;
}

void CVaroVisualManager2003::OnFillPlannerBackground(HDC dc, CVaroPlannerView* view, RECT rect, BOOL working)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnFillPlannerBackground(dc, view, rect, working);
        return;
    }
    COLORREF color = working ? GetPlannerWorkColor(view) : GetPlannerNonWorkColor(view);
    if (color == plannerAutoColor)
        color = GetPlannerBaseColor(view);
    look::FillColor(dc, rect, color);
}

COLORREF CVaroVisualManager2003::GetPlannerViewBackgroundColor(CVaroPlannerView* view, BOOL nonWorking, BOOL second)
{
    if (!IsHighColorDisplay())
        return CVaroVisualManagerXP::GetPlannerViewBackgroundColor(view, nonWorking, second);
    COLORREF color = nonWorking ? GetPlannerNonWorkColor(view) : GetPlannerWorkColor(view);
    if (color == plannerAutoColor)
        color = GetPlannerBaseColor(view);
    return Scale(color, second ? 85 : 95);
}

void CVaroVisualManager2003::OnDrawPlannerHeader(HDC dc, CVaroPlannerView* view, RECT rect)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawPlannerHeader(dc, view, rect);
        return;
    }
    look::Gradient(dc, rect, m_plannerSelectionColor, uiGlobals.colorButtonFace, TRUE);
    look::PenLine(dc, m_plannerLinePen, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}

void CVaroVisualManager2003::OnDrawListExpandBox(HDC dc, RECT rect, BOOL expanded, COLORREF color)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawListExpandBox(dc, rect, expanded, color);
        return;
    }
    LONG L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    if ((R - L) % 2)
        ++R;
    if ((B - T) % 2)
        ++B;
    CVaroDrawManager draw(dc);
    draw.FillGradientAtAngle({L + 1, T + 1, R, B}, RGB(255, 255, 255), m_toolbarDarkColor, 45);
    look::PenLine(dc, m_expandBoxLightPen, L + 1, T, R, T);
    look::PenLine(dc, m_expandBoxLightPen, L, T + 1, L, B);
    look::PenLine(dc, m_expandBoxDarkPen, L + 1, B, R, B);
    look::PenLine(dc, m_expandBoxDarkPen, R, T + 1, R, B);
    const LONG cx = (L + R) / 2, cy = (T + B) / 2, a = (R - L) / 2 - 3, b = (B - T) / 2 - 3;
    look::PenLine(dc, m_expandBoxDarkPen, cx - a, cy, cx + a + 1, cy);
    if (!expanded)
        look::PenLine(dc, m_expandBoxDarkPen, cx, cy - b, cx, cy + b + 1);
}

void CVaroVisualManager2003::OnFillListFaceArea(HDC dc, RECT rect)
{
    if (m_themes[ThemeHeader])
        FillRect(dc, &rect, uiGlobals.brushButtonFace);
    else
        CVaroVisualManagerXP::OnFillListFaceArea(dc, rect);
}

BOOL CVaroVisualManager2003::OnDrawListRaisedEdge(HDC dc, RECT rect)
{
    if (DrawThemePart(ThemeHeader, dc, 1, 1, rect))
        return TRUE;
    return CVaroVisualManagerXP::OnDrawListRaisedEdge(dc, rect);
}

// ---- Ribbon.

COLORREF CVaroVisualManager2003::OnDrawRibbonCategoryTab(HDC dc, CVaroRibbonTab* tab, BOOL active)
{
    if (!IsHighColorDisplay())
        return CVaroVisualManagerXP::OnDrawRibbonCategoryTab(dc, tab, active);
    CVaroRibbonBar* ribbon = tab->category ? tab->category->parentRibbon : nullptr;
    const bool dropped = tab->IsDroppedDown();
    const bool isActive = active && (!ribbon || !ribbon->IsMinimized() || dropped);
    const bool hot = tab->IsHighlighted() && !dropped;
    RECT rect = tab->GetRect();
    rect.top += 3;
    const LONG L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const int level = ribbon ? ribbon->tabSeparatorLevel : 0;
    if (level > 0) {
        const int p = std::max(10, 100 - level / 2);
        const COLORREF bottom = Scale(uiGlobals.colorBarShadow, p);
        look::Gradient(dc, {R - 1, T, R, B}, bottom, Scale(bottom, 120), TRUE);
    }
    if (!isActive && !hot)
        return uiGlobals.colorBarText;
    const std::vector<POINT> outline = {{L, B},         {L + 1, B - 1}, {L + 1, T + 2}, {L + 3, T},
                                        {R - 5, T},     {R - 3, T + 2}, {R - 3, B - 1}, {R - 2, B}};
    const COLORREF k = tab->IsFocusedTab() ? m_hotBottomColor
                                           : GetRibbonContextCategoryColor(tab->category ? tab->category->contextColor : 0);
    COLORREF bottom, top;
    if (!hot) {
        bottom = uiGlobals.colorBarFace;
        top = k == noColor ? Scale(uiGlobals.colorBarFace, 120) : k;
    } else if (isActive) {
        bottom = uiGlobals.colorBarFace;
        top = m_hotTopColor;
    } else if (k == noColor) {
        bottom = m_hotBottomColor;
        top = m_hotTopColor;
    } else {
        bottom = k;
        top = Scale(k, 120);
    }
    {
        look::PolygonClip clip(dc, outline);
        look::Gradient(dc, {L, T, R - 2, B}, bottom, top, TRUE);
    }
    look::ColorPolyline(dc, uiGlobals.colorBarShadow, outline);
    if (hot && isActive && !tab->IsFocusedTab()) {
        const LONG cx = (L + R - 2) / 2, cy = (T + B) / 2;
        std::vector<POINT> inner = outline;
        for (POINT& point : inner) {
            point.x += point.x < cx ? 1 : -1;
            point.y += point.y < cy ? 1 : -1;
        }
        look::ColorPolyline(dc, m_hotBottomColor, inner);
    }
    return uiGlobals.colorBarText;
}

COLORREF CVaroVisualManager2003::OnDrawRibbonButtonsGroup(HDC dc, CVaroBaseRibbonElement* group, RECT rect)
{
    auto* buttons = DYNAMIC_DOWNCAST(CVaroRibbonButtonsGroup, group);
    if (!group || group->IsKindOf(RUNTIME_CLASS(CVaroRibbonQuickAccessToolbar)) || (buttons && (buttons->buttonCount == 0 ||
                                                                                                 buttons->noGroupFrame)))
        return noColor;
    PenHandle pen(CreatePen(PS_SOLID, 1, m_toolbarDarkColor));
    SelectedObject selectedPen(dc, pen);
    SelectedObject selectedBrush(dc, GetStockObject(NULL_BRUSH));
    const RECT frame = Inflated(rect, -1, -1);
    RoundRect(dc, frame.left, frame.top, frame.right, frame.bottom, 2, 2);
    return noColor;
}

COLORREF CVaroVisualManager2003::OnFillRibbonContextCaption(HDC dc, CVaroRibbonContextCaption* caption)
{
    if (!IsHighColorDisplay())
        return CVaroVisualManagerXP::OnFillRibbonContextCaption(dc, caption);
    const COLORREF color = GetRibbonContextCategoryColor(caption->contextColor);
    if (color == noColor)
        return uiGlobals.colorBarText;
    look::Gradient(dc, caption->GetRect(), color, uiGlobals.colorBarFace, TRUE);
    return uiGlobals.colorBarText;
}

COLORREF CVaroVisualManager2003::OnDrawRibbonStatusBarPaneBorder(HDC dc, CVaroRibbonStatusBar* bar,
                                                                 CVaroBaseRibbonElement* pane)
{
    if (!m_themes[ThemeStatus] || !IsHighColorDisplay())
        return CVaroVisualManagerXP::OnDrawRibbonStatusBarPaneBorder(dc, bar, pane);
    if (pane->IsHighlighted()) {
        const RECT inner = Inflated(pane->GetRect(), -1, -1);
        OnFillHighlightedArea(dc, inner, pane->IsPressed() ? m_highlightPressedBrush : m_highlightBrush, nullptr);
        look::FrameRect1(dc, inner, m_highlightBorderColor);
    }
    return noColor;
}

void CVaroVisualManager2003::OnDrawRibbonSliderZoomButton(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL zoomOut,
                                                          BOOL highlighted, BOOL pressed, BOOL disabled)
{
    if (!IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnDrawRibbonSliderZoomButton(dc, slider, rect, zoomOut, highlighted, pressed, disabled);
        return;
    }
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const COLORREF fill = highlighted ? m_pressedTopColor : pressed ? m_pressedBottomColor : noColor;
    const COLORREF line = highlighted || pressed ? uiGlobals.colorBarDarkShadow : uiGlobals.colorButtonDarkShadow;
    CVaroDrawManager draw(dc);
    draw.DrawEllipseSmooth({cx - 7, cy - 7, cx + 8, cy + 8}, fill, line);
    look::ColorLine(dc, line, cx - 3, cy, cx + 4, cy);
    if (!zoomOut)
        look::ColorLine(dc, line, cx, cy - 3, cx, cy + 4);
}

void CVaroVisualManager2003::OnDrawRibbonSliderChannel(HDC dc, CVaroRibbonSlider* slider, RECT rect)
{
    if (!IsHighColorDisplay() || !DrawThemePart(ThemeTrackBar, dc, 1, 1, Inflated(rect, 0, 1)))
        CVaroVisualManagerXP::OnDrawRibbonSliderChannel(dc, slider, rect);
}

void CVaroVisualManager2003::OnDrawRibbonSliderThumb(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL highlighted,
                                                     BOOL pressed, BOOL disabled)
{
    if (!IsHighColorDisplay() || !DrawThemePart(ThemeTrackBar, dc, 4, pressed ? 3 : highlighted ? 2 : 1, rect))
        CVaroVisualManagerXP::OnDrawRibbonSliderThumb(dc, slider, rect, highlighted, pressed, disabled);
}

void CVaroVisualManager2003::OnDrawRibbonProgressBar(HDC dc, CVaroRibbonProgressBar* progress, RECT bar, RECT chunk,
                                                     BOOL infinite)
{
    if (!DrawThemePart(ThemeProgress, dc, 1, 0, bar)) {
        CVaroVisualManagerXP::OnDrawRibbonProgressBar(dc, progress, bar, chunk, infinite);
        return;
    }
    if (!RectIsEmpty(chunk))
        DrawThemePart(ThemeProgress, dc, 3, 0, Inflated(chunk, -2, -2));
}

void CVaroVisualManager2003::OnDrawRibbonQuickAccessToolbarSeparator(HDC dc, CVaroBaseRibbonElement*, RECT rect)
{
    const int x = (rect.left + rect.right) / 2;
    if (CVaroToolBarImages::alphaAwareMode) {
        CVaroDrawManager draw(dc);
        draw.DrawLine(x, rect.top, x, rect.bottom - 1, uiGlobals.colorBarDarkShadow);
        draw.DrawLine(x + 1, rect.top + 1, x + 1, rect.bottom, uiGlobals.colorBarLight);
        return;
    }
    look::PenLine(dc, m_separatorPen, x, rect.top, x, rect.bottom - 1);
    look::PenLine(dc, m_barHighlightPen, x + 1, rect.top + 1, x + 1, rect.bottom);
}

BOOL CVaroVisualManager2003::GetToolTipParams(CVaroToolTipParams& params, UINT kind)
{
    if (!IsHighColorDisplay())
        return CVaroVisualManagerXP::GetToolTipParams(params, kind);
    params.drawIcon = params.drawDescription = params.roundedCorners = params.boldLabel = TRUE;
    params.drawSeparator = FALSE;
    params.fillColor = uiGlobals.colorBarHighlight;
    params.fillGradientColor = uiGlobals.colorBarFace;
    params.textColor = uiGlobals.colorBarText;
    params.borderColor = uiGlobals.colorBarShadow;
    return TRUE;
}
