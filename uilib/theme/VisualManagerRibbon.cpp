// The default look: ribbon elements, the frame's non-client hooks, text on
// glass and tooltip parameters.
#include <algorithm>
#include <cctype>

#include "frames/FrameImpl.h"
#include "panes/Panes.h"
#include "ribbon/RibbonElements.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/PaintHelpers.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager.h"
#include "panes/ToolTipCtrl.h"

namespace {

bool AlphaAware()
{
    return CVaroToolBarImages::alphaAwareMode != FALSE;
}

// A sunken or raised edge, or while alpha-aware a rectangle of the border colour.
void Edge(HDC dc, RECT rect, bool sunken, COLORREF alphaBorder = uiGlobals.colorBarShadow)
{
    if (AlphaAware()) {
        CVaroDrawManager(dc).DrawRect(rect, noColor, alphaBorder);
        return;
    }
    if (sunken)
        Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
    else
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
}

void Fill(HDC dc, RECT rect, COLORREF color)
{
    if (AlphaAware())
        CVaroDrawManager(dc).DrawRect(rect, color, noColor);
    else
        FillSolidRect(dc, rect, color);
}

} // namespace

void CVaroVisualManager::DrawShadedDropArrow(HDC dc, RECT rect)
{
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowDown, {rect.left, rect.top + 1, rect.right, rect.bottom + 1},
                                  CVaroMenuImages::White);
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowDown, rect);
}

COLORREF CVaroVisualManager::OnFillRibbonButton(HDC dc, CVaroRibbonButton* button)
{
    const RECT rect = button->GetRect();
    if (auto* edit = DYNAMIC_DOWNCAST(CVaroRibbonEdit, button)) {
        if (AlphaAware()) {
            CVaroDrawManager(dc).DrawRect(rect, uiGlobals.colorWindow, uiGlobals.colorBarShadow);
        } else {
            if (edit->IsDroppedDown() || edit->IsHighlighted())
                FillRect(dc, &edit->editRect, uiGlobals.brushWindow);
            else
                CVaroDrawManager(dc).HighlightRect(edit->editRect);
            FrameWithColor(dc, rect, uiGlobals.colorBarShadow);
        }
        return noColor;
    }
    if (button->IsMenuMode()) {
        if (!button->IsHighlighted())
            return noColor;
        FillRect(dc, &rect, uiGlobals.brushHighlight);
        return uiGlobals.colorHighlightText;
    }
    if (button->IsChecked() && !button->IsHighlighted()) {
        if (AlphaAware())
            Fill(dc, rect, uiGlobals.colorWindow);
        else
            FillRect(dc, &rect, uiGlobals.brushLight);
    }
    return noColor;
}

void CVaroVisualManager::OnDrawRibbonButtonBorder(HDC dc, CVaroRibbonButton* button)
{
    if (button->IsKindOf(RUNTIME_CLASS(CVaroRibbonEdit)))
        return;
    if (button->IsMenuMode() && button->IsChecked() && !button->IsHighlighted())
        return;
    if (!button->IsHighlighted() && !button->IsChecked() && !button->IsDroppedDown())
        return;
    const RECT rect = button->GetRect();
    Edge(dc, rect, button->IsPressed() || button->IsChecked() || button->IsDroppedDown());
    const RECT menu = button->GetMenuRect();
    if (RectIsEmpty(menu))
        return;
    if (button->menuOnBottom)
        FillSolidRect(dc, menu.left, menu.top, RectWidth(menu), 1, uiGlobals.colorBarShadow);
    else
        FillSolidRect(dc, menu.left, menu.top, 1, RectHeight(menu), uiGlobals.colorBarShadow);
}

COLORREF CVaroVisualManager::OnFillRibbonMenuFrame(HDC dc, CVaroRibbonButton* button)
{
    return OnFillRibbonButton(dc, button);
}

void CVaroVisualManager::OnDrawRibbonMenuFrame(HDC dc, CVaroRibbonButton* button)
{
    OnDrawRibbonButtonBorder(dc, button);
}

void CVaroVisualManager::OnFillRibbonEdit(HDC dc, CVaroRibbonEdit*, RECT rect, BOOL highlighted, BOOL, BOOL disabled,
                                          COLORREF&, COLORREF&, COLORREF&)
{
    if (highlighted && !disabled) {
        Fill(dc, rect, uiGlobals.colorWindow);
    } else if (AlphaAware()) {
        Fill(dc, rect, uiGlobals.colorBarFace);
    } else {
        FillRect(dc, &rect, uiGlobals.brushBarFace);
        CVaroDrawManager(dc).HighlightRect(rect);
    }
    }

void CVaroVisualManager::OnDrawRibbonMenuCheckFrame(HDC dc, CVaroRibbonButton*, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushButtonFace);
    Draw3dRect(dc, rect, uiGlobals.colorButtonShadow, uiGlobals.colorButtonHighlight);
}

void CVaroVisualManager::OnDrawRibbonMenuArrow(HDC dc, CVaroBaseRibbonElement*, int, RECT rect)
{
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::Check, {rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1},
                                  CVaroMenuImages::White);
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::Check, rect);
}

void CVaroVisualManager::OnDrawRibbonLabel(HDC dc, CVaroRibbonLabel* label, RECT rect)
{
    if (label->IsMenuMode())
        OnDrawMenuLabel(dc, rect);
}

void CVaroVisualManager::OnDrawRibbonPaletteButton(HDC dc, CVaroRibbonPaletteIcon* button)
{
    OnFillRibbonButton(dc, button);
    OnDrawRibbonButtonBorder(dc, button);
}

void CVaroVisualManager::OnDrawRibbonPaletteBorder(HDC dc, CVaroBaseRibbonElement*, RECT rect)
{
    FrameWithColor(dc, rect, uiGlobals.colorBarShadow);
}

void CVaroVisualManager::OnDrawDefaultRibbonImage(HDC dc, RECT rect, BOOL disabled, BOOL, BOOL)
{
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const RECT circle = {cx - 5, cy - 5, cx + 6, cy + 6};
    if (uiGlobals.bitsPerPixel <= 8 || uiGlobals.IsHighContrastMode() || uiGlobals.isWin9x) {
        BrushHandle brush(CreateSolidBrush(disabled ? uiGlobals.colorGrayText : RGB(0, 127, 0)));
        const SelectedObject selectedBrush(dc, brush), selectedPen(dc, GetStockObject(NULL_PEN));
        Ellipse(dc, circle.left, circle.top, circle.right, circle.bottom);
        return;
    }
    CVaroDrawManager(dc).DrawEllipseSmooth(circle, disabled ? uiGlobals.colorGrayText : RGB(160, 208, 128),
                                           disabled ? uiGlobals.colorButtonShadow : RGB(71, 117, 44));
}

void CVaroVisualManager::OnDrawRibbonApplicationButton(HDC dc, CVaroRibbonButton* button)
{
    const RECT rect = Inflated(button->GetRect(), -2, -2);
    CVaroDrawManager(dc).DrawEllipseSmooth(
        rect, button->IsPressed() || button->IsDroppedDown() ? uiGlobals.colorBarLight : uiGlobals.colorBarFace,
        button->IsHighlighted() ? uiGlobals.colorBarDarkShadow : uiGlobals.colorBarShadow);
}

COLORREF CVaroVisualManager::OnDrawRibbonTabsFrame(HDC dc, CVaroRibbonBar*, RECT tabs)
{
    FillSolidRect(dc, tabs.left, tabs.top, RectWidth(tabs), 1, uiGlobals.colorBarShadow);
    return noColor;
}

void CVaroVisualManager::OnFillRibbonCategory(HDC dc, CVaroRibbonCategory* category, RECT rect)
{
    rect.right -= 2;
    rect.bottom -= 2;
    FillRect(dc, &rect, uiGlobals.brushBarFace);
    const COLORREF shadow = uiGlobals.colorBarShadow;
    FillSolidRect(dc, rect.left, rect.top, 1, RectHeight(rect), shadow);
    FillSolidRect(dc, rect.right - 1, rect.top, 1, RectHeight(rect), shadow);
    FillSolidRect(dc, rect.left, rect.bottom - 1, RectWidth(rect), 1, shadow);
    const RECT tab = category ? category->tabRect : RECT{};
    if (RectIsEmpty(tab)) {
        FillSolidRect(dc, rect.left, rect.top, RectWidth(rect), 1, shadow);
    } else {
        FillSolidRect(dc, rect.left, rect.top, tab.left + 1 - rect.left, 1, shadow);
        FillSolidRect(dc, tab.right - 2, rect.top, rect.right - (tab.right - 2), 1, shadow);
    }
    CVaroDrawManager(dc).DrawShadow(rect, 2, 100, 75, nullptr, nullptr, m_ribbonCategoryShadow, TRUE);
}

COLORREF CVaroVisualManager::OnDrawRibbonCategoryTab(HDC dc, CVaroRibbonTab* tab, BOOL active)
{
    const CVaroRibbonBar* bar = tab->category ? tab->category->parentRibbon : nullptr;
    if (bar && bar->IsMinimized() && !tab->IsDroppedDown())
        active = FALSE;
    RECT rect = tab->GetRect();
    rect.top += 3;
    const PenHandle pen(CreatePen(PS_SOLID, 1, uiGlobals.colorBarShadow));
    const SelectedObject restore(dc, pen);
    if (bar && bar->tabSeparatorLevel > 0) {
        const int half = bar->tabSeparatorLevel / 2;
        PenHandle separator(CreatePen(PS_SOLID, 1, CVaroDrawManager::ScaleColorPercent(uiGlobals.colorBarFace,
                                                                                       half > 90 ? 10 : 100 - half)));
        SelectObject(dc, separator);
        Line(dc, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
        SelectObject(dc, pen);
    }
    if (!active && !tab->IsHighlighted())
        return uiGlobals.colorBarText;
    const POINT outline[] = {{rect.left, rect.bottom}, {rect.left + 1, rect.bottom - 1}, {rect.left + 1, rect.top + 2},
                             {rect.left + 3, rect.top}, {rect.right - 5, rect.top}, {rect.right - 3, rect.top + 2},
                             {rect.right - 3, rect.bottom - 1}, {rect.right - 2, rect.bottom}};
    if (active) {
        BrushHandle fill;
        HBRUSH brush;
        const COLORREF context = tab->category ? GetRibbonContextCategoryColor(tab->category->contextColor) : noColor;
        if (tab->IsFocusedTab()) {
            fill.Reset(CreateSolidBrush(uiGlobals.colorBarHighlight));
            brush = fill;
        } else if (context != noColor) {
            fill.Reset(CreateSolidBrush(context));
            brush = fill;
        } else {
            brush = tab->IsHighlighted() ? uiGlobals.brushWindow.Get() : uiGlobals.brushBarFace.Get();
        }
        RegionHandle region(CreatePolygonRgn(outline, 8, WINDING));
        FillRgn(dc, region, brush);
    }
    Polyline(dc, outline, 8);
    return uiGlobals.colorBarText;
}

COLORREF CVaroVisualManager::OnDrawRibbonPanel(HDC dc, CVaroRibbonPanel* panel, RECT panelRect, RECT)
{
    if (panel->highlighted)
        CVaroDrawManager(dc).HighlightRect(panelRect);
    Draw3dRect(dc, panelRect, uiGlobals.colorBarHighlight, uiGlobals.colorBarHighlight);
    RECT moved = panelRect;
    OffsetRect(&moved, -1, -1);
    Draw3dRect(dc, moved, uiGlobals.colorBarShadow, uiGlobals.colorBarShadow);
    return uiGlobals.colorBarText;
}

void CVaroVisualManager::OnDrawRibbonPanelCaption(HDC dc, CVaroRibbonPanel* panel, RECT caption)
{
    const RECT fill = Inflated(caption, -1, -1);
    FillSolidRect(dc, fill, panel->highlighted ? uiGlobals.colorActiveCaption : uiGlobals.colorInactiveCaption);
    RECT text = fill;
    if (panel->hasLaunchButton)
        text.right = panel->launchRect.left;
    const COLORREF oldColor =
        SetTextColor(dc, panel->highlighted ? uiGlobals.colorCaptionText : uiGlobals.colorInactiveCaptionText);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, panel->name.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
}

void CVaroVisualManager::OnDrawRibbonLaunchButton(HDC dc, CVaroRibbonButton* button, CVaroRibbonPanel* panel)
{
    OnFillRibbonButton(dc, button);
    const COLORREF caption = panel && panel->highlighted ? uiGlobals.colorCaptionText : uiGlobals.colorInactiveCaptionText;
    const bool darkCaption = GetRValue(caption) <= 192 || GetGValue(caption) <= 192 || GetBValue(caption) <= 192;
    int state = CVaroMenuImages::White;
    if (button->IsDisabled())
        state = CVaroMenuImages::Gray;
    else if (button->IsHighlighted() || darkCaption)
        state = CVaroMenuImages::Black;
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ResizeCorner, button->GetRect(), state);
    OnDrawRibbonButtonBorder(dc, button);
}

void CVaroVisualManager::OnDrawRibbonDefaultPaneButton(HDC dc, CVaroRibbonDefaultPanelButton* button)
{
    const RECT rect = button->GetRect();
    if (button->quickAccess) {
        OnFillRibbonButton(dc, button);
        OnDrawRibbonButtonBorder(dc, button);
        button->DrawLargeImage(dc, rect);
        OnDrawRibbonButtonBorder(dc, button);
        return;
    }
    RECT upper = rect, lower = rect;
    upper.bottom = lower.top = rect.top + RectHeight(rect) / 2;
    button->DrawLargeImage(dc, upper);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT text = lower;
    DrawTextA(dc, button->name.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
    const SIZE image = CVaroMenuImages::Size();
    RECT arrow;
    if (button->labelLines <= 1) {
        const int top = lower.top + RectHeight(lower) / 2;
        arrow = {lower.left, top, lower.right, top + image.cy};
    } else {
        arrow = {lower.right - image.cx - 2, lower.bottom - image.cy - 2, lower.right - 2, lower.bottom - 2};
    }
    DrawShadedDropArrow(dc, arrow);
}

void CVaroVisualManager::OnDrawRibbonDefaultPaneButtonIndicator(HDC dc, CVaroRibbonButton*, RECT rect, BOOL, BOOL)
{
    RECT square = rect;
    square.left = square.right - RectHeight(rect);
    InflateRect(&square, -1, -1);
    FillRect(dc, &square, uiGlobals.brushBarFace);
    FrameWithColor(dc, square, uiGlobals.colorBarShadow);
    DrawShadedDropArrow(dc, square);
}

void CVaroVisualManager::OnDrawRibbonMainPanelButtonBorder(HDC dc, CVaroRibbonButton* button)
{
    const RECT rect = button->GetRect();
    FrameWithColor(dc, rect, uiGlobals.colorBarShadow);
    FrameWithColor(dc, Inflated(rect, 1, 1), uiGlobals.colorBarHighlight);
}

void CVaroVisualManager::OnFillRibbonMainPanelArea(HDC dc, CVaroRibbonMainPanel*, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushWindow);
}

void CVaroVisualManager::OnDrawRibbonRecentFilesFrame(HDC dc, CVaroRibbonMainPanel*, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushButtonFace);
    const RECT line = {rect.left, rect.top, rect.left + 2, rect.bottom};
    Draw3dRect(dc, line, uiGlobals.colorButtonShadow, uiGlobals.colorButtonHighlight);
}

void CVaroVisualManager::OnFillRibbonPanelMenuBar(HDC dc, CVaroBaseControlBar*, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushBarFace);
}

void CVaroVisualManager::OnDrawRibbonQuickAccessToolbarSeparator(HDC dc, CVaroBaseRibbonElement*, RECT rect)
{
    Edge(dc, rect, true, uiGlobals.colorButtonShadow);
}

COLORREF CVaroVisualManager::GetRibbonContextCategoryColor(int colorIndex)
{
    static const COLORREF pure[] = {RGB(255, 0, 0), RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                                    RGB(0, 0, 255), RGB(0, 0, 128), RGB(255, 0, 255)};
    static const COLORREF soft[] = {RGB(255, 160, 160), RGB(239, 189, 55), RGB(253, 229, 27), RGB(113, 190, 89),
                                    RGB(128, 181, 196), RGB(114, 163, 224), RGB(214, 178, 209)};
    if (colorIndex < 1 || colorIndex > 7)
        return noColor;
    const bool plain = uiGlobals.bitsPerPixel <= 8 || uiGlobals.IsHighContrastMode();
    return (plain ? pure : soft)[colorIndex - 1];
}

COLORREF CVaroVisualManager::OnFillRibbonContextCaption(HDC dc, CVaroRibbonContextCaption* caption)
{
    const COLORREF color = GetRibbonContextCategoryColor(caption->contextColor);
    if (color != noColor)
        FillSolidRect(dc, caption->GetRect(), color);
    return uiGlobals.colorBarText;
}

COLORREF CVaroVisualManager::OnDrawRibbonStatusBarPaneBorder(HDC dc, CVaroRibbonStatusBar*,
                                                             CVaroBaseRibbonElement* pane)
{
    if (pane->IsHighlighted())
        Edge(dc, Inflated(pane->GetRect(), -1, -1), pane->IsPressed() != FALSE);
    return noColor;
}

COLORREF CVaroVisualManager::GetRibbonStatusBarTextColor(CVaroRibbonStatusBar*, CVaroBaseRibbonElement* element)
{
    if (element->IsDisabled())
        return GetToolbarDisabledTextColor();
    return element->IsHighlighted() ? uiGlobals.colorVisitedLink : uiGlobals.colorHotLink;
}

void CVaroVisualManager::GetRibbonSliderColors(CVaroRibbonSlider*, BOOL highlighted, BOOL pressed, BOOL disabled,
                                               COLORREF& line, COLORREF& fill)
{
    line = disabled ? uiGlobals.colorBarShadow : uiGlobals.colorBarDarkShadow;
    if (pressed)
        fill = highlighted ? uiGlobals.colorBarShadow : uiGlobals.colorBarFace;
    else
        fill = highlighted ? uiGlobals.colorBarHighlight : uiGlobals.colorBarFace;
}

void CVaroVisualManager::OnDrawRibbonSliderZoomButton(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL zoomOut,
                                                      BOOL highlighted, BOOL pressed, BOOL disabled)
{
    COLORREF line, fill;
    GetRibbonSliderColors(slider, highlighted, pressed, disabled, line, fill);
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    CVaroDrawManager draw(dc);
    draw.DrawEllipseSmooth({cx - 7, cy - 7, cx + 8, cy + 8}, fill, line);
    if (AlphaAware()) {
        draw.DrawLine(cx - 3, cy, cx + 3, cy, line);
        if (!zoomOut)
            draw.DrawLine(cx, cy - 3, cx, cy + 3, line);
        return;
    }
    const PenHandle pen(CreatePen(PS_SOLID, 1, line));
    const SelectedObject selected(dc, pen);
    Line(dc, cx - 3, cy, cx + 4, cy);
    if (!zoomOut)
        Line(dc, cx, cy - 3, cx, cy + 4);
}

void CVaroVisualManager::OnDrawRibbonSliderChannel(HDC dc, CVaroRibbonSlider*, RECT rect)
{
    InflateRect(&rect, 0, 1);
    Edge(dc, rect, true);
}

void CVaroVisualManager::OnDrawRibbonSliderThumb(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL highlighted,
                                                 BOOL pressed, BOOL disabled)
{
    COLORREF line, fill;
    GetRibbonSliderColors(slider, highlighted, pressed, disabled, line, fill);
    InflateRect(&rect, -1, -2);
    const int w = RectWidth(rect);
    const int centre = (rect.top + rect.bottom) / 2;
    rect.top = centre - w;
    rect.bottom = rect.top + 2 * w;
    if (AlphaAware()) {
        CVaroDrawManager(dc).DrawRect(rect, fill, line);
        return;
    }
    const int m = w / 2;
    const POINT points[] = {{rect.left, rect.top}, {rect.left, rect.bottom - m}, {rect.left + m, rect.bottom},
                            {rect.right, rect.bottom - m}, {rect.right, rect.top}};
    BrushHandle brush(CreateSolidBrush(fill));
    PenHandle pen(CreatePen(PS_SOLID, 1, line));
    const SelectedObject selectedBrush(dc, brush), selectedPen(dc, pen);
    Polygon(dc, points, 5);
}

void CVaroVisualManager::OnDrawRibbonProgressBar(HDC dc, CVaroRibbonProgressBar*, RECT bar, RECT chunk, BOOL)
{
    if (!RectIsEmpty(chunk))
        Fill(dc, chunk, uiGlobals.colorHighlight);
    Edge(dc, bar, true);
}

void CVaroVisualManager::OnDrawRibbonKeyTip(HDC dc, CVaroBaseRibbonElement* element, RECT rect, std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    FillRect(dc, &rect, GetSysColorBrush(COLOR_INFOBK));
    const COLORREF info = GetSysColor(COLOR_INFOTEXT);
    const COLORREF oldColor = SetTextColor(dc, element && element->IsDisabled() ? uiGlobals.colorGrayText : info);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
    FrameWithColor(dc, rect, info);
}

void CVaroVisualManager::OnDrawRibbonCaption(HDC dc, CVaroRibbonBar* bar, RECT caption, RECT text)
{
    HWND frame = bar->parentFrame;
    if (bar->applicationIcon && frame) {
        HICON icon = reinterpret_cast<HICON>(SendMessageA(frame, WM_GETICON, ICON_SMALL, 0));
        if (icon) {
            const int side = std::min<int>(RectHeight(caption), GetSystemMetrics(SM_CYCAPTION));
            const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
            DrawIconEx(dc, caption.left + (side - cx) / 2, caption.top + (side - cy) / 2, icon, cx, cy, 0, nullptr,
                       DI_NORMAL);
            text.left = std::max<LONG>(text.left, caption.left + side);
        }
    }
    char title[512] = {};
    if (frame)
        GetWindowTextA(frame, title, sizeof title);
    const SavedDcState saved(dc);
    SelectObject(dc, uiGlobals.fontBold);
    SetBkMode(dc, TRANSPARENT);
    SIZE extent = {};
    GetTextExtentPoint32A(dc, title, lstrlenA(title), &extent);
    const int free = RectWidth(text) - extent.cx;
    if (free > 0) {
        text.left += free / 2;
        text.right = text.left + extent.cx;
    }
    if (!RectIsEmpty(text)) {
        DWORD format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
        if (frame && (GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_LAYOUTRTL))
            format |= DT_RIGHT | DT_RTLREADING;
        if (bar->captionOnGlass) {
            DrawTextOnGlass(dc, title, text, format, 10);
        } else {
            SetTextColor(dc, RGB(0, 0, 0));
            DrawTextA(dc, title, -1, &text, format);
        }
    }
}

void CVaroVisualManager::OnDrawRibbonCaptionButton(HDC dc, CVaroRibbonCaptionButton* button)
{
    OnFillRibbonButton(dc, button);
    int image;
    switch (button->systemCommand) {
    case SC_MINIMIZE: image = CVaroMenuImages::Minimize; break;
    case SC_MAXIMIZE: image = CVaroMenuImages::Maximize; break;
    case SC_CLOSE: image = CVaroMenuImages::Close; break;
    case SC_RESTORE: image = CVaroMenuImages::Restore; break;
    default: return;
    }
    CVaroMenuImages::DrawCentered(dc, image, button->GetRect(),
                                  button->IsDisabled() ? CVaroMenuImages::Gray : CVaroMenuImages::Black);
    OnDrawRibbonButtonBorder(dc, button);
}

BOOL CVaroVisualManager::OnSetWindowRegion(CWnd* frame, SIZE size)
{
    if (uiGlobals.IsDwmCompositionEnabled())
        return FALSE;
    CVaroRibbonBar* ribbon = VaroGetFrameRibbon(frame);
    if (!ribbon || !ribbon->visible || !ribbon->replacesFrameCaption)
        return FALSE;
    HRGN region = CreateRectRgn(0, 0, size.cx, size.cy);
    const RECT corners[] = {{0, 0, 5, 5}, {size.cx - 5, 0, size.cx, 5}};
    for (const RECT& corner : corners) {
        RegionHandle square(CreateRectRgnIndirect(&corner));
        CombineRgn(region, region, square, RGN_DIFF);
    }
    RegionHandle left(CreateEllipticRgn(0, 0, 11, 11)), right(CreateEllipticRgn(size.cx - 10, 0, size.cx + 1, 11));
    CombineRgn(region, region, left, RGN_OR);
    CombineRgn(region, region, right, RGN_OR);
    if (!SetWindowRgn(frame->m_hWnd, region, TRUE)) {
        DeleteObject(region);
        return FALSE;
    }
    return TRUE;
}

BOOL CVaroVisualManager::DrawTextOnGlass(HDC dc, const std::string& text, RECT rect, DWORD flags, int glowSize,
                                         COLORREF textColor)
{
    const COLORREF oldColor = SetTextColor(dc, RGB(0, 0, 0));
    const BOOL result =
        uiGlobals.DrawTextOnGlass(m_themes[ThemeButton], dc, 0, 0, text, rect, flags, glowSize, textColor);
    SetTextColor(dc, oldColor);
    return result;
}

BOOL CVaroVisualManager::GetToolTipParams(CVaroToolTipParams& params, UINT)
{
    params = CVaroToolTipParams{};
    params.balloon = FALSE;
    params.drawIcon = TRUE;
    params.drawDescription = TRUE;
    params.maxDescriptionWidth = 200;
    params.roundedCorners = FALSE;
    params.boldLabel = TRUE;
    params.fillColor = params.fillGradientColor = noColor;
    params.gradientAngle = -1;
    params.textColor = params.borderColor = noColor;
    params.drawSeparator = TRUE;
    params.useVisualManager = FALSE;
    return TRUE;
}
