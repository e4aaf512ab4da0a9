// The default look: docking captions, caption buttons, floating frames, the
// docking slider, the status bar, fields on toolbars and the header control.
#include <algorithm>
#include <cstdio>

#include "commandbars/ToolBar.h"
#include "docking/CaptionButton.h"
#include "docking/ControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"
#include "frames/HeaderCtrl.h"
#include "frames/StatusBar.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/PaintHelpers.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager.h"

namespace {

// White glyphs on a colour whose three channels are all above 192, else black.
int GlyphStateOn(COLORREF color)
{
    return GetRValue(color) > 192 && GetGValue(color) > 192 && GetBValue(color) > 192 ? CVaroMenuImages::White
                                                                                        : CVaroMenuImages::Black;
}

} // namespace

COLORREF CVaroVisualManager::OnDrawControlBarCaption(HDC dc, CVaroBaseControlBar*, BOOL active, RECT caption, RECT)
{
    FillRect(dc, &caption, active ? uiGlobals.brushActiveCaption : uiGlobals.brushInactiveCaption);
    return active ? uiGlobals.colorCaptionText : uiGlobals.colorInactiveCaptionText;
}

void CVaroVisualManager::OnDrawCaptionButton(HDC dc, CVaroCaptionButton* button, BOOL active, BOOL horizontal,
                                             BOOL maximized, BOOL disabled, int imageId)
{
    const RECT rect = button->GetRect();
    if (imageId == -1)
        imageId = button->GetIconID(horizontal, maximized);
    const bool pushedIn = button->pushed && (button->highlighted || button->dropped);
    RECT image = rect;
    if (pushedIn)
        OffsetRect(&image, 1, 1);
    int state;
    if (disabled)
        state = CVaroMenuImages::Gray;
    else if (button->foreground == noColor)
        state = active ? CVaroMenuImages::White : CVaroMenuImages::Black;
    else
        state = GlyphStateOn(button->foreground);
    CVaroMenuImages::DrawCentered(dc, imageId, image, state);
    if (disabled)
        return;
    if (pushedIn) {
        Draw3dRect(dc, rect, uiGlobals.colorBarDarkShadow, uiGlobals.colorBarLight);
        Draw3dRect(dc, Inflated(rect, -1, -1), uiGlobals.colorBarDarkShadow, uiGlobals.colorBarHighlight);
    } else if (!m_look2000) {
        Draw3dRect(dc, rect, uiGlobals.colorBarLight, uiGlobals.colorBarDarkShadow);
        Draw3dRect(dc, Inflated(rect, -1, -1), uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
    } else if (button->highlighted || button->pushed || button->dropped) {
        Draw3dRect(dc, Inflated(rect, -1, -1), uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
    }
}

COLORREF CVaroVisualManager::OnFillMiniFrameCaption(HDC dc, RECT caption, CVaroMiniFrameWnd* frame, BOOL active)
{
    if (frame && frame->GetControlBar() && frame->GetControlBar()->IsKindOf(RUNTIME_CLASS(CVaroBaseToolBar)))
        active = TRUE;
    FillRect(dc, &caption, active ? uiGlobals.brushActiveCaption : uiGlobals.brushInactiveCaption);
    return active ? uiGlobals.colorCaptionText : uiGlobals.colorInactiveCaptionText;
}

void CVaroVisualManager::OnDrawMiniFrameBorder(HDC dc, CVaroMiniFrameWnd* frame, RECT border, RECT borderSize)
{
    const int hint = frame ? frame->dockingHint : 0;
    if (hint == 1 || hint == 2) {
        const COLORREF hintColor = hint == 1 ? RGB(127, 0, 0) : RGB(0, 0, 127);
        Draw3dRect(dc, border, hintColor, uiGlobals.colorBarDarkShadow);
        Draw3dRect(dc, Inflated(border, -1, -1), uiGlobals.colorBarHighlight, hintColor);
    } else {
        Draw3dRect(dc, border, uiGlobals.colorBarFace, uiGlobals.colorBarDarkShadow);
        Draw3dRect(dc, Inflated(border, -1, -1), uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
    }
    const RECT inner = Inflated(border, -(borderSize.right - 2), -(borderSize.top - 2));
    Draw3dRect(dc, inner, uiGlobals.colorBarFace, uiGlobals.colorBarFace);
    Draw3dRect(dc, Inflated(inner, 1, 1), uiGlobals.colorBarFace, uiGlobals.colorBarFace);
}

void CVaroVisualManager::OnDrawFloatingToolbarBorder(HDC dc, CVaroBaseControlBar*, RECT border, RECT)
{
    Draw3dRect(dc, border, uiGlobals.colorBarFace, uiGlobals.colorBarDarkShadow);
    Draw3dRect(dc, Inflated(border, -1, -1), uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
    Draw3dRect(dc, Inflated(border, -2, -2), uiGlobals.colorBarFace, uiGlobals.colorBarFace);
}

void CVaroVisualManager::OnDrawSlider(HDC dc, CVaroSlider* slider, RECT rect, BOOL autoHideMode)
{
    RECT work = uiGlobals.workAreaUnion;
    if (slider->m_hWnd)
        MapWindowPoints(nullptr, slider->m_hWnd, reinterpret_cast<POINT*>(&work), 2);
    RECT client = rect;
    client.left = std::min(rect.left, work.left);
    OnFillBarBackground(dc, slider, client, rect, FALSE);
    if (!autoHideMode)
        return;
    switch (slider->GetCurrentAlignment()) {
    case VARO_CBRS_ALIGN_LEFT: FillSolidRect(dc, rect.right - 1, rect.top, 1, RectHeight(rect), uiGlobals.colorBarDarkShadow); break;
    case VARO_CBRS_ALIGN_RIGHT: FillSolidRect(dc, rect.left, rect.top, 1, RectHeight(rect), uiGlobals.colorBarHighlight); break;
    case VARO_CBRS_ALIGN_TOP: FillSolidRect(dc, rect.left, rect.bottom - 1, RectWidth(rect), 1, uiGlobals.colorBarDarkShadow); break;
    case VARO_CBRS_ALIGN_BOTTOM: FillSolidRect(dc, rect.left, rect.top, RectWidth(rect), 1, uiGlobals.colorBarHighlight); break;
    default: break;
    }
}

void CVaroVisualManager::OnDrawStatusBarPaneBorder(HDC dc, CVaroStatusBar*, RECT pane, UINT, UINT style)
{
    if (style & VARO_SBPS_NOBORDERS)
        return;
    if (style & VARO_SBPS_POPOUT)
        Draw3dRect(dc, pane, uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
    else
        Draw3dRect(dc, pane, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
}

COLORREF CVaroVisualManager::GetStatusBarPaneTextColor(CVaroStatusBar*, const CVaroStatusBarPaneInfo* pane)
{
    if (pane->style & VARO_SBPS_DISABLED)
        return uiGlobals.colorGrayText;
    return pane->textColor == noColor ? uiGlobals.colorButtonText : pane->textColor;
}

void CVaroVisualManager::OnDrawStatusBarProgress(HDC dc, CVaroStatusBar*, RECT progress, int total, int current,
                                                 COLORREF barColor, COLORREF barColorSecond, COLORREF textColor,
                                                 BOOL showText)
{
    if (total == 0)
        return;
    RECT filled = progress;
    filled.right = progress.left + RectWidth(progress) * current / total;
    if (barColorSecond == noColor) {
        FillSolidRect(dc, filled, barColor);
    } else {
        CVaroDrawManager draw(dc);
        draw.FillGradient(filled, barColor, barColorSecond, FALSE);
    }
    if (!showText)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", current * 100 / total);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const SavedDcState saved(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, uiGlobals.colorBarText);
    DrawTextA(dc, text, -1, &progress, format);
    IntersectClipRect(dc, filled.left, filled.top, filled.right, filled.bottom);
    SetTextColor(dc, textColor == noColor ? uiGlobals.colorHighlightText : textColor);
    DrawTextA(dc, text, -1, &progress, format);
}

void CVaroVisualManager::OnDrawStatusBarSizeBox(HDC dc, CVaroStatusBar*, RECT sizeBox)
{
    const SavedDcState saved(dc);
    SelectObject(dc, uiGlobals.fontMarlett);
    SetTextColor(dc, uiGlobals.colorBarShadow);
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutA(dc, sizeBox.right, sizeBox.bottom, ETO_CLIPPED, &sizeBox, "o", 1, nullptr);
}

void CVaroVisualManager::OnDrawComboDropButton(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                               CVaroToolbarButton*)
{
    const COLORREF oldText = GetTextColor(dc);
    if (CVaroToolBarImages::alphaAwareMode) {
        CVaroDrawManager draw(dc);
        draw.DrawRect(rect, uiGlobals.colorBarFace, uiGlobals.colorBarHighlight);
        if (dropped)
            OffsetRect(&rect, 1, 1);
        if (dropped || highlighted)
            draw.DrawRect(rect, (COLORREF)-1, uiGlobals.colorBarShadow);
    } else {
        FillRect(dc, &rect, uiGlobals.brushBarFace);
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarHighlight);
        if (dropped) {
            OffsetRect(&rect, 1, 1);
            Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
        } else if (highlighted) {
            Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
        }
    }
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowDown, rect,
                                  disabled ? CVaroMenuImages::Gray : CVaroMenuImages::Black);
    SetTextColor(dc, oldText);
}

void CVaroVisualManager::OnDrawComboBorder(HDC dc, RECT rect, BOOL, BOOL dropped, BOOL highlighted,
                                           CVaroToolbarButton*)
{
    if (!dropped && !highlighted)
        return;
    if (m_menuFlatLook) {
        const RECT inner = Inflated(rect, -1, -1);
        Draw3dRect(dc, inner, uiGlobals.colorBarDarkShadow, uiGlobals.colorBarDarkShadow);
    } else {
        Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
    }
}

void CVaroVisualManager::OnDrawEditBorder(HDC dc, RECT rect, BOOL, BOOL highlighted, CVaroToolbarButton*)
{
    if (highlighted)
        DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT);
}

void CVaroVisualManager::OnDrawControlBorder(HWND control)
{
    HDC dc = GetWindowDC(control);
    if (!dc)
        return;
    RECT rect;
    GetWindowRect(control, &rect);
    OffsetRect(&rect, -rect.left, -rect.top);
    if (GetWindowLongA(control, GWL_STYLE) & WS_POPUP)
        Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarShadow);
    else
        Draw3dRect(dc, rect, uiGlobals.colorBarDarkShadow, uiGlobals.colorBarHighlight);
    Draw3dRect(dc, Inflated(rect, -1, -1), uiGlobals.colorWindow, uiGlobals.colorWindow);
    ReleaseDC(control, dc);
}

void CVaroVisualManager::OnFillHeaderCtrlBackground(CVaroHeaderCtrl* header, HDC dc, RECT rect)
{
    FillRect(dc, &rect, header->buttonColors ? uiGlobals.brushButtonFace : uiGlobals.brushBarFace);
}

void CVaroVisualManager::OnDrawHeaderCtrlBorder(CVaroHeaderCtrl* header, HDC dc, RECT& rect, BOOL pressed, BOOL)
{
    const bool buttons = header->buttonColors;
    if (pressed) {
        const COLORREF shadow = buttons ? uiGlobals.colorButtonShadow : uiGlobals.colorBarShadow;
        Draw3dRect(dc, rect, shadow, shadow);
        ++rect.left;
        ++rect.top;
    } else {
        Draw3dRect(dc, rect, buttons ? uiGlobals.colorButtonHighlight : uiGlobals.colorBarHighlight,
                   buttons ? uiGlobals.colorButtonShadow : uiGlobals.colorBarShadow);
    }
}

namespace {

void DrawSortTriangle(HDC dc, RECT rect, BOOL up, COLORREF light, COLORREF dark)
{
    const PenHandle lightPen(CreatePen(PS_SOLID, 1, light)), darkPen(CreatePen(PS_SOLID, 1, dark));
    const SelectedObject restore(dc, lightPen);
    const int mid = (rect.left + rect.right) / 2;
    if (up) {
        MoveToEx(dc, rect.left, rect.bottom, nullptr);
        LineTo(dc, rect.right, rect.bottom);
        LineTo(dc, mid, rect.top);
        SelectObject(dc, darkPen);
        LineTo(dc, rect.left, rect.bottom);
    } else {
        MoveToEx(dc, rect.right, rect.top, nullptr);
        LineTo(dc, mid, rect.bottom);
        SelectObject(dc, darkPen);
        LineTo(dc, rect.left, rect.top);
        LineTo(dc, rect.right, rect.top);
    }
}

} // namespace

void CVaroVisualManager::OnDrawHeaderCtrlSortArrow(CVaroHeaderCtrl* header, HDC dc, RECT rect, BOOL up)
{
    const bool buttons = header && header->buttonColors;
    DrawSortTriangle(dc, rect, up, buttons ? uiGlobals.colorButtonHighlight : uiGlobals.colorBarHighlight,
                     buttons ? uiGlobals.colorButtonDarkShadow : uiGlobals.colorBarDarkShadow);
}

void CVaroVisualManager::OnDrawListSortMark(HDC dc, RECT rect, BOOL up)
{
    DrawSortTriangle(dc, rect, up, uiGlobals.colorButtonHighlight, uiGlobals.colorButtonDarkShadow);
}
