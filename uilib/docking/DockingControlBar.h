#pragma once
// The resizable docking pane: a bar with a caption and caption buttons that
// docks in the frame's layout tree of panes and sliders, floats in a mini
// frame, becomes a tab of a tabbed pane, hides on an auto-hide strip and
// slides out of it, or becomes a tabbed MDI document.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "docking/CaptionButton.h"
#include "docking/ControlBar.h"

class CArchive;
struct CCreateContext;
class CRuntimeClass;
class CToolTipCtrl;
class CVaroAutoHideButton;
class CVaroAutoHideToolBar;
class CVaroBaseTabbedBar;
class CVaroBarContainerManager;
class CVaroSlider;

// Timers of a docking pane.
enum : UINT_PTR
{
    VARO_TIMER_SLIDE_OUT = 1,
    VARO_TIMER_SLIDE_IN = 2,
    VARO_TIMER_AUTOHIDE_CHECK = 3,
};

// What a pane dragged over another would do there.
enum : int
{
    VARO_DRAG_HIT_NONE = 0,
    VARO_DRAG_HIT_DOCK = 2,
    VARO_DRAG_HIT_TAB = 3,
};

// Bar style bit of a pane that floats in a multi-pane mini frame; tab style
// bits that choose the tabbed-bar class.
enum : DWORD
{
    VARO_CBRS_FLOAT_MULTI = 0x40,
    VARO_CBRS_TABBED = 0x20,
    VARO_CBRS_OUTLOOK_TABS = 0x40,
};

// Sent to the frame when a pane's close button is pressed (lParam the pane);
// non-zero when the frame handled it.
UINT VaroPressCloseButtonMessage();

class CVaroDockingControlBar : public CVaroControlBar
{
    DECLARE_SERIAL(CVaroDockingControlBar)
public:
    CVaroDockingControlBar();
    ~CVaroDockingControlBar() override;

    // Creation.
    virtual BOOL CreateWithSize(const char* windowName, CWnd* parent, SIZE size, BOOL caption, UINT id,
                                DWORD style, DWORD tabStyle = VARO_CBRS_TABBED, DWORD controlBarStyle = 0xF);
    virtual BOOL Create(const char* windowName, CWnd* parent, const RECT& rect, BOOL caption, UINT id, DWORD style,
                        DWORD tabStyle = VARO_CBRS_TABBED, DWORD controlBarStyle = 0xF,
                        CCreateContext* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, const char* windowName, CWnd* parent, const RECT& rect, BOOL caption,
                          UINT id, DWORD style, DWORD tabStyle = VARO_CBRS_TABBED, DWORD controlBarStyle = 0xF,
                          CCreateContext* context = nullptr);

    // Tabs and the layout tree.
    virtual void GetTabAreas(RECT& top, RECT& bottom) const;
    virtual BOOL AreTabsAtBottom() const { return TRUE; }
    // 0 outside the window, a caption button's hit code, HTCLIENT, HTCAPTION
    // (when asked for) or -2 to let the system decide.
    virtual int HitTest(POINT screen, BOOL detectCaption = FALSE) const;
    virtual BOOL CanAcceptMiniFrame(CWnd* miniFrame) const;
    virtual BOOL IsSinglePane() const { return TRUE; }
    virtual BOOL CanAutoHideAll() const { return canAutoHideAll; }
    virtual int GetDragHitArea(CPoint point, int sensitivity);
    virtual CVaroDockingControlBar* AttachToTabbedBar(CVaroDockingControlBar* target, int method, BOOL activate,
                                                      CVaroDockingControlBar** tabbedBar);
    virtual CVaroBaseTabbedBar* CreateTabbedBar();
    virtual BOOL DockNextTo(CVaroDockingControlBar* target, DWORD side, const RECT* rect = nullptr);
    virtual BOOL DockContainer(CVaroBarContainerManager& manager, DWORD side, int ignored = 0);
    virtual void NotifyAfterDock() { OnAfterDock(nullptr, nullptr, 0); }
    virtual BOOL DockToRecentPosition() { return AttachToSite(nullptr, nullptr, 3); }
    virtual CVaroAutoHideToolBar* SetAutoHideMode(BOOL mode, DWORD side, CVaroAutoHideToolBar* strip = nullptr,
                                                  BOOL useTimer = TRUE);
    virtual BOOL IsHidingAllBars() const { return hidingAllBars; }
    virtual BOOL IsNotSlidingOut() const { return !(sliding && slidingOut); }
    virtual int GetAnimationKind() const { return animationKind; }
    virtual void CopyDockingState(CVaroDockingControlBar* source);
    virtual void StoreRecentTabInfo();
    virtual void OnCaptionButtonClick(int) {}
    virtual void DrawCaption(HDC dc, RECT caption);
    virtual void FitToSliderRect(CVaroSlider* slider);
    virtual void TrackCaptionButtons(POINT screen);
    virtual void StopCaptionButtonsTracking();
    virtual void SetCaptionButtons();
    virtual BOOL IsReadyToHide();
    virtual BOOL IsSlideComplete(BOOL showing) const;
    virtual void SlideStep(BOOL showing);

    // Replaced operations of the bases.
    BOOL IsBarVisible() const override;
    BOOL DocksToFrameLayout() const override { return TRUE; }
    BOOL CanAcceptBar(const CVaroBaseControlBar* bar) const override;
    virtual BOOL CanBeAttached() const { return TRUE; }
    int GetCaptionHeight() const override;
    virtual BOOL IsInMultiMiniFrame() const;
    BOOL CanAutoHide() const override;
    BOOL IsAutoHideMode() const override { return autoHideMode; }
    virtual void ShowCaption(BOOL show);
    virtual BOOL DockToFrameWindow(DWORD side, const RECT* rect = nullptr, int method = 0,
                                   CVaroBaseControlBar* target = nullptr, int hint = -1, BOOL outerEdge = FALSE);
    void OnParentChanging(CWnd* newParent) override;
    void OnParentChanged(CWnd* oldParent) override;
    void ShowBar(BOOL show, BOOL delay, BOOL activate) override;
    void Undock(BOOL delay) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    BOOL DockToSite(CVaroDockBar* dockBar, const RECT* rect, int method) override;
    void OnAfterDock(CVaroDockBar* dockBar, const RECT* rect, int method) override;
    // Docks next to (or as a tab of) a pane, back to the recent place (methods 2, 3) or to a frame edge.
    virtual BOOL AttachToSite(CVaroBaseControlBar* target, const RECT* rect, int method);
    // The pane or tabbed pane under the cursor the drag would dock to, and whether it docked.
    virtual CVaroBaseControlBar* GetDockTargetAtCursor(BOOL& decided);
    // 0 none, 2 a frame or pane edge, 3 a tab target.
    virtual int FindDockSiteAtCursor(int sensitivity, CVaroBaseControlBar*& target);
    virtual BOOL OnBeforeFloat(RECT& rect, int method);
    virtual void ToggleAutoHide();
    virtual void OnCloseButtonClick();
    virtual void ConvertToMDIDocument(BOOL activeOnly = TRUE);
    virtual void ResumeDragInSite() {}
    virtual void DrawDragOutline(const RECT& rect, const RECT& lastRect);
    virtual void EnterDragMode(BOOL changeHotPoint);
    virtual void StoreRecentDockInfo();
    void Serialize(CArchive& archive) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Caption buttons.
    CVaroCaptionButton* FindCaptionButton(int hitCode) const;
    void EnableCaptionButton(int hitCode, BOOL enable);
    CVaroCaptionButton* CaptionButtonFromPoint(POINT screen) const;
    void RedrawCaptionButton(CVaroCaptionButton* button);
    void RemoveCaptionButtons();
    void UpdateTooltipRects();
    const std::vector<std::unique_ptr<CVaroCaptionButton>>& GetCaptionButtons() const { return captionButtons; }
    CToolTipCtrl* GetCaptionToolTip() const { return captionToolTip.get(); }
    BOOL HasFocus() const { return focused; }

    // The layout tree.
    virtual CVaroSlider* GetDefaultSlider() const;
    virtual void SetDefaultSlider(HWND slider);
    void ClearDefaultSlider();
    static CVaroSlider* CreateDefaultSlider(DWORD side, CWnd* frame, CRuntimeClass* sliderClass = nullptr);
    BOOL ReplaceControlBar(CVaroDockingControlBar* newPane, int method, BOOL registerNew);
    BOOL IsTabbed() const override;
    // The tabbed pane that holds this pane as a tab, or null.
    CVaroBaseTabbedBar* GetParentTabbedBar() const;

    // Auto-hide mode.
    void SetAutoHideButton(CVaroAutoHideToolBar* strip, CVaroAutoHideButton* button);
    CVaroAutoHideToolBar* GetAutoHideToolBar() const { return autoHideStrip; }
    CVaroAutoHideButton* GetAutoHideButton() const { return autoHideButton; }
    // Set while a slider of the pane's group is dragged.
    void SetSliderDragFlag(BOOL dragging) { sliderDragging = dragging; }
    BOOL IsSliderDragging() const { return sliderDragging; }
    void Slide(BOOL show, BOOL animate = TRUE);
    void RestoreFromAutoHide(CVaroDockingControlBar* target = nullptr);
    int GetSlideStepSize() const { return slideStepSize; }
    int GetSlideStepCount() const { return slideStepCount; }
    BOOL IsSliding() const { return sliding; }
    BOOL IsCaptionDragging() const { return captionDragging; }

    // The pane's share (0 to 100) of its node in the layout tree.
    int GetRememberedPercent() const { return rememberedPercent; }
    void SetRememberedPercent(int percent) { rememberedPercent = percent; }
    // The ids of the panes a tabbed pane holds, in tab order.
    virtual std::vector<UINT> GetTabbedBarIds() const { return {}; }

    int rememberedPercent = 100;
    BOOL canAutoHideAll = TRUE;
    // The rectangle the pane had before it slid out of view (its full size in auto-hide mode).
    RECT rememberedRect = {};
    int animationKind = 1;
    CRuntimeClass* tabbedBarClass = nullptr;

    // Library-wide values.
    static inline int captionVerticalMargin = 2;
    static inline int captionButtonMargin = 2;
    static inline BOOL hideDisabledCaptionButtons = TRUE;
    static inline UINT autoHideCheckPeriod = 700;
    static inline UINT slideStepPeriod = 1;
    static inline int slideSteps = 12;
    static inline BOOL hidingAllBars = FALSE;

    // Messages.
    int OnCreate(LPCREATESTRUCTA createStruct);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnPaint();
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);
    void OnCancelMode();
    void OnSetFocus(CWnd* oldWindow);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    void OnSettingChange(UINT flags, LPCSTR section);
    void OnClose();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    BOOL OnNeedTipText(UINT id, NMHDR* header, LRESULT* result);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);

protected:
    // The caption band on the window (window coordinates).
    RECT CaptionRect() const;
    void CreateCaptionToolTip();
    void ClickCaptionButton(int hitCode);
    void ClickPin();
    // The pane's own menu dropped from the window-position caption button;
    // without the context-menu manager the platform's menu shows it.
    void ShowWindowPositionMenu();
    // Methods 2 and 3 of AttachToSite: back into the recent slider group, or to the recent frame edge.
    BOOL DockToRecentPlace(const RECT* rect);
    // The visible panes that share the pane's default slider.
    std::vector<CVaroDockingControlBar*> SliderGroup() const;

    BOOL captionDragging = FALSE;
    BOOL dragBeganInside = FALSE;
    int captionHeight = 0;
    BOOL hasCaption = FALSE;
    int buttonVerticalOffset = 0;
    BOOL focused = FALSE;
    RECT redrawnButtonRect = {};
    BOOL autoHideMode = FALSE;
    UINT_PTR checkTimer = 0;
    UINT_PTR slideTimer = 0;
    int slideStepCount = 0;
    int slideStepSize = 0;
    BOOL sliding = FALSE;
    BOOL sliderDragging = FALSE;
    BOOL slidingOut = FALSE;
    CVaroAutoHideButton* autoHideButton = nullptr;
    CVaroAutoHideToolBar* autoHideStrip = nullptr;
    std::vector<std::unique_ptr<CVaroCaptionButton>> captionButtons;
    HWND defaultSlider = nullptr;
    int hotButton = 0;
    int pressedButton = 0;
    BOOL buttonCapture = FALSE;
    std::unique_ptr<CToolTipCtrl> captionToolTip;
    CPoint dragStart;

    DECLARE_MESSAGE_MAP()
};
