#pragma once
// The small popup frame that holds a bar while it floats: its own caption,
// border and caption buttons, moving by the caption in outline, immediate or
// smart-docking mode, docking back, rolling up, and its record in the saved
// docking layout.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/windows/Wnd.h"
#include "docking/CaptionButton.h"
#include "docking/DragFrameImpl.h"

class CArchive;
class CFrameWnd;
class CPoint;
class CVaroBaseControlBar;
class CVaroControlBar;
class CVaroDockManager;
class CVaroDockingControlBar;
class CVaroPopupMenu;

// Caption-button flags of a mini frame.
enum : DWORD
{
    VARO_CAPTION_BUTTON_PIN = 0x1,
    VARO_CAPTION_BUTTON_CLOSE = 0x2,
    VARO_CAPTION_BUTTON_MENU_8 = 0x4,
    VARO_CAPTION_BUTTON_MENU = 0x10,
};

// A floating frame's record in the saved docking layout.
struct CVaroMiniFrameRecord
{
    DWORD style = 0;
    // Screen coordinates; a rolled-up frame records its full height.
    RECT rect = {};
    int visible = 0;
    // The held bar's control id, 0 when none.
    int barId = 0;
    DWORD captionButtons = 0;
    int pinned = 0;
};

class CVaroMiniFrameWnd : public CWnd
{
    DECLARE_SERIAL(CVaroMiniFrameWnd)
public:
    CVaroMiniFrameWnd();
    ~CVaroMiniFrameWnd() override;

    // 1 or 2 while one of the two docking hints shows, else 0.
    int dockingHint = 0;
    // The frame that owns the docking layout (the dock-site window); the
    // dock manager and the parent-frame search are found through it.
    HWND parentFrame = nullptr;
    // The held bar as last added; GetControlBar answers it only while its
    // window lives.
    CVaroBaseControlBar* controlBar = nullptr;

    virtual BOOL CanBeDockedTo(const CVaroBaseControlBar* target) const;
    virtual BOOL IsCursorOverFrame() const;
    virtual BOOL ShouldRollUp() const;
    virtual int GetCaptionHeight() const { return captionHeight; }
    virtual BOOL CanBeAttached() const;
    virtual void AddControlBar(CVaroBaseControlBar* bar);
    virtual void RemoveControlBar(CVaroBaseControlBar* bar, BOOL destroyNow = FALSE, BOOL hideWhenEmpty = FALSE);
    virtual void ReplaceControlBar(CVaroBaseControlBar* oldBar, CVaroBaseControlBar* newBar);
    // Docks the held bar where the move ended; answers the docked bar.
    virtual CVaroBaseControlBar* DockFrame(BOOL& attached);
    virtual void UpdateBarCaptions() {}
    virtual void SetCaptionButtons(DWORD flags);
    // Kind 0 nothing, 1 dock to the target's site, 2 attach to the target as
    // a tab. FALSE when the frame docked.
    virtual BOOL DockToTarget(int kind, CVaroBaseControlBar* target);
    virtual void MoveFrameBy(int dx, int dy);
    virtual void DockToRecentSite();
    virtual BOOL CanDockAtCursor() const;
    virtual int GetControlBarCount() const;
    virtual int GetVisibleBarCount() const;
    virtual CVaroBaseControlBar* GetControlBar() const;
    virtual CVaroBaseControlBar* GetSingleVisibleBar() const;
    virtual DWORD GetDockMode() const;
    virtual void SizeToContent();
    // Sizes the frame so that its client area is the given size.
    void FitClientTo(SIZE size);
    // Moves the frame, at its size, so that its caption lies on a monitor's
    // work area where the mouse can take it: where a saved layout puts it.
    void KeepCaptionReachable();
    static constexpr int screenMargin = 16;
    // The window width that shows the whole caption: borders, text and buttons.
    int CaptionWidth() const;
    virtual std::string GetCaptionText() const;
    virtual void GetBorderSize(RECT& border) const;
    // A single-bar frame is never a drop target.
    virtual BOOL CalcExpectedDockedRect(CWnd* dragged, POINT cursor, RECT& expected, BOOL& attach,
                                        CVaroDockingControlBar*& target) const;
    virtual CVaroBaseControlBar* ControlBarFromPoint(POINT screen, int sensitivity, BOOL visibleOnly) const;
    // Window coordinates.
    virtual void GetCaptionRect(RECT& caption) const;
    virtual void AdjustLayout();
    virtual void RecalcLayoutForBar();
    virtual BOOL SaveState(const char* profile, int index);
    virtual BOOL LoadState(const char* profile, int index);
    // Takes the bar saved in the layout back after a layout load.
    virtual void SetDockState(CVaroDockManager* manager);
    virtual void StoreRecentDockInfo(CVaroBaseControlBar*) {}
    virtual void StoreRecentTabInfo(CVaroBaseControlBar*, CVaroBaseControlBar*) {}
    virtual void OnShowControlBar(CVaroBaseControlBar*, BOOL) {}
    // Window coordinates are screen coordinates; with wantCaption the caption
    // answers HTCAPTION instead of the button under the point.
    virtual LRESULT HitTest(POINT screen, BOOL wantCaption) const;
    virtual void RemoveNonValidBars();
    virtual void StartRollUpTimer();
    virtual void StopRollUpTimer();
    virtual void RefreshBarFrames() {}
    virtual void ConvertToTabbedDocument();
    // A bar just made from the popup's menu follows the mouse until the button
    // is released (kept: the popup closes) or Esc or the right button cancels
    // (the popup shows again and the bar's window is destroyed: the caller
    // forgets the bar). FALSE, with nothing changed, while another window holds the mouse.
    virtual BOOL TrackTearOff(CVaroPopupMenu* popup);
    BOOL Create(const char* title, DWORD style, const RECT& rect, CWnd* parent);
    virtual BOOL CreateEx(DWORD exStyle, const char* title, DWORD style, const RECT& rect, CWnd* parent);
    virtual void SetDragMode(BOOL on);
    virtual void EnterDragMode(HWND destroyAfterDrag = nullptr);
    virtual void DrawBorders(HDC dc);
    virtual void DrawCaptionButtons(HDC dc);
    virtual void SaveRecentFloatingRect();
    virtual BOOL CanClose() const;
    virtual void CloseMiniFrame();
    virtual void ShowCaptionMenu(int hitCode);
    virtual CVaroBaseControlBar* DockBarAtCursor(BOOL& attached);
    virtual CVaroCaptionButton* AddCaptionButton(int hitCode);
    virtual void TrackCaptionButtons(POINT screen);
    virtual void StopCaptionButtonsTracking();
    virtual void CalcMinTrackSize(SIZE barMinimum, MINMAXINFO& info) const;
    // The smallest the frame may be: room for its caption, its buttons and
    // the minimum size of what it holds (CalcMinTrackSize over it).
    POINT MinimumTrackSize() const;
    // The minimum size of what the frame holds: its bar's.
    virtual SIZE HeldMinimumSize() const;
    virtual void UpdateRollUpState();
    virtual void RecalcCaptionHeight();

    void Serialize(CArchive& archive) override;
    CVaroMiniFrameRecord GetRecord() const;
    // Creates the window of a frame read back from a saved layout, as a
    // popup of the frame; FALSE for a damaged record. SetDockState then
    // brings its bar.
    BOOL CreateFromRecord(const CVaroMiniFrameRecord& record, CWnd* frame);
    // The largest width or height a saved frame may have.
    static constexpr int maxRecordExtent = 0x4000;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    void MoveDragFrame() { dragFrame.MoveDragFrame(TRUE); }
    void SetDockTimer(UINT elapse);
    void KillDockTimer();
    RECT GetRecentFloatingRect() const { return recentFloatingRect; }
    void SetRecentFloatingRect(const RECT& rect) { recentFloatingRect = rect; }
    void ArrangeCaptionButtons();
    void RedrawCaptionButton(CVaroCaptionButton* button);
    CVaroCaptionButton* FindCaptionButton(int hitCode) const;
    BOOL IsDragging() const { return dragging; }
    HWND GetToolTip() const { return tooltip; }
    BOOL IsRolledUp() const { return rolledUp; }
    BOOL IsPinned() const { return pinned; }
    void SetPinned(BOOL pin) { pinned = pin; }
    DWORD GetCaptionButtonFlags() const { return captionButtonFlags; }
    const std::vector<std::unique_ptr<CVaroCaptionButton>>& GetCaptionButtons() const { return captionButtons; }
    CVaroDockManager* GetDockManager() const;
    CVaroDragFrameImpl& GetDragFrame() { return dragFrame; }
    CWnd* GetDockSite() const { return CWnd::FromHandlePermanent(parentFrame); }
    void SetDockManager(CVaroDockManager* manager) { dockManager = manager; }
    // Tells the dock-site frame that the frame moved; FALSE once it docked.
    BOOL NotifyFrameOfMove();

    // Library-wide: every mini-frame window, and every bar a mini frame hosts
    // by its control id.
    static void RedrawAll();
    static const std::vector<HWND>& AllMiniFrames();
    static BOOL RegisterFloatingBar(CVaroBaseControlBar* bar, BOOL add);
    static CVaroBaseControlBar* FindFloatingBar(UINT id);
    static void GetFloatingBars(std::vector<CVaroBaseControlBar*>& bars, const CRuntimeClass* runtimeClass = nullptr,
                                BOOL expandTabbed = FALSE);
    static UINT CheckEmptyMessage();

    static constexpr UINT dockTimerId = 4;
    static constexpr UINT rollUpTimerId = 5;
    static constexpr UINT rollUpPeriod = 250;
    static constexpr UINT releaseCheckTimerId = 6;
    static constexpr UINT releaseCheckPeriod = 100;
    static constexpr int captionButtonGap = 4;
    static constexpr int captionButtonMargin = 0;

    // Set by the bar that has just created the frame and started a drag.
    BOOL skipNextMouseMove = FALSE;
    int focusInside = 0;
    // The bar id read from a saved layout.
    int savedBarId = 0;
    // The pressed and the highlighted caption button (hit codes, 0 none).
    int pressedButton = 0;
    int highlightedButton = 0;
    int dockingKind = 0;
    CVaroBaseControlBar* dockingTarget = nullptr;

protected:
    HWND barWindow = nullptr;
    int captionHeight = 0;
    std::vector<std::unique_ptr<CVaroCaptionButton>> captionButtons;
    DWORD captionButtonFlags = 0;
    HWND tooltip = nullptr;
    BOOL dragging = FALSE;
    int movedSincePress = 0;
    POINT pressPoint = {-1, -1};
    SIZE minTrackSize = {};
    RECT buttonRepaintRect = {};
    UINT dockTimer = 0;
    UINT rollUpTimer = 0;
    int rolledUp = 0;
    int fullHeight = 0;
    int pinned = 0;
    CVaroDragFrameImpl dragFrame;
    int hideWhenEmpty = 0;
    HWND destroyAfterDrag = nullptr;
    HWND focusToRestore = nullptr;
    int holdsToolbar = 1;
    CVaroDockManager* dockManager = nullptr;
    RECT recentFloatingRect = {0, 0, 100, 100};
    // Frames that created their own window delete themselves with it.
    BOOL ownsItself = FALSE;
    // Restored shown while its site was still hidden: shows once the site shows.
    BOOL showWhenSiteShows = FALSE;

    BOOL OnNcCreate(LPCREATESTRUCTA cs);
    // Shows or hides the frame as a loaded layout has it (see the definition).
    void ShowAsRestored(BOOL visible);
    LRESULT OnSiteShown(WPARAM, LPARAM);
    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
    void OnNcDestroy();
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL active);
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMoving(UINT edge, LPRECT rect);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnSizing(UINT edge, LPRECT rect);
    void OnSize(UINT type, int cx, int cy);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnWindowPosChanged(WINDOWPOS* position);
    void RepaintSiteUnder();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnTimer(UINT_PTR id);
    void OnCancelMode();
    void OnChar(UINT key, UINT repeat, UINT flags);
    int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
    void OnSetFocus(CWnd* oldWindow);
    void OnClose();
    void OnContextMenu(CWnd* window, CPoint point);
    void OnSettingChange(UINT flags, LPCSTR section);
    LRESULT OnExitSizeMove(WPARAM, LPARAM);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    LRESULT OnFloatStatus(WPARAM flags, LPARAM);
    virtual LRESULT OnCheckEmpty(WPARAM, LPARAM);
    LRESULT OnUpdateToolTips(WPARAM kinds, LPARAM);
    BOOL OnNeedToolTipText(NMHDR* header, LRESULT* result);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The end of a drag on every way out: capture released, drag mode left.
    void LeaveDrag();
    // Ends the drag where the cursor is once the button is found up.
    void EndDragIfReleased();
    // Takes the frame to the cursor when a release comes before the moves
    // that led there were handled; FALSE when the frame's drag ended on the way.
    BOOL CatchUpWithCursor(UINT flags, CPoint point);
    // Ends a move that did not end by its button: the outline and the markers
    // go, a bar just torn off a dock goes back. FALSE when that bar could not.
    BOOL CancelDrag();
    void MoveImmediately();
    BOOL SmartDockingRuns() const;
    // Decides what a smart-docking move shows; TRUE keeps the frame still.
    BOOL ChooseSmartDockingTarget();
    // The tab preview over another floating frame's caption or a docked pane's caption or tabs.
    // At the end of a move: the bar dropped on the centre marker over the
    // documents of an MDI frame with tabs becomes a document; FALSE otherwise.
    BOOL DropsAsTabbedDocument();
    BOOL ShowsTabPreviewOnFrame(CVaroDockManager* manager, POINT cursor);
    BOOL ShowsTabPreviewOnPane(CVaroDockManager* manager, POINT cursor);
    void SyncToolTips();
    // The hit code of the caption button under the screen point, 0 for none.
    int CaptionButtonAt(POINT screen) const;
    std::string CaptionButtonToolTip(UINT toolId) const;
    void PaintNonClient(HDC dc);
    void DeleteCaptionButtons();
    void CreateToolTip();

    DECLARE_MESSAGE_MAP()
};
