#pragma once
// The bitmap-skinned look: its colours, fonts and skin layouts come from the
// style text compiled into the program (resource 18000 of type "STYLE_XML")
// and the skin bitmaps it names. Without a loadable style it paints as the
// gradient look it derives from.
#include <map>

#include "panes/Panes.h"
#include "theme/ControlRenderer.h"
#include "theme/VisualManager2003.h"
#include "panes/ToolTipCtrl.h"

class CVaroTagManager;
class CVaroRibbonBar;

class CVaroVisualManager2007 : public CVaroVisualManager2003 {
    DECLARE_DYNCREATE(CVaroVisualManager2007)
public:
    static constexpr COLORREF none = 0xFFFFFFFF;
    static constexpr COLORREF noneMarker = 0xFF000000;
    static constexpr UINT styleResourceId = 18000;

    explicit CVaroVisualManager2007(BOOL temporary = FALSE);
    ~CVaroVisualManager2007() override;

    // Throws the loaded style away; the look then paints as the gradient look.
    virtual void ResetStyle();

    // The style test every skinned drawing starts with.
    BOOL CanDrawImage() const;
    BOOL IsStyleLoaded() const { return m_bStyleLoaded; }
    int GetVersionType() const { return m_nVersionType; }

    // Shared helpers.
    static SIZE GetFrameBorderSize(BOOL reduced);
    void DrawDoubleLine(HDC dc, RECT rect, HPEN first, HPEN second, BOOL horizontal);
    void DrawStyleSeparator(HDC dc, RECT rect, BOOL horizontal);
    BOOL IsWindowActive(HWND window) const;
    void DrawCaptionTitle(HDC dc, RECT& rect, const std::string& title, const std::string& text, BOOL textFirst,
                          BOOL active, BOOL rightToLeft, BOOL centred);
    void DrawCaptionButtonImage(HDC dc, RECT rect, UINT command, int state, BOOL small, BOOL enabled, BOOL onRibbon);
    // A frame caption without a ribbon, drawn off-screen and copied to dc.
    void DrawNcCaption(HDC dc, RECT caption, DWORD style, DWORD exStyle, const std::string& title,
                       const std::string& document, HICON icon, BOOL documentFirst, BOOL active, BOOL centre,
                       const std::vector<CVaroCaptionButton*>& buttons);

    // Loading the style: the style resource, when the display can show it.
    void OnUpdateSystemColors() override;
    // Reads a style text over the style in place (ResetStyle first for a fresh one).
    void LoadStyleText(const std::string& text);

    // Bars, buttons and menus.
    void OnFillBarBackground(HDC dc, CVaroBaseControlBar* bar, RECT client, RECT clip, BOOL nonClient = FALSE) override;
    void OnDrawBarGripper(HDC dc, RECT gripper, BOOL horizontal, CVaroBaseControlBar* bar) override;
    void OnDrawSeparator(HDC dc, CVaroBaseControlBar* bar, RECT rect, BOOL horizontal) override;
    void OnFillButtonInterior(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state) override;
    void OnDrawButtonBorder(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state) override;
    void OnDrawDropDownButtonSeparator(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state,
                                       BOOL horizontal) override;
    COLORREF GetToolbarButtonTextColor(CVaroToolbarButton* button, VaroButtonState state) override;
    void OnDrawFloatingToolbarBorder(HDC dc, CVaroBaseControlBar* bar, RECT border, RECT borderSize) override;
    void OnFillParentBackground(HDC dc, RECT rect) override;
    void OnFillHighlightedArea(HDC dc, RECT rect, HBRUSH brush, CVaroToolbarButton* button) override;
    void OnDrawMenuBorder(HDC dc, CVaroPopupMenu* menu, RECT rect) override;
    COLORREF OnDrawMenuLabel(HDC dc, RECT rect) override;
    void OnDrawTearOffCaption(HDC dc, RECT rect, BOOL active) override;
    void OnDrawMenuResizeBar(HDC dc, RECT rect, int resizeFlags) override;
    void OnHighlightMenuItem(HDC dc, CVaroToolbarMenuButton* item, RECT rect, COLORREF& highlightText) override;
    COLORREF GetHighlightedMenuItemTextColor(CVaroToolbarMenuButton* item) override;
    COLORREF GetMenuItemTextColor(CVaroToolbarMenuButton* item, BOOL highlighted, BOOL disabled) override;
    void OnHighlightRarelyUsedMenuItems(HDC dc, RECT rect) override;
    void OnDrawMenuCheck(HDC dc, CVaroToolbarMenuButton* item, RECT rect, BOOL highlighted, BOOL radio) override;
    int GetShowAllMenuItemsHeight(HDC dc, SIZE size) override;
    void OnDrawShowAllMenuItems(HDC dc, RECT rect, VaroButtonState state) override;

    // Docking captions, menu item dividers, tabs and the buttons beside them.
    COLORREF OnDrawControlBarCaption(HDC dc, CVaroBaseControlBar* bar, BOOL active, RECT caption,
                                     RECT buttons) override;
    void OnDrawMenuItemDivider(HDC dc, CVaroToolbarMenuButton* item, RECT rect, BOOL shortLine) override;
    void OnDrawTab(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd) override;
    void OnEraseTabsButton(HDC dc, RECT rect, CVaroButton* button, CVaroBaseTabWnd* tabWnd) override;

    // Tabs, captions, status bar and small controls.
    COLORREF GetCaptionBarTextColor(CVaroCaptionBar* bar) override;
    void OnEraseTabsArea(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd) override;
    void OnFillTab(HDC dc, RECT fill, HBRUSH brush, int index, BOOL active, CVaroBaseTabWnd* tabWnd) override;
    void OnDrawTabsButtonBorder(HDC dc, RECT& rect, CVaroButton* button, UINT itemState,
                                CVaroBaseTabWnd* tabWnd) override;
    void GetTabFrameColors(CVaroBaseTabWnd* tabWnd, TabFrameColors& colors) override;
    BOOL OnEraseTabsFrame(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd) override;
    COLORREF OnFillMiniFrameCaption(HDC dc, RECT caption, CVaroMiniFrameWnd* frame, BOOL active) override;
    void OnDrawMiniFrameBorder(HDC dc, CVaroMiniFrameWnd* frame, RECT border, RECT borderSize) override;
    SIZE GetNcBtnSize(BOOL small) const override;
    BOOL OnEraseMDIClientArea(HDC dc, RECT client) override;
    BOOL GetToolTipParams(CVaroToolTipParams& params, UINT kind = 0) override;
    void OnDrawStatusBarPaneBorder(HDC dc, CVaroStatusBar* bar, RECT pane, UINT id, UINT style) override;
    COLORREF GetStatusBarPaneTextColor(CVaroStatusBar* bar, const CVaroStatusBarPaneInfo* pane) override;
    void OnDrawStatusBarSizeBox(HDC dc, CVaroStatusBar* bar, RECT sizeBox) override;
    void OnDrawComboDropButton(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                               CVaroToolbarButton* button) override;
    void OnDrawComboBorder(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                           CVaroToolbarButton* button) override;
    void OnDrawHeaderCtrlBorder(CVaroHeaderCtrl* header, HDC dc, RECT& rect, BOOL pressed, BOOL highlighted) override;
    void OnDrawCheckBoxEx(HDC dc, RECT rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled) override;
    void OnDrawEditBorder(HDC dc, RECT rect, BOOL disabled, BOOL highlighted, CVaroToolbarButton* button) override;
    COLORREF OnDrawPropSheetListItem(HDC dc, CVaroPropertySheet* sheet, RECT rect, BOOL focused,
                                     BOOL selected) override;
    void OnDrawScrollButtons(HDC dc, RECT rect, int borderSize, int image, BOOL highlighted) override;
    void GetCalendarColors(CVaroCalendar* calendar, CVaroCalendarColors& colors) override;
    void OnDrawRibbonProgressBar(HDC dc, CVaroRibbonProgressBar* progress, RECT bar, RECT chunk,
                                 BOOL infinite) override;

    // Navigation bar, tasks pane and list cells.
    void OnFillOutlookPageButton(HDC dc, RECT rect, BOOL highlighted, BOOL pressed, COLORREF& textColor) override;
    void OnDrawOutlookPageButtonBorder(HDC dc, RECT& rect, BOOL highlighted, BOOL pressed) override;
    void OnDrawOutlookBarSplitter(HDC dc, RECT rect) override;
    void OnFillOutlookBarCaption(HDC dc, RECT rect, COLORREF& textColor) override;
    void OnDrawTasksGroupCaption(HDC dc, CVaroTasksPaneGroup* group, BOOL highlighted = FALSE, BOOL selected = FALSE,
                                 BOOL canCollapse = FALSE) override;
    void OnDrawTask(HDC dc, CVaroTasksPaneTask* task, HIMAGELIST icons, BOOL highlighted = FALSE,
                    BOOL selected = FALSE) override;
    void OnFillListFaceArea(HDC dc, RECT rect) override;
    BOOL OnDrawListRaisedEdge(HDC dc, RECT rect) override;
    COLORREF OnFillListShadowArea(HDC dc, RECT rect) override;
    void OnFillListHeaderCell(CVaroListCtrl* list, HDC dc, RECT rect) override;
    COLORREF GetListHeaderShadeColor(CVaroListCtrl* list) override;
    COLORREF OnFillListRowHeader(CVaroListCtrl* list, HDC dc, RECT rect, BOOL selected) override;

    // Planner.
    COLORREF OnFillPlannerCaption(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today, BOOL selected,
                                  BOOL noLine) override;
    void OnDrawPlannerCaptionText(HDC dc, CVaroPlannerView* view, RECT rect, const std::string& text,
                                  COLORREF textColor, int alignment, BOOL highlight) override;
    void OnFillPlannerBackground(HDC dc, CVaroPlannerView* view, RECT rect, BOOL working) override;
    COLORREF OnFillPlannerTimeBar(HDC dc, CVaroPlannerView* view, RECT rect, COLORREF& lineColor) override;
    COLORREF GetPlannerDropIndicatorColor() const override;
    void OnFillPlannerHeader(HDC dc, CVaroPlannerView* view, RECT rect) override;
    void OnDrawPlannerHeaderBorder(HDC dc, CVaroPlannerView* view, RECT rect) override;
    void OnFillPlannerWorkingHours(HDC dc, CVaroPlannerView* view, RECT rect) override;
    void OnFillPlannerDayColumn(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today, int value) override;
    COLORREF GetPlannerHourLineColor(CVaroPlannerView* view) override;
    DWORD GetPlannerDrawFlags() const override;
    COLORREF GetPlannerSeparatorColor(CVaroPlannerView* view) override;
    void SetPlannerContext(int first, int second) override;
    COLORREF GetPlannerBaseColor(CVaroPlannerView* view) override;
    COLORREF GetPlannerWorkColor(CVaroPlannerView* view) override;
    COLORREF GetPlannerNonWorkColor(CVaroPlannerView* view) override;
    // The palette's view background: the second flag wins over the non-working one.
    COLORREF GetPlannerViewBackgroundColor(CVaroPlannerView* view, BOOL nonWorking, BOOL second) override;

    // Ribbon: categories, tabs, panels, the application menu and the status bar.
    BOOL AlwaysHighlightTabs() const override { return CanDrawImage(); }
    BOOL IsLayeredRibbonKeyTip() const override { return CanDrawImage(); }
    COLORREF OnDrawRibbonTabsFrame(HDC dc, CVaroRibbonBar* bar, RECT tabs) override;
    void OnDrawRibbonApplicationButton(HDC dc, CVaroRibbonButton* button) override;
    void OnFillRibbonCategory(HDC dc, CVaroRibbonCategory* category, RECT rect) override;
    COLORREF OnDrawRibbonCategoryTab(HDC dc, CVaroRibbonTab* tab, BOOL active) override;
    COLORREF OnDrawRibbonPanel(HDC dc, CVaroRibbonPanel* panel, RECT panelRect, RECT captionRect) override;
    int GetRibbonQuickAccessToolbarRightMargin() override;
    COLORREF OnDrawRibbonButtonsGroup(HDC dc, CVaroBaseRibbonElement* group, RECT rect) override;
    void OnDrawRibbonMainPanelButtonBorder(HDC dc, CVaroRibbonButton* button) override;
    void OnFillRibbonMainPanelArea(HDC dc, CVaroRibbonMainPanel* panel, RECT rect) override;
    void OnDrawRibbonRecentFilesFrame(HDC dc, CVaroRibbonMainPanel* panel, RECT rect) override;
    COLORREF OnFillRibbonContextCaption(HDC dc, CVaroRibbonContextCaption* caption) override;
    COLORREF OnDrawRibbonStatusBarPaneBorder(HDC dc, CVaroRibbonStatusBar* bar, CVaroBaseRibbonElement* pane) override;
    void OnDrawRibbonSliderZoomButton(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL zoomOut, BOOL highlighted,
                                      BOOL pressed, BOOL disabled) override;
    void OnDrawRibbonSliderChannel(HDC dc, CVaroRibbonSlider* slider, RECT rect) override;
    void OnDrawRibbonSliderThumb(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL highlighted, BOOL pressed,
                                 BOOL disabled) override;
    void OnFillRibbonPanelMenuBar(HDC dc, CVaroBaseControlBar* bar, RECT rect) override;
    int GetRibbonPopupBorderSize(const CVaroPopupMenu* popup) const override;
    void OnDrawRibbonKeyTip(HDC dc, CVaroBaseRibbonElement* element, RECT rect, std::string text) override;
    COLORREF GetRibbonStatusBarTextColor(CVaroRibbonStatusBar* bar, CVaroBaseRibbonElement* element) override;

    // Ribbon: buttons, edits, palettes and small glyphs.
    COLORREF OnFillRibbonButton(HDC dc, CVaroRibbonButton* button) override;
    void OnFillRibbonEdit(HDC dc, CVaroRibbonEdit* edit, RECT rect, BOOL highlighted, BOOL paneHighlighted,
                          BOOL disabled, COLORREF& text, COLORREF& selectionBack, COLORREF& selectionText) override;
    void OnDrawRibbonButtonBorder(HDC dc, CVaroRibbonButton* button) override;
    COLORREF OnFillRibbonMenuFrame(HDC dc, CVaroRibbonButton* button) override;
    void OnDrawRibbonMenuFrame(HDC dc, CVaroRibbonButton* button) override;
    void OnDrawRibbonLaunchButton(HDC dc, CVaroRibbonButton* button, CVaroRibbonPanel* panel) override;
    void OnDrawRibbonDefaultPaneButtonIndicator(HDC dc, CVaroRibbonButton* button, RECT rect, BOOL selected,
                                                BOOL highlighted) override;
    void OnDrawRibbonCaptionButton(HDC dc, CVaroRibbonCaptionButton* button) override;
    void OnDrawDefaultRibbonImage(HDC dc, RECT rect, BOOL disabled = FALSE, BOOL pressed = FALSE,
                                  BOOL highlighted = FALSE) override;
    void OnDrawRibbonPaletteButton(HDC dc, CVaroRibbonPaletteIcon* button) override;
    void OnDrawRibbonPaletteBorder(HDC dc, CVaroBaseRibbonElement* palette, RECT rect) override;
    void OnDrawRibbonMenuArrow(HDC dc, CVaroBaseRibbonElement* element, int image, RECT rect) override;

    // Ribbon: the frame caption it replaces, panel captions and collapsed panels.
    void OnDrawRibbonCaption(HDC dc, CVaroRibbonBar* bar, RECT caption, RECT text) override;
    void OnDrawRibbonPanelCaption(HDC dc, CVaroRibbonPanel* panel, RECT caption) override;
    void OnDrawRibbonDefaultPaneButton(HDC dc, CVaroRibbonDefaultPanelButton* button) override;

    // Frame windows' non-client area.
    BOOL IsOwnerDrawCaption() override;
    BOOL OnSetWindowRegion(CWnd* frame, SIZE size) override;
    BOOL OnNcPaint(HWND frame, const std::vector<CVaroCaptionButton*>& buttons, RECT redraw) override;
    BOOL OnNcActivate(HWND frame, BOOL active) override;

    // One ribbon context colour's skins; the first cache serves the category
    // background, the second the default button.
    struct RibbonContextSkin {
        CVaroControlRenderer captionBack, categoryBack, tab, defaultButton;
        COLORREF captionText = none, tabTextNormal = none, tabTextHighlighted = none;
        CBitmapCache backCache, buttonCache;
    };

    // The style, by the names of its elements.
    BOOL m_bStyleLoaded = FALSE;
    int m_nVersionType = 20;
    BOOL m_bToolTipParamsRead = FALSE;
    CVaroToolTipParams m_ToolTipParams;
    BOOL m_bAppCaptionTextCenter = FALSE;
    BOOL m_bPlannerBlack = FALSE;
    FontHandle m_fontAppCaption;
    COLORREF m_clrMenuShadow = none;
    SIZE m_szCaptionButton[2] = {};
    CVaroControlRenderer m_ctrlCaptionButtonBack[2];
    CVaroToolBarImages m_imgCaptionButtonClose[2], m_imgCaptionButtonRestore[2], m_imgCaptionButtonMaximize[2],
        m_imgCaptionButtonMinimize[2];
    CVaroControlRenderer m_ctrlTab3D[2], m_ctrlTabFlat[2];
    PenHandle m_penTabFlatInner[2], m_penTabFlatOuter[2];
    PenHandle m_penToolBarSeparatorLight, m_penSeparatorWhite;
    COLORREF m_clrToolBarGradientMix = none;
    RibbonContextSkin m_RibbonContextSkins[7];
    COLORREF m_clrHighlightGradientDark = none, m_clrHighlightGradientLight = none, m_clrHighlightDnGradientDark = none,
             m_clrHighlightDnGradientLight = none;
    COLORREF m_clrHighlightCheckedGradientDark = none, m_clrHighlightCheckedGradientLight = none,
             m_clrPressedButtonBorder = none, m_clrAppCaptionActiveStart = none;
    COLORREF m_clrAppCaptionActiveFinish = none, m_clrAppCaptionInactiveStart = none,
             m_clrAppCaptionInactiveFinish = none, m_clrAppCaptionActiveText = none;
    COLORREF m_clrAppCaptionInactiveText = none, m_clrAppCaptionActiveTitleText = none,
             m_clrAppCaptionInactiveTitleText = none, m_clrMainClientArea = none;
    COLORREF m_clrMenuLight = none, m_clrMenuRarely = none, m_clrMenuSeparator1 = none, m_clrMenuSeparator2 = none;
    COLORREF m_clrMenuItemBorder = none, m_clrMenuTextNormal = none, m_clrMenuTextHighlighted = none,
             m_clrMenuTextDisabled = none;
    COLORREF m_clrBarBkgnd = none, m_clrBarGradientLight = none, m_clrBarGradientDark = none,
             m_clrToolBarGradientLight = none;
    COLORREF m_clrToolBarGradientDark = none, m_clrToolBarGradientVertLight = none, m_clrToolBarGradientVertDark = none,
             m_clrToolBarCustomizeButtonGradientLight = none;
    COLORREF m_clrToolBarCustomizeButtonGradientDark = none, m_clrToolBarTextNormal = none,
             m_clrToolBarTextHighlighted = none, m_clrToolBarTextDisabled = none;
    COLORREF m_clrToolBarBottomLine = none, m_clrMenuBarGradientLight = none, m_clrMenuBarGradientDark = none,
             m_clrMenuBarGradientVertLight = none;
    COLORREF m_clrMenuBarGradientVertDark = none, m_clrMenuBarTextNormal = none, m_clrMenuBarTextHighlighted = none,
             m_clrMenuBarTextDisabled = none;
    COLORREF m_clrStatusBarTextNormal = none, m_clrStatusBarTextDisabled = none,
             m_clrStatusBarTextExtendedDisabled = none, m_clrCaptionBarGradientLight = none;
    COLORREF m_clrCaptionBarGradientDark = none, m_clrCaptionBarTextNormal = none, m_clrEditBorderNormal = none,
             m_clrEditBorderHighlighted = none;
    COLORREF m_clrEditBorderDisabled = none, m_clrEditSelection = none, m_clrComboBorderNormal = none,
             m_clrComboBorderHighlighted = none;
    COLORREF m_clrComboBorderDisabled = none, m_clrComboBorderPressed = none, m_clrComboSelection = none,
             m_clrComboBtnGradientStartNormal = none;
    COLORREF m_clrComboBtnGradientFinishNormal = none, m_clrComboBtnBorderNormal = none,
             m_clrComboBtnGradientStartHighlighted = none, m_clrComboBtnGradientFinishHighlighted = none;
    COLORREF m_clrComboBtnGradientStartDisabled = none, m_clrComboBtnGradientFinishDisabled = none,
             m_clrComboBtnGradientStartPressed = none, m_clrComboBtnGradientFinishPressed = none;
    COLORREF m_clrComboBtnBorderHighlighted = none, m_clrComboBtnBorderDisabled = none,
             m_clrComboBtnBorderPressed = none, m_clrTaskPaneGradientDark = none;
    COLORREF m_clrTaskPaneGradientLight = none, m_clrTaskGroupCaptionDarkNormal = none,
             m_clrTaskGroupCaptionLightNormal = none, m_clrTaskGroupCaptionDarkHighlighted = none;
    COLORREF m_clrTaskGroupCaptionLightHighlighted = none, m_clrTaskGroupCaptionTextNormal = none,
             m_clrTaskGroupCaptionTextHighlighted = none, m_clrTaskGroupAreaDarkNormal = none;
    COLORREF m_clrTaskGroupAreaLightNormal = none, m_clrTaskGroupSpecialCaptionDarkNormal = none,
             m_clrTaskGroupSpecialCaptionLightNormal = none, m_clrTaskGroupSpecialCaptionDarkHighlighted = none;
    COLORREF m_clrTaskGroupSpecialCaptionLightHighlighted = none, m_clrTaskGroupSpecialCaptionTextNormal = none,
             m_clrTaskGroupSpecialCaptionTextHighlighted = none, m_clrTaskGroupSpecialAreaDarkNormal = none;
    COLORREF m_clrTaskGroupSpecialAreaLightNormal = none, m_clrTaskGroupBorder = none, m_clrTabTextActive = none,
             m_clrTabTextInactive = none;
    COLORREF m_clrTabFlatBlack = none, m_clrTabFlatHighlight = none, m_clrHeaderNormalStart = none,
             m_clrHeaderNormalFinish = none;
    COLORREF m_clrHeaderNormalBorder = none, m_clrHeaderHighlightedStart = none, m_clrHeaderHighlightedFinish = none,
             m_clrHeaderHighlightedBorder = none;
    COLORREF m_clrHeaderPressedStart = none, m_clrHeaderPressedFinish = none, m_clrHeaderPressedBorder = none,
             m_clrRibbonCategoryTabTextNormal = none;
    COLORREF m_clrRibbonCategoryTabTextHighlighted = none, m_clrRibbonPanelCaptionTextNormal = none,
             m_clrRibbonPanelCaptionTextHighlighted = none, m_clrRibbonEditNormal = none;
    COLORREF m_clrRibbonEditHighlighted = none, m_clrRibbonEditDisabled = none, m_clrRibbonEditPressed = none,
             m_clrRibbonEditBorderNormal = none;
    COLORREF m_clrRibbonEditBorderHighlighted = none, m_clrRibbonEditBorderDisabled = none,
             m_clrRibbonEditBorderPressed = none, m_clrRibbonEditSelection = none;
    COLORREF m_clrRibbonEditBtnGradientStartNormal = none, m_clrRibbonEditBtnGradientFinishNormal = none,
             m_clrRibbonEditBtnBorderNormal = none, m_clrRibbonEditBtnGradientStartHighlighted = none;
    COLORREF m_clrRibbonEditBtnGradientFinishHighlighted = none, m_clrRibbonEditBtnGradientStartDisabled = none,
             m_clrRibbonEditBtnGradientFinishDisabled = none, m_clrRibbonEditBtnGradientStartPressed = none;
    COLORREF m_clrRibbonEditBtnGradientFinishPressed = none, m_clrRibbonEditBtnBorderHighlighted = none,
             m_clrRibbonEditBtnBorderDisabled = none, m_clrRibbonEditBtnBorderPressed = none;
    COLORREF m_clrRibbonPanelTextNormal = none, m_clrRibbonPanelTextHighlighted = none,
             m_clrRibbonContextPanelCaptionTextNormal = none, m_clrRibbonContextPanelCaptionTextHighlighted = none;
    COLORREF m_clrRibbonContextPanelTextNormal = none, m_clrRibbonContextPanelTextHighlighted = none,
             m_clrRibbonKeyTipTextNormal = none, m_clrRibbonKeyTipTextDisabled = none;
    COLORREF m_clrRibbonHyperlinkInactive = none, m_clrRibbonHyperlinkActive = none,
             m_clrRibbonHyperlinkStatusbarInactive = none, m_clrRibbonHyperlinkStatusbarActive = none;
    COLORREF m_clrPlannerWork = none, m_clrPlannerNcArea = none, m_clrPlannerNcLine = none, m_clrPlannerNcText = none;
    COLORREF m_clrPlannerTodayCaption1Start = none, m_clrPlannerTodayCaption1Finish = none,
             m_clrPlannerTodayCaption2Start = none, m_clrPlannerTodayCaption2Finish = none;
    COLORREF m_clrPlannerTodayBorder = none, m_clrGridHeaderNormalStart = none, m_clrGridHeaderNormalFinish = none,
             m_clrGridHeaderNormalBorder = none;
    COLORREF m_clrGridHeaderPressedStart = none, m_clrGridHeaderPressedFinish = none,
             m_clrGridHeaderPressedBorder = none, m_clrGridLeftOffset = none;
    COLORREF m_clrGridGroupLine = none, m_clrGridGroupSubLine = none, m_clrOutlookCaptionTextNormal = none,
             m_clrOutlookPageButtonTextNormal = none;
    COLORREF m_clrOutlookPageButtonTextHighlighted = none, m_clrOutlookPageButtonTextPressed = none,
             m_clrPopupGradientFillLight = none, m_clrPopupGradientFillDark = none;
    CVaroControlRenderer m_ctrlMainBorderCaption, m_ctrlMainBorder, m_ctrlMenuItemBack;
    CVaroControlRenderer m_ctrlMenuItemShowAll, m_ctrlMenuHighlighted, m_ctrlMenuHighlightedDisabled;
    CVaroControlRenderer m_ctrlMenuButtonBorder, m_ctrlToolBarButton, m_ctrlToolBarBorder;
    CVaroControlRenderer m_ctrlMenuBarButton, m_ctrlPopupBarBorder, m_ctrlMenuResizeBarBack;
    CVaroControlRenderer m_ctrlStatusBarBack, m_ctrlStatusBarBackExt, m_ctrlComboBtnImage;
    CVaroControlRenderer m_ctrlTaskPaneScrollButton, m_ctrlRibbonCategoryBack, m_ctrlRibbonCategoryTabButton;
    CVaroControlRenderer m_ctrlRibbonCategoryTabSeparator, m_ctrlRibbonPanelBackTop, m_ctrlRibbonPanelBackBottom;
    CVaroControlRenderer m_ctrlRibbonPanelCaptionLaunchBtn, m_ctrlRibbonPanelQAT, m_ctrlRibbonBtnGroupF;
    CVaroControlRenderer m_ctrlRibbonBtnGroupM, m_ctrlRibbonBtnGroupL, m_ctrlRibbonBtnGroupS;
    CVaroControlRenderer m_ctrlRibbonBtnGroupMenuFC, m_ctrlRibbonBtnGroupMenuFM, m_ctrlRibbonBtnGroupMenuMC;
    CVaroControlRenderer m_ctrlRibbonBtnGroupMenuMM, m_ctrlRibbonBtnGroupMenuLC, m_ctrlRibbonBtnGroupMenuLM;
    CVaroControlRenderer m_ctrlRibbonBtnNormalS, m_ctrlRibbonBtnNormalB, m_ctrlRibbonBtnDefault;
    CVaroControlRenderer m_ctrlRibbonBtnDefaultIcon, m_ctrlRibbonBtnDefaultQAT, m_ctrlRibbonBtnDefaultQATIcon;
    CVaroControlRenderer m_ctrlRibbonBtnMenuHC, m_ctrlRibbonBtnMenuHM, m_ctrlRibbonBtnMenuVC;
    CVaroControlRenderer m_ctrlRibbonBtnMenuVM, m_ctrlRibbonBtnCheck, m_ctrlRibbonBtnPanelTop;
    CVaroControlRenderer m_ctrlRibbonBtnPanelMiddle, m_ctrlRibbonBtnPanelBottom, m_ctrlRibbonEditBtnImage;
    CVaroControlRenderer m_ctrlRibbonContextPanelBackTop, m_ctrlRibbonContextPanelBackBottom,
        m_ctrlRibbonContextSeparator;
    CVaroControlRenderer m_ctrlRibbonMainButton, m_ctrlRibbonMainPanelBack, m_ctrlRibbonMainPanelBorder;
    CVaroControlRenderer m_ctrlRibbonMainPanelButton, m_ctrlRibbonCaptionQA, m_ctrlRibbonCaptionQAGlass;
    CVaroControlRenderer m_ctrlRibbonStatusBarPaneButton, m_ctrlRibbonSliderThumb, m_ctrlRibbonSliderPlus;
    CVaroControlRenderer m_ctrlRibbonSliderMinus, m_ctrlRibbonProgressBack, m_ctrlRibbonProgressNormal;
    CVaroControlRenderer m_ctrlRibbonProgressNormalExt, m_ctrlRibbonProgressInfinity, m_ctrlRibbonBorderQAT;
    CVaroControlRenderer m_ctrlRibbonBorderFloaty, m_ctrlRibbonKeyTipBack, m_ctrlOutlookPageButtonBack;
    CVaroControlRenderer m_ctrlOutlookBarBack;
    CVaroToolBarImages m_imgMenuItemCheck, m_imgMenuItemRadio, m_imgToolBarGripper;
    CVaroToolBarImages m_imgToolBarTear, m_imgMenuResizeBarIconHV, m_imgMenuResizeBarIconHVT;
    CVaroToolBarImages m_imgMenuResizeBarIconV, m_imgStatusBarPaneBorder, m_imgStatusBarSizeBox;
    CVaroToolBarImages m_imgRibbonPanelCaptionLaunchIcon, m_imgRibbonPanelSeparator, m_imgRibbonBtnDefaultImage;
    // Ribbon surfaces pre-rendered at the sizes they are drawn at.
    CBitmapCache m_cacheRibbonCategoryBack, m_cacheRibbonPanelBackTop, m_cacheRibbonPanelBackBottom;
    CBitmapCache m_cacheRibbonContextPanelBackTop, m_cacheRibbonContextPanelBackBottom;
    CBitmapCache m_cacheRibbonBtnGroupF, m_cacheRibbonBtnGroupM, m_cacheRibbonBtnGroupL, m_cacheRibbonBtnGroupS;
    CBitmapCache m_cacheRibbonBtnGroupMenuFC, m_cacheRibbonBtnGroupMenuFM, m_cacheRibbonBtnGroupMenuMC;
    CBitmapCache m_cacheRibbonBtnGroupMenuMM, m_cacheRibbonBtnGroupMenuLC, m_cacheRibbonBtnGroupMenuLM;
    CBitmapCache m_cacheRibbonBtnDefault;
    PenHandle m_penMenuSeparator1, m_penMenuSeparator2, m_penMenuItemBorder, m_penToolBarBottomLine;
    PenHandle m_penTaskGroupBorder, m_penGridSeparator, m_penGridExpandBoxLight, m_penGridExpandBoxDark;
    BrushHandle m_brFloatToolBarBorder, m_brMainClientArea, m_brMenuLight, m_brMenuRarely;
    BrushHandle m_brBarBkgnd, m_brPlannerWork;

protected:
    // Everything the style fills, emptied; the style's own defaults set.
    void ResetStyleMembers();
    // Reads the sections of the style text.
    void LoadGlobals(CVaroTagManager& section);
    void LoadCaptionFont(CVaroTagManager& caption);
    void LoadCaptionButtons(CVaroTagManager& buttons, int size);
    void LoadMainWindow(CVaroTagManager& section);
    void LoadMenu(CVaroTagManager& section);
    void LoadBars(CVaroTagManager& section);
    void LoadEdit(CVaroTagManager& section);
    void LoadCombo(CVaroTagManager& section);
    void LoadTask(CVaroTagManager& section);
    void LoadTabs(CVaroTagManager& section);
    void LoadHeader(CVaroTagManager& section);
    void LoadRibbon(CVaroTagManager& section);
    void LoadPlanner(CVaroTagManager& section);
    void LoadGrid(CVaroTagManager& section);
    void LoadOutlook(CVaroTagManager& section);
    void LoadPopup(CVaroTagManager& section);
    // Draws the caption background skin of a frame, or its gradient for older style types;
    // on glass only the older types' border.
    void DrawCaptionBackground(HDC dc, RECT rect, BOOL active, BOOL onGlass = FALSE);
    // The quick access toolbar's skin in a caption, from the caption's left edge.
    void DrawCaptionQuickAccessToolbar(HDC dc, CVaroRibbonBar* ribbon, RECT caption, BOOL onGlass, int border);
    static bool IsContextColor(int color) { return color >= 1 && color <= 7; }
    // Glyph alignment: stretched while images are scaled, else centred.
    static int ImageAlignment();
    // The border of a floating toolbar or tasks pane: outer edges in the style's
    // colour, inner ones in the bar face.
    void DrawFloatingBorder(HDC dc, RECT border, RECT sizes);
    // A one-pixel border, alpha-aware while drawing on glass.
    static void DrawColorBorder(HDC dc, RECT rect, COLORREF color);
    // A renderer through its cache: at the target height with natural caps, or at the exact size.
    static void DrawCachedStretched(HDC dc, CVaroControlRenderer& skin, CBitmapCache& cache, RECT rect, UINT state);
    static void DrawCachedExact(HDC dc, CVaroControlRenderer& skin, CBitmapCache& cache, RECT rect, UINT state);
    // Every cache of the look, context skins included.
    std::vector<CBitmapCache*> Caches();

    std::map<HWND, BOOL> m_activeWindows;
};
