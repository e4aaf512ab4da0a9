#pragma once
// The single drawing authority of the UI library: bars, buttons, menus,
// captions, tabs, panes and frames ask the one global visual manager to fill,
// frame or colour each piece. This class is the default look, drawn with the
// system 3D colours; every other look derives from it.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "classlib/gdi/GdiHandle.h"
#include "theme/WinXPThemeManager.h"

class CWnd;
class CVaroBaseControlBar;
class CVaroPopupMenu;
class CVaroToolbarButton;
class CVaroToolbarMenuButton;
class CVaroCaptionButton;
class CVaroMiniFrameWnd;
class CVaroSlider;
class CVaroStatusBar;
struct CVaroStatusBarPaneInfo;
struct CVaroTabFrame;
class CVaroHeaderCtrl;
class CVaroBaseTabWnd;
class CVaroButton;
class CVaroCaptionBar;
class CVaroPropertySheet;
class CVaroTasksPaneGroup;
class CVaroTasksPaneTask;
class CVaroCalendar;
struct CVaroCalendarColors;
class CVaroAutoHideButton;
class CVaroSpinButtonCtrl;
class CVaroEdit;
class CVaroCalculator;
class CVaroAppBarWnd;
class CVaroPlannerView;
class CVaroAppointment;
class CVaroListCtrl;
class CVaroRibbonBar;
class CVaroBaseRibbonElement;
class CVaroRibbonButton;
class CVaroRibbonEdit;
class CVaroRibbonCategory;
class CVaroRibbonTab;
class CVaroRibbonPanel;
class CVaroRibbonDefaultPanelButton;
class CVaroRibbonLabel;
class CVaroRibbonPaletteIcon;
class CVaroRibbonContextCaption;
class CVaroRibbonSlider;
class CVaroRibbonProgressBar;
class CVaroRibbonStatusBar;
class CVaroRibbonCaptionButton;
class CVaroRibbonMainPanel;
struct CVaroToolTipParams;

// Toolbar button states passed by the toolbars.
enum VaroButtonState
{
    ButtonsIsRegular = 0,
    ButtonsIsPressed = 1,
    ButtonsIsHighlighted = 2,
};

class CVaroVisualManager : public CVaroWinXPThemeManager
{
    DECLARE_DYNCREATE(CVaroVisualManager)
public:
    explicit CVaroVisualManager(BOOL temporary = FALSE);
    ~CVaroVisualManager() override;
    void Serialize(CArchive&) override {}

    // Theming and colours.
    virtual BOOL IsWindowsThemingSupported() const { return FALSE; }
    virtual void OnUpdateSystemColors();

    // Bars, menus, captions.
    virtual void OnFillBarBackground(HDC dc, CVaroBaseControlBar* bar, RECT client, RECT clip, BOOL nonClient = FALSE);
    virtual void OnDrawBarBorder(HDC dc, CVaroBaseControlBar* bar, RECT& rect);
    virtual void OnDrawMenuBorder(HDC dc, CVaroPopupMenu* menu, RECT rect);
    virtual void OnDrawMenuShadow(HDC dc, RECT menuRect, RECT excludeRect, int depth, int minBrightness,
                                  int maxBrightness, HBITMAP* savedBottom, HBITMAP* savedRight, BOOL rightToLeft);
    virtual void OnDrawBarGripper(HDC dc, RECT gripper, BOOL horizontal, CVaroBaseControlBar* bar);
    virtual void OnDrawSeparator(HDC dc, CVaroBaseControlBar* bar, RECT rect, BOOL horizontal);
    virtual COLORREF OnDrawMenuLabel(HDC dc, RECT rect);
    virtual COLORREF OnDrawControlBarCaption(HDC dc, CVaroBaseControlBar* bar, BOOL active, RECT caption,
                                             RECT buttons);
    virtual void OnDrawCaptionButton(HDC dc, CVaroCaptionButton* button, BOOL active, BOOL horizontal,
                                     BOOL maximized, BOOL disabled, int imageId = -1);
    virtual void OnDrawMenuSystemButton(HDC dc, RECT rect, UINT systemCommand, UINT style, BOOL highlighted);

    // Status bar and fields.
    virtual void OnDrawStatusBarPaneBorder(HDC dc, CVaroStatusBar* bar, RECT pane, UINT id, UINT style);
    virtual COLORREF GetStatusBarPaneTextColor(CVaroStatusBar* bar, const CVaroStatusBarPaneInfo* pane);
    virtual void OnDrawStatusBarProgress(HDC dc, CVaroStatusBar* bar, RECT progress, int total, int current,
                                         COLORREF barColor, COLORREF barColorSecond, COLORREF textColor,
                                         BOOL showText);
    virtual void OnDrawStatusBarSizeBox(HDC dc, CVaroStatusBar* bar, RECT sizeBox);
    virtual void OnDrawComboDropButton(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                       CVaroToolbarButton* button);
    virtual void OnDrawComboBorder(HDC dc, RECT rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                   CVaroToolbarButton* button);
    virtual void OnDrawEditBorder(HDC dc, RECT rect, BOOL disabled, BOOL highlighted, CVaroToolbarButton* button);
    virtual void OnDrawTearOffCaption(HDC dc, RECT rect, BOOL active);
    virtual void OnDrawMenuResizeBar(HDC dc, RECT rect, int resizeFlags);

    // Buttons and menu items.
    virtual void OnFillButtonInterior(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state);
    virtual void OnDrawButtonBorder(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state);
    virtual void OnDrawDropDownButtonSeparator(HDC dc, CVaroToolbarButton* button, RECT rect,
                                               VaroButtonState state, BOOL horizontal);
    virtual void OnHighlightMenuItem(HDC dc, CVaroToolbarMenuButton* item, RECT rect, COLORREF& highlightText);
    virtual COLORREF GetHighlightedMenuItemTextColor(CVaroToolbarMenuButton* item);
    virtual BOOL IsHighlightWholeMenuItem() const { return FALSE; }
    virtual COLORREF GetMenuItemTextColor(CVaroToolbarMenuButton* item, BOOL highlighted, BOOL disabled);
    virtual void OnHighlightRarelyUsedMenuItems(HDC dc, RECT rect);
    virtual void OnDrawMenuCheck(HDC dc, CVaroToolbarMenuButton* item, RECT rect, BOOL highlighted, BOOL radio);
    virtual void OnDrawMenuItemDivider(HDC dc, CVaroToolbarMenuButton* item, RECT rect, BOOL shortLine);
    virtual BOOL IsOwnerDrawMenuCheck() const { return FALSE; }
    virtual COLORREF GetToolbarButtonTextColor(CVaroToolbarButton* button, VaroButtonState state);
    virtual COLORREF GetToolbarHighlightColor() { return (COLORREF)-1; }
    virtual BOOL IsToolbarRoundShape(CVaroBaseControlBar*) const { return FALSE; }
    virtual COLORREF GetToolbarDisabledColor() const;
    virtual COLORREF GetToolbarDisabledTextColor();
    virtual int GetDockingBarCaptionExtraHeight() const { return 0; }

    // Caption bar, navigation bar.
    virtual COLORREF GetCaptionBarTextColor(CVaroCaptionBar* bar);
    virtual void OnDrawCaptionBarBorder(HDC dc, CVaroCaptionBar* bar, RECT rect, COLORREF background, BOOL flat);
    virtual void OnFillOutlookPageButton(HDC dc, RECT rect, BOOL highlighted, BOOL pressed, COLORREF& textColor);
    virtual void OnDrawOutlookPageButtonBorder(HDC dc, RECT& rect, BOOL highlighted, BOOL pressed);
    virtual void OnDrawOutlookBarSplitter(HDC dc, RECT rect);
    virtual void OnFillOutlookBarCaption(HDC dc, RECT rect, COLORREF& textColor);

    // Tabs.
    virtual void OnEraseTabsArea(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd);
    virtual void OnDrawTab(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd);
    virtual void OnFillTab(HDC dc, RECT fill, HBRUSH brush, int index, BOOL active, CVaroBaseTabWnd* tabWnd);
    virtual void OnDrawTabContent(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd,
                                  COLORREF textColor);
    virtual void OnEraseTabsButton(HDC dc, RECT rect, CVaroButton* button, CVaroBaseTabWnd* tabWnd);
    virtual void OnDrawTabsButtonBorder(HDC dc, RECT& rect, CVaroButton* button, UINT itemState,
                                        CVaroBaseTabWnd* tabWnd);
    struct TabFrameColors
    {
        COLORREF dark, black, highlight, face, darkShadow, light;
        HBRUSH faceBrush, blackBrush;
    };
    virtual void GetTabFrameColors(CVaroBaseTabWnd* tabWnd, TabFrameColors& colors);
    virtual BOOL OnEraseTabsFrame(HDC dc, RECT rect, CVaroBaseTabWnd* tabWnd);
    virtual BOOL IsHighlightStyledTabs() const { return FALSE; }
    virtual BOOL AlwaysHighlightTabs() const { return FALSE; }
    virtual COLORREF GetTabTextColor(CVaroBaseTabWnd*, int, BOOL) { return (COLORREF)-1; }
    virtual int GetMDITabsBordersSize() const { return -1; }
    virtual int GetDockingTabsBordersSize() const { return -1; }
    virtual BOOL IsDockingTabHasBorder() const { return TRUE; }

    // Customisation lists, sizes.
    virtual COLORREF OnFillCommandsListBackground(HDC dc, RECT rect, BOOL selected);
    virtual void OnDrawMenuArrowOnCustomizeList(HDC dc, RECT command, BOOL selected);
    virtual SIZE GetButtonExtraBorder() const { return {0, 0}; }
    virtual SIZE GetCaptionButtonExtraBorder() const { return {0, 0}; }

    // Floating frames, header.
    virtual COLORREF OnFillMiniFrameCaption(HDC dc, RECT caption, CVaroMiniFrameWnd* frame, BOOL active);
    virtual void OnDrawMiniFrameBorder(HDC dc, CVaroMiniFrameWnd* frame, RECT border, RECT borderSize);
    virtual void OnDrawFloatingToolbarBorder(HDC dc, CVaroBaseControlBar* bar, RECT border, RECT borderSize);
    virtual void OnFillHeaderCtrlBackground(CVaroHeaderCtrl* header, HDC dc, RECT rect);
    virtual void OnDrawHeaderCtrlBorder(CVaroHeaderCtrl* header, HDC dc, RECT& rect, BOOL pressed, BOOL highlighted);
    virtual void OnDrawHeaderCtrlSortArrow(CVaroHeaderCtrl* header, HDC dc, RECT rect, BOOL up);
    virtual COLORREF OnDrawPropSheetListItem(HDC dc, CVaroPropertySheet* sheet, RECT rect, BOOL focused,
                                             BOOL selected);

    // Tasks pane.
    virtual void OnFillTasksPaneBackground(HDC dc, RECT rect);
    virtual void OnDrawTasksGroupCaption(HDC dc, CVaroTasksPaneGroup* group, BOOL highlighted = FALSE,
                                         BOOL selected = FALSE, BOOL canCollapse = FALSE);
    virtual void OnDrawTasksGroupIcon(HDC dc, CVaroTasksPaneGroup* group, int offsetX, BOOL highlighted = FALSE,
                                      BOOL selected = FALSE, BOOL pressed = FALSE);
    virtual void OnFillTasksGroupInterior(HDC, RECT, BOOL = FALSE) {}
    virtual void OnDrawTasksGroupAreaBorder(HDC dc, RECT rect, BOOL special = FALSE, BOOL noTitle = FALSE);
    virtual void OnDrawTask(HDC dc, CVaroTasksPaneTask* task, HIMAGELIST icons, BOOL highlighted = FALSE,
                            BOOL selected = FALSE);
    virtual void OnDrawScrollButtons(HDC dc, RECT rect, int borderSize, int image, BOOL highlighted);
    virtual void OnDrawTasksPaneBorder(HDC dc, RECT rect);
    virtual void OnDrawSlider(HDC dc, CVaroSlider* slider, RECT rect, BOOL autoHideMode);
    virtual void OnDrawTasksGroupCaptionButton(HDC dc, RECT rect, BOOL expanded, COLORREF frame);

    // Small controls.
    virtual COLORREF GetControlFaceColor(CVaroButton* control);
    virtual COLORREF GetControlDarkShadowColor(CVaroButton* control);
    virtual void OnDrawSunkenBorder(HDC dc, RECT rect);
    virtual void OnDrawSoftEdge(HDC dc, RECT rect);
    virtual void OnFillDarkArea(HDC dc, RECT rect);
    virtual COLORREF OnFillInactiveCaptionArea(HDC dc, RECT rect);
    virtual void GetCalendarColors(CVaroCalendar* calendar, CVaroCalendarColors& colors);
    virtual void OnDrawCheckBox(HDC dc, RECT rect, BOOL highlighted, BOOL checked, BOOL enabled);
    virtual void OnDrawCheckBoxEx(HDC dc, RECT rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled);
    virtual void OnDrawControlBorder(HWND control);

    // Auto-hide, calculator, edits.
    virtual BOOL HasOverlappedAutoHideButtons() const { return FALSE; }
    virtual void OnFillAutoHideButtonBackground(HDC dc, RECT rect, CVaroAutoHideButton* button);
    virtual void OnDrawAutoHideButtonBorder(HDC dc, RECT bounds, RECT borderSize, CVaroAutoHideButton* button);
    virtual COLORREF GetAutoHideButtonTextColor(CVaroAutoHideButton* button);
    virtual BOOL OnDrawCalculatorButton(HDC dc, RECT rect, CVaroToolbarButton* button, VaroButtonState state, UINT command,
                                        CVaroCalculator* calculator);
    virtual BOOL OnDrawCalculatorDisplay(HDC dc, RECT rect, const std::string& text, BOOL memory,
                                         CVaroCalculator* calculator);
    virtual BOOL OnDrawBrowseButton(HDC dc, RECT rect, CVaroEdit* edit, VaroButtonState state,
                                    COLORREF& textColor);
    virtual void OnDrawSpinButtons(HDC dc, RECT rect, int state, BOOL horizontal, CVaroSpinButtonCtrl* spin);
    virtual void OnDrawAppBarBorder(HDC dc, CVaroAppBarWnd* bar, RECT border, RECT borderSize);
    virtual void OnDrawAppBarCaption(HDC dc, CVaroAppBarWnd* bar, RECT caption, const std::string& text);
    virtual BOOL OnDrawPushButton(HDC, RECT, CVaroButton*, COLORREF&) { return FALSE; }
    virtual BOOL OnDrawControlComboDropButton(HDC, RECT, BOOL, BOOL, BOOL) { return FALSE; }
    virtual BOOL OnDrawControlComboBorder(HDC, RECT, BOOL, BOOL, BOOL) { return FALSE; }
    virtual BOOL OnFillSmallButton(HDC dc, RECT rect, CVaroButton* button);
    virtual BOOL OnDrawSmallButtonBorder(HDC dc, RECT rect, CVaroButton* button);

    // Smart docking, backgrounds.
    virtual void GetSmartDockingBaseGroupColors(COLORREF& base, COLORREF& tone);
    virtual COLORREF GetSmartDockingHighlightToneColor();
    virtual void OnFillParentBackground(HDC dc, RECT rect);
    virtual void OnDrawRaisedFrame(HDC dc, RECT rect);
    virtual COLORREF OnFillActiveCaptionArea(HDC dc, RECT rect);
    virtual void OnEraseControlBackground(HDC dc, RECT rect, CVaroButton* control);
    virtual void OnDrawPushFrame(HDC dc, RECT rect, CVaroButton* button);
    virtual BOOL IsReservedOption122() const { return FALSE; }

    // Planner.
    virtual COLORREF OnFillPlannerCaption(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today, BOOL selected,
                                          BOOL noLine);
    virtual void OnDrawPlannerCaptionText(HDC dc, CVaroPlannerView* view, RECT rect, const std::string& text,
                                          COLORREF textColor, int alignment, BOOL highlight);
    virtual void OnFillPlannerBackground(HDC dc, CVaroPlannerView* view, RECT rect, BOOL working);
    virtual void GetPlannerAppointmentColors(CVaroPlannerView* view, BOOL selected, BOOL second, DWORD flags,
                                             COLORREF& fill, COLORREF& frame, COLORREF& extra1, COLORREF& extra2,
                                             COLORREF& text);
    // The background of a planner view, for working or non-working time; second: the fixed fill.
    virtual COLORREF GetPlannerViewBackgroundColor(CVaroPlannerView*, BOOL /*nonWorking*/, BOOL /*second*/)
    {
        return m_plannerGray;
    }
    virtual COLORREF OnFillPlannerTimeBar(HDC dc, CVaroPlannerView* view, RECT rect, COLORREF& lineColor);
    virtual void OnDrawPlannerHeader(HDC dc, CVaroPlannerView* view, RECT rect);
    virtual COLORREF GetPlannerDropIndicatorColor() const { return RGB(0, 0, 0); }
    virtual COLORREF GetPlannerDefaultColor() const { return m_plannerDefaultColor; }
    virtual void OnFillPlannerHeader(HDC dc, CVaroPlannerView* view, RECT rect);
    virtual void OnDrawPlannerHeaderBorder(HDC dc, CVaroPlannerView* view, RECT rect);
    virtual void OnFillPlannerWorkingHours(HDC dc, CVaroPlannerView* view, RECT rect);
    virtual void OnFillPlannerDayColumn(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today, int value);
    virtual COLORREF GetPlannerHourLineColor(CVaroPlannerView* view);
    virtual COLORREF GetPlannerSeparatorColor(CVaroPlannerView* view);
    virtual void SetPlannerContext(int, int) { m_plannerContext[0] = m_plannerContext[1] = 0; }
    virtual void PreparePlannerDrawing(int mode) { m_plannerDrawingMode = mode; }
    // How planner appointments are drawn: 1 gradient, 2 rounded, 4 selection as a frame.
    virtual DWORD GetPlannerDrawFlags() const { return 0; }

    // List-control hooks.
    virtual void OnFillListBackground(HDC dc, RECT rect);
    virtual void OnDrawListExpandBox(HDC dc, RECT rect, BOOL expanded, COLORREF color);
    virtual void OnFillListFaceArea(HDC dc, RECT rect);
    virtual BOOL OnDrawListRaisedEdge(HDC dc, RECT rect);
    virtual void OnDrawListSortMark(HDC dc, RECT rect, BOOL up);
    virtual COLORREF OnFillListShadowArea(HDC dc, RECT rect);
    virtual COLORREF GetListTextColor() const;
    virtual void OnFillListHeaderCell(CVaroListCtrl* list, HDC dc, RECT rect);
    virtual COLORREF GetListHeaderShadeColor(CVaroListCtrl* list);
    virtual COLORREF GetListGroupColor(CVaroListCtrl* list);
    virtual void OnFillListGroupArea(CVaroListCtrl* list, HDC dc, RECT rect);
    virtual void OnDrawListGroupLine(CVaroListCtrl* list, HDC dc, RECT rect);
    virtual COLORREF OnFillListRowHeader(CVaroListCtrl* list, HDC dc, RECT rect, BOOL selected);
    virtual COLORREF OnFillListSelection(CVaroListCtrl* list, HDC dc, RECT rect, BOOL selected, BOOL highlighted,
                                         BOOL colored);
    virtual COLORREF GetListLineColor(CVaroListCtrl* list);
    virtual COLORREF OnFillListSelectedRowHeader(CVaroListCtrl* list, HDC dc, RECT rect, BOOL selected,
                                                 BOOL highlighted);

    // Frame non-client area.
    virtual BOOL IsOwnerDrawCaption() { return FALSE; }
    virtual BOOL OnSetWindowRegion(CWnd* frame, SIZE size);
    virtual void OnActivateApp(HWND, BOOL) {}
    virtual BOOL OnNcPaint(HWND, const std::vector<CVaroCaptionButton*>&, RECT) { return FALSE; }
    virtual BOOL OnNcActivate(HWND, BOOL) { return FALSE; }
    virtual SIZE GetNcBtnSize(BOOL) const { return {0, 0}; }

    // Ribbon.
    virtual COLORREF OnDrawRibbonTabsFrame(HDC dc, CVaroRibbonBar* bar, RECT tabs);
    virtual void OnDrawRibbonApplicationButton(HDC dc, CVaroRibbonButton* button);
    virtual void OnFillRibbonCategory(HDC dc, CVaroRibbonCategory* category, RECT rect);
    virtual COLORREF OnDrawRibbonCategoryTab(HDC dc, CVaroRibbonTab* tab, BOOL active);
    virtual COLORREF OnDrawRibbonPanel(HDC dc, CVaroRibbonPanel* panel, RECT panelRect, RECT captionRect);
    virtual void OnDrawRibbonPanelCaption(HDC dc, CVaroRibbonPanel* panel, RECT caption);
    virtual void OnDrawRibbonLaunchButton(HDC dc, CVaroRibbonButton* button, CVaroRibbonPanel* panel);
    virtual void OnDrawRibbonDefaultPaneButton(HDC dc, CVaroRibbonDefaultPanelButton* button);
    virtual void OnDrawRibbonDefaultPaneButtonIndicator(HDC dc, CVaroRibbonButton* button, RECT rect,
                                                        BOOL selected, BOOL highlighted);
    virtual COLORREF OnFillRibbonButton(HDC dc, CVaroRibbonButton* button);
    virtual void OnFillRibbonEdit(HDC dc, CVaroRibbonEdit* edit, RECT rect, BOOL highlighted, BOOL paneHighlighted,
                                  BOOL disabled, COLORREF& text, COLORREF& selectionBack, COLORREF& selectionText);
    virtual void OnDrawRibbonButtonBorder(HDC dc, CVaroRibbonButton* button);
    virtual void OnDrawRibbonMenuCheckFrame(HDC dc, CVaroRibbonButton* button, RECT rect);
    virtual COLORREF OnFillRibbonMenuFrame(HDC dc, CVaroRibbonButton* button);
    virtual void OnDrawRibbonMenuFrame(HDC dc, CVaroRibbonButton* button);
    virtual void OnDrawRibbonCaption(HDC dc, CVaroRibbonBar* bar, RECT caption, RECT text);
    virtual int GetRibbonQuickAccessToolbarChevronOffset() { return 0; }
    virtual int GetRibbonQuickAccessToolbarRightMargin() { return 0; }
    virtual void OnDrawRibbonCaptionButton(HDC dc, CVaroRibbonCaptionButton* button);
    virtual COLORREF OnDrawRibbonButtonsGroup(HDC, CVaroBaseRibbonElement*, RECT) { return (COLORREF)-1; }
    virtual void OnDrawDefaultRibbonImage(HDC dc, RECT rect, BOOL disabled = FALSE, BOOL pressed = FALSE,
                                          BOOL highlighted = FALSE);
    virtual void OnDrawRibbonMainPanelButtonBorder(HDC dc, CVaroRibbonButton* button);
    virtual void OnFillRibbonMainPanelArea(HDC dc, CVaroRibbonMainPanel* panel, RECT rect);
    virtual void OnDrawRibbonRecentFilesFrame(HDC dc, CVaroRibbonMainPanel* panel, RECT rect);
    virtual void OnDrawRibbonLabel(HDC dc, CVaroRibbonLabel* label, RECT rect);
    virtual void OnDrawRibbonPaletteButton(HDC dc, CVaroRibbonPaletteIcon* button);
    virtual void OnDrawRibbonPaletteBorder(HDC dc, CVaroBaseRibbonElement* palette, RECT rect);
    virtual COLORREF GetRibbonContextCategoryColor(int colorIndex);
    virtual COLORREF OnFillRibbonContextCaption(HDC dc, CVaroRibbonContextCaption* caption);
    virtual COLORREF OnDrawRibbonStatusBarPaneBorder(HDC dc, CVaroRibbonStatusBar* bar,
                                                     CVaroBaseRibbonElement* pane);
    virtual void GetRibbonSliderColors(CVaroRibbonSlider* slider, BOOL highlighted, BOOL pressed, BOOL disabled,
                                       COLORREF& line, COLORREF& fill);
    virtual void OnDrawRibbonSliderZoomButton(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL zoomOut,
                                              BOOL highlighted, BOOL pressed, BOOL disabled);
    virtual void OnDrawRibbonSliderChannel(HDC dc, CVaroRibbonSlider* slider, RECT rect);
    virtual void OnDrawRibbonSliderThumb(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL highlighted,
                                         BOOL pressed, BOOL disabled);
    virtual void OnDrawRibbonProgressBar(HDC dc, CVaroRibbonProgressBar* progress, RECT bar, RECT chunk,
                                         BOOL infinite);
    virtual void OnFillRibbonPanelMenuBar(HDC dc, CVaroBaseControlBar* bar, RECT rect);
    virtual int GetRibbonPopupBorderSize(const CVaroPopupMenu*) const { return m_popupBorderSize; }
    virtual void OnDrawRibbonQuickAccessToolbarSeparator(HDC dc, CVaroBaseRibbonElement* separator, RECT rect);
    virtual BOOL IsLayeredRibbonKeyTip() const { return FALSE; }
    virtual void OnDrawRibbonKeyTip(HDC dc, CVaroBaseRibbonElement* element, RECT rect, std::string text);
    virtual void OnDrawRibbonMenuArrow(HDC dc, CVaroBaseRibbonElement* element, int image, RECT rect);
    virtual COLORREF GetRibbonStatusBarTextColor(CVaroRibbonStatusBar* bar, CVaroBaseRibbonElement* element);

    // Glass, MDI, tooltips, menu metrics.
    virtual BOOL DrawTextOnGlass(HDC dc, const std::string& text, RECT rect, DWORD flags, int glowSize = 0,
                                 COLORREF textColor = (COLORREF)-1);
    virtual BOOL OnEraseMDIClientArea(HDC, RECT) { return FALSE; }
    virtual BOOL GetToolTipParams(CVaroToolTipParams& params, UINT kind = 0);
    virtual int GetMenuImageMargin() const { return 2; }
    virtual int GetSubMenuOffset() const { return 1; }
    virtual BOOL IsLook2000Allowed() const { return TRUE; }
    virtual int GetToolbarCustomizeButtonMargin() const { return 2; }
    virtual BOOL IsOffsetPressedButton() const { return TRUE; }
    virtual BOOL IsMenuConnectedToParentButton() const { return m_connectedMenu; }
    virtual int GetPopupMenuBorderSize() const { return m_popupBorderSize; }
    virtual int GetShowAllMenuItemsHeight(HDC dc, SIZE size);
    virtual void OnDrawShowAllMenuItems(HDC dc, RECT rect, VaroButtonState state);

    // Options.
    void SetLook2000(BOOL look2000 = TRUE);
    BOOL IsLook2000() const { return m_look2000; }
    int GetMenuShadowDepth() const { return m_menuShadowDepth; }
    void SetMenuFlatLook(BOOL flat = TRUE) { m_menuFlatLook = flat; }
    BOOL IsMenuFlatLook() const { return m_menuFlatLook; }
    void SetShadowHighlightedImage(BOOL shadow = TRUE) { m_shadowHighlightedImage = shadow; }
    BOOL IsShadowHighlightedImage() const { return m_shadowHighlightedImage; }
    // Clear in the base look; the XP look and the looks built on it set it.
    BOOL IsModernLook() const { return m_modernLook; }
    void SetEmbossDisabledImage(BOOL emboss = TRUE) { m_embossDisabledImage = emboss; }
    BOOL IsEmbossDisabledImage() const { return m_embossDisabledImage; }
    void SetFadeInactiveImage(BOOL fade = TRUE) { m_fadeInactiveImage = fade; }
    BOOL IsFadeInactiveImage() const { return m_fadeInactiveImage; }
    void SetDitheredCheckedButtons(BOOL dither = TRUE) { m_ditheredCheckedButtons = dither; }
    void SetAlwaysFillTabs(BOOL fill = TRUE) { m_alwaysFillTabs = fill; }
    void SetWide3DTabBorder(BOOL wide = TRUE) { m_wide3DTabBorder = wide; }
    BOOL IsTemporary() const { return m_temporary; }
    BOOL IsAutoDestroy() const { return m_autoDelete; }
    void SetAutoDestroy(BOOL autoDelete) { m_autoDelete = autoDelete; }
    const int* TasksPaneMetrics() const { return m_tasksPaneMetrics; }
    // A value each look sets beside its tasks pane metrics; only the tasks pane reads it.
    int TasksPaneOption() const { return m_tasksPaneOption; }

    static UINT ChangeVisualManagerMessage();

protected:
    // Menu image 0 (the drop arrow) drawn white one pixel lower, then normally.
    static void DrawShadedDropArrow(HDC dc, RECT rect);
    // The icon, name and collapse arrow of a tasks-group caption. textLeft: where
    // a tool box group's name starts; -1 lays out a tasks pane group (icon when
    // it fits, then the name, and the arrow when the group can collapse).
    void DrawTasksGroupCaptionContent(HDC dc, CVaroTasksPaneGroup* group, BOOL highlighted, BOOL canCollapse,
                                      int textLeft, COLORREF textColor);
    BOOL m_look2000 = FALSE;
    int m_menuShadowDepth = 6;
    BOOL m_menuFlatLook = FALSE;
    BOOL m_shadowHighlightedImage = FALSE;
    BOOL m_embossDisabledImage = TRUE;
    BOOL m_fadeInactiveImage = FALSE;
    BOOL m_ditheredCheckedButtons = TRUE;
    BOOL m_highlightCheckedFrame = FALSE;
    BOOL m_temporary;
    // Vertical margin, horizontal margin, group spacing, group caption height,
    // caption text offsets x and y, task offset, icon spacing, and one more.
    int m_tasksPaneMetrics[9] = {12, 12, 15, 25, 13, 7, 12, 5, 4};
    int m_tasksPaneOption = 1;
    BOOL m_connectedMenu = FALSE;
    int m_popupBorderSize = 2;
    BOOL m_alwaysFillTabs = FALSE;
    BOOL m_wide3DTabBorder = TRUE;
    COLORREF m_ribbonCategoryShadow = (COLORREF)-1;
    COLORREF m_plannerDefaultColor = 0;
    COLORREF m_plannerGray = 0;
    BrushHandle m_plannerPatternBrush;
    int m_plannerContext[2] = {0, 0};
    int m_plannerDrawingMode = 0;
    BOOL m_autoDelete = FALSE;
    BOOL m_modernLook = FALSE;

private:
    // The tab shapes OnDrawTab draws; DrawTabLabel then joins an active tab
    // to its page and draws the label.
    void DrawFlatTab(HDC dc, CVaroTabFrame& frame);
    void DrawSteppedTab(HDC dc, CVaroTabFrame& frame);
    // False when the slanted tab lies outside the tab strip: nothing more is drawn.
    bool DrawSlantedTab(HDC dc, CVaroTabFrame& frame);
    void Draw3DTab(HDC dc, CVaroTabFrame& frame);
    void DrawTabLabel(HDC dc, CVaroTabFrame& frame);

    void UpdatePlannerColors();
};

// The one instance, made on first use; never null.
CVaroVisualManager* GetVisualManager();
// Chooses the look by run-time class (null: the default look).
void SetDefaultVisualManager(CRuntimeClass* lookClass);
// Deletes the instance; with TRUE only when GetVisualManager made it.
void DestroyVisualManager(BOOL onlyAutoCreated = FALSE);
void RedrawAllBars();
void NotifyFramesOfLookChange();
void NotifyToolbarsOfLookChange();

// Library-wide flags set by the constructor of a non-temporary manager.
inline BOOL lookColorsInitialized = FALSE;
inline BOOL lookInitialized[2] = {FALSE, FALSE};
