// The default look: caption bar, navigation bar, property sheet list, tasks
// pane and tool box, check boxes, auto-hide buttons, calculator, browse and
// spin buttons, the desktop bar and control backgrounds.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "commandbars/Button.h"
#include "commandbars/ToolBar.h"
#include "docking/AutoHideButton.h"
#include "docking/ControlBar.h"
#include "panes/Panes.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/PaintHelpers.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager.h"

namespace {

enum TasksMetric
{
    CaptionTextOffsetX = 4,
    CaptionTextOffsetY = 5,
    IconSpacing = 7,
};

int PaneMetric(const CVaroTasksPane* pane, int paneValue, const int* lookMetrics, int index)
{
    return pane && paneValue != -1 ? paneValue : lookMetrics[index];
}

// Draws the text with a font, colour and transparent background for one call.
void DrawTextWith(HDC dc, const std::string& text, RECT rect, UINT format, HFONT font, COLORREF color)
{
    const SavedDcState saved(dc);
    SelectObject(dc, font);
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &rect, format);
}

} // namespace

COLORREF CVaroVisualManager::GetCaptionBarTextColor(CVaroCaptionBar*)
{
    return uiGlobals.colorWindow;
}

void CVaroVisualManager::OnDrawCaptionBarBorder(HDC dc, CVaroCaptionBar*, RECT rect, COLORREF background, BOOL flat)
{
    if (background == noColor)
        FillRect(dc, &rect, uiGlobals.brushBarFace);
    else
        FillSolidRect(dc, rect, background);
    if (!flat)
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
}

void CVaroVisualManager::OnFillOutlookPageButton(HDC dc, RECT rect, BOOL, BOOL, COLORREF& textColor)
{
    FillRect(dc, &rect, uiGlobals.brushBarFace);
    textColor = uiGlobals.colorBarText;
}

void CVaroVisualManager::OnDrawOutlookPageButtonBorder(HDC dc, RECT& rect, BOOL highlighted, BOOL pressed)
{
    if (highlighted && pressed) {
        Draw3dRect(dc, rect, uiGlobals.colorBarDarkShadow, uiGlobals.colorBarFace);
        InflateRect(&rect, -1, -1);
        Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
        InflateRect(&rect, -1, -1);
    } else if (!highlighted && !pressed) {
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
        InflateRect(&rect, -1, -1);
    } else {
        Draw3dRect(dc, rect, uiGlobals.colorBarFace, uiGlobals.colorBarDarkShadow);
        InflateRect(&rect, -1, -1);
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
        InflateRect(&rect, -1, -1);
    }
}

void CVaroVisualManager::OnDrawOutlookBarSplitter(HDC dc, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushBarFace);
    Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
}

void CVaroVisualManager::OnFillOutlookBarCaption(HDC dc, RECT rect, COLORREF& textColor)
{
    FillSolidRect(dc, rect, uiGlobals.colorBarShadow);
    textColor = uiGlobals.colorBarHighlight;
}

COLORREF CVaroVisualManager::OnDrawPropSheetListItem(HDC dc, CVaroPropertySheet*, RECT rect, BOOL focused,
                                                     BOOL selected)
{
    COLORREF text = noColor;
    if (selected) {
        FillRect(dc, &rect, uiGlobals.brushHighlight);
        text = uiGlobals.colorHighlightText;
    }
    if (focused)
        DrawFocusRect(dc, &rect);
    return text;
}

void CVaroVisualManager::OnFillTasksPaneBackground(HDC dc, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushWindow);
}

void CVaroVisualManager::OnDrawTasksPaneBorder(HDC dc, RECT rect)
{
    Draw3dRect(dc, rect, uiGlobals.colorBarFace, uiGlobals.colorBarFace);
}

void CVaroVisualManager::OnDrawTasksGroupAreaBorder(HDC dc, RECT rect, BOOL special, BOOL noTitle)
{
    const SelectedObject pen(dc, special ? uiGlobals.penHighlight : uiGlobals.penBarFace);
    MoveToEx(dc, rect.left, rect.top, nullptr);
    LineTo(dc, rect.left, rect.bottom - 1);
    LineTo(dc, rect.right - 1, rect.bottom - 1);
    LineTo(dc, rect.right - 1, rect.top);
    if (noTitle)
        LineTo(dc, rect.left, rect.top);
    else
        LineTo(dc, rect.right - 1, rect.top - 1);
}

void CVaroVisualManager::OnDrawTasksGroupCaptionButton(HDC dc, RECT rect, BOOL expanded, COLORREF frame)
{
    FrameWithColor(dc, rect, frame);
    const RECT inner = Inflated(rect, -2, -2);
    const PenHandle pen(CreatePen(PS_SOLID, 1, uiGlobals.colorBarText));
    const SelectedObject selected(dc, pen);
    const int midY = (inner.top + inner.bottom) / 2, midX = (inner.left + inner.right) / 2;
    Line(dc, inner.left, midY, inner.right, midY);
    if (!expanded)
        Line(dc, midX, inner.top, midX, inner.bottom);
}

void CVaroVisualManager::OnDrawTasksGroupCaption(HDC dc, CVaroTasksPaneGroup* group, BOOL highlighted, BOOL,
                                                 BOOL canCollapse)
{
    const RECT caption = group->captionRect;
    if (!group->IsInToolBox()) {
        FillSolidRect(dc, caption, group->special ? uiGlobals.colorHighlight : uiGlobals.colorBarFace);
        COLORREF textColor = canCollapse && highlighted ? group->hotTextColor : group->textColor;
        if (textColor == noColor)
            textColor = group->special ? uiGlobals.colorWindow : uiGlobals.colorWindowText;
        DrawTasksGroupCaptionContent(dc, group, highlighted, canCollapse, -1, textColor);
        return;
    }
    const auto* pane = dynamic_cast<const CVaroTasksPane*>(group->parentPane);
    FillSolidRect(dc, {caption.left + 1, caption.top, caption.right - 1, caption.bottom - 1}, uiGlobals.colorBarShadow);
    int textLeft = caption.left + PaneMetric(pane, pane ? pane->captionTextOffsetX : -1, m_tasksPaneMetrics, CaptionTextOffsetX);
    if (canCollapse) {
        const int middle = (caption.top + caption.bottom) / 2;
        const RECT box = {caption.left + 6, middle - 4, caption.left + 15, middle + 5};
        FillSolidRect(dc, box, uiGlobals.colorBarFace);
        OnDrawTasksGroupCaptionButton(dc, box, !group->collapsed, uiGlobals.colorBarText);
        textLeft = box.right + 6;
    }
    DrawTasksGroupCaptionContent(dc, group, highlighted, canCollapse, textLeft, uiGlobals.colorWindow);
}

void CVaroVisualManager::DrawTasksGroupCaptionContent(HDC dc, CVaroTasksPaneGroup* group, BOOL highlighted,
                                                      BOOL canCollapse, int textLeft, COLORREF textColor)
{
    const RECT caption = group->captionRect;
    const auto* pane = dynamic_cast<const CVaroTasksPane*>(group->parentPane);
    const int captionHeight = RectHeight(caption);
    const int offsetX = PaneMetric(pane, pane ? pane->captionTextOffsetX : -1, m_tasksPaneMetrics, CaptionTextOffsetX);
    const int offsetY = PaneMetric(pane, pane ? pane->captionTextOffsetY : -1, m_tasksPaneMetrics, CaptionTextOffsetY);
    const bool toolBox = textLeft >= 0;
    if (!toolBox) {
        textLeft = caption.left + offsetX;
        if (group->icon && group->iconSize.cx < RectWidth(caption) - captionHeight) {
            OnDrawTasksGroupIcon(dc, group, 5, highlighted);
            textLeft = caption.left + group->iconSize.cx + 5;
        }
    }
    RECT text = {textLeft, caption.top + offsetY, caption.right - (canCollapse ? captionHeight : offsetX), caption.bottom};
    text.right = std::max(text.right, text.left);
    DrawTextWith(dc, group->name, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, uiGlobals.fontBold, textColor);

    if (!canCollapse || group->name.empty() || toolBox)
        return;
    const SIZE image = CVaroMenuImages::Size();
    const int x = std::max(caption.left, caption.right - (image.cx + 1) / 2 - (captionHeight + 1) / 2);
    const int y = std::max(caption.top, caption.bottom - (image.cy + 1) / 2 - (captionHeight + 1) / 2);
    const RECT arrow = {x, y, x + image.cx, y + image.cy};
    if (arrow.right > caption.right || arrow.bottom > caption.bottom)
        return;
    if (highlighted)
        Draw3dRect(dc, Inflated(arrow, 1, 1), uiGlobals.colorWindow, uiGlobals.colorBarShadow);
    CVaroMenuImages::Draw(dc, group->collapsed ? CVaroMenuImages::ArrowDown : CVaroMenuImages::ArrowUp, {x, y});
}

void CVaroVisualManager::OnDrawTasksGroupIcon(HDC dc, CVaroTasksPaneGroup* group, int offsetX, BOOL, BOOL, BOOL)
{
    if (!group->icon)
        return;
    const RECT caption = group->captionRect;
    const auto* pane = dynamic_cast<const CVaroTasksPane*>(group->parentPane);
    const int offsetY = PaneMetric(pane, pane ? pane->captionTextOffsetY : -1, m_tasksPaneMetrics, CaptionTextOffsetY);
    const int x = caption.left + std::max(0, offsetX / 2);
    const int free = caption.bottom - group->iconSize.cy - (caption.top + offsetY);
    const int y = caption.bottom - group->iconSize.cy - std::max(0, free / 2);
    DrawIconEx(dc, x, y, group->icon, group->iconSize.cx, group->iconSize.cy, 0, nullptr, DI_NORMAL);
}

void CVaroVisualManager::OnDrawTask(HDC dc, CVaroTasksPaneTask* task, HIMAGELIST icons, BOOL highlighted, BOOL)
{
    const RECT rect = task->rect;
    if (task->separator) {
        const int middle = (rect.top + rect.bottom) / 2;
        FillSolidRect(dc, rect.left, middle, RectWidth(rect), 1, uiGlobals.colorBarFace);
        return;
    }
    const CVaroTasksPane* pane = task->pane;
    RECT text = rect;
    if (task->imageIndex >= 0 && icons && ImageList_GetImageCount(icons) > 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(icons, &cx, &cy);
        ImageList_Draw(icons, task->imageIndex, dc, rect.left, rect.top, ILD_TRANSPARENT);
        text.left += cx + PaneMetric(pane, pane ? pane->iconSpacing : -1, m_tasksPaneMetrics, IconSpacing);
    }
    HFONT font = uiGlobals.fontRegular;
    COLORREF color = task->textColor;
    if (task->isCommand) {
        if (!task->enabled) {
            color = uiGlobals.colorGrayText;
        } else if (highlighted) {
            font = uiGlobals.fontUnderline;
            color = task->hotTextColor;
        }
    } else if (task->bold) {
        font = uiGlobals.fontBold;
    }
    if (color == noColor)
        color = uiGlobals.colorWindowText;
    const bool wrap = pane && (task->isCommand ? pane->wrapCommandTasks : pane->wrapLabels);
    const UINT format = wrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    DrawTextWith(dc, task->name, text, format, font, color);
}

void CVaroVisualManager::OnDrawScrollButtons(HDC dc, RECT rect, int borderSize, int image, BOOL highlighted)
{
    RECT fill = rect;
    fill.top -= borderSize;
    FillRect(dc, &fill, uiGlobals.brushBarFace);
    if (highlighted) {
        CVaroDrawManager draw(dc);
        draw.HighlightRect(rect);
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarDarkShadow);
    }
    CVaroMenuImages::DrawCentered(dc, image, rect);
}

void CVaroVisualManager::OnDrawCheckBox(HDC dc, RECT rect, BOOL highlighted, BOOL checked, BOOL enabled)
{
    OnDrawCheckBoxEx(dc, rect, checked ? 1 : 0, highlighted, FALSE, enabled);
}

void CVaroVisualManager::OnDrawCheckBoxEx(HDC dc, RECT rect, int state, BOOL highlighted, BOOL, BOOL enabled)
{
    if (highlighted)
        DrawFocusRect(dc, &rect);
    InflateRect(&rect, -1, -1);
    if (CVaroToolBarImages::alphaAwareMode) {
        CVaroDrawManager draw(dc);
        draw.DrawRect(rect, enabled ? uiGlobals.colorWindow : uiGlobals.colorBarFace, uiGlobals.colorBarShadow);
        if (state == 1)
            CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::Check, rect);
        return;
    }
    FillSolidRect(dc, rect, enabled ? uiGlobals.colorWindow : uiGlobals.colorBarFace);
    Draw3dRect(dc, rect, uiGlobals.colorBarDarkShadow, uiGlobals.colorBarHighlight);
    InflateRect(&rect, -1, -1);
    Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarLight);
    if (state == 1) {
        CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::Check, rect);
    } else if (state == 2) {
        InflateRect(&rect, -1, -1);
        BrushHandle hatch(CreateHatchBrush(HS_DIAGCROSS, uiGlobals.colorButtonText));
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        FillRect(dc, &rect, hatch);
        SetBkMode(dc, oldMode);
    }
}

COLORREF CVaroVisualManager::GetControlFaceColor(CVaroButton* control)
{
    return control && control->controlBarColors ? uiGlobals.colorBarFace : uiGlobals.colorButtonFace;
}

COLORREF CVaroVisualManager::GetControlDarkShadowColor(CVaroButton* control)
{
    return control && control->controlBarColors ? uiGlobals.colorBarDarkShadow : uiGlobals.colorButtonDarkShadow;
}

void CVaroVisualManager::OnDrawSunkenBorder(HDC dc, RECT rect)
{
    Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
    Draw3dRect(dc, Inflated(rect, -1, -1), uiGlobals.colorBarFace, uiGlobals.colorBarFace);
}

void CVaroVisualManager::OnDrawSoftEdge(HDC dc, RECT rect)
{
    Draw3dRect(dc, rect, uiGlobals.colorBarFace, uiGlobals.colorBarShadow);
}

void CVaroVisualManager::OnFillDarkArea(HDC dc, RECT rect)
{
    FillSolidRect(dc, rect, uiGlobals.colorBarFace);
}

COLORREF CVaroVisualManager::OnFillInactiveCaptionArea(HDC dc, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushInactiveCaption);
    Draw3dRect(dc, rect, uiGlobals.colorInactiveBorder, uiGlobals.colorInactiveBorder);
    return uiGlobals.colorInactiveCaptionText;
}

COLORREF CVaroVisualManager::OnFillActiveCaptionArea(HDC dc, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushActiveCaption);
    return uiGlobals.colorCaptionText;
}

BOOL CVaroVisualManager::OnFillSmallButton(HDC dc, RECT rect, CVaroButton* button)
{
    if (button && button->pushed) {
        const RECT inner = Inflated(rect, -1, -1);
        FillRect(dc, &inner, uiGlobals.brushLight);
    }
    return TRUE;
}

BOOL CVaroVisualManager::OnDrawSmallButtonBorder(HDC dc, RECT rect, CVaroButton* button)
{
    if (button && button->pushed)
        Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
    else if (button && button->highlighted)
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
    return TRUE;
}

void CVaroVisualManager::OnDrawRaisedFrame(HDC dc, RECT rect)
{
    Draw3dRect(dc, rect, uiGlobals.colorBarLight, uiGlobals.colorBarDarkShadow);
    Draw3dRect(dc, Inflated(rect, -1, -1), uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
}

void CVaroVisualManager::OnDrawPushFrame(HDC dc, RECT rect, CVaroButton* button)
{
    if (button && button->IsPressed()) {
        Draw3dRect(dc, rect, uiGlobals.colorBarDarkShadow, uiGlobals.colorBarLight);
        Draw3dRect(dc, Inflated(rect, -1, -1), uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
    } else {
        OnDrawRaisedFrame(dc, rect);
    }
}

void CVaroVisualManager::OnFillParentBackground(HDC dc, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushBarFace);
}

void CVaroVisualManager::OnEraseControlBackground(HDC dc, RECT rect, CVaroButton* control)
{
    if (control && control->ownBackground) {
        FillRect(dc, &rect, uiGlobals.brushButtonFace);
        return;
    }
    RECT parent = rect;
    if (control && control->m_hWnd && GetParent(control->m_hWnd)) {
        HWND parentWindow = GetParent(control->m_hWnd);
        GetClientRect(parentWindow, &parent);
        MapWindowPoints(parentWindow, control->m_hWnd, reinterpret_cast<POINT*>(&parent), 2);
    }
    OnFillParentBackground(dc, parent);
}

void CVaroVisualManager::GetCalendarColors(CVaroCalendar*, CVaroCalendarColors& colors)
{
    colors.face = uiGlobals.colorButtonFace;
    colors.text = uiGlobals.colorButtonText;
    colors.selectedFace = uiGlobals.colorButtonFace;
    colors.selectedText = uiGlobals.colorButtonText;
    colors.todayFrame = RGB(187, 85, 3);
}

void CVaroVisualManager::GetSmartDockingBaseGroupColors(COLORREF& base, COLORREF& tone)
{
    base = uiGlobals.colorBarFace;
    tone = uiGlobals.colorBarShadow;
}

COLORREF CVaroVisualManager::GetSmartDockingHighlightToneColor()
{
    return uiGlobals.colorActiveCaption;
}

void CVaroVisualManager::OnFillAutoHideButtonBackground(HDC dc, RECT rect, CVaroAutoHideButton*)
{
    FillRect(dc, &rect, uiGlobals.brushBarFace);
}

void CVaroVisualManager::OnDrawAutoHideButtonBorder(HDC dc, RECT bounds, RECT borderSize, CVaroAutoHideButton*)
{
    const COLORREF shadow = uiGlobals.colorBarShadow;
    if (borderSize.left > 0)
        FillSolidRect(dc, bounds.left, bounds.top, borderSize.left, RectHeight(bounds), shadow);
    if (borderSize.top > 0)
        FillSolidRect(dc, bounds.left, bounds.top, RectWidth(bounds), borderSize.top, shadow);
    if (borderSize.right > 0)
        FillSolidRect(dc, bounds.right - borderSize.right, bounds.top, borderSize.right, RectHeight(bounds), shadow);
    if (borderSize.bottom > 0)
        FillSolidRect(dc, bounds.left, bounds.bottom - borderSize.bottom, RectWidth(bounds), borderSize.bottom, shadow);
}

COLORREF CVaroVisualManager::GetAutoHideButtonTextColor(CVaroAutoHideButton*)
{
    return uiGlobals.colorBarText;
}

BOOL CVaroVisualManager::OnDrawCalculatorButton(HDC dc, RECT rect, CVaroToolbarButton*, VaroButtonState state, UINT,
                                                CVaroCalculator*)
{
    if (state == ButtonsIsPressed || state == ButtonsIsHighlighted)
        FillRect(dc, &rect, uiGlobals.brushLight);
    if (state == ButtonsIsPressed)
        Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
    else
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
    return TRUE;
}

BOOL CVaroVisualManager::OnDrawCalculatorDisplay(HDC dc, RECT rect, const std::string&, BOOL, CVaroCalculator*)
{
    FillRect(dc, &rect, uiGlobals.brushWindow);
    Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
    return TRUE;
}

BOOL CVaroVisualManager::OnDrawBrowseButton(HDC dc, RECT rect, CVaroEdit*, VaroButtonState state,
                                            COLORREF&)
{
    FillRect(dc, &rect, uiGlobals.brushButtonFace);
    RECT frame = rect;
    frame.top -= 1;
    frame.right += 1;
    frame.bottom += 1;
    FrameWithColor(dc, frame, uiGlobals.colorButtonDarkShadow);
    RECT inner = Inflated(frame, -1, -1);
    DrawEdge(dc, &inner, state == ButtonsIsPressed ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
    return TRUE;
}

void CVaroVisualManager::OnDrawSpinButtons(HDC dc, RECT rect, int state, BOOL horizontal, CVaroSpinButtonCtrl*)
{
    InflateRect(&rect, -1, -1);
    if (CVaroToolBarImages::alphaAwareMode) {
        CVaroDrawManager draw(dc);
        draw.DrawRect(rect, uiGlobals.colorBarFace, uiGlobals.colorBarHighlight);
    } else {
        FillRect(dc, &rect, uiGlobals.brushBarFace);
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarHighlight);
    }
    RECT halves[2] = {rect, rect};
    if (horizontal) {
        halves[0].right = (rect.left + rect.right) / 2;
        halves[1].left = halves[0].right + 1;
    } else {
        halves[0].bottom = (rect.top + rect.bottom) / 2;
        halves[1].top = halves[0].bottom + 1;
    }
    const int pressed = (state & 3) - 1;
    const int imageState = state & 0x10 ? CVaroMenuImages::Gray : CVaroMenuImages::Black;
    const int images[2] = {horizontal ? CVaroMenuImages::ArrowLeft : CVaroMenuImages::ArrowUp,
                           horizontal ? CVaroMenuImages::ArrowRight : CVaroMenuImages::ArrowDown};
    for (int half = 0; half < 2; ++half) {
        if (half == pressed)
            Draw3dRect(dc, halves[half], uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
        else
            Draw3dRect(dc, halves[half], uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
        CVaroMenuImages::DrawCentered(dc, images[half], halves[half], imageState);
    }
}

void CVaroVisualManager::OnDrawAppBarBorder(HDC dc, CVaroAppBarWnd*, RECT border, RECT size)
{
    auto bands = [&](RECT area, RECT widths, HBRUSH brush, int shorten) {
        const RECT left = {area.left, area.top + shorten, area.left + widths.left, area.bottom - shorten};
        const RECT top = {area.left + shorten, area.top, area.right - shorten, area.top + widths.top};
        const RECT right = {area.right - widths.right, area.top + shorten, area.right, area.bottom - shorten};
        const RECT bottom = {area.left + shorten, area.bottom - widths.bottom, area.right - shorten, area.bottom};
        for (const RECT& band : {left, top, right, bottom})
            FillRect(dc, &band, brush);
    };
    bands(border, size, uiGlobals.brushButtonFace, 0);
    bands(Inflated(border, -2, -2), size, uiGlobals.brushLight, 1);
}

void CVaroVisualManager::OnDrawAppBarCaption(HDC dc, CVaroAppBarWnd*, RECT caption, const std::string& text)
{
    FillRect(dc, &caption, uiGlobals.brushBarFace);
    DrawTextWith(dc, text, Inflated(caption, -2, 0), DT_SINGLELINE | DT_VCENTER, uiGlobals.fontBold,
                 uiGlobals.colorBarText);
}
