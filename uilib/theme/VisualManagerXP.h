#pragma once
// The flat look: light toolbars, popup menus with a coloured image column,
// hot items shown as a pale rectangle with a one-pixel border, flat
// separators and tabs, striped grippers. Its palette is derived from the
// system colours and rebuilt whenever they change.
#include "theme/VisualManager.h"

class CVaroPopupMenuBar;

// The system colours the flat palette is derived from.
struct XpPaletteInput
{
    COLORREF barFace, barShadow, barWindow, barLight;
    COLORREF buttonFace, buttonShadow, buttonDarkShadow;
    COLORREF highlight;
    COLORREF windowBase;
    int bitsPerPixel;
    BOOL highContrastBlack, highContrastWhite;
};

struct XpPalette
{
    COLORREF menuBackground, tabArea, barBackground, rarelyUsedBackground, inactiveTabText;
    COLORREF highlight, highlightPressed, highlightChecked, highlightBorder;
    COLORREF separator, paneBorder, menuBorder, floatingFrame, gripper;
};

// More than 8 bits per pixel and no high-contrast scheme.
BOOL IsHighColorDisplay();
XpPalette ComputeXpPalette(const XpPaletteInput& input);

class CVaroVisualManagerXP : public CVaroVisualManager
{
    DECLARE_DYNCREATE(CVaroVisualManagerXP)
public:
    explicit CVaroVisualManagerXP(BOOL temporary = FALSE);
    ~CVaroVisualManagerXP() override;

    // Operations this look adds.
    virtual void OnFillFramedBarArea(HDC dc, RECT rect);
    virtual void DrawCaptionButtonGlyph(HDC dc, CVaroCaptionButton* button, int glyph, BOOL highlighted,
                                        BOOL disabled, int x, int y);
    virtual void CreatePatternBrushes();
    virtual int ExtendButtonRectToMenu(CVaroToolbarMenuButton* button, RECT& rect);
    virtual COLORREF GetWindowBaseColor();
    virtual void OnFillHighlightedArea(HDC dc, RECT rect, HBRUSH brush, CVaroToolbarButton* button);

    // Palette, bars, buttons and menus.
    void OnUpdateSystemColors() override;
    void OnFillBarBackground(HDC dc, CVaroBaseControlBar* bar, RECT client, RECT clip, BOOL nonClient = FALSE) override;
    void OnDrawBarBorder(HDC dc, CVaroBaseControlBar* bar, RECT& rect) override;
    void OnDrawMenuBorder(HDC dc, CVaroPopupMenu* menu, RECT rect) override;
    void OnDrawMenuShadow(HDC dc, RECT menuRect, RECT excludeRect, int depth, int minBrightness, int maxBrightness,
                          HBITMAP* savedBottom, HBITMAP* savedRight, BOOL rightToLeft) override;
    void OnDrawBarGripper(HDC dc, RECT gripper, BOOL horizontal, CVaroBaseControlBar* bar) override;
    void OnDrawSeparator(HDC dc, CVaroBaseControlBar* bar, RECT rect, BOOL horizontal) override;
    COLORREF OnDrawMenuLabel(HDC dc, RECT rect) override;
    void OnDrawMenuSystemButton(HDC dc, RECT rect, UINT systemCommand, UINT style, BOOL highlighted) override;
    void OnDrawComboDropButton(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                               CVaroToolbarButton* button) override;
    void OnDrawComboBorder(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                           CVaroToolbarButton* button) override;
    void OnDrawEditBorder(HDC dc, RECT rect, BOOL disabled, BOOL highlighted, CVaroToolbarButton* button) override;
    void OnDrawTearOffCaption(HDC dc, RECT rect, BOOL active) override;
    void OnDrawMenuResizeBar(HDC dc, RECT rect, int side) override;
    void OnFillButtonInterior(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state) override;
    void OnDrawButtonBorder(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state) override;
    void OnDrawDropDownButtonSeparator(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state,
                                       BOOL horizontal) override;
    void OnHighlightMenuItem(HDC dc, CVaroToolbarMenuButton* item, RECT rect, COLORREF& highlightText) override;
    COLORREF GetHighlightedMenuItemTextColor(CVaroToolbarMenuButton* item) override;
    BOOL IsHighlightWholeMenuItem() const override { return TRUE; }
    void OnHighlightRarelyUsedMenuItems(HDC dc, RECT rect) override;
    COLORREF GetToolbarButtonTextColor(CVaroToolbarButton* button, VaroButtonState state) override;
    COLORREF GetToolbarDisabledColor() const override { return m_highlightColor; }
    COLORREF OnFillCommandsListBackground(HDC dc, RECT rect, BOOL selected) override;
    void OnDrawMenuArrowOnCustomizeList(HDC dc, RECT command, BOOL selected) override;
    int GetMenuImageMargin() const override { return 3; }
    int GetSubMenuOffset() const override { return 0; }
    BOOL IsLook2000Allowed() const override { return FALSE; }

    // Captions, tabs, panes, controls and ribbon.
    COLORREF OnDrawControlBarCaption(HDC dc, CVaroBaseControlBar* bar, BOOL active, RECT caption,
                                     RECT buttons) override;
    void OnDrawCaptionButton(HDC dc, CVaroCaptionButton* button, BOOL active, BOOL horizontal, BOOL maximized,
                             BOOL disabled, int imageId = -1) override;
    void OnDrawStatusBarPaneBorder(HDC dc, CVaroStatusBar* bar, RECT pane, UINT id, UINT style) override;
    void OnEraseTabsArea(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd) override;
    void OnDrawTab(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd) override;
    void OnFillTab(HDC dc, RECT fill, HBRUSH brush, int index, BOOL active, CVaroBaseTabWnd* tabWnd) override;
    void OnEraseTabsButton(HDC dc, RECT rect, CVaroButton* button, CVaroBaseTabWnd* tabWnd) override;
    void OnDrawTabsButtonBorder(HDC dc, RECT& rect, CVaroButton* button, UINT itemState,
                                CVaroBaseTabWnd* tabWnd) override;
    COLORREF OnFillMiniFrameCaption(HDC dc, RECT caption, CVaroMiniFrameWnd* frame, BOOL active) override;
    void OnDrawMiniFrameBorder(HDC dc, CVaroMiniFrameWnd* frame, RECT border, RECT borderSize) override;
    void OnDrawFloatingToolbarBorder(HDC dc, CVaroBaseControlBar* bar, RECT border, RECT borderSize) override;
    COLORREF OnDrawPropSheetListItem(HDC dc, CVaroPropertySheet* sheet, RECT rect, BOOL focused,
                                     BOOL selected) override;
    void OnDrawTasksGroupCaption(HDC dc, CVaroTasksPaneGroup* group, BOOL highlighted = FALSE,
                                 BOOL selected = FALSE, BOOL canCollapse = FALSE) override;
    void OnFillTasksGroupInterior(HDC dc, RECT rect, BOOL special = FALSE) override;
    void OnDrawTasksGroupAreaBorder(HDC, RECT, BOOL = FALSE, BOOL = FALSE) override {}
    void OnDrawTask(HDC dc, CVaroTasksPaneTask* task, HIMAGELIST icons, BOOL highlighted = FALSE,
                    BOOL selected = FALSE) override;
    void OnDrawScrollButtons(HDC dc, RECT rect, int borderSize, int image, BOOL highlighted) override;
    COLORREF GetControlFaceColor(CVaroButton* control) override;
    COLORREF GetControlDarkShadowColor(CVaroButton* control) override;
    void OnDrawSunkenBorder(HDC dc, RECT rect) override;
    void OnDrawSoftEdge(HDC dc, RECT rect) override;
    void GetCalendarColors(CVaroCalendar* calendar, CVaroCalendarColors& colors) override;
    COLORREF GetAutoHideButtonTextColor(CVaroAutoHideButton* button) override;
    BOOL OnDrawCalculatorButton(HDC dc, RECT rect, CVaroToolbarButton* button, VaroButtonState state, UINT command,
                                        CVaroCalculator* calculator) override;
    BOOL OnDrawCalculatorDisplay(HDC dc, RECT rect, const std::string& text, BOOL memory,
                                         CVaroCalculator* calculator) override;
    BOOL OnDrawBrowseButton(HDC dc, RECT rect, CVaroEdit* edit, VaroButtonState state,
                            COLORREF& textColor) override;
    void OnDrawSpinButtons(HDC dc, RECT rect, int state, BOOL horizontal, CVaroSpinButtonCtrl* spin) override;
    void OnDrawAppBarBorder(HDC dc, CVaroAppBarWnd* bar, RECT border, RECT borderSize) override;
    void GetSmartDockingBaseGroupColors(COLORREF& base, COLORREF& border) override;
    void OnFillParentBackground(HDC dc, RECT rect) override;
    void OnDrawRaisedFrame(HDC dc, RECT rect) override;
    COLORREF OnFillActiveCaptionArea(HDC dc, RECT rect) override;
    void OnEraseControlBackground(HDC dc, RECT rect, CVaroButton* control) override;
    void OnDrawPushFrame(HDC dc, RECT rect, CVaroButton* button) override;
    COLORREF OnFillPlannerCaption(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today, BOOL selected,
                                  BOOL noLine) override;
    void OnDrawPlannerHeader(HDC dc, CVaroPlannerView* view, RECT rect) override;
    COLORREF OnFillRibbonButton(HDC dc, CVaroRibbonButton* button) override;
    void OnDrawRibbonButtonBorder(HDC dc, CVaroRibbonButton* button) override;
    void OnDrawRibbonMenuCheckFrame(HDC dc, CVaroRibbonButton* button, RECT rect) override;
    void OnFillRibbonMainPanelArea(HDC dc, CVaroRibbonMainPanel* panel, RECT rect) override;
    void OnDrawRibbonRecentFilesFrame(HDC dc, CVaroRibbonMainPanel* panel, RECT rect) override;
    COLORREF OnDrawRibbonStatusBarPaneBorder(HDC dc, CVaroRibbonStatusBar* bar,
                                             CVaroBaseRibbonElement* pane) override;
    void GetRibbonSliderColors(CVaroRibbonSlider* slider, BOOL highlighted, BOOL pressed, BOOL disabled,
                               COLORREF& line, COLORREF& fill) override;
    void OnDrawRibbonQuickAccessToolbarSeparator(HDC dc, CVaroBaseRibbonElement* separator, RECT rect) override;

    // The palette, for the looks derived from this one and for tests.
    COLORREF HighlightColor() const { return m_highlightColor; }
    COLORREF MenuBackgroundColor() const { return m_menuBackgroundColor; }
    COLORREF BarBackgroundColor() const { return m_barBackgroundColor; }
    COLORREF HighlightBorderColor() const { return m_highlightBorderColor; }
    COLORREF MenuBorderColor() const { return m_menuBorderColor; }

protected:
    // Fills with a brush, or through the alpha-aware rectangle while drawing on glass.
    void FillArea(HDC dc, const RECT& rect, HBRUSH brush);
    // A one-pixel frame, alpha-aware while drawing on glass.
    void Frame(HDC dc, const RECT& rect, COLORREF color);
    // Mini frames, floating toolbars and desktop bars: two rings of bands.
    void DrawBandedFrame(HDC dc, RECT rect, RECT sizes, HBRUSH outer, HBRUSH inner);
    // The right edge of the image column of a popup menu bar.
    int GutterRight(CVaroPopupMenuBar* menuBar, const RECT& rect, int extraPerColumn) const;
    bool IsMenuItem(CVaroToolbarButton* button) const;
    // The part of popup menu borders that joins the menu with its button.
    BOOL m_joinMenuWithButton = TRUE;

    BrushHandle m_horzLinesBrush;
    BrushHandle m_vertLinesBrush;
    COLORREF m_barBackgroundColor = 0;
    BrushHandle m_barBackgroundBrush;
    COLORREF m_rarelyUsedBackgroundColor = 0;
    BrushHandle m_rarelyUsedBackgroundBrush;
    COLORREF m_menuBackgroundColor = 0;
    BrushHandle m_menuBackgroundBrush;
    COLORREF m_inactiveTabTextColor = 0;
    BrushHandle m_tabAreaBrush;
    COLORREF m_highlightColor = 0;
    BrushHandle m_highlightBrush;
    COLORREF m_highlightPressedColor = 0;
    BrushHandle m_highlightPressedBrush;
    COLORREF m_highlightCheckedColor = 0;
    BrushHandle m_highlightCheckedBrush;
    COLORREF m_pressedBorderColor = (COLORREF)-1;
    COLORREF m_gripperColor = 0;
    COLORREF m_separatorColor = 0;
    PenHandle m_separatorPen;
    COLORREF m_paneBorderColor = 0;
    COLORREF m_menuBorderColor = 0;
    COLORREF m_highlightBorderColor = 0;
    PenHandle m_highlightBorderPen;
    BrushHandle m_floatingFrameBrush;
    BOOL m_shadowUnderOpenedButton = TRUE;
    BOOL m_separatorAfterLastTab = TRUE;

private:
    void BuildXpPalette();
};
