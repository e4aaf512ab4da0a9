// The VS2005 look.
#include "docking/AutoHideButton.h"
#include "docking/CaptionButton.h"
#include "theme/VisualManagerVS2005.h"

#include <algorithm>
#include <utility>

#include "commandbars/Button.h"
#include "commandbars/ToolBar.h"
#include "docking/ControlBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "frames/TabWnd.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/MenuImages.h"

IMPLEMENT_DYNCREATE(CVaroVisualManagerVS2005, CVaroVisualManager2003)

using look::Mix;
using look::Scale;

namespace {

bool IsLunaBlueOrOlive(int theme) { return theme == WindowsThemeBlue || theme == WindowsThemeOlive; }

} // namespace

CVaroVisualManagerVS2005::CVaroVisualManagerVS2005(BOOL temporary) : CVaroVisualManager2003(temporary)
{
    m_alwaysFillTabs = TRUE;
    m_wide3DTabBorder = FALSE;
    m_shadowUnderOpenedButton = TRUE;
    m_separatorAfterLastTab = FALSE;
    m_highlightCheckedFrame = TRUE;
    showCaptionMenuButton = TRUE;
    CVaroDockManager::SetDockMode(VARO_DOCK_MODE_SMART);
    limitAutoHideText = FALSE;
    CVaroVisualManagerVS2005::OnUpdateSystemColors();
}

CVaroVisualManagerVS2005::~CVaroVisualManagerVS2005() = default;

void CVaroVisualManagerVS2005::OnUpdateSystemColors()
{
    const BOOL kept = themeColorsEnabled;
    m_pressedBorderColor = noColor;
    m_actualWindowsTheme = GetStandardWinXPTheme();
    if (m_actualWindowsTheme != WindowsThemeSilver)
        themeColorsEnabled = FALSE;
    CVaroVisualManager2003::OnUpdateSystemColors();
    if (!kept)
        return;

    m_comboBorderColor = ThemeColor(ThemeComboBox, 5, 0, TmtBorderColor);
    COLORREF down = m_barBackgroundColor, checked = m_highlightPressedColor;
    if (IsHighColorDisplay()) {
        const int scheme = m_actualWindowsTheme;
        m_accentLightColor = Mix(m_accentDarkColor, uiGlobals.colorBarFace, 1.5, 1, 1);
        if (IsLunaBlueOrOlive(scheme)) {
            m_toolbarDarkColor = Scale(m_toolbarDarkColor, 83);
            m_toolbarLightColor = Mix(GetThemeBaseColor(), ThemeSysColor(COLOR_WINDOW), 1.0, 3, 2);
        }
        if (scheme == WindowsThemeBlue) {
            m_accentDarkColor = Scale(m_accentDarkColor, 90);
            m_accentLightColor = Scale(m_accentLightColor, 115);
            m_toolbarEdgeColor = Scale(m_toolbarEdgeColor, 85);
        } else if (scheme == WindowsThemeOlive) {
            m_toolbarEdgeColor = m_accentDarkColor = Scale(m_toolbarEdgeColor, 110);
            m_accentLightColor = Scale(m_accentLightColor, 120);
            m_highlightPressedColor = uiGlobals.colorHighlight;
            m_highlightColor = Scale(uiGlobals.colorHighlight, 124);
            m_highlightCheckedColor = Scale(ThemeSysColor(COLOR_GRADIENTACTIVECAPTION), 98);
            m_highlightBrush.Reset(CreateSolidBrush(m_highlightColor));
            m_highlightPressedBrush.Reset(CreateSolidBrush(m_highlightPressedColor));
            m_highlightCheckedBrush.Reset(CreateSolidBrush(m_highlightCheckedColor));
        } else if (scheme != WindowsThemeSilver) {
            m_toolbarEdgeColor = m_toolbarDarkColor;
        }
        down = Scale(m_barBackgroundColor, 107);
        checked = ThemeSysColor(COLOR_HIGHLIGHT);
        if (IsLunaBlueOrOlive(scheme)) {
            m_dockEndColor = Scale(m_toolbarLightColor, 95);
            m_dockStartColor = Scale(m_dockStartColor, 97);
        }
        m_toolbarHighlightColor = Mix(m_toolbarDarkColor, m_toolbarLightColor, 0.92, 1, 2);
        m_pressedBorderColor = Mix(m_highlightBorderColor, uiGlobals.colorBarDarkShadow, 0.8, 1, 2);
        m_toolbarEdgePen.Reset(CreatePen(PS_SOLID, 1, m_toolbarEdgeColor));
    }
    m_menuButtonDownBrush.Reset(CreateSolidBrush(down));
    m_checkedMenuItemBrush.Reset(CreateSolidBrush(checked));
    m_comboBorderPen.Reset(m_comboBorderColor != noColor ? CreatePen(PS_SOLID, 1, m_comboBorderColor) : nullptr);
    themeColorsEnabled = kept;
    m_inactiveTabTextColor = uiGlobals.colorButtonDarkShadow;
    if (IsHighColorDisplay())
        m_separatorPen.Reset(CreatePen(PS_SOLID, 1, Scale(uiGlobals.colorBarFace, 84)));
}

void CVaroVisualManagerVS2005::OnDrawSeparator(HDC dc, CVaroBaseControlBar* bar, RECT rect, BOOL horizontal)
{
    if (auto* toolBar = DYNAMIC_DOWNCAST(CVaroToolBar, bar)) {
        const SIZE image = toolBar->GetImageSize(), button = toolBar->GetButtonSize();
        if (horizontal)
            rect.top += std::max(0L, (button.cy - image.cy) / 2);
        else
            rect.left += std::max(0L, (button.cx - image.cx) / 2);
    }
    CVaroVisualManagerXP::OnDrawSeparator(dc, bar, rect, horizontal);
}

COLORREF CVaroVisualManagerVS2005::OnDrawControlBarCaption(HDC dc, CVaroBaseControlBar* bar, BOOL active,
                                                           RECT caption, RECT buttons)
{
    if (!IsHighColorDisplay())
        return CVaroVisualManagerXP::OnDrawControlBarCaption(dc, bar, active, caption, buttons);
    caption.bottom += 1;
    if (active) {
        if (m_actualWindowsTheme >= WindowsThemeBlue && m_actualWindowsTheme <= WindowsThemeSilver) {
            look::Gradient(dc, caption, uiGlobals.colorHighlight, Scale(uiGlobals.colorHighlight, 130), TRUE);
            return uiGlobals.colorHighlightText;
        }
        FillRect(dc, &caption, uiGlobals.brushActiveCaption);
        return uiGlobals.colorCaptionText;
    }
    const COLORREF c = Scale(m_dockStartColor, 87);
    look::FillColor(dc, caption, c);
    look::FrameRect1(dc, caption, uiGlobals.colorBarShadow);
    return GetRValue(c) > 192 || GetGValue(c) > 192 || GetBValue(c) > 192 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void CVaroVisualManagerVS2005::OnDrawCaptionButton(HDC dc, CVaroCaptionButton* button, BOOL active, BOOL horizontal,
                                                   BOOL maximized, BOOL disabled, int imageId)
{
    if (active || button->floatingFrame) {
        CVaroVisualManagerXP::OnDrawCaptionButton(dc, button, active, horizontal, maximized, disabled, imageId);
        return;
    }
    const RECT rect = button->GetRect();
    const bool filled = (button->pushed || button->highlighted || button->dropped) && !disabled;
    if (filled)
        FillRect(dc, &rect, uiGlobals.brushBarFace);
    if (imageId == -1)
        imageId = button->GetIconID(horizontal, maximized);
    if (imageId >= 0) {
        const SIZE glyph = CVaroMenuImages::Size();
        DrawCaptionButtonGlyph(dc, button, imageId, FALSE, disabled, rect.left + (RectWidth(rect) - glyph.cx) / 2,
                               rect.top + (RectHeight(rect) - glyph.cy) / 2);
    }
    if (filled)
        look::FrameRect1(dc, rect, uiGlobals.colorBarDarkShadow);
}

void CVaroVisualManagerVS2005::OnEraseTabsArea(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd)
{
    if (tabWnd->IsFlatTab() || !IsHighColorDisplay()) {
        CVaroVisualManagerXP::OnEraseTabsArea(dc, rect, tabWnd);
        return;
    }
    if (tabWnd->IsSlantedTab()) {
        FillRect(dc, &rect, tabWnd->dialogColors ? uiGlobals.brushButtonFace : uiGlobals.brushBarFace);
        return;
    }
    HWND parentWnd = tabWnd->m_hWnd ? GetParent(tabWnd->m_hWnd) : nullptr;
    auto* bar = parentWnd ? DYNAMIC_DOWNCAST(CVaroBaseControlBar, CWnd::FromHandlePermanent(parentWnd)) : nullptr;
    if (!bar) {
        FillRect(dc, &rect, uiGlobals.brushButtonFace);
        return;
    }
    RECT work = uiGlobals.workAreaUnion;
    MapWindowPoints(nullptr, tabWnd->m_hWnd, reinterpret_cast<POINT*>(&work), 2);
    OnFillBarBackground(dc, bar, {std::min(rect.left, work.left), rect.top, rect.right, rect.bottom}, rect, FALSE);
}

void CVaroVisualManagerVS2005::OnDrawTab(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd)
{
    if (tabWnd->IsFlatTab() || tabWnd->IsSlantedTab()) {
        // The active slanted tab's outline is drawn with the pen already in the DC.
        SelectedObject pen(dc, active && tabWnd->IsDocumentStyle() ? m_comboBorderPen.Get() : nullptr);
        CVaroVisualManager2003::OnDrawTab(dc, tab, index, active, tabWnd);
        return;
    }
    const bool windowColored = active && tabWnd->GetTabBkColor(index) == noColor;
    COLORREF oldText = 0;
    if (windowColored) {
        oldText = SetTextColor(dc, uiGlobals.colorWindowText);
        tabWnd->SetTabBkColor(index, uiGlobals.colorBarWindow);
    }
    CVaroVisualManagerXP::OnDrawTab(dc, tab, index, active, tabWnd);
    if (windowColored) {
        tabWnd->SetTabBkColor(index, noColor);
        SetTextColor(dc, oldText);
    }
}

void CVaroVisualManagerVS2005::GetTabFrameColors(CVaroBaseTabWnd* tabWnd, TabFrameColors& colors)
{
    CVaroVisualManager2003::GetTabFrameColors(tabWnd, colors);
    if (tabWnd->IsDocumentStyle() && m_comboBorderColor != noColor)
        colors.highlight = m_comboBorderColor;
    colors.black = colors.darkShadow;
}

int CVaroVisualManagerVS2005::GetDockingTabsBordersSize() const
{
    return dockingTabStyle == 6 ? 0 : 3;
}

COLORREF CVaroVisualManagerVS2005::OnFillMiniFrameCaption(HDC dc, RECT caption, CVaroMiniFrameWnd* frame, BOOL active)
{
    if (frame && frame->GetControlBar() && frame->GetControlBar()->IsKindOf(RUNTIME_CLASS(CVaroBaseToolBar))) {
        FillRect(dc, &caption, GetSysColorBrush(COLOR_BTNSHADOW));
        return uiGlobals.colorCaptionText;
    }
    return CVaroVisualManagerXP::OnFillMiniFrameCaption(dc, caption, frame, active);
}

void CVaroVisualManagerVS2005::OnDrawTasksPaneBorder(HDC dc, RECT rect)
{
    look::FrameRect1(dc, rect, uiGlobals.colorBarShadow);
}

COLORREF CVaroVisualManagerVS2005::GetControlFaceColor(CVaroButton* control)
{
    if (themeColorsEnabled)
        return CVaroVisualManager2003::GetControlFaceColor(control);
    return control && control->controlBarColors ? uiGlobals.colorBarLight : uiGlobals.colorButtonLight;
}

std::vector<POINT> CVaroVisualManagerVS2005::AutoHideOutline(RECT r, DWORD alignment)
{
    const LONG L = r.left, T = r.top, R = r.right, B = r.bottom;
    switch (alignment & VARO_CBRS_ALIGN_ANY) {
    case VARO_CBRS_ALIGN_TOP: return {{L, T}, {L, B - 3}, {L + 2, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T}};
    case VARO_CBRS_ALIGN_BOTTOM: return {{L, B}, {L, T + 2}, {L + 2, T}, {R - 3, T}, {R - 1, T + 2}, {R - 1, B}};
    case VARO_CBRS_ALIGN_LEFT: return {{L, T}, {R - 3, T}, {R - 1, T + 2}, {R - 1, B - 3}, {R - 3, B - 1}, {L, B - 1}};
    case VARO_CBRS_ALIGN_RIGHT: return {{R, T}, {L + 2, T}, {L, T + 2}, {L, B - 3}, {L + 2, B - 1}, {R, B - 1}};
    default: return {{L, T}, {L, B - 2}, {L + 2, B}, {R - 3, B}, {R - 1, B - 2}, {R - 1, T}};
    }
}

void CVaroVisualManagerVS2005::OnDrawAutoHideButtonBorder(HDC dc, RECT bounds, RECT, CVaroAutoHideButton* button)
{
    look::ColorPolyline(dc, uiGlobals.colorBarShadow, AutoHideOutline(bounds, button ? button->alignment : 0));
}

void CVaroVisualManagerVS2005::OnFillHighlightedArea(HDC dc, RECT rect, HBRUSH brush, CVaroToolbarButton* button)
{
    if (button && IsLunaBlueOrOlive(m_actualWindowsTheme)) {
        const bool menuItem = IsMenuItem(button);
        if (menuItem && (button->style & VARO_TBBS_CHECKED) && brush == m_highlightPressedBrush.Get()) {
            FillRect(dc, &rect, m_checkedMenuItemBrush);
            return;
        }
        auto* menuButton = DYNAMIC_DOWNCAST(CVaroToolbarMenuButton, button);
        if (menuButton && !menuItem && menuButton->IsDroppedDown()) {
            FillRect(dc, &rect, m_menuButtonDownBrush);
            return;
        }
    }
    CVaroVisualManager2003::OnFillHighlightedArea(dc, rect, brush, button);
}
