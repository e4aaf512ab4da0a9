// The default look: planner views and the list-control hooks.
#include <algorithm>

#include "frames/ListCtrl.h"
#include "planner/PlannerViews.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

namespace {

bool IsDayView(const CVaroPlannerView* view)
{
    return view && view->IsKindOf(RUNTIME_CLASS(CVaroPlannerViewDay));
}

COLORREF PlannerColor(const CVaroPlannerView* view)
{
    if (!view || !view->planner || uiGlobals.IsHighContrastMode())
        return plannerAutoColor;
    return view->planner->color;
}

} // namespace

COLORREF CVaroVisualManager::OnFillPlannerCaption(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today,
                                                  BOOL selected, BOOL noLine)
{
    if (view && view->IsKindOf(RUNTIME_CLASS(CVaroPlannerViewMonth)) && !today && !selected)
        return uiGlobals.colorButtonText;
    InflateRect(&rect, -1, -1);
    COLORREF line;
    if (today) {
        FillRect(dc, &rect, uiGlobals.brushButtonFace);
        FillRect(dc, &rect, uiGlobals.brushLight);
        line = uiGlobals.colorBarShadow;
    } else if (selected) {
        FillRect(dc, &rect, uiGlobals.brushHighlight);
        return uiGlobals.colorHighlightText;
    } else {
        FillRect(dc, &rect, uiGlobals.brushButtonFace);
        line = uiGlobals.colorButtonShadow;
        if (noLine)
            return uiGlobals.colorButtonText;
    }
    FillSolidRect(dc, rect.left, rect.bottom - 1, RectWidth(rect), 1, line);
    return uiGlobals.colorButtonText;
}

void CVaroVisualManager::OnDrawPlannerCaptionText(HDC dc, CVaroPlannerView*, RECT rect, const std::string& text,
                                                  COLORREF textColor, int alignment, BOOL highlight)
{
    const UINT align = alignment == 1 ? DT_CENTER : alignment == 2 ? DT_RIGHT : DT_LEFT;
    COLORREF color = textColor;
    if (highlight) {
        SIZE extent = {};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        const RECT inner = Inflated(rect, -1, -1);
        const int width = std::min<int>(extent.cx + 4, RectWidth(rect) - 2);
        RECT block = inner;
        if (alignment == 1)
            block.left = inner.left + (RectWidth(inner) - width) / 2;
        else if (alignment == 2)
            block.left = inner.right - width;
        block.right = block.left + width;
        FillRect(dc, &block, uiGlobals.brushHighlight);
        color = uiGlobals.colorHighlightText;
    }
    RECT textRect = Inflated(rect, -2, 0);
    const COLORREF oldColor = SetTextColor(dc, color);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | align);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
}

void CVaroVisualManager::OnFillPlannerBackground(HDC dc, CVaroPlannerView* view, RECT rect, BOOL working)
{
    COLORREF color = PlannerColor(view);
    const bool automatic = color == plannerAutoColor;
    if (automatic)
        color = m_plannerDefaultColor;
    if (view && view->planner && view->planner->type > 1) {
        if (!working) {
            FillRect(dc, &rect, uiGlobals.brushButtonFace);
        } else if (automatic) {
            FillRect(dc, &rect, uiGlobals.brushWindow);
        } else {
            BrushHandle brush(CreateSolidBrush(color));
            FillRect(dc, &rect, brush);
        }
        return;
    }
    if (!m_plannerPatternBrush) {
        const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        BitmapHandle pattern(CreateBitmap(8, 8, 1, 1, rows));
        m_plannerPatternBrush.Reset(CreatePatternBrush(pattern));
    }
    const COLORREF oldText = SetTextColor(dc, color);
    const COLORREF oldBack = SetBkColor(dc, working ? RGB(255, 255, 255) : RGB(128, 128, 128));
    FillRect(dc, &rect, m_plannerPatternBrush);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}

void CVaroVisualManager::GetPlannerAppointmentColors(CVaroPlannerView* view, BOOL selected, BOOL second, DWORD flags,
                                                     COLORREF& fill, COLORREF& frame, COLORREF& extra1,
                                                     COLORREF& extra2, COLORREF& text)
{
    const bool soft = (flags & 2) && uiGlobals.bitsPerPixel > 8 && !uiGlobals.IsHighContrastMode();
    const bool dayView = IsDayView(view);
    bool selectionApplied = false;
    if (selected && !(flags & 16)) {
        if (!dayView) {
            fill = uiGlobals.colorHighlight;
            text = uiGlobals.colorHighlightText;
            selectionApplied = true;
        } else if (!second) {
            fill = uiGlobals.colorButtonFace;
            text = uiGlobals.colorButtonText;
            selectionApplied = true;
        }
    }
    bool byDefault = false;
    if (fill == plannerAutoColor) {
        if (soft) {
            fill = PlannerColor(view);
            if (fill == plannerAutoColor) {
                fill = m_plannerDefaultColor;
                byDefault = true;
            }
        } else if (dayView || !second) {
            fill = uiGlobals.colorWindow;
        }
    }
    frame = fill;
    if (text == plannerAutoColor)
        text = uiGlobals.colorWindowText;
    extra1 = extra2 = uiGlobals.colorWindowFrame;
    if (soft && fill != plannerAutoColor) {
        if (!selectionApplied)
            frame = byDefault ? RGB(255, 255, 255) : CVaroDrawManager::BlendColors(fill, RGB(255, 255, 255), 25);
        extra1 = CVaroDrawManager::BlendColors(fill, RGB(0, 0, 0), 75);
        if (!selected)
            extra2 = extra1;
    }
}

COLORREF CVaroVisualManager::OnFillPlannerTimeBar(HDC dc, CVaroPlannerView*, RECT rect, COLORREF& lineColor)
{
    FillRect(dc, &rect, uiGlobals.brushButtonFace);
    lineColor = uiGlobals.colorButtonShadow;
    return uiGlobals.colorButtonText;
}

void CVaroVisualManager::OnDrawPlannerHeader(HDC dc, CVaroPlannerView*, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushActiveCaption);
    FillSolidRect(dc, rect.left, rect.bottom - 1, RectWidth(rect), 1, uiGlobals.colorBarShadow);
}

void CVaroVisualManager::OnFillPlannerHeader(HDC dc, CVaroPlannerView*, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushButtonFace);
    Draw3dRect(dc, rect, uiGlobals.colorButtonHighlight, uiGlobals.colorButtonShadow);
}

void CVaroVisualManager::OnDrawPlannerHeaderBorder(HDC dc, CVaroPlannerView*, RECT rect)
{
    Draw3dRect(dc, rect, uiGlobals.colorButtonShadow, uiGlobals.colorButtonHighlight);
}

void CVaroVisualManager::OnFillPlannerWorkingHours(HDC dc, CVaroPlannerView*, RECT rect)
{
    FillSolidRect(dc, rect, uiGlobals.colorButtonShadow);
}

void CVaroVisualManager::OnFillPlannerDayColumn(HDC dc, CVaroPlannerView*, RECT rect, BOOL, int value)
{
    if (value != 0)
        FillRect(dc, &rect, uiGlobals.brushWindow);
}

COLORREF CVaroVisualManager::GetPlannerHourLineColor(CVaroPlannerView*)
{
    return uiGlobals.colorHighlight;
}

COLORREF CVaroVisualManager::GetPlannerSeparatorColor(CVaroPlannerView*)
{
    return uiGlobals.colorWindowFrame;
}

void CVaroVisualManager::OnFillListBackground(HDC dc, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushWindow);
}

void CVaroVisualManager::OnDrawListExpandBox(HDC dc, RECT rect, BOOL expanded, COLORREF color)
{
    OnDrawTasksGroupCaptionButton(dc, rect, expanded, color);
}

void CVaroVisualManager::OnFillListFaceArea(HDC dc, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushButtonFace);
}

BOOL CVaroVisualManager::OnDrawListRaisedEdge(HDC dc, RECT rect)
{
    Draw3dRect(dc, rect, uiGlobals.colorButtonHighlight, uiGlobals.colorButtonDarkShadow);
    return TRUE;
}

COLORREF CVaroVisualManager::OnFillListShadowArea(HDC dc, RECT rect)
{
    FillSolidRect(dc, rect, uiGlobals.colorButtonShadow);
    return uiGlobals.colorBarText;
}

COLORREF CVaroVisualManager::GetListTextColor() const
{
    return uiGlobals.colorBarText;
}

void CVaroVisualManager::OnFillListHeaderCell(CVaroListCtrl*, HDC dc, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushButtonFace);
    Draw3dRect(dc, rect, uiGlobals.colorBarWindow, uiGlobals.colorButtonText);
    --rect.right;
    --rect.bottom;
    Draw3dRect(dc, rect, uiGlobals.colorBarWindow, uiGlobals.colorButtonShadow);
}

COLORREF CVaroVisualManager::GetListHeaderShadeColor(CVaroListCtrl* list)
{
    const bool bar = list && list->barColors;
    if (uiGlobals.bitsPerPixel <= 8)
        return bar ? uiGlobals.colorBarShadow : uiGlobals.colorButtonShadow;
    return CVaroDrawManager::ScaleColorPercent(bar ? uiGlobals.colorBarFace : uiGlobals.colorButtonFace, 94);
}

COLORREF CVaroVisualManager::GetListGroupColor(CVaroListCtrl* list)
{
    const COLORREF color = list && list->groupColor != noColor ? list->groupColor : uiGlobals.colorWindow;
    return uiGlobals.bitsPerPixel > 8 ? CVaroDrawManager::ScaleColorFactor(color, 0.97) : color;
}

void CVaroVisualManager::OnFillListGroupArea(CVaroListCtrl*, HDC dc, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushWindow);
}

void CVaroVisualManager::OnDrawListGroupLine(CVaroListCtrl* list, HDC dc, RECT rect)
{
    FillSolidRect(dc, rect, list && list->barColors ? uiGlobals.colorBarShadow : uiGlobals.colorButtonShadow);
}

COLORREF CVaroVisualManager::OnFillListRowHeader(CVaroListCtrl* list, HDC dc, RECT rect, BOOL selected)
{
    const bool bar = list && list->barColors;
    const bool focused = list && list->focused;
    if (focused)
        FillRect(dc, &rect, uiGlobals.brushHighlight);
    else
        FillRect(dc, &rect, bar ? uiGlobals.brushBarFace : uiGlobals.brushButtonFace);
    if (list && list->grayLook)
        return bar ? uiGlobals.colorBarShadow : uiGlobals.colorButtonShadow;
    if (!selected)
        return uiGlobals.colorWindowText;
    return focused ? uiGlobals.colorHighlightText : uiGlobals.colorHotLink;
}

COLORREF CVaroVisualManager::OnFillListSelection(CVaroListCtrl* list, HDC dc, RECT rect, BOOL selected,
                                                 BOOL highlighted, BOOL colored)
{
    const bool focused = list && list->focused;
    if (selected && !highlighted) {
        if (focused) {
            FillRect(dc, &rect, uiGlobals.brushHighlight);
            return uiGlobals.colorHighlightText;
        }
        FillRect(dc, &rect, uiGlobals.brushButtonFace);
        return uiGlobals.colorButtonText;
    }
    if (!selected && !highlighted) {
        if (colored && list && list->selectionColor != noColor)
            FillSolidRect(dc, rect, list->selectionColor);
        return noColor;
    }
    FillRect(dc, &rect, uiGlobals.brushWindow);
    return noColor;
}

COLORREF CVaroVisualManager::GetListLineColor(CVaroListCtrl*)
{
    return uiGlobals.colorButtonLight;
}

COLORREF CVaroVisualManager::OnFillListSelectedRowHeader(CVaroListCtrl* list, HDC dc, RECT rect, BOOL selected,
                                                         BOOL highlighted)
{
    if (!selected)
        return highlighted ? uiGlobals.colorHighlight : noColor;
    if (list && list->focused) {
        FillRect(dc, &rect, uiGlobals.brushHighlight);
        return uiGlobals.colorHighlightText;
    }
    FillRect(dc, &rect, uiGlobals.brushButtonFace);
    return uiGlobals.colorHighlight;
}
