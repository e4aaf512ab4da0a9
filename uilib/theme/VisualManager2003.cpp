// The gradient look: the Windows theme variant, the bar colours and the palette.
#include "theme/VisualManager2003.h"

#include <algorithm>

#include "planner/PlannerViews.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"

IMPLEMENT_DYNCREATE(CVaroVisualManager2003, CVaroVisualManagerXP)

using look::Mix;
using look::Scale;


BarColors ComputeBarColors2003(const BarColorsInput& in)
{
    if (!in.highColor || !in.themedColors)
        return in.system;
    const COLORREF b = in.base;
    COLORREF face;
    switch (in.variant) {
    case WindowsThemeOlive: face = Mix(Scale(b, 120), Mix(b, in.sysWindow, 1.0, 2, 1), 1.0, 2, 1); break;
    case WindowsThemeSilver:
        face = Scale(Mix(Mix(b, in.sysButtonFace, 0.75, 2, 1), Mix(b, in.sysWindow, 1.03, 1, 1), 1.0, 1, 1), 95);
        break;
    default: face = Mix(in.sysMenuHighlight, in.sysWindow, 1.0, 1, 1); break;
    }
    return {face, Scale(face, 70), Scale(face, 130), Scale(face, 50), Scale(face, 110)};
}

Palette2003 ComputePalette2003(const Palette2003Input& in)
{
    Palette2003 p = {};
    const COLORREF b = in.base;
    switch (in.variant) {
    case WindowsThemeOlive:
        p.toolbarDark = Scale(b, 120);
        p.dockStart = Mix(b, in.sysButtonFace, 0.87, 1, 3);
        p.toolbarLight = Mix(b, in.sysWindow, 1.0, 2, 1);
        p.dockEnd = Mix(b, in.sysWindow, 1.03, 1, 1);
        break;
    case WindowsThemeSilver:
        p.toolbarDark = Mix(b, in.sysButtonFace, 0.75, 2, 1);
        p.dockStart = Scale(b, 120);
        p.toolbarLight = Mix(b, in.sysButtonHighlight, 0.98, 1, 1);
        p.dockEnd = Mix(b, in.sysWindow, 1.03, 1, 1);
        break;
    default:
        p.toolbarDark = Mix(b, in.sysButtonFace, 0.93, 2, 1);
        p.dockStart = Mix(b, in.sys3dLight, 0.99, 2, 1);
        p.toolbarLight = in.variant == WindowsThemeBlue ? Mix(b, in.sysWindow, 1.03, 1, 1) : Mix(b, in.sysWindow, 1.0, 1, 4);
        p.dockEnd = p.toolbarLight;
        break;
    }
    p.vertToolbarStart = p.toolbarLight;
    p.vertToolbarEnd = Scale(p.toolbarDark, 98);

    COLORREF barShadow = in.barShadow;
    p.floatingFrame = p.highlightBorder = p.menuBorder = p.menuBackground = p.barDarkShadow = p.barShadow = noColor;
    if (in.themedColors) {
        const COLORREF t1 = in.accent1, t2 = in.accent2, t3 = in.windowFillHint, t4 = in.borderHint, t5 = in.accent5;
        p.hotFill = Mix(t1, t2, 1.3, 1, 1);
        p.hotTop = Mix(t1, t3, 1.55, 2, 1);
        p.hotBottom = Mix(t1, t2, 1.03, 2, 1);
        p.pressedTop = Mix(t1, t3, 1.03, 1, 2);
        p.floatingFrame = Mix(t4, b, 0.84, 1, 4);
        if (in.variant == WindowsThemeOlive) {
            p.accentDark = Mix(t4, b, 0.63, 1, 3);
            p.accentLight = Mix(t5, b, 1.2, 1, 3);
        } else {
            p.accentDark = Scale(in.activeCaption, 60);
            p.accentLight = Mix(p.accentDark, b, in.variant == WindowsThemeBlue ? 1.61 : 1.0, 3, 1);
        }
        p.barDarkShadow = p.accentDark;
        if (in.variant != WindowsThemeSilver)
            p.barShadow = barShadow = Mix(t5, b, 1.4, 1, 3);
        p.toolbarEdge = Scale(p.toolbarDark, in.variant == WindowsThemeSilver ? 80 : 50);
        p.gripperDot = Scale(p.vertToolbarEnd, 40);
        p.separator = Scale(p.vertToolbarEnd, 81);
        p.highlightBorder = p.gripperDot;
        p.menuBorder = Scale(b, 80);
        p.captionBottom = p.accentDark;
        p.captionTop = p.accentLight;
        p.plannerSelection = RGB(249, 203, 95);
        p.plannerLine = RGB(187, 85, 3);
        p.menuBackground = CVaroDrawManager::ScaleColorFactor(in.barWindow, 0.96);
    } else {
        p.hotFill = noColor;
        p.hotTop = in.xp.highlight;
        p.hotBottom = in.xp.highlightPressed;
        p.pressedTop = Scale(in.xp.highlight, 120);
        p.accentDark = in.barShadow;
        p.accentLight = Mix(in.barShadow, in.barFace, 1.0, 1, 1);
        p.toolbarEdge = Scale(p.toolbarDark, 75);
        p.gripperDot = p.captionTop = in.barShadow;
        p.captionBottom = in.barDarkShadow;
        p.plannerSelection = in.xp.highlight;
        p.separator = in.barShadow;
        p.plannerLine = in.xp.highlightBorder;
    }
    p.pressedBottom = p.checkedTop = p.hotBottom;
    p.checkedBottom = Scale(p.pressedTop, 120);
    p.toolbarHighlight = Mix(p.toolbarDark, p.toolbarLight, 0.92, 1, 1);

    if (in.themedColors && in.explorerBar) {
        p.tasksPaneTop = in.explorerTop;
        p.tasksPaneBottom = in.explorerBottom;
        p.groupCaptionEnd = in.explorerGroupFill;
        p.specialCaptionStart = in.explorerSpecialFill;
        p.specialCaptionEnd = p.groupCaptionEnd;
        p.groupInteriorTop = p.groupInteriorBottom = in.explorerGroupFill;
        p.tasksGroupBorder = in.explorerGroupBorder;
        p.groupCaptionStart = p.tasksGroupBorder;
    } else {
        p.tasksPaneBottom = p.dockStart;
        p.tasksPaneTop = p.toolbarLight;
        p.groupCaptionEnd = p.dockStart;
        p.groupCaptionStart = p.toolbarLight;
        p.specialCaptionStart = Mix(p.accentDark, Scale(barShadow, 125), 1.0, 1, 1);
        p.specialCaptionEnd = p.accentLight;
        p.groupInteriorTop = p.groupInteriorBottom = p.tasksGroupBorder = p.toolbarLight;
    }
    return p;
}

CVaroVisualManager2003::CVaroVisualManager2003(BOOL temporary) : CVaroVisualManagerXP(temporary)
{
    m_windowsTheme = WindowsThemeNone;
    m_menuShadowDepth = 3;
    m_shadowHighlightedImage = FALSE;
    m_fadeInactiveImage = FALSE;
    const int metrics[9] = {8, 8, 8, 18, 3, 3, 8, 5, 4};
    std::copy(metrics, metrics + 9, m_tasksPaneMetrics);
    m_tasksPaneOption = 1;
    CVaroVisualManager2003::OnUpdateSystemColors();
}

CVaroVisualManager2003::~CVaroVisualManager2003() = default;

COLORREF CVaroVisualManager2003::ThemeSysColor(int index) const
{
    if (m_themes[ThemeWindow] && m_getThemeSysColor)
        return m_getThemeSysColor(m_themes[ThemeWindow], index);
    return uiGlobals.sysColorSource(index);
}

COLORREF CVaroVisualManager2003::ThemeColor(ThemeClass themeClass, int part, int state, int property) const
{
    COLORREF color = 0;
    if (!m_getThemeColor || !m_themes[themeClass] ||
        FAILED(m_getThemeColor(m_themes[themeClass], part, state, property, &color)))
        return noColor;
    return color;
}

BOOL CVaroVisualManager2003::DrawThemePart(ThemeClass themeClass, HDC dc, int part, int state, const RECT& rect)
{
    if (!m_drawThemeBackground || !m_themes[themeClass])
        return FALSE;
    return SUCCEEDED(m_drawThemeBackground(m_themes[themeClass], dc, part, state, &rect, nullptr));
}

COLORREF CVaroVisualManager2003::GetThemeBaseColor()
{
    if (m_themedColors && m_themes[ThemeWindow])
        return ThemeSysColor(COLOR_MENUHILIGHT);
    return uiGlobals.colorBarFace;
}

COLORREF CVaroVisualManager2003::GetWindowBaseColor()
{
    return ThemeSysColor(COLOR_WINDOW);
}

void CVaroVisualManager2003::UpdateBarColors()
{
    auto buttonColor = [this](int index) {
        if (m_themes[ThemeButton] && m_getThemeSysColor)
            return m_getThemeSysColor(m_themes[ThemeButton], index);
        return uiGlobals.sysColorSource(index);
    };
    BarColorsInput input = {};
    input.variant = m_windowsTheme;
    input.themedColors = m_themedColors;
    input.highColor = IsHighColorDisplay();
    input.base = GetThemeBaseColor();
    input.sysMenuHighlight = ThemeSysColor(COLOR_MENUHILIGHT);
    input.sysWindow = ThemeSysColor(COLOR_WINDOW);
    input.sysButtonFace = ThemeSysColor(COLOR_BTNFACE);
    input.system = {buttonColor(COLOR_BTNFACE), buttonColor(COLOR_BTNSHADOW), buttonColor(COLOR_BTNHIGHLIGHT),
                    buttonColor(COLOR_3DDKSHADOW), buttonColor(COLOR_3DLIGHT)};
    const BarColors bar = ComputeBarColors2003(input);
    uiGlobals.colorBarFace = bar.face;
    uiGlobals.colorBarShadow = bar.shadow;
    uiGlobals.colorBarHighlight = bar.highlight;
    uiGlobals.colorBarDarkShadow = bar.darkShadow;
    uiGlobals.colorBarLight = bar.light;
    uiGlobals.brushBarFace.Reset(CreateSolidBrush(bar.face));
}

void CVaroVisualManager2003::OnUpdateSystemColors()
{
    OpenThemes();
    m_windowsTheme = GetStandardWinXPTheme();
    if (!themeColorsEnabled && m_windowsTheme != WindowsThemeNone)
        m_windowsTheme = WindowsThemeOther;
    m_themedColors = m_windowsTheme >= WindowsThemeBlue && m_windowsTheme <= WindowsThemeSilver;
    UpdateBarColors();
    CVaroVisualManagerXP::OnUpdateSystemColors();
    Build2003Palette();
}

void CVaroVisualManager2003::Build2003Palette()
{
    if (!IsHighColorDisplay()) {
        m_tasksPaneBottomColor = m_tasksPaneTopColor = uiGlobals.colorBarWindow;
        m_groupCaptionEndColor = m_groupCaptionStartColor = m_specialCaptionStartColor = m_specialCaptionEndColor =
            uiGlobals.colorBarFace;
        m_groupInteriorTopColor = m_groupInteriorBottomColor = uiGlobals.colorBarWindow;
        m_tasksGroupBorderColor = uiGlobals.colorButtonShadow;
        m_toolbarLightColor = m_dockEndColor = uiGlobals.colorBarLight;
        m_tasksGroupBorderPen.Reset(CreatePen(PS_SOLID, 1, m_tasksGroupBorderColor));
        m_expandBoxLightPen.Reset(CreatePen(PS_SOLID, 1, uiGlobals.colorButtonLight));
        m_expandBoxDarkPen.Reset(CreatePen(PS_SOLID, 1, uiGlobals.colorButtonShadow));
        m_toolbarHighlightColor = uiGlobals.colorButtonHighlight;
        // Colours the low-colour drawing still reads get the plain system colours.
        m_dockStartColor = uiGlobals.colorBarFace;
        m_toolbarDarkColor = m_toolbarEdgeColor = uiGlobals.colorBarShadow;
        m_toolbarEdgePen.Reset(CreatePen(PS_SOLID, 1, m_toolbarEdgeColor));
        m_toolbarLightBrush.Reset(CreateSolidBrush(m_toolbarLightColor));
        m_barFaceBrush.Reset(CreateSolidBrush(uiGlobals.colorBarFace));
        m_barHighlightPen.Reset(CreatePen(PS_SOLID, 1, uiGlobals.colorBarHighlight));
        m_plannerLinePen.Reset(CreatePen(PS_SOLID, 1, m_highlightBorderColor));
        m_hotFillColor = noColor;
        return;
    }

    Palette2003Input in = {};
    in.variant = m_windowsTheme;
    in.themedColors = m_themedColors;
    in.base = GetThemeBaseColor();
    in.sysButtonFace = ThemeSysColor(COLOR_BTNFACE);
    in.sys3dLight = ThemeSysColor(COLOR_3DLIGHT);
    in.sysWindow = ThemeSysColor(COLOR_WINDOW);
    in.sysButtonHighlight = ThemeSysColor(COLOR_BTNHIGHLIGHT);
    if (m_themedColors) {
        in.accent1 = ThemeColor(ThemeButton, 1, 0, TmtAccentColorHint);
        in.accent2 = ThemeColor(ThemeButton, 2, 0, TmtAccentColorHint);
        in.accent5 = ThemeColor(ThemeButton, 1, 5, TmtAccentColorHint);
        in.windowFillHint = ThemeColor(ThemeWindow, 18, 0, TmtFillColorHint);
        in.borderHint = ThemeColor(ThemeButton, 2, 0, TmtBorderColorHint);
        in.explorerBar = m_themes[ThemeExplorerBar] != nullptr;
        if (in.explorerBar) {
            in.explorerTop = ThemeColor(ThemeExplorerBar, 0, 0, TmtGradientColor1);
            in.explorerBottom = ThemeColor(ThemeExplorerBar, 0, 0, TmtGradientColor2);
            in.explorerGroupFill = ThemeColor(ThemeExplorerBar, 5, 0, TmtFillColor);
            in.explorerSpecialFill = ThemeColor(ThemeExplorerBar, 12, 0, TmtFillColor);
            in.explorerGroupBorder = ThemeColor(ThemeExplorerBar, 5, 0, TmtBorderColor);
        }
    }
    in.barFace = uiGlobals.colorBarFace;
    in.barShadow = uiGlobals.colorBarShadow;
    in.barDarkShadow = uiGlobals.colorBarDarkShadow;
    in.barHighlight = uiGlobals.colorBarHighlight;
    in.barWindow = uiGlobals.colorBarWindow;
    in.activeCaption = uiGlobals.colorActiveCaption;
    in.xp = {m_menuBackgroundColor, 0, m_barBackgroundColor, m_rarelyUsedBackgroundColor, m_inactiveTabTextColor,
             m_highlightColor, m_highlightPressedColor, m_highlightCheckedColor, m_highlightBorderColor,
             m_separatorColor, m_paneBorderColor, m_menuBorderColor, 0, m_gripperColor};
    const Palette2003 p = ComputePalette2003(in);

    m_dockStartColor = p.dockStart;
    m_dockEndColor = p.dockEnd;
    m_toolbarDarkColor = p.toolbarDark;
    m_toolbarLightColor = p.toolbarLight;
    m_toolbarHighlightColor = p.toolbarHighlight;
    m_vertToolbarStartColor = p.vertToolbarStart;
    m_vertToolbarEndColor = p.vertToolbarEnd;
    m_accentDarkColor = p.accentDark;
    m_accentLightColor = p.accentLight;
    m_toolbarEdgeColor = p.toolbarEdge;
    m_hotFillColor = p.hotFill;
    m_hotTopColor = p.hotTop;
    m_hotBottomColor = p.hotBottom;
    m_pressedTopColor = p.pressedTop;
    m_pressedBottomColor = p.pressedBottom;
    m_checkedTopColor = p.checkedTop;
    m_checkedBottomColor = p.checkedBottom;
    m_gripperDotColor = p.gripperDot;
    m_captionTopColor = p.captionTop;
    m_captionBottomColor = p.captionBottom;
    m_separatorColor = p.separator;
    m_plannerSelectionColor = p.plannerSelection;
    m_tasksPaneTopColor = p.tasksPaneTop;
    m_tasksPaneBottomColor = p.tasksPaneBottom;
    m_groupCaptionStartColor = p.groupCaptionStart;
    m_groupCaptionEndColor = p.groupCaptionEnd;
    m_specialCaptionStartColor = p.specialCaptionStart;
    m_specialCaptionEndColor = p.specialCaptionEnd;
    m_groupInteriorTopColor = p.groupInteriorTop;
    m_groupInteriorBottomColor = p.groupInteriorBottom;
    m_tasksGroupBorderColor = p.tasksGroupBorder;
    if (p.floatingFrame != noColor)
        m_floatingFrameBrush.Reset(CreateSolidBrush(p.floatingFrame));
    if (p.highlightBorder != noColor) {
        m_highlightBorderColor = p.highlightBorder;
        m_highlightBorderPen.Reset(CreatePen(PS_SOLID, 1, m_highlightBorderColor));
    }
    if (p.menuBorder != noColor)
        m_menuBorderColor = p.menuBorder;
    if (p.menuBackground != noColor) {
        m_menuBackgroundColor = p.menuBackground;
        m_menuBackgroundBrush.Reset(CreateSolidBrush(m_menuBackgroundColor));
    }
    if (p.barDarkShadow != noColor)
        uiGlobals.colorBarDarkShadow = p.barDarkShadow;
    if (p.barShadow != noColor)
        uiGlobals.colorBarShadow = p.barShadow;

    m_tabAreaBrush.Reset(CreateSolidBrush(m_toolbarLightColor));
    m_barHighlightPen.Reset(CreatePen(PS_SOLID, 1, uiGlobals.colorBarHighlight));
    m_barFaceBrush.Reset(CreateSolidBrush(uiGlobals.colorBarFace));
    m_toolbarLightBrush.Reset(CreateSolidBrush(m_toolbarLightColor));
    m_separatorPen.Reset(CreatePen(PS_SOLID, 1, m_separatorColor));
    m_ribbonCategoryShadow = uiGlobals.colorBarFace;
    m_toolbarEdgePen.Reset(CreatePen(PS_SOLID, 1, m_toolbarEdgeColor));
    m_tasksGroupBorderPen.Reset(CreatePen(PS_SOLID, 1, m_tasksGroupBorderColor));
    m_expandBoxLightPen.Reset(CreatePen(PS_SOLID, 1, Scale(m_toolbarEdgeColor, 210)));
    m_expandBoxDarkPen.Reset(CreatePen(PS_SOLID, 1, Scale(m_toolbarEdgeColor, 75)));
    m_plannerDefaultColor = RGB(255, 255, 213);
    m_plannerLinePen.Reset(CreatePen(PS_SOLID, 1, p.plannerLine));
}

COLORREF CVaroVisualManager2003::ShadePlannerColor(COLORREF color)
{
    if (color == RGB(255, 255, 255))
        return uiGlobals.colorButtonFace;
    double h, s, l;
    CVaroDrawManager::RgbToHls(color, h, s, l);
    if (s != 1.0)
        return CVaroDrawManager::HlsToRgbUnit(h, l * 0.84, s);
    return CVaroDrawManager::HlsToRgbUnit(h * 0.84, l * 0.95, s);
}

COLORREF CVaroVisualManager2003::GetPlannerBaseColor(CVaroPlannerView* view)
{
    const COLORREF color = view && view->planner ? view->planner->color : plannerAutoColor;
    return color == plannerAutoColor ? m_plannerDefaultColor : color;
}
