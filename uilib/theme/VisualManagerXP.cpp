// The flat look: its palette, bars, toolbar buttons and popup menus.
#include "docking/AutoHideDockBar.h"
#include "docking/CaptionButton.h"
#include "docking/DockingControlBar.h"
#include "theme/VisualManagerXP.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "commandbars/ToolBar.h"
#include "docking/ControlBar.h"
#include "panes/OutlookBarPane.h"
#include "panes/Calculator.h"
#include "panes/CalendarBar.h"
#include "panes/ColorBar.h"
#include "panes/Panes.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/MenuImages.h"
#include "theme/ToolBarImages.h"

IMPLEMENT_DYNCREATE(CVaroVisualManagerXP, CVaroVisualManager)

using look::IsOnRebar;
using look::Scale;

namespace {

// Per channel (a x wa + b x wb) / 255, truncating.
COLORREF Weighted(COLORREF a, int wa, COLORREF b, int wb)
{
    auto mix = [&](int x, int y) { return (x * wa + y * wb) / 255; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

double Lightness(COLORREF color)
{
    double h, s, l;
    CVaroDrawManager::RgbToHls(color, h, s, l);
    return l;
}

COLORREF TabAreaColor(COLORREF face)
{
    double h, s, l;
    CVaroDrawManager::RgbToHls(face, h, s, l);
    double lightness, saturation;
    if (s < 0.1) {
        lightness = std::min(1.0, l + (1 - l) * 0.5);
        saturation = s == 0 ? 0 : std::min(1.0, s + 0.1);
    } else {
        lightness = std::min(1.0, l * 0.5 + 0.5);
        saturation = std::min(1.0, 2 * s);
    }
    return CVaroDrawManager::HlsToRgbUnit(h, lightness, saturation);
}

// The popup menu whose window holds a menu bar, if any.
CVaroPopupMenu* ParentPopup(CVaroPopupMenuBar* menuBar)
{
    if (!menuBar || !menuBar->m_hWnd)
        return nullptr;
    return DYNAMIC_DOWNCAST(CVaroPopupMenu, CWnd::FromHandlePermanent(GetParent(menuBar->m_hWnd)));
}

CVaroPopupMenu* OpenPopup(CVaroToolbarMenuButton* button)
{
    return button ? button->popupMenu : nullptr;
}

HWND WindowOf(CObject* object)
{
    auto* window = DYNAMIC_DOWNCAST(CWnd, object);
    return window ? window->m_hWnd : nullptr;
}

int MenuImageWidth() { return CVaroToolBar::GetMenuImageSize().cx; }

} // namespace

BOOL IsHighColorDisplay()
{
    return uiGlobals.bitsPerPixel > 8 && !uiGlobals.IsHighContrastMode();
}

XpPalette ComputeXpPalette(const XpPaletteInput& in)
{
    XpPalette p = {};
    const bool highContrast = in.highContrastBlack || in.highContrastWhite;
    if (in.bitsPerPixel <= 8 || highContrast) {
        p.menuBackground = in.barWindow;
        p.barBackground = in.buttonFace;
        if (in.highContrastBlack) {
            p.highlight = p.highlightPressed = p.highlightChecked = in.highlight;
            p.rarelyUsedBackground = in.buttonFace;
        } else {
            p.highlight = p.highlightPressed = in.buttonFace;
            p.highlightChecked = in.barWindow;
            p.rarelyUsedBackground = in.barLight;
        }
        p.inactiveTabText = p.menuBorder = in.buttonDarkShadow;
        p.separator = p.gripper = p.paneBorder = in.buttonShadow;
        p.tabArea = in.buttonFace;
        p.floatingFrame = in.buttonShadow;
        p.highlightBorder = highContrast ? in.buttonDarkShadow : in.highlight;
        return p;
    }
    const COLORREF w = in.windowBase, f = in.barFace, s = in.barShadow, h = in.highlight;
    p.menuBackground = Weighted(w, 219, f, 36);
    p.tabArea = TabAreaColor(f);
    p.barBackground = Weighted(f, 215, w, 40);
    p.rarelyUsedBackground = Scale(p.barBackground, 94);
    p.inactiveTabText = Scale(f, 55);
    const COLORREF a = Weighted(p.menuBackground, 178, h, 77);
    if (Lightness(h) > 0.8) {
        p.highlight = Scale(a, 91);
        p.highlightPressed = Scale(a, 98);
        p.highlightBorder = Scale(h, 84);
    } else {
        p.highlight = Scale(a, 102);
        p.highlightPressed = Scale(p.highlight, 87);
        p.highlightBorder = h;
    }
    auto sixth = [&](int hc, int mc) { return (hc + 5 * mc) / 6; };
    p.highlightChecked = Scale(RGB(sixth(GetRValue(h), GetRValue(p.menuBackground)),
                                   sixth(GetGValue(h), GetGValue(p.menuBackground)),
                                   sixth(GetBValue(h), GetBValue(p.menuBackground))),
                               100);
    p.separator = CVaroDrawManager::ScaleColorFactor(f, 0.86);
    p.paneBorder = s;
    p.menuBorder = Scale(f, 55);
    p.floatingFrame = CVaroDrawManager::ScaleColorFactor(s, 0.85);
    p.gripper = Scale(s, 110);
    return p;
}

CVaroVisualManagerXP::CVaroVisualManagerXP(BOOL temporary) : CVaroVisualManager(temporary)
{
    m_look2000 = TRUE;
    m_menuShadowDepth = 4;
    m_menuFlatLook = TRUE;
    m_shadowHighlightedImage = TRUE;
    m_modernLook = TRUE;
    m_embossDisabledImage = FALSE;
    m_fadeInactiveImage = TRUE;
    const int metrics[9] = {4, 4, 4, 0, 0, 0, 12, 5, 4};
    std::copy(metrics, metrics + 9, m_tasksPaneMetrics);
    m_tasksPaneOption = 0;
    m_connectedMenu = TRUE;
    m_popupBorderSize = 1;
    uiGlobals.UpdateSysColors();
    CVaroVisualManagerXP::OnUpdateSystemColors();
}

CVaroVisualManagerXP::~CVaroVisualManagerXP() = default;

COLORREF CVaroVisualManagerXP::GetWindowBaseColor()
{
    return uiGlobals.colorBarWindow;
}

void CVaroVisualManagerXP::OnUpdateSystemColors()
{
    CVaroVisualManager::OnUpdateSystemColors();
    BuildXpPalette();
}

void CVaroVisualManagerXP::BuildXpPalette()
{
    const XpPaletteInput input = {uiGlobals.colorBarFace,     uiGlobals.colorBarShadow,
                                  uiGlobals.colorBarWindow,   uiGlobals.colorBarLight,
                                  uiGlobals.colorButtonFace,  uiGlobals.colorButtonShadow,
                                  uiGlobals.colorButtonDarkShadow, uiGlobals.colorHighlight,
                                  GetWindowBaseColor(),       uiGlobals.bitsPerPixel,
                                  uiGlobals.isHighContrastBlack, uiGlobals.isHighContrastWhite};
    const XpPalette p = ComputeXpPalette(input);
    m_menuBackgroundColor = p.menuBackground;
    m_barBackgroundColor = p.barBackground;
    m_rarelyUsedBackgroundColor = p.rarelyUsedBackground;
    m_inactiveTabTextColor = p.inactiveTabText;
    m_highlightColor = p.highlight;
    m_highlightPressedColor = p.highlightPressed;
    m_highlightCheckedColor = p.highlightChecked;
    m_highlightBorderColor = p.highlightBorder;
    m_separatorColor = p.separator;
    m_paneBorderColor = p.paneBorder;
    m_menuBorderColor = p.menuBorder;
    m_gripperColor = p.gripper;

    m_barBackgroundBrush.Reset(CreateSolidBrush(m_barBackgroundColor));
    m_rarelyUsedBackgroundBrush.Reset(CreateSolidBrush(m_rarelyUsedBackgroundColor));
    m_menuBackgroundBrush.Reset(CreateSolidBrush(m_menuBackgroundColor));
    m_highlightBrush.Reset(CreateSolidBrush(m_highlightColor));
    m_highlightPressedBrush.Reset(CreateSolidBrush(m_highlightPressedColor));
    m_highlightCheckedBrush.Reset(CreateSolidBrush(m_highlightCheckedColor));
    m_tabAreaBrush.Reset(CreateSolidBrush(p.tabArea));
    m_floatingFrameBrush.Reset(CreateSolidBrush(p.floatingFrame));
    m_separatorPen.Reset(CreatePen(PS_SOLID, 1, m_separatorColor));
    m_pressedBorderColor = noColor;
    m_highlightBorderPen.Reset(CreatePen(PS_SOLID, 1, m_highlightBorderColor));
}

void CVaroVisualManagerXP::CreatePatternBrushes()
{
    const WORD horzRows[8] = {0x00FF, 0x0000, 0x00FF, 0x0000, 0x00FF, 0x0000, 0x00FF, 0x0000};
    const WORD vertRows[8] = {0x00AA, 0x00AA, 0x00AA, 0x00AA, 0x00AA, 0x00AA, 0x00AA, 0x00AA};
    BitmapHandle horz(CreateBitmap(8, 8, 1, 1, horzRows));
    BitmapHandle vert(CreateBitmap(8, 8, 1, 1, vertRows));
    m_horzLinesBrush.Reset(CreatePatternBrush(horz));
    m_vertLinesBrush.Reset(CreatePatternBrush(vert));
}

// ---- Helpers shared by the flat looks.

void CVaroVisualManagerXP::FillArea(HDC dc, const RECT& rect, HBRUSH brush)
{
    if (CVaroToolBarImages::alphaAwareMode) {
        CVaroDrawManager draw(dc);
        draw.DrawRect(rect, look::BrushColor(brush), noColor);
    } else {
        FillRect(dc, &rect, brush);
    }
}

void CVaroVisualManagerXP::Frame(HDC dc, const RECT& rect, COLORREF color)
{
    if (CVaroToolBarImages::alphaAwareMode) {
        CVaroDrawManager draw(dc);
        draw.DrawRect(rect, noColor, color);
    } else {
        look::FrameRect1(dc, rect, color);
    }
}

bool CVaroVisualManagerXP::IsMenuItem(CVaroToolbarButton* button) const
{
    return button && button->IsKindOf(RUNTIME_CLASS(CVaroToolbarMenuButton)) && button->parentBar &&
           button->parentBar->IsKindOf(RUNTIME_CLASS(CVaroPopupMenuBar));
}

int CVaroVisualManagerXP::GutterRight(CVaroPopupMenuBar* menuBar, const RECT& rect, int extraPerColumn) const
{
    const int margin = GetMenuImageMargin(), image = MenuImageWidth();
    CVaroPopupMenu* popup = ParentPopup(menuBar);
    if (popup && popup->columnMode == 0)
        return rect.left + 2 * image + 4 * margin + 2 * extraPerColumn;
    return rect.left + image + 2 * margin + extraPerColumn;
}

// ---- Added operations.

void CVaroVisualManagerXP::OnFillFramedBarArea(HDC dc, RECT rect)
{
    FillRect(dc, &rect, m_barBackgroundBrush);
    look::FrameRect1(dc, rect, m_menuBorderColor);
}

void CVaroVisualManagerXP::DrawCaptionButtonGlyph(HDC dc, CVaroCaptionButton* button, int glyph, BOOL highlighted,
                                                  BOOL disabled, int x, int y)
{
    int state;
    auto onColor = [](COLORREF c) {
        return GetRValue(c) <= 192 && GetGValue(c) <= 192 && GetBValue(c) <= 192 ? CVaroMenuImages::White
                                                                                 : CVaroMenuImages::Black;
    };
    if (disabled) {
        state = CVaroMenuImages::Gray;
    } else if (button->highlighted) {
        state = onColor(button->pushed ? m_highlightPressedColor : m_highlightColor);
    } else if (button->pushed) {
        state = onColor(m_highlightPressedColor);
    } else if (button->foreground != noColor) {
        const COLORREF c = button->foreground;
        state = GetRValue(c) > 192 && GetGValue(c) > 192 && GetBValue(c) > 192 ? CVaroMenuImages::White
                                                                                : CVaroMenuImages::Black;
    } else {
        state = highlighted ? CVaroMenuImages::White : CVaroMenuImages::Black;
    }
    CVaroMenuImages::Draw(dc, glyph, {x, y}, state);
}

int CVaroVisualManagerXP::ExtendButtonRectToMenu(CVaroToolbarMenuButton* button, RECT& rect)
{
    CVaroPopupMenu* popup = OpenPopup(button);
    if (!popup || !popup->m_hWnd)
        return 0;
    RECT menu = {};
    GetWindowRect(popup->m_hWnd, &menu);
    const int buttonWidth = RectWidth(rect);
    if (button->IsKindOf(RUNTIME_CLASS(CCustomizeButton))) {
        auto* bar = DYNAMIC_DOWNCAST(CVaroBaseControlBar, button->parentBar);
        if (bar && bar->m_hWnd) {
            RECT screen = rect;
            MapWindowPoints(bar->m_hWnd, nullptr, reinterpret_cast<POINT*>(&screen), 2);
            if (bar->IsHorizontal()) {
                screen.top = menu.top;
                screen.bottom = menu.bottom;
            } else {
                screen.bottom += 1;
                screen.left = menu.left;
                screen.right = menu.right;
            }
            RECT common;
            if (!IntersectRect(&common, &screen, &menu))
                return 0;
        }
    }
    const int growth = RectWidth(menu) < buttonWidth ? 1 : 4;
    switch (popup->dropDirection) {
    case 1: rect.bottom += growth; return growth;
    case 2: rect.top -= growth; return growth;
    case 3:
        if (menu.bottom > rect.bottom) {
            rect.right -= 3;
            rect.right += 1;
            return 1;
        }
        rect.right += 4;
        return 4;
    case 4:
        if (menu.bottom > rect.bottom) {
            rect.left -= 1;
            return 1;
        }
        rect.left -= 4;
        return 4;
    default: return 4;
    }
}

void CVaroVisualManagerXP::OnFillHighlightedArea(HDC dc, RECT rect, HBRUSH brush, CVaroToolbarButton*)
{
    if (CVaroToolBarImages::alphaAwareMode) {
        CVaroDrawManager draw(dc);
        draw.DrawRect(rect, look::BrushColor(brush), noColor);
    } else if (brush) {
        FillRect(dc, &rect, brush);
    }
}

// ---- Bars.

void CVaroVisualManagerXP::OnFillBarBackground(HDC dc, CVaroBaseControlBar* bar, RECT client, RECT clip,
                                               BOOL nonClient)
{
    if (IsOnRebar(bar)) {
        FillRebarPaneWinXP(dc, bar, client);
        return;
    }
    if (RectIsEmpty(clip))
        clip = client;
    if (bar->IsKindOf(RUNTIME_CLASS(CVaroMenuBar)) || bar->IsKindOf(RUNTIME_CLASS(CVaroOutlookBarPane))) {
        CVaroVisualManager::OnFillBarBackground(dc, bar, client, clip, nonClient);
    } else if (auto* colorBar = DYNAMIC_DOWNCAST(CVaroColorBar, bar)) {
        if (bar->dialogParent)
            CVaroVisualManager::OnFillBarBackground(dc, bar, client, clip, nonClient);
        else
            FillRect(dc, &clip, colorBar->tearOff ? m_barBackgroundBrush : m_menuBackgroundBrush);
    } else if (bar->IsKindOf(RUNTIME_CLASS(CVaroCalculator))) {
        if (bar->dialogParent)
            CVaroVisualManager::OnFillBarBackground(dc, bar, client, clip, nonClient);
        else
            FillRect(dc, &clip, m_menuBackgroundBrush);
    } else if (bar->IsKindOf(RUNTIME_CLASS(CVaroCalendarBar))) {
        FillRect(dc, &clip, m_menuBackgroundBrush);
    } else if (auto* menuBar = DYNAMIC_DOWNCAST(CVaroPopupMenuBar, bar)) {
        FillRect(dc, &clip, m_menuBackgroundBrush);
        if (!menuBar->disableImageColumn) {
            const RECT gutter = {client.left, client.top + 1, GutterRight(menuBar, client, 2), client.bottom - 1};
            FillRect(dc, &gutter, m_barBackgroundBrush);
        }
    } else if (bar->IsKindOf(RUNTIME_CLASS(CVaroToolBar))) {
        if (bar->dialogParent)
            CVaroVisualManager::OnFillBarBackground(dc, bar, client, clip, nonClient);
        else
            FillRect(dc, &clip, m_barBackgroundBrush);
    } else if (bar->IsKindOf(RUNTIME_CLASS(CVaroAutoHideDockBar))) {
        FillRect(dc, &clip, m_tabAreaBrush);
    } else {
        CVaroVisualManager::OnFillBarBackground(dc, bar, client, clip, nonClient);
    }
}

void CVaroVisualManagerXP::OnDrawBarBorder(HDC dc, CVaroBaseControlBar* bar, RECT& rect)
{
    if (bar->dialogParent) {
        CVaroVisualManager::OnDrawBarBorder(dc, bar, rect);
        return;
    }
    const DWORD style = bar->GetBarStyle();
    if (!(style & VARO_CBRS_BORDER_ANY))
        return;
    const COLORREF face = uiGlobals.colorBarFace;
    const int w = RectWidth(rect), h = RectHeight(rect);
    if (style & VARO_CBRS_BORDER_LEFT)
        FillSolidRect(dc, rect.left, rect.top, 1, h - 1, face);
    if (style & VARO_CBRS_BORDER_TOP)
        FillSolidRect(dc, rect.left, rect.top, w - 1, 1, face);
    if (style & VARO_CBRS_BORDER_RIGHT)
        FillSolidRect(dc, RECT{rect.right - 1, rect.top, rect.right, rect.top + h}, face);
    if (style & VARO_CBRS_BORDER_BOTTOM)
        FillSolidRect(dc, RECT{rect.left, rect.bottom - 1, rect.left + w - 1, rect.bottom}, face);
    if (style & VARO_CBRS_BORDER_LEFT)
        ++rect.left;
    if (style & VARO_CBRS_BORDER_TOP)
        ++rect.top;
    if (style & VARO_CBRS_BORDER_RIGHT)
        --rect.right;
    if (style & VARO_CBRS_BORDER_BOTTOM)
        --rect.bottom;
}

void CVaroVisualManagerXP::OnDrawBarGripper(HDC dc, RECT gripper, BOOL horizontal, CVaroBaseControlBar* bar)
{
    if (bar && bar->dialogParent) {
        CVaroVisualManager::OnDrawBarGripper(dc, gripper, horizontal, bar);
        return;
    }
    if (!m_horzLinesBrush)
        CreatePatternBrushes();
    const bool dockingPane = bar && bar->IsKindOf(RUNTIME_CLASS(CVaroDockingControlBar));
    HBRUSH brush;
    RECT strip = gripper;
    if (dockingPane) {
        InflateRect(&strip, -4, 0);
        brush = horizontal ? m_vertLinesBrush : m_horzLinesBrush;
    } else if (horizontal) {
        const int mid = (gripper.left + gripper.right) / 2;
        strip = {mid - 1, gripper.top + 5, mid + 2, gripper.bottom - 5};
        brush = m_horzLinesBrush;
    } else {
        const int mid = (gripper.top + gripper.bottom) / 2;
        strip = {gripper.left + 5, mid - 1, gripper.right - 5, mid + 2};
        brush = m_vertLinesBrush;
    }
    const bool menuBar = bar && bar->IsKindOf(RUNTIME_CLASS(CVaroMenuBar));
    const COLORREF oldText = SetTextColor(dc, m_gripperColor);
    const COLORREF oldBack = SetBkColor(dc, menuBar ? m_barBackgroundColor : uiGlobals.colorBarFace);
    FillRect(dc, &strip, brush);
    if (dockingPane && bar->m_hWnd) {
        char title[256] = {};
        GetWindowTextA(bar->m_hWnd, title, sizeof title);
        const std::string text = std::string(" ") + title + " ";
        const int oldMode = SetBkMode(dc, OPAQUE);
        SetTextColor(dc, uiGlobals.colorBarText);
        SelectedObject font(dc, horizontal ? uiGlobals.fontRegular.Get() : uiGlobals.fontVertDown.Get());
        RECT textRect = strip;
        if (horizontal) {
            DrawTextA(dc, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        } else {
            textRect.left = strip.right;
            DrawTextA(dc, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_NOCLIP);
        }
        SetBkMode(dc, oldMode);
    }
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

void CVaroVisualManagerXP::OnDrawSeparator(HDC dc, CVaroBaseControlBar* bar, RECT rect, BOOL horizontal)
{
    if (bar && bar->dialogParent) {
        CVaroVisualManager::OnDrawSeparator(dc, bar, rect, horizontal);
        return;
    }
    if (horizontal) {
        const int x = (rect.left + rect.right) / 2;
        look::PenLine(dc, m_separatorPen, x, rect.top, x, rect.bottom - 1);
        return;
    }
    const int y = (rect.top + rect.bottom) / 2;
    int left = rect.left, right = rect.right;
    auto* menuBar = DYNAMIC_DOWNCAST(CVaroPopupMenuBar, bar);
    // A ribbon panel's menu bar has a gutter only when it lays itself out.
    const auto* ribbonMenuBar = DYNAMIC_DOWNCAST(CVaroRibbonPanelMenuBar, bar);
    if (menuBar && !bar->IsKindOf(RUNTIME_CLASS(CVaroColorBar)) && !bar->IsKindOf(RUNTIME_CLASS(CVaroCalculator)) &&
        !bar->IsKindOf(RUNTIME_CLASS(CVaroCalendarBar)) && !(ribbonMenuBar && !ribbonMenuBar->ownLayout)) {
        const int margin = GetMenuImageMargin(), image = MenuImageWidth();
        CVaroPopupMenu* popup = ParentPopup(menuBar);
        if (menuBar->disableImageColumn)
            left = 0;
        else if (popup && popup->columnMode == 0)
            left = rect.left + 3 * margin + 2 * image + 2;
        else
            left = rect.left + margin + image + 1;
        RECT client = {};
        if (menuBar->m_hWnd && GetClientRect(menuBar->m_hWnd, &client) && client.right - right < 50)
            right = client.right;
    }
    look::PenLine(dc, m_separatorPen, left, y, right, y);
}

// ---- Popup menus.

void CVaroVisualManagerXP::OnDrawMenuBorder(HDC dc, CVaroPopupMenu* menu, RECT rect)
{
    look::FrameRect1(dc, rect, m_menuBorderColor);
    look::FrameRect1(dc, Inflated(rect, -1, -1), m_menuBackgroundColor);
    const RECT gutterEdge = {rect.left + 1, rect.top + 1, rect.left + 2, rect.top + RectHeight(rect) - 1};
    FillRect(dc, &gutterEdge, m_barBackgroundBrush);
    if (!menu)
        return;

    // A submenu opens its border toward the item of the parent menu that opened it.
    CVaroPopupMenu* parent = menu->GetParentPopupMenu();
    if (parent && parent->connectedSubmenu && !menu->rightToLeft && menu->parentButton &&
        menu->parentButton->connectsToPopup && menu->m_hWnd && parent->m_hWnd) {
        RECT mine = {}, theirs = {};
        GetWindowRect(menu->m_hWnd, &mine);
        GetWindowRect(parent->m_hWnd, &theirs);
        const int itemHeight = menu->GetMenuBar() && !menu->GetMenuBar()->buttons.empty()
                                   ? RectHeight(menu->GetMenuBar()->buttons.front()->rect)
                                   : 0;
        RECT strip = mine.left < theirs.left ? RECT{rect.right - 1, rect.top, rect.right + 1, rect.top + itemHeight}
                                             : RECT{rect.left - 1, rect.top, rect.left + 1, rect.top + itemHeight};
        if (theirs.top > mine.top) {
            strip.bottom = rect.bottom;
            strip.top = rect.bottom - itemHeight;
        }
        if (!RectIsEmpty(strip))
            FillRect(dc, &strip, m_barBackgroundBrush);
    }

    // A menu opened by a button joins the button where the two meet.
    CVaroToolbarMenuButton* button = menu->parentButton;
    if (!m_joinMenuWithButton || CVaroToolBar::IsCustomizeMode() || parent || !button || !button->connectsToPopup)
        return;
    HWND barWindow = WindowOf(button->parentBar);
    if (!barWindow || !menu->m_hWnd)
        return;
    RECT buttonRect = button->rect;
    MapWindowPoints(barWindow, menu->m_hWnd, reinterpret_cast<POINT*>(&buttonRect), 2);
    RECT strip;
    switch (menu->dropDirection) {
    case 1: strip = {buttonRect.left + 1, rect.top - 1, buttonRect.right - 1, rect.top}; break;
    case 2: strip = {buttonRect.left + 1, rect.bottom, buttonRect.right - 1, rect.bottom + 1}; break;
    case 3: strip = {rect.left - 1, buttonRect.top + 1, rect.left, buttonRect.bottom - 1}; break;
    case 4: strip = {rect.right, buttonRect.top + 1, rect.right + 1, buttonRect.bottom - 1}; break;
    default: return;
    }
    const bool rows = menu->dropDirection <= 2;
    const int length = rows ? RectWidth(strip) : RectHeight(strip);
    if (length > (rows ? RectWidth(rect) : RectHeight(rect)) + 2)
        return;
    const RECT menuGrown = Inflated(rect, 1, 1), buttonGrown = Inflated(buttonRect, 1, 1);
    IntersectRect(&strip, &strip, &menuGrown);
    IntersectRect(&strip, &strip, &buttonGrown);
    if (!RectIsEmpty(strip))
        FillRect(dc, &strip, m_barBackgroundBrush);
}

void CVaroVisualManagerXP::OnDrawMenuShadow(HDC dc, RECT menuRect, RECT excludeRect, int depth, int minBrightness,
                                            int maxBrightness, HBITMAP* savedBottom, HBITMAP* savedRight,
                                            BOOL rightToLeft)
{
    if (RectIsEmpty(excludeRect)) {
        CVaroDrawManager draw(dc);
        draw.DrawShadow(menuRect, depth, maxBrightness, minBrightness, savedBottom, savedRight,
                        m_ribbonCategoryShadow, !rightToLeft);
        return;
    }
    // The shadow is composed off-screen so that it does not fall on the button.
    const int width = RectWidth(menuRect) + depth, height = RectHeight(menuRect) + depth;
    MemoryDcHandle memory(CreateCompatibleDC(dc));
    BitmapHandle bitmap(CreateCompatibleBitmap(dc, width, height));
    if (!memory || !bitmap)
        return;
    SelectedObject selected(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, menuRect.left, menuRect.top, SRCCOPY);
    CVaroDrawManager draw(memory);
    draw.DrawShadow({0, 0, RectWidth(menuRect), RectHeight(menuRect)}, depth, maxBrightness, minBrightness, nullptr,
                    nullptr, m_ribbonCategoryShadow, !rightToLeft);
    BitBlt(memory, excludeRect.left - menuRect.left, excludeRect.top - menuRect.top, RectWidth(excludeRect),
           RectHeight(excludeRect), dc, excludeRect.left, excludeRect.top, SRCCOPY);
    BitBlt(dc, menuRect.left, menuRect.top, width, height, memory, 0, 0, SRCCOPY);
}

COLORREF CVaroVisualManagerXP::OnDrawMenuLabel(HDC dc, RECT rect)
{
    FillRect(dc, &rect, m_barBackgroundBrush);
    Draw3dRect(dc, {rect.left, rect.bottom - 2, rect.right, rect.bottom}, uiGlobals.colorBarShadow,
               uiGlobals.colorBarHighlight);
    return uiGlobals.colorBarText;
}

void CVaroVisualManagerXP::OnDrawMenuSystemButton(HDC dc, RECT rect, UINT systemCommand, UINT style,
                                                  BOOL highlighted)
{
    int glyph;
    switch (systemCommand) {
    case SC_MINIMIZE: glyph = CVaroMenuImages::Minimize; break;
    case SC_CLOSE: glyph = CVaroMenuImages::Close; break;
    case SC_RESTORE: glyph = CVaroMenuImages::Restore; break;
    default: return;
    }
    const bool disabled = (style & VARO_TBBS_DISABLED) != 0;
    int state = disabled ? CVaroMenuImages::Gray : CVaroMenuImages::Black;
    if (highlighted && !disabled) {
        OnFillHighlightedArea(dc, rect, style & VARO_TBBS_PRESSED ? m_highlightPressedBrush : m_highlightBrush, nullptr);
        Frame(dc, rect, m_highlightBorderColor);
        state = CVaroMenuImages::White;
    }
    CVaroMenuImages::DrawCentered(dc, glyph, rect, state);
}

void CVaroVisualManagerXP::OnDrawComboDropButton(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                                 CVaroToolbarButton*)
{
    if (dropped || highlighted) {
        OnFillHighlightedArea(dc, rect, dropped ? m_highlightPressedBrush : m_highlightBrush, nullptr);
        if (CVaroToolBarImages::alphaAwareMode) {
            CVaroDrawManager draw(dc);
            draw.DrawLine(rect.left, rect.top, rect.left, rect.bottom, m_highlightBorderColor);
        } else {
            look::PenLine(dc, m_highlightBorderPen, rect.left, rect.top, rect.left, rect.bottom);
        }
    } else if (CVaroToolBarImages::alphaAwareMode) {
        FillRect(dc, &rect, uiGlobals.brushBarFace);
        CVaroDrawManager draw(dc);
        draw.DrawRect(rect, noColor, uiGlobals.colorBarWindow);
    } else {
        FillRect(dc, &rect, uiGlobals.brushBarFace);
        look::FrameRect1(dc, rect, uiGlobals.colorWindow);
    }
    const int state = disabled              ? CVaroMenuImages::Gray
                      : dropped && highlighted ? CVaroMenuImages::White
                                               : CVaroMenuImages::Black;
    const COLORREF oldText = GetTextColor(dc);
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowDown, rect, state);
    SetTextColor(dc, oldText);
}

void CVaroVisualManagerXP::OnDrawComboBorder(HDC dc, RECT rect, BOOL, BOOL dropped, BOOL highlighted,
                                             CVaroToolbarButton*)
{
    if (dropped || highlighted)
        Frame(dc, Inflated(rect, -1, -1), m_highlightBorderColor);
}

void CVaroVisualManagerXP::OnDrawEditBorder(HDC dc, RECT rect, BOOL, BOOL highlighted, CVaroToolbarButton*)
{
    if (highlighted)
        Frame(dc, rect, m_highlightBorderColor);
}

void CVaroVisualManagerXP::OnDrawTearOffCaption(HDC dc, RECT rect, BOOL active)
{
    if (!m_horzLinesBrush)
        CreatePatternBrushes();
    FillRect(dc, &rect, m_menuBackgroundBrush);
    RECT inner = Inflated(rect, -1, -1);
    OnFillHighlightedArea(dc, inner, active ? m_highlightBrush : m_barBackgroundBrush, nullptr);
    const int image2 = 2 * MenuImageWidth();
    const int b = image2 > 18 ? image2 : 20;
    RECT strip = inner;
    strip.left = inner.left + (RectWidth(inner) - b) / 2;
    strip.right = strip.left + b;
    InflateRect(&strip, 0, active ? -2 : -1);
    const COLORREF oldText = SetTextColor(dc, active ? uiGlobals.colorBarDarkShadow : uiGlobals.colorBarShadow);
    const COLORREF oldBack = SetBkColor(dc, active ? m_highlightColor : m_barBackgroundColor);
    FillRect(dc, &strip, m_horzLinesBrush);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    if (active)
        look::FrameRect1(dc, inner, uiGlobals.colorBarDarkShadow);
}

void CVaroVisualManagerXP::OnDrawMenuResizeBar(HDC dc, RECT rect, int side)
{
    if (!m_horzLinesBrush)
        CreatePatternBrushes();
    FillRect(dc, &rect, m_menuBackgroundBrush);
    const RECT inner = Inflated(rect, -1, -1);
    OnFillHighlightedArea(dc, inner, m_barBackgroundBrush, nullptr);
    const int size = RectHeight(inner);
    RECT grip = inner;
    if (side == 1 || side == 3)
        grip.left = inner.right - size;
    else
        grip.left = inner.left + (RectWidth(inner) - size) / 2;
    grip.right = grip.left + size;
    InflateRect(&grip, -2, -2);
    const COLORREF oldText = SetTextColor(dc, uiGlobals.colorBarShadow);
    const COLORREF oldBack = SetBkColor(dc, m_barBackgroundColor);
    FillRect(dc, &grip, m_horzLinesBrush);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

// ---- Toolbar buttons and menu items.

void CVaroVisualManagerXP::OnFillButtonInterior(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state)
{
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    if (CVaroToolBar::IsCustomizeMode() && !CVaroToolBar::altDrag && !button->locked)
        return;
    const bool menuItem = IsMenuItem(button);
    if (!menuItem && !m_ditheredCheckedButtons)
        return;
    auto* menuButton = DYNAMIC_DOWNCAST(CVaroToolbarMenuButton, button);
    HBRUSH brush = (button->style & VARO_TBBS_PRESSED) && !menuItem ? m_highlightPressedBrush : m_highlightBrush;
    if (menuButton && !menuItem && menuButton->IsDroppedDown()) {
        ExtendButtonRectToMenu(menuButton, rect);
        brush = m_barBackgroundBrush;
    }
    const bool checked = (button->style & VARO_TBBS_CHECKED) != 0;
    if (checked)
        brush = state == ButtonsIsHighlighted ? m_highlightPressedBrush : m_highlightCheckedBrush;
    if (menuButton && (button->style & VARO_TBBS_DISABLED))
        brush = m_menuBackgroundBrush;
    if (!checked)
        InflateRect(&rect, -1, -1);
    OnFillHighlightedArea(dc, rect, brush, button);
}

void CVaroVisualManagerXP::OnDrawButtonBorder(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state)
{
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    COLORREF color = m_highlightBorderColor;
    const bool menuItem = IsMenuItem(button);
    auto* menuButton = DYNAMIC_DOWNCAST(CVaroToolbarMenuButton, button);
    if (menuButton && !menuItem && menuButton->IsDroppedDown()) {
        CVaroPopupMenu* popup = OpenPopup(menuButton);
        if (popup && ((popup->m_hWnd && IsWindowVisible(popup->m_hWnd)) || popup->opening)) {
            color = m_menuBorderColor;
            ExtendButtonRectToMenu(menuButton, rect);
            if (m_shadowUnderOpenedButton && !popup->rightToLeft && CVaroPopupMenu::menuShadows &&
                !CVaroToolBar::IsCustomizeMode() && IsHighColorDisplay() && !popup->noShadow) {
                CVaroDrawManager draw(dc);
                draw.DrawShadow(rect, m_menuShadowDepth, 100, 75, nullptr, nullptr, m_ribbonCategoryShadow, TRUE);
            }
        }
    }
    const bool checked = (button->style & VARO_TBBS_CHECKED) != 0;
    if (state == ButtonsIsPressed && !menuItem && m_pressedBorderColor != noColor && !checked &&
        RectWidth(rect) > 5 && RectHeight(rect) > 5)
        color = m_pressedBorderColor;
    if (menuItem && checked) {
        if (button->style & VARO_TBBS_MARKED)
            color = m_pressedBorderColor;
        rect.bottom += 1;
    }
    Frame(dc, rect, color);
}

void CVaroVisualManagerXP::OnDrawDropDownButtonSeparator(HDC dc, CVaroToolbarButton*, RECT rect, VaroButtonState,
                                                         BOOL horizontal)
{
    if (horizontal)
        look::PenLine(dc, m_highlightBorderPen, rect.left, rect.top, rect.left, rect.bottom);
    else
        look::PenLine(dc, m_highlightBorderPen, rect.left, rect.top, rect.right, rect.top);
}

void CVaroVisualManagerXP::OnHighlightMenuItem(HDC dc, CVaroToolbarMenuButton* item, RECT rect,
                                               COLORREF& highlightText)
{
    InflateRect(&rect, -1, 0);
    OnFillHighlightedArea(dc, rect, item->style & VARO_TBBS_DISABLED ? m_menuBackgroundBrush : m_highlightBrush, item);
    Frame(dc, rect, m_highlightBorderColor);
    highlightText = GetHighlightedMenuItemTextColor(item);
}

COLORREF CVaroVisualManagerXP::GetHighlightedMenuItemTextColor(CVaroToolbarMenuButton* item)
{
    if (item->style & VARO_TBBS_DISABLED)
        return uiGlobals.colorGrayText;
    return look::ContrastText(m_highlightColor);
}

void CVaroVisualManagerXP::OnHighlightRarelyUsedMenuItems(HDC dc, RECT rect)
{
    rect.left -= 1;
    rect.right = rect.left + 2 * GetMenuImageMargin() + MenuImageWidth() + 2;
    FillRect(dc, &rect, m_rarelyUsedBackgroundBrush);
}

COLORREF CVaroVisualManagerXP::GetToolbarButtonTextColor(CVaroToolbarButton* button, VaroButtonState state)
{
    if (uiGlobals.IsHighContrastMode())
        return CVaroVisualManager::GetToolbarButtonTextColor(button, state);
    const bool disabled =
        CVaroToolBar::IsCustomizeMode() ? !button->IsEditable() : (button->style & VARO_TBBS_DISABLED) != 0;
    if (button->IsKindOf(RUNTIME_CLASS(CVaroOutlookButton)))
        return disabled ? uiGlobals.colorGrayText : uiGlobals.colorBarText;
    if (state == ButtonsIsHighlighted && (button->style & (VARO_TBBS_CHECKED | VARO_TBBS_PRESSED)))
        return uiGlobals.colorHighlightText;
    return CVaroVisualManager::GetToolbarButtonTextColor(button, state);
}

COLORREF CVaroVisualManagerXP::OnFillCommandsListBackground(HDC dc, RECT rect, BOOL selected)
{
    if (selected) {
        if (m_ditheredCheckedButtons)
            rect.left = 0;
        OnFillHighlightedArea(dc, rect, m_highlightBrush, nullptr);
        Frame(dc, rect, m_highlightBorderColor);
        return look::ContrastText(m_highlightColor);
    }
    FillRect(dc, &rect, m_menuBackgroundBrush);
    const RECT gutter = {rect.left, rect.top, rect.left + MenuImageWidth() + GetMenuImageMargin() + 2, rect.bottom};
    FillRect(dc, &gutter, m_barBackgroundBrush);
    return uiGlobals.colorBarText;
}

void CVaroVisualManagerXP::OnDrawMenuArrowOnCustomizeList(HDC dc, RECT command, BOOL)
{
    RECT arrow = command;
    arrow.left = arrow.right - CVaroMenuImages::Size().cx;
    const bool light = GetRValue(m_highlightColor) >= 128 && GetGValue(m_highlightColor) >= 128 &&
                       GetBValue(m_highlightColor) >= 128;
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowRightLarge, arrow,
                                  light ? CVaroMenuImages::Black : CVaroMenuImages::White);
    look::ColorLine(dc, light ? RGB(0, 0, 0) : RGB(255, 255, 255), arrow.left - 1, command.top + 2, arrow.left - 1,
                    command.bottom - 2);
}
