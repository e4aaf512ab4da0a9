// The flat look: docking captions, tab windows, floating frames, the tasks
// pane, small controls, the planner and ribbon elements.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "commandbars/Button.h"
#include "commandbars/ToolBar.h"
#include "docking/AutoHideButton.h"
#include "docking/CaptionButton.h"
#include "docking/ControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "frames/StatusBar.h"
#include "frames/TabWnd.h"
#include "panes/Panes.h"
#include "planner/PlannerViews.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/MenuImages.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManagerXP.h"

using look::CaptionTextOffsetX;
using look::CaptionTextOffsetY;
using look::IconSpacing;

namespace {

void RoundFrame(HDC dc, RECT rect, COLORREF line, HBRUSH fill)
{
    PenHandle pen(CreatePen(PS_SOLID, 1, line));
    SelectedObject selectedPen(dc, pen);
    SelectedObject selectedBrush(dc, fill);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 2, 2);
}

} // namespace

COLORREF CVaroVisualManagerXP::OnDrawControlBarCaption(HDC dc, CVaroBaseControlBar*, BOOL active, RECT caption, RECT)
{
    if (active) {
        RoundFrame(dc, Inflated(caption, 1, 1), uiGlobals.colorBarLight, uiGlobals.brushActiveCaption);
        return uiGlobals.colorCaptionText;
    }
    RoundFrame(dc, caption, uiGlobals.colorBarShadow, uiGlobals.brushBarFace);
    return uiGlobals.colorBarText;
}

void CVaroVisualManagerXP::OnDrawCaptionButton(HDC dc, CVaroCaptionButton* button, BOOL active, BOOL horizontal,
                                               BOOL maximized, BOOL disabled, int imageId)
{
    const RECT rect = button->GetRect();
    const bool engaged = button->pushed || button->highlighted || button->dropped;
    BOOL glyphHighlighted = active;
    if (button->pushed && (button->highlighted || button->dropped) && !disabled) {
        OnFillHighlightedArea(dc, rect, m_highlightPressedBrush, nullptr);
        glyphHighlighted = TRUE;
    } else if (engaged) {
        if (!disabled)
            OnFillHighlightedArea(dc, rect, m_highlightBrush, nullptr);
        glyphHighlighted = FALSE;
    }
    if (imageId == -1)
        imageId = button->GetIconID(horizontal, maximized);
    if (imageId >= 0) {
        const SIZE glyph = CVaroMenuImages::Size();
        DrawCaptionButtonGlyph(dc, button, imageId, glyphHighlighted, disabled,
                               rect.left + (RectWidth(rect) - glyph.cx) / 2, rect.top + (RectHeight(rect) - glyph.cy) / 2);
    }
    if (engaged && !disabled)
        Frame(dc, rect, uiGlobals.colorBarDarkShadow);
}

void CVaroVisualManagerXP::OnDrawStatusBarPaneBorder(HDC dc, CVaroStatusBar*, RECT pane, UINT, UINT style)
{
    if (style & VARO_SBPS_NOBORDERS)
        return;
    if (style & VARO_SBPS_POPOUT) {
        CVaroDrawManager draw(dc);
        draw.HighlightRect(pane);
    }
    look::FrameRect1(dc, pane, m_paneBorderColor);
}

// ---- Tab windows.

void CVaroVisualManagerXP::OnEraseTabsArea(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd)
{
    if (tabWnd->styleValue == 1) {
        CVaroVisualManager::OnEraseTabsArea(dc, rect, tabWnd);
        return;
    }
    FillRect(dc, &rect, tabWnd->dialogColors ? uiGlobals.brushButtonFace : m_tabAreaBrush);
}

void CVaroVisualManagerXP::OnDrawTab(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd)
{
    const int style = tabWnd->styleValue;
    if (style == 1 || (style >= 4 && style <= 7) || tabWnd->HasColoredTabs()) {
        CVaroVisualManager::OnDrawTab(dc, tab, index, active, tabWnd);
        return;
    }
    TabFrameColors colors = {};
    GetTabFrameColors(tabWnd, colors);
    PenHandle shadowPen(CreatePen(PS_SOLID, 1, colors.dark));
    PenHandle textPen(CreatePen(PS_SOLID, 1, colors.black));
    PenHandle highlightPen(CreatePen(PS_SOLID, 1, colors.highlight));
    const bool lastTab = index == tabWnd->GetTabsNum() - 1;
    if (index != tabWnd->GetActiveTab() - 1 && (!lastTab || m_separatorAfterLastTab))
        look::PenLine(dc, shadowPen, tab.right, tab.top + 3, tab.right, tab.bottom - 3);

    if (active) {
        const LONG l = tab.left, t = tab.top, r = tab.right, b = tab.bottom;
        if (tabWnd->GetLocation() == CVaroBaseTabWnd::LocationBottom) {
            OnFillTab(dc, {l, t - 1, r, b}, colors.faceBrush, index, active, tabWnd);
            look::PenPolyline(dc, textPen, {{r, t}, {r, b}, {l, b}});
            look::PenLine(dc, highlightPen, l, b, l, t - 2);
        } else {
            OnFillTab(dc, {l + 1, t, r, b + 1}, colors.faceBrush, index, active, tabWnd);
            look::PenLine(dc, textPen, r, b, r, t);
            look::PenPolyline(dc, highlightPen, {{r, t}, {l, t}, {l, b}});
        }
    }
    const COLORREF text = tabWnd->dialogColors ? uiGlobals.colorButtonText
                          : active             ? uiGlobals.colorBarText
                                               : m_inactiveTabTextColor;
    const COLORREF oldText = SetTextColor(dc, text);
    OnDrawTabContent(dc, tab, index, active, tabWnd, text);
    SetTextColor(dc, oldText);
}

void CVaroVisualManagerXP::OnFillTab(HDC dc, RECT fill, HBRUSH brush, int index, BOOL active, CVaroBaseTabWnd* tabWnd)
{
    const COLORREF own = tabWnd->GetTabBkColor(index);
    if (own != noColor && !active) {
        look::FillColor(dc, fill, own);
        return;
    }
    if (tabWnd->styleValue >= 4 && tabWnd->styleValue <= 7) {
        CVaroVisualManager::OnFillTab(dc, fill, brush, index, active, tabWnd);
        return;
    }
    if (active)
        FillRect(dc, &fill, brush);
}

void CVaroVisualManagerXP::OnEraseTabsButton(HDC dc, RECT rect, CVaroButton* button, CVaroBaseTabWnd* tabWnd)
{
    if (!tabWnd->IsFlatTab()) {
        FillRect(dc, &rect, tabWnd->dialogColors ? uiGlobals.brushButtonFace : m_tabAreaBrush.Get());
        return;
    }
    if (button && button->highlighted) {
        HBRUSH brush = button->pushed ? m_highlightPressedBrush : m_highlightBrush;
        FillRect(dc, &rect, brush);
        OnFillHighlightedArea(dc, rect, brush, nullptr);
    } else {
        FillRect(dc, &rect, uiGlobals.brushBarFace);
        OnFillHighlightedArea(dc, rect, uiGlobals.brushBarFace, nullptr);
    }
}

void CVaroVisualManagerXP::OnDrawTabsButtonBorder(HDC dc, RECT& rect, CVaroButton* button, UINT,
                                                  CVaroBaseTabWnd* tabWnd)
{
    if (!button)
        return;
    const bool pushed = button->pushed != FALSE, hot = button->highlighted != FALSE;
    if (tabWnd->IsFlatTab()) {
        if (pushed || hot)
            look::FrameRect1(dc, rect, uiGlobals.colorBarDarkShadow);
        return;
    }
    if (pushed && hot)
        Draw3dRect(dc, rect, uiGlobals.colorBarDarkShadow, m_gripperColor);
    else if (pushed || hot)
        Draw3dRect(dc, rect, m_gripperColor, uiGlobals.colorBarDarkShadow);
}

// ---- Floating frames.

COLORREF CVaroVisualManagerXP::OnFillMiniFrameCaption(HDC dc, RECT caption, CVaroMiniFrameWnd* frame, BOOL active)
{
    if (frame && frame->IsKindOf(RUNTIME_CLASS(CVaroTaskPaneMiniFrameWnd))) {
        FillRect(dc, &caption, m_floatingFrameBrush);
        return uiGlobals.colorCaptionText;
    }
    if (frame && frame->GetControlBar() && frame->GetControlBar()->IsKindOf(RUNTIME_CLASS(CVaroBaseToolBar))) {
        FillRect(dc, &caption, uiGlobals.brushBarFace);
        return uiGlobals.colorBarText;
    }
    FillRect(dc, &caption, active ? uiGlobals.brushActiveCaption : uiGlobals.brushInactiveCaption);
    return uiGlobals.colorCaptionText;
}

void CVaroVisualManagerXP::DrawBandedFrame(HDC dc, RECT r, RECT size, HBRUSH outer, HBRUSH inner)
{
    {
        SelectedObject selected(dc, outer);
        const int w = RectWidth(r), h = RectHeight(r);
        PatBlt(dc, r.left, r.top, size.left, h, PATCOPY);
        PatBlt(dc, r.left, r.top, w, size.top, PATCOPY);
        PatBlt(dc, r.right - size.right, r.top, size.right, h, PATCOPY);
        PatBlt(dc, r.left, r.bottom - size.bottom, w, size.bottom, PATCOPY);
    }
    InflateRect(&r, -2, -2);
    size = {size.left + 2, size.top + 2, size.right - 2, size.bottom - 2};
    const int w2 = RectWidth(r), h2 = RectHeight(r);
    SelectedObject selected(dc, inner);
    PatBlt(dc, r.left, r.top + 1, size.left, h2 - 2, PATCOPY);
    PatBlt(dc, r.left + 1, r.top, w2 - 2, size.top, PATCOPY);
    PatBlt(dc, r.right - size.right, r.top + 1, size.right, h2 - 2, PATCOPY);
    PatBlt(dc, r.left + 1, r.bottom - size.bottom, w2 - 2, size.bottom, PATCOPY);
}

void CVaroVisualManagerXP::OnDrawMiniFrameBorder(HDC dc, CVaroMiniFrameWnd* frame, RECT border, RECT borderSize)
{
    if (frame && frame->IsKindOf(RUNTIME_CLASS(CVaroTaskPaneMiniFrameWnd)))
        DrawBandedFrame(dc, border, borderSize, m_floatingFrameBrush, uiGlobals.brushLight);
    else
        CVaroVisualManager::OnDrawMiniFrameBorder(dc, frame, border, borderSize);
}

void CVaroVisualManagerXP::OnDrawFloatingToolbarBorder(HDC dc, CVaroBaseControlBar*, RECT border, RECT borderSize)
{
    DrawBandedFrame(dc, border, borderSize, m_floatingFrameBrush, uiGlobals.brushBarFace);
}

void CVaroVisualManagerXP::OnDrawAppBarBorder(HDC dc, CVaroAppBarWnd*, RECT border, RECT borderSize)
{
    DrawBandedFrame(dc, border, borderSize, m_floatingFrameBrush, uiGlobals.brushLight);
}

COLORREF CVaroVisualManagerXP::OnDrawPropSheetListItem(HDC dc, CVaroPropertySheet*, RECT rect, BOOL focused,
                                                       BOOL selected)
{
    HBRUSH brush = selected && focused ? m_highlightPressedBrush.Get()
                   : selected          ? m_highlightCheckedBrush.Get()
                   : focused           ? m_highlightBrush.Get()
                                       : nullptr;
    OnFillHighlightedArea(dc, rect, brush, nullptr);
    Frame(dc, rect, m_highlightBorderColor);
    return uiGlobals.colorButtonText;
}

// ---- Tasks pane.

void CVaroVisualManagerXP::OnDrawTasksGroupCaption(HDC dc, CVaroTasksPaneGroup* group, BOOL highlighted, BOOL,
                                                   BOOL canCollapse)
{
    const RECT caption = group->captionRect;
    const auto* pane = dynamic_cast<const CVaroTasksPane*>(group->parentPane);
    const bool toolBox = group->parentPane && group->parentPane->IsKindOf(RUNTIME_CLASS(CVaroToolBoxEx));
    const int captionHeight = RectHeight(caption);
    const int offsetX = look::PaneValue(pane ? pane->captionTextOffsetX : -1, m_tasksPaneMetrics[CaptionTextOffsetX]);
    const int offsetY = look::PaneValue(pane ? pane->captionTextOffsetY : -1, m_tasksPaneMetrics[CaptionTextOffsetY]);
    int textLeft = caption.left + offsetX;
    bool collapseButton = canCollapse != FALSE;
    if (toolBox) {
        look::FillColor(dc, {caption.left + 1, caption.top, caption.right - 1, caption.bottom - 1},
                        uiGlobals.IsHighContrastMode() ? uiGlobals.colorBarWindow : uiGlobals.colorBarShadow);
        if (canCollapse) {
            const int middle = (caption.top + caption.bottom) / 2;
            const RECT box = {caption.left + 6, middle - 4, caption.left + 15, middle + 5};
            FillRect(dc, &box, uiGlobals.brushBarFace);
            OnDrawTasksGroupCaptionButton(dc, box, !group->collapsed, uiGlobals.colorBarText);
            textLeft = box.right + 6;
            collapseButton = false;
        }
    }
    if (group->icon && group->iconSize.cx < RectWidth(caption) - captionHeight) {
        OnDrawTasksGroupIcon(dc, group, 5, highlighted);
        textLeft = caption.left + group->iconSize.cx + 5;
    }
    COLORREF color = highlighted && canCollapse ? group->hotTextColor : group->textColor;
    if (color == noColor)
        color = uiGlobals.colorWindowText;
    if (toolBox && !uiGlobals.IsHighContrastMode())
        color = uiGlobals.colorBarWindow;
    RECT text = {textLeft, caption.top + offsetY, caption.right - (canCollapse ? captionHeight : offsetX),
                 caption.bottom};
    text.right = std::max(text.right, text.left);
    look::DrawTextWith(dc, group->name, text, DT_SINGLELINE | DT_VCENTER, uiGlobals.fontBold, color);

    if (!collapseButton || group->name.empty())
        return;
    const SIZE image = CVaroMenuImages::Size();
    const int x = std::max(caption.left, caption.right - (image.cx + 1) / 2 - (captionHeight + 1) / 2);
    const int y = std::max(caption.top, caption.bottom - (image.cy + 1) / 2 - (captionHeight + 1) / 2);
    const RECT box = {x, y, x + image.cx, y + image.cy};
    if (box.right > caption.right || box.bottom > caption.bottom)
        return;
    if (highlighted) {
        SelectedObject pen(dc, uiGlobals.penHighlight);
        SelectedObject brush(dc, m_highlightBrush);
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
    }
    CVaroMenuImages::Draw(dc, group->collapsed ? CVaroMenuImages::ArrowDown : CVaroMenuImages::ArrowUp, {x, y});
}

void CVaroVisualManagerXP::OnFillTasksGroupInterior(HDC dc, RECT rect, BOOL)
{
    look::PenLine(dc, uiGlobals.penBarShadow, rect.left, rect.top, rect.right, rect.top);
}

void CVaroVisualManagerXP::OnDrawTask(HDC dc, CVaroTasksPaneTask* task, HIMAGELIST icons, BOOL highlighted, BOOL)
{
    const RECT rect = task->rect;
    if (task->separator) {
        const int middle = (rect.top + rect.bottom) / 2;
        look::PenLine(dc, uiGlobals.penBarShadow, rect.left, middle, rect.right, middle);
        return;
    }
    const CVaroTasksPane* pane = task->pane;
    RECT text = rect;
    int cx = 0, cy = 0;
    if (task->imageIndex >= 0 && icons && ImageList_GetIconSize(icons, &cx, &cy) && cx > 0) {
        ImageList_Draw(icons, task->imageIndex, dc, rect.left, rect.top, ILD_TRANSPARENT);
        text.left += cx + look::PaneValue(pane ? pane->iconSpacing : -1, m_tasksPaneMetrics[IconSpacing]);
    }
    HFONT font = uiGlobals.fontRegular;
    COLORREF color;
    if (!task->isCommand) {
        color = task->textColor;
        if (task->bold)
            font = uiGlobals.fontBold;
    } else if (!task->enabled) {
        color = uiGlobals.colorGrayText;
    } else if (highlighted) {
        color = task->hotTextColor == noColor ? uiGlobals.colorHotLink : task->hotTextColor;
        font = uiGlobals.fontUnderline;
    } else {
        color = task->textColor;
    }
    if (color == noColor)
        color = uiGlobals.colorWindowText;
    const bool wrap = pane && (task->isCommand ? pane->wrapCommandTasks : pane->wrapLabels);
    look::DrawTextWith(dc, task->name, text, wrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
                       font, color);
}

void CVaroVisualManagerXP::OnDrawScrollButtons(HDC dc, RECT rect, int borderSize, int image, BOOL highlighted)
{
    RECT fill = rect;
    fill.top -= borderSize;
    FillRect(dc, &fill, uiGlobals.brushWindow);
    if (highlighted) {
        FillRect(dc, &rect, m_highlightBrush);
        look::FrameRect1(dc, rect, m_highlightBorderColor);
    }
    CVaroMenuImages::DrawCentered(dc, image, rect);
}

// ---- Small controls.

COLORREF CVaroVisualManagerXP::GetControlFaceColor(CVaroButton* control)
{
    if (uiGlobals.bitsPerPixel <= 8)
        return CVaroVisualManager::GetControlFaceColor(control);
    const bool bar = control && control->controlBarColors;
    return CVaroDrawManager::ScaleColorPercent(bar ? uiGlobals.colorBarFace : uiGlobals.colorButtonFace, 94);
}

COLORREF CVaroVisualManagerXP::GetControlDarkShadowColor(CVaroButton* control)
{
    return control && control->controlBarColors ? uiGlobals.colorBarShadow : uiGlobals.colorButtonShadow;
}

void CVaroVisualManagerXP::OnDrawSunkenBorder(HDC dc, RECT rect)
{
    look::FrameRect1(dc, rect, uiGlobals.colorBarShadow);
    look::FrameRect1(dc, Inflated(rect, -1, -1), uiGlobals.colorBarFace);
}

void CVaroVisualManagerXP::OnDrawSoftEdge(HDC dc, RECT rect)
{
    look::FrameRect1(dc, rect, uiGlobals.colorBarFace);
}

void CVaroVisualManagerXP::GetCalendarColors(CVaroCalendar* calendar, CVaroCalendarColors& colors)
{
    CVaroVisualManager::GetCalendarColors(calendar, colors);
    colors.selectedFace = m_highlightColor;
}

COLORREF CVaroVisualManagerXP::GetAutoHideButtonTextColor(CVaroAutoHideButton*)
{
    return uiGlobals.colorButtonDarkShadow;
}

BOOL CVaroVisualManagerXP::OnDrawCalculatorButton(HDC dc, RECT rect, CVaroToolbarButton*, VaroButtonState state, UINT,
                                                CVaroCalculator*)
{
    if (state == ButtonsIsPressed) {
        FillRect(dc, &rect, m_highlightPressedBrush);
        SetTextColor(dc, uiGlobals.colorBarWindow);
    } else if (state == ButtonsIsHighlighted) {
        FillRect(dc, &rect, m_highlightBrush);
    }
    look::FrameRect1(dc, rect, m_highlightBorderColor);
    return TRUE;
}

BOOL CVaroVisualManagerXP::OnDrawCalculatorDisplay(HDC dc, RECT rect, const std::string&, BOOL, CVaroCalculator*)
{
    FillRect(dc, &rect, uiGlobals.brushWindow);
    look::FrameRect1(dc, rect, m_highlightBorderColor);
    return TRUE;
}

BOOL CVaroVisualManagerXP::OnDrawBrowseButton(HDC dc, RECT rect, CVaroEdit*, VaroButtonState state,
                                              COLORREF& textColor)
{
    const RECT frame = {rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1};
    if (state == ButtonsIsPressed) {
        FillRect(dc, &rect, m_highlightPressedBrush);
        look::FrameRect1(dc, frame, m_highlightBorderColor);
        textColor = uiGlobals.colorBarWindow;
    } else if (state == ButtonsIsHighlighted) {
        FillRect(dc, &rect, m_highlightBrush);
        look::FrameRect1(dc, frame, m_highlightBorderColor);
    } else {
        FillRect(dc, &rect, uiGlobals.brushButtonFace);
        look::FrameRect1(dc, rect, uiGlobals.colorBarHighlight);
    }
    return TRUE;
}

void CVaroVisualManagerXP::OnDrawSpinButtons(HDC dc, RECT rect, int state, BOOL horizontal, CVaroSpinButtonCtrl*)
{
    RECT halves[2] = {rect, rect};
    int glyphs[2];
    if (horizontal) {
        const int split = rect.right - RectWidth(rect) / 2;
        halves[0].right = split;
        halves[1].left = split;
        glyphs[0] = CVaroMenuImages::ArrowLeft;
        glyphs[1] = CVaroMenuImages::ArrowRight;
    } else {
        const int split = rect.bottom - RectHeight(rect) / 2;
        halves[0].bottom = split;
        halves[1].top = split;
        glyphs[0] = CVaroMenuImages::ArrowUp;
        glyphs[1] = CVaroMenuImages::ArrowDown;
    }
    const int pressed = (state & 3) - 1;
    const int hot = state & 4 ? 0 : state & 8 ? 1 : -1;
    const int glyphState = state & 16 ? CVaroMenuImages::Gray : CVaroMenuImages::Black;
    for (int i = 0; i < 2; ++i) {
        if (pressed == i) {
            OnFillHighlightedArea(dc, halves[i], m_highlightPressedBrush, nullptr);
        } else if (hot == i) {
            OnFillHighlightedArea(dc, halves[i], m_highlightBrush, nullptr);
        } else if (CVaroToolBarImages::alphaAwareMode) {
            CVaroDrawManager draw(dc);
            draw.DrawRect(halves[i], uiGlobals.colorBarFace, uiGlobals.colorBarHighlight);
        } else {
            FillRect(dc, &halves[i], uiGlobals.brushBarFace);
            look::FrameRect1(dc, halves[i], uiGlobals.colorBarHighlight);
        }
        CVaroMenuImages::DrawCentered(dc, glyphs[i], halves[i], glyphState);
    }
    if (hot >= 0)
        Frame(dc, halves[hot], m_highlightBorderColor);
}

void CVaroVisualManagerXP::GetSmartDockingBaseGroupColors(COLORREF& base, COLORREF& border)
{
    base = m_barBackgroundColor;
    border = m_menuBorderColor;
}

void CVaroVisualManagerXP::OnFillParentBackground(HDC dc, RECT rect)
{
    FillRect(dc, &rect, m_menuBackgroundBrush);
}

void CVaroVisualManagerXP::OnDrawRaisedFrame(HDC dc, RECT rect)
{
    look::FrameRect1(dc, rect, m_menuBorderColor);
    look::FrameRect1(dc, Inflated(rect, -1, -1), m_menuBackgroundColor);
}

COLORREF CVaroVisualManagerXP::OnFillActiveCaptionArea(HDC dc, RECT rect)
{
    FillRect(dc, &rect, m_highlightBrush);
    return uiGlobals.colorBarText;
}

void CVaroVisualManagerXP::OnEraseControlBackground(HDC dc, RECT rect, CVaroButton* control)
{
    if (control && (control->pushed || control->highlighted)) {
        look::FillColor(dc, rect, control->pushed && control->highlighted ? m_highlightPressedColor : m_highlightColor);
        return;
    }
    RECT parent = rect;
    if (control && control->m_hWnd && GetParent(control->m_hWnd)) {
        HWND parentWnd = GetParent(control->m_hWnd);
        GetClientRect(parentWnd, &parent);
        MapWindowPoints(parentWnd, control->m_hWnd, reinterpret_cast<POINT*>(&parent), 2);
    }
    OnFillParentBackground(dc, parent);
}

void CVaroVisualManagerXP::OnDrawPushFrame(HDC dc, RECT rect, CVaroButton* button)
{
    if (button && (button->highlighted || button->pushed || button->checked))
        look::FrameRect1(dc, rect, m_highlightBorderColor);
}

// ---- Planner.

COLORREF CVaroVisualManagerXP::OnFillPlannerCaption(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today,
                                                    BOOL selected, BOOL noLine)
{
    if (!selected)
        return CVaroVisualManager::OnFillPlannerCaption(dc, view, rect, today, selected, noLine);
    InflateRect(&rect, -1, -1);
    FillRect(dc, &rect, m_highlightBrush);
    look::ColorLine(dc, m_highlightBorderColor, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    return uiGlobals.colorButtonText;
}

void CVaroVisualManagerXP::OnDrawPlannerHeader(HDC dc, CVaroPlannerView*, RECT rect)
{
    FillRect(dc, &rect, m_highlightBrush);
    look::PenLine(dc, m_separatorPen, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}

// ---- Ribbon.

COLORREF CVaroVisualManagerXP::OnFillRibbonButton(HDC dc, CVaroRibbonButton* button)
{
    if (button->IsSeparator())
        return noColor;
    const RECT rect = button->GetRect();
    const bool hot = (button->IsHighlighted() || button->IsDroppedDown()) && !button->IsDisabled();
    if (auto* edit = DYNAMIC_DOWNCAST(CVaroRibbonEdit, button)) {
        if (CVaroToolBarImages::alphaAwareMode) {
            CVaroDrawManager draw(dc);
            draw.DrawRect(rect, uiGlobals.colorBarWindow, uiGlobals.colorBarShadow);
            return noColor;
        }
        const RECT part = RectIsEmpty(edit->editRect) ? rect : edit->editRect;
        if (hot) {
            FillRect(dc, &part, uiGlobals.brushWindow);
        } else {
            FillRect(dc, &part, uiGlobals.brushBarFace);
            CVaroDrawManager draw(dc);
            draw.HighlightRect(part);
        }
        look::FrameRect1(dc, rect, uiGlobals.colorBarShadow);
        return noColor;
    }
    const bool checked = button->IsChecked(), menu = button->IsMenuMode();
    if (!hot && !checked)
        return noColor;
    if (checked && menu && !hot)
        return noColor;
    HBRUSH brush = m_highlightBrush;
    if ((button->IsPressed() || button->IsDroppedDown()) && !menu)
        brush = m_highlightPressedBrush;
    if (checked && !menu)
        brush = hot ? m_highlightPressedBrush : m_highlightCheckedBrush;
    const bool split = !RectIsEmpty(button->GetMenuRect());
    if (split && button->menuHot && !button->commandHot) {
        CVaroDrawManager draw(dc);
        draw.HighlightRect(button->GetCommandRect());
        OnFillHighlightedArea(dc, button->GetMenuRect(), brush, nullptr);
    } else {
        OnFillHighlightedArea(dc, rect, brush, nullptr);
    }
    return noColor;
}

void CVaroVisualManagerXP::OnDrawRibbonButtonBorder(HDC dc, CVaroRibbonButton* button)
{
    const bool hot = (button->IsHighlighted() || button->IsDroppedDown()) && !button->IsDisabled();
    const bool checked = button->IsChecked(), menu = button->IsMenuMode();
    if (button->IsSeparator() || (checked && menu && !hot) || (!hot && !checked) ||
        (button->IsDisabled() && !button->IsFocused() && !checked))
        return;
    const RECT rect = button->GetRect();
    if (CVaroToolBarImages::alphaAwareMode) {
        Frame(dc, rect, m_highlightBorderColor);
    } else {
        const bool pressed = (button->IsPressed() || button->IsDroppedDown()) && !menu;
        look::FrameRect1(dc, rect, pressed && m_pressedBorderColor != noColor ? m_pressedBorderColor
                                                                              : m_highlightBorderColor);
    }
    const RECT part = button->GetMenuRect();
    if (RectIsEmpty(part))
        return;
    const bool horizontalSplit = !button->menuOnBottom;
    if (CVaroToolBarImages::alphaAwareMode) {
        CVaroDrawManager draw(dc);
        if (horizontalSplit)
            draw.DrawLine(part.left, part.top, part.left, part.bottom, m_highlightBorderColor);
        else
            draw.DrawLine(part.left, part.top, part.right, part.top, m_highlightBorderColor);
    } else if (horizontalSplit) {
        look::PenLine(dc, m_highlightBorderPen, part.left, part.top, part.left, part.bottom);
    } else {
        look::PenLine(dc, m_highlightBorderPen, part.left, part.top, part.right, part.top);
    }
}

void CVaroVisualManagerXP::OnDrawRibbonMenuCheckFrame(HDC dc, CVaroRibbonButton*, RECT rect)
{
    OnFillHighlightedArea(dc, rect, m_highlightBrush, nullptr);
    Frame(dc, rect, m_highlightBorderColor);
}

void CVaroVisualManagerXP::OnFillRibbonMainPanelArea(HDC dc, CVaroRibbonMainPanel*, RECT rect)
{
    FillRect(dc, &rect, m_menuBackgroundBrush);
}

void CVaroVisualManagerXP::OnDrawRibbonRecentFilesFrame(HDC dc, CVaroRibbonMainPanel*, RECT rect)
{
    FillRect(dc, &rect, m_barBackgroundBrush);
    Draw3dRect(dc, {rect.left, rect.top, rect.left + 2, rect.bottom}, uiGlobals.colorBarShadow,
               uiGlobals.colorBarHighlight);
}

COLORREF CVaroVisualManagerXP::OnDrawRibbonStatusBarPaneBorder(HDC dc, CVaroRibbonStatusBar*,
                                                               CVaroBaseRibbonElement* pane)
{
    RECT rect = pane->GetRect();
    if (pane->IsHighlighted()) {
        const RECT inner = Inflated(rect, -1, -1);
        OnFillHighlightedArea(dc, inner, pane->IsPressed() ? m_highlightPressedBrush : m_highlightBrush, nullptr);
        Frame(dc, inner, m_highlightBorderColor);
    }
    FillSolidRect(dc, RECT{rect.right - 1, rect.top + 2, rect.right, rect.bottom - 2}, uiGlobals.colorBarShadow);
    return noColor;
}

void CVaroVisualManagerXP::GetRibbonSliderColors(CVaroRibbonSlider*, BOOL highlighted, BOOL pressed, BOOL disabled,
                                                 COLORREF& line, COLORREF& fill)
{
    line = disabled                 ? uiGlobals.colorBarShadow
           : highlighted || pressed ? m_highlightBorderColor
                                    : uiGlobals.colorBarDarkShadow;
    fill = pressed && highlighted ? m_highlightPressedColor : highlighted ? m_highlightColor : uiGlobals.colorBarFace;
}

void CVaroVisualManagerXP::OnDrawRibbonQuickAccessToolbarSeparator(HDC dc, CVaroBaseRibbonElement*, RECT rect)
{
    const int x = (rect.left + rect.right) / 2;
    if (CVaroToolBarImages::alphaAwareMode) {
        CVaroDrawManager draw(dc);
        draw.DrawLine(x, rect.top, x, rect.bottom - 1, m_separatorColor);
    } else {
        look::PenLine(dc, m_separatorPen, x, rect.top, x, rect.bottom - 1);
    }
}
