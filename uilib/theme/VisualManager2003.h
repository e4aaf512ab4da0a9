#pragma once
// The gradient look: toolbars, dock areas, captions, tabs, task panes and
// highlighted items are painted with two-colour gradients whose colours
// follow the colour variant of the Windows XP visual style in use (blue,
// olive or silver), with a neutral palette when no such style is active.
#include "theme/VisualManagerXP.h"

// Windows theme variants.
enum WindowsThemeVariant
{
    WindowsThemeNone = -1,
    WindowsThemeOther = 0,
    WindowsThemeBlue = 1,
    WindowsThemeOlive = 2,
    WindowsThemeSilver = 3,
};

// Colour properties of the Windows theme.
enum ThemeColorProperty
{
    TmtBorderColor = 3801,
    TmtFillColor = 3802,
    TmtGradientColor1 = 3810,
    TmtGradientColor2 = 3811,
    TmtFillColorHint = 3821,
    TmtBorderColorHint = 3822,
    TmtAccentColorHint = 3823,
};

// The five bar colours of the global UI data.
struct BarColors
{
    COLORREF face, shadow, highlight, darkShadow, light;
};

// What the bar colours are derived from: the variant and the colours of the
// Windows theme.
struct BarColorsInput
{
    int variant;
    BOOL themedColors;
    BOOL highColor;
    COLORREF base;
    COLORREF sysMenuHighlight, sysWindow, sysButtonFace;
    BarColors system;
};

BarColors ComputeBarColors2003(const BarColorsInput& input);

// What the gradient palette is derived from.
struct Palette2003Input
{
    int variant;
    BOOL themedColors;
    COLORREF base;
    COLORREF sysButtonFace, sys3dLight, sysWindow, sysButtonHighlight;
    // The theme's accent hints: push button (part 1 state 0, part 2 state 0,
    // part 1 state 5), the window fill hint and the push button border hint.
    COLORREF accent1, accent2, accent5, windowFillHint, borderHint;
    // Explorer bar colours, when that theme class is open.
    BOOL explorerBar;
    COLORREF explorerTop, explorerBottom, explorerGroupFill, explorerSpecialFill, explorerGroupBorder;
    COLORREF barFace, barShadow, barDarkShadow, barHighlight, barWindow, activeCaption;
    XpPalette xp;
};

struct Palette2003
{
    COLORREF dockStart, dockEnd, toolbarDark, toolbarLight, toolbarHighlight, vertToolbarStart, vertToolbarEnd;
    COLORREF accentDark, accentLight, toolbarEdge;
    COLORREF hotFill, hotTop, hotBottom, pressedTop, pressedBottom, checkedTop, checkedBottom;
    COLORREF gripperDot, captionTop, captionBottom, separator;
    COLORREF tasksPaneTop, tasksPaneBottom, groupCaptionStart, groupCaptionEnd, specialCaptionStart,
        specialCaptionEnd, groupInteriorTop, groupInteriorBottom, tasksGroupBorder;
    COLORREF plannerSelection, plannerLine;
    // Colours of the flat palette and of the global data that the themed palette replaces (-1: kept).
    COLORREF floatingFrame, highlightBorder, menuBorder, menuBackground, barDarkShadow, barShadow;
};

// The high-colour gradient palette.
Palette2003 ComputePalette2003(const Palette2003Input& input);

class CVaroVisualManager2003 : public CVaroVisualManagerXP
{
    DECLARE_DYNCREATE(CVaroVisualManager2003)
public:
    explicit CVaroVisualManager2003(BOOL temporary = FALSE);
    ~CVaroVisualManager2003() override;

    // Library-wide: when FALSE every Windows theme variant but "none" counts
    // as "other", so that the neutral palette is used.
    static inline BOOL themeColorsEnabled = TRUE;

    // Operations this look adds.
    virtual COLORREF GetThemeBaseColor();
    virtual void OnDrawCustomizeButtonArea(HDC dc, RECT rect, BOOL horizontal, int state, BOOL hasCustomizeCommand,
                                           BOOL hasHiddenButtons);
    virtual COLORREF GetHotFillColor() const { return m_hotFillColor; }
    virtual COLORREF ShadePlannerColor(COLORREF color);
    virtual COLORREF GetPlannerBaseColor(CVaroPlannerView* view);
    virtual COLORREF GetPlannerWorkColor(CVaroPlannerView* view) { return GetPlannerBaseColor(view); }
    virtual COLORREF GetPlannerNonWorkColor(CVaroPlannerView* view) { return ShadePlannerColor(GetPlannerWorkColor(view)); }
    virtual void UpdateBarColors();

    // Answers.
    COLORREF GetWindowBaseColor() override;
    BOOL IsWindowsThemingSupported() const override { return m_themes[ThemeWindow] != nullptr; }
    COLORREF GetToolbarHighlightColor() override { return m_toolbarHighlightColor; }
    COLORREF GetListLineColor(CVaroListCtrl*) override { return m_hotFillColor; }
    void OnUpdateSystemColors() override;
    int WindowsTheme() const { return m_windowsTheme; }

    // Bars, buttons and menus.
    void OnFillBarBackground(HDC dc, CVaroBaseControlBar* bar, RECT client, RECT clip, BOOL nonClient = FALSE) override;
    void OnDrawBarBorder(HDC dc, CVaroBaseControlBar* bar, RECT& rect) override;
    void OnDrawMenuBorder(HDC dc, CVaroPopupMenu* menu, RECT rect) override;
    void OnDrawBarGripper(HDC dc, RECT gripper, BOOL horizontal, CVaroBaseControlBar* bar) override;
    void OnDrawSeparator(HDC dc, CVaroBaseControlBar* bar, RECT rect, BOOL horizontal) override;
    void OnDrawComboDropButton(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                               CVaroToolbarButton* button) override;
    void OnDrawComboBorder(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                           CVaroToolbarButton* button) override;
    void OnDrawTearOffCaption(HDC dc, RECT rect, BOOL active) override;
    void OnFillButtonInterior(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state) override;
    void OnDrawButtonBorder(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state) override;
    void OnHighlightRarelyUsedMenuItems(HDC dc, RECT rect) override;
    BOOL IsToolbarRoundShape(CVaroBaseControlBar* bar) const override;
    COLORREF OnFillCommandsListBackground(HDC dc, RECT rect, BOOL selected) override;
    int GetToolbarCustomizeButtonMargin() const override { return 1; }
    BOOL IsOffsetPressedButton() const override { return FALSE; }
    int GetShowAllMenuItemsHeight(HDC dc, SIZE size) override;
    void OnDrawShowAllMenuItems(HDC dc, RECT rect, VaroButtonState state) override;
    void OnFillFramedBarArea(HDC dc, RECT rect) override;
    void OnFillHighlightedArea(HDC dc, RECT rect, HBRUSH brush, CVaroToolbarButton* button) override;

    // Captions, tabs, panes, controls and ribbon.
    COLORREF OnDrawControlBarCaption(HDC dc, CVaroBaseControlBar* bar, BOOL active, RECT caption,
                                     RECT buttons) override;
    void OnDrawStatusBarPaneBorder(HDC dc, CVaroStatusBar* bar, RECT pane, UINT id, UINT style) override;
    void OnDrawStatusBarProgress(HDC dc, CVaroStatusBar* bar, RECT progress, int total, int current,
                                 COLORREF barColor, COLORREF barColorSecond, COLORREF textColor,
                                 BOOL showText) override;
    void OnDrawStatusBarSizeBox(HDC dc, CVaroStatusBar* bar, RECT sizeBox) override;
    void OnDrawCaptionBarBorder(HDC dc, CVaroCaptionBar* bar, RECT rect, COLORREF background, BOOL flat) override;
    void OnFillOutlookPageButton(HDC dc, RECT rect, BOOL highlighted, BOOL pressed, COLORREF& textColor) override;
    void OnDrawOutlookPageButtonBorder(HDC dc, RECT& rect, BOOL highlighted, BOOL pressed) override;
    void OnDrawOutlookBarSplitter(HDC dc, RECT rect) override;
    void OnFillOutlookBarCaption(HDC dc, RECT rect, COLORREF& textColor) override;
    void OnEraseTabsArea(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd) override;
    void OnDrawTab(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd) override;
    void OnFillTab(HDC dc, RECT fill, HBRUSH brush, int index, BOOL active, CVaroBaseTabWnd* tabWnd) override;
    void OnEraseTabsButton(HDC dc, RECT rect, CVaroButton* button, CVaroBaseTabWnd* tabWnd) override;
    void OnDrawTabsButtonBorder(HDC dc, RECT& rect, CVaroButton* button, UINT itemState,
                                CVaroBaseTabWnd* tabWnd) override;
    void GetTabFrameColors(CVaroBaseTabWnd* tabWnd, TabFrameColors& colors) override;
    BOOL OnEraseTabsFrame(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd) override;
    BOOL IsHighlightStyledTabs() const override { return TRUE; }
    BOOL IsDockingTabHasBorder() const override { return FALSE; }
    void OnFillHeaderCtrlBackground(CVaroHeaderCtrl* header, HDC dc, RECT rect) override;
    void OnDrawHeaderCtrlBorder(CVaroHeaderCtrl* header, HDC dc, RECT& rect, BOOL pressed, BOOL highlighted) override;
    void OnFillTasksPaneBackground(HDC dc, RECT rect) override;
    void OnDrawTasksGroupCaption(HDC dc, CVaroTasksPaneGroup* group, BOOL highlighted = FALSE,
                                 BOOL selected = FALSE, BOOL canCollapse = FALSE) override;
    void OnFillTasksGroupInterior(HDC dc, RECT rect, BOOL special = FALSE) override;
    void OnDrawTasksGroupAreaBorder(HDC dc, RECT rect, BOOL special = FALSE, BOOL noTitle = FALSE) override;
    void OnDrawTask(HDC dc, CVaroTasksPaneTask* task, HIMAGELIST icons, BOOL highlighted = FALSE,
                    BOOL selected = FALSE) override;
    void OnDrawScrollButtons(HDC dc, RECT rect, int borderSize, int image, BOOL highlighted) override;
    void OnDrawTasksGroupCaptionButton(HDC dc, RECT rect, BOOL expanded, COLORREF frame) override;
    COLORREF GetControlFaceColor(CVaroButton* control) override;
    COLORREF GetControlDarkShadowColor(CVaroButton* control) override;
    void GetCalendarColors(CVaroCalendar* calendar, CVaroCalendarColors& colors) override;
    void OnDrawCheckBoxEx(HDC dc, RECT rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled) override;
    void OnDrawControlBorder(HWND control) override;
    void OnFillAutoHideButtonBackground(HDC dc, RECT rect, CVaroAutoHideButton* button) override;
    void OnDrawAutoHideButtonBorder(HDC dc, RECT bounds, RECT borderSize, CVaroAutoHideButton* button) override;
    BOOL OnDrawCalculatorButton(HDC dc, RECT rect, CVaroToolbarButton* button, VaroButtonState state, UINT command,
                                        CVaroCalculator* calculator) override;
    BOOL OnDrawCalculatorDisplay(HDC dc, RECT rect, const std::string& text, BOOL memory,
                                         CVaroCalculator* calculator) override;
    BOOL OnDrawBrowseButton(HDC dc, RECT rect, CVaroEdit* edit, VaroButtonState state,
                            COLORREF& textColor) override;
    BOOL OnDrawPushButton(HDC dc, RECT rect, CVaroButton* button, COLORREF& textColor) override;
    BOOL OnDrawControlComboDropButton(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted) override;
    BOOL OnDrawControlComboBorder(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted) override;
    BOOL OnFillSmallButton(HDC dc, RECT rect, CVaroButton* button) override;
    BOOL OnDrawSmallButtonBorder(HDC dc, RECT rect, CVaroButton* button) override;
    void GetSmartDockingBaseGroupColors(COLORREF& base, COLORREF& border) override;
    COLORREF GetSmartDockingHighlightToneColor() override;
    void OnFillParentBackground(HDC dc, RECT rect) override;
    void OnDrawRaisedFrame(HDC dc, RECT rect) override;
    COLORREF OnFillActiveCaptionArea(HDC dc, RECT rect) override;
    void OnEraseControlBackground(HDC dc, RECT rect, CVaroButton* control) override;
    COLORREF OnFillPlannerCaption(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today, BOOL selected,
                                  BOOL noLine) override;
    void OnFillPlannerBackground(HDC dc, CVaroPlannerView* view, RECT rect, BOOL working) override;
    COLORREF GetPlannerViewBackgroundColor(CVaroPlannerView* view, BOOL nonWorking, BOOL second) override;
    void OnDrawPlannerHeader(HDC dc, CVaroPlannerView* view, RECT rect) override;
    void OnDrawListExpandBox(HDC dc, RECT rect, BOOL expanded, COLORREF color) override;
    void OnFillListFaceArea(HDC dc, RECT rect) override;
    BOOL OnDrawListRaisedEdge(HDC dc, RECT rect) override;
    COLORREF OnDrawRibbonCategoryTab(HDC dc, CVaroRibbonTab* tab, BOOL active) override;
    COLORREF OnDrawRibbonButtonsGroup(HDC dc, CVaroBaseRibbonElement* group, RECT rect) override;
    COLORREF OnFillRibbonContextCaption(HDC dc, CVaroRibbonContextCaption* caption) override;
    COLORREF OnDrawRibbonStatusBarPaneBorder(HDC dc, CVaroRibbonStatusBar* bar,
                                             CVaroBaseRibbonElement* pane) override;
    void OnDrawRibbonSliderZoomButton(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL zoomOut, BOOL highlighted,
                                      BOOL pressed, BOOL disabled) override;
    void OnDrawRibbonSliderChannel(HDC dc, CVaroRibbonSlider* slider, RECT rect) override;
    void OnDrawRibbonSliderThumb(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL highlighted, BOOL pressed,
                                 BOOL disabled) override;
    void OnDrawRibbonProgressBar(HDC dc, CVaroRibbonProgressBar* progress, RECT bar, RECT chunk,
                                 BOOL infinite) override;
    void OnDrawRibbonQuickAccessToolbarSeparator(HDC dc, CVaroBaseRibbonElement* separator, RECT rect) override;
    BOOL GetToolTipParams(CVaroToolTipParams& params, UINT kind = 0) override;

    // The palette, for the looks derived from this one and for tests.
    COLORREF ToolbarDarkColor() const { return m_toolbarDarkColor; }
    COLORREF ToolbarLightColor() const { return m_toolbarLightColor; }
    COLORREF DockStartColor() const { return m_dockStartColor; }
    COLORREF DockEndColor() const { return m_dockEndColor; }
    COLORREF HotTopColor() const { return m_hotTopColor; }
    COLORREF HotBottomColor() const { return m_hotBottomColor; }

protected:
    // Paints the tab strip behind a tab window's scroll or close button, clipped to the button.
    void EraseTabsAreaBehind(HDC dc, RECT rect, CVaroButton* button, CVaroBaseTabWnd* tabWnd);
    // The system colour of the current Windows theme.
    COLORREF ThemeSysColor(int index) const;
    // A colour of a theme class, or -1 when the theme has none.
    COLORREF ThemeColor(ThemeClass themeClass, int part, int state, int property) const;
    // Draws a part of the Windows theme; FALSE when the theme class is not open.
    BOOL DrawThemePart(ThemeClass themeClass, HDC dc, int part, int state, const RECT& rect);
    // The bar gradient of a bar, by its kind and docking side.
    struct BarGradient
    {
        COLORREF start, finish;
        BOOL horizontal;
        int flatPercent;
    };
    BarGradient GradientOf(CVaroBaseControlBar* bar) const;
    void DrawGripperDots(HDC dc, RECT strip, BOOL horizontal);

    int m_windowsTheme = WindowsThemeNone;
    COLORREF m_dockStartColor = 0;
    COLORREF m_dockEndColor = 0;
    COLORREF m_toolbarDarkColor = 0;
    COLORREF m_toolbarLightColor = 0;
    COLORREF m_toolbarHighlightColor = 0;
    COLORREF m_vertToolbarStartColor = 0;
    COLORREF m_vertToolbarEndColor = 0;
    COLORREF m_accentDarkColor = 0;
    COLORREF m_accentLightColor = 0;
    COLORREF m_toolbarEdgeColor = 0;
    PenHandle m_toolbarEdgePen;
    COLORREF m_hotFillColor = (COLORREF)-1;
    COLORREF m_hotTopColor = 0, m_hotBottomColor = 0;
    COLORREF m_pressedTopColor = 0, m_pressedBottomColor = 0;
    COLORREF m_checkedTopColor = 0, m_checkedBottomColor = 0;
    PenHandle m_barHighlightPen;
    COLORREF m_gripperDotColor = 0;
    COLORREF m_captionTopColor = 0, m_captionBottomColor = 0;
    BrushHandle m_barFaceBrush;
    BrushHandle m_toolbarLightBrush;
    COLORREF m_tasksPaneBottomColor = 0, m_tasksPaneTopColor = 0;
    COLORREF m_groupCaptionEndColor = 0, m_groupCaptionStartColor = 0;
    COLORREF m_specialCaptionStartColor = 0, m_specialCaptionEndColor = 0;
    COLORREF m_groupInteriorTopColor = 0, m_groupInteriorBottomColor = 0;
    COLORREF m_tasksGroupBorderColor = 0;
    PenHandle m_tasksGroupBorderPen;
    PenHandle m_expandBoxLightPen, m_expandBoxDarkPen;
    COLORREF m_plannerSelectionColor = 0;
    PenHandle m_plannerLinePen;
    BOOL m_themedColors = FALSE;

private:
    void Build2003Palette();
};
