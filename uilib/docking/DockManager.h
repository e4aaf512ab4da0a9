#pragma once
// The docking layout of one frame: its frame-level bars, the dock bars of
// its sides, and the layout pass that places every docked bar and leaves the
// rest of the client area to the view. Every library frame embeds one.
#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "classlib/core/Object.h"
#include "docking/BaseControlBar.h"
#include "docking/DockLayoutArchive.h"

class CCmdUI;
class CFrameWnd;
struct CPrintPreviewState;
class CVaroAutoHideToolBar;
class CVaroControlBar;
class CVaroBaseTabbedBar;
class CVaroDockBar;
class CVaroDockingControlBar;
class CVaroMiniFrameWnd;
class CVaroPopupMenu;
class CVaroSlider;
class CVaroSmartDockingManager;
struct AFX_CMDHANDLERINFO;

class CVaroDockManager : public CObject
{
public:
    // Sets the library-wide flags for as long as a saved layout is applied:
    // bars know they are being restored, and no layout pass runs meanwhile.
    class RestoringLayout
    {
    public:
        RestoringLayout();
        ~RestoringLayout();
        RestoringLayout(const RestoringLayout&) = delete;
        RestoringLayout& operator=(const RestoringLayout&) = delete;
    };

    CVaroDockManager();
    ~CVaroDockManager() override;
    CVaroDockManager(const CVaroDockManager&) = delete;
    CVaroDockManager& operator=(const CVaroDockManager&) = delete;

    // Binds the manager to its frame once the frame's window exists.
    BOOL Create(CFrameWnd* frame);
    // Creates the dock bars of the asked sides (top, bottom, left, right).
    BOOL EnableDocking(DWORD alignment);
    // FALSE when the bar is listed already. Not at the tail, the bar goes to
    // the head, or before the first bar that can be dragged (the tail when none can).
    BOOL AddControlBar(CVaroBaseControlBar* bar, BOOL atTail = TRUE, BOOL beforeFirstDraggable = FALSE);
    void RemoveControlBar(CVaroBaseControlBar* bar, BOOL destroy, BOOL adjustLayout);
    // Lists the bar right after (or before) the target; appended when the target is not listed.
    BOOL InsertControlBar(CVaroBaseControlBar* bar, const CVaroBaseControlBar* target, BOOL after = TRUE);
    // The replacement takes the bar's place in the list.
    void ReplaceControlBar(CVaroBaseControlBar* bar, CVaroBaseControlBar* replacement);
    // Docks a bar to a dock bar (by id, or the first that takes it).
    BOOL DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
    // The panes on the strips first, then the listed bars with the tabs of
    // tabbed panes, the bars docked in dock bars and the bars of rebar bands;
    // with floating also the bars of floating frames.
    CVaroBaseControlBar* FindBarByID(UINT id, BOOL floating = FALSE) const;
    // The first (or last) dock bar of a side.
    CVaroDockBar* FindDockBar(DWORD alignment, BOOL fromHead) const;
    CVaroDockBar* FindDockBarOfBar(const CVaroBaseControlBar* bar) const;
    // The bar under a screen point: a floating one first, else a frame-level
    // or docked one (within the sensitivity unless exact).
    CVaroBaseControlBar* ControlBarFromPoint(POINT point, int sensitivity, BOOL exact) const;
    // One deferred pass over every frame-level bar; the rest is the view area.
    void AdjustDockingLayout(HDWP deferred = nullptr);
    void RecalcLayout();
    // Cuts a docked rectangle to the largest share of the view area a pane may take.
    BOOL AdjustRectToClientArea(RECT& rect, DWORD alignment) const;
    // TRUE while an OLE item is active in place in the frame.
    BOOL IsOleContainerMode() const;
    // The view area of the last layout pass (frame client coordinates).
    RECT GetDockSiteBounds() const { return viewArea; }
    const std::vector<CVaroBaseControlBar*>& GetBars() const { return bars; }

    // The placements of the docked bars in the registry, and back: each bar
    // returns to its side, row and place.
    BOOL SaveBarStates(const char* profile = nullptr) const;
    BOOL LoadBarStates(const char* profile = nullptr);

    // Panes may go into auto-hide mode on these sides: each gets an
    // auto-hide dock bar inside the ordinary dock bars.
    BOOL EnableAutoHideBars(DWORD alignment);
    DWORD GetEnabledAutoHideAlignment() const { return autoHideAlignment; }
    // Puts a docked pane into auto-hide mode: its button goes on the strip
    // (a new one on the auto-hide dock bar of its side without one).
    CVaroAutoHideToolBar* AutoHideBar(CVaroDockingControlBar* pane, CVaroAutoHideToolBar* strip = nullptr);
    void RemoveAutoHideSlider(CVaroSlider* slider);
    CVaroDockBar* FindAutoHideDockBar(DWORD alignment) const;
    // Places an auto-hide pane and its slider against the inner dock-bar
    // edge: in view, or (not visible) just out of it.
    void AlignAutoHideBar(CVaroSlider* slider, BOOL visible);
    // Every visible auto-hide pane but the one kept slides back to its strip.
    void HideAutoHideBars(CVaroDockingControlBar* keep = nullptr, BOOL immediately = FALSE);
    void BringBarsToTop(DWORD alignment = 0, BOOL skipLeadingFixed = FALSE);
    // The corner offsets of the auto-hide dock bars, from where they meet.
    void UpdateAutoHideCornerOffsets();
    // Frame client coordinates: what is left inside the dock bars.
    RECT GetInnerDockBarEdge() const { return innerDockBarEdge; }
    // TRUE while print preview shows in the frame.
    BOOL IsPrintPreviewValid() const { return printPreview; }
    // Print preview hides the frame's bars that hide in preview and its
    // floating frames; leaving it shows what it hid.
    void SetPrintPreviewMode(BOOL preview, CPrintPreviewState* state);
    // The floating toolbars (in a child frame every floating window) go
    // with the application's activation and the frame's minimising, and
    // come back with them.
    void ShowFloatingWindows(BOOL show);
    // Hides the bars that hide in place (an OLE item active in the frame),
    // once, and with restore shows them again.
    void HideAllBars(BOOL restore);
    BOOL AreAllBarsHidden() const { return allBarsHidden; }
    // The frame's bars: for each listed bar the bars its dock bar holds (and
    // with rebar bands the bars of its bands) and then the bar itself; then
    // with autoHide the panes on the strips; last the bars of the frame's
    // floating frames. A class keeps only the bars of exactly that class.
    void CollectBars(std::vector<CVaroBaseControlBar*>& collected, BOOL autoHide,
                     const CRuntimeClass* runtimeClass = nullptr, BOOL rebarBands = FALSE) const;

    // The docking layout of the frame, saved as one archive in the registry
    // ("DockingCBAndSliders" under "%sVaroDockManager-%d"). A layout that is
    // damaged, foreign or names nothing known is refused whole and the
    // current layout stays.
    BOOL SaveState(const char* profile = nullptr, int index = 0);
    BOOL LoadState(const char* profile = nullptr, int index = 0);
    // TRUE when no layout is saved or the saved one reads.
    BOOL IsSavedStateSound(const char* profile = nullptr, int index = 0) const;
    // Applies what LoadState read.
    void SetDockState();
    // Before a layout is saved: empty tab groups leave it, and floating
    // frames forget bars whose windows are gone.
    void TidyBeforeSaving();
    SavedDockLayout ToRecord();
    // The data version of the layouts read; older layouts lack newer sections.
    std::uint32_t dataVersion = 0x90500;

    // The menu of the frame's bars: toolbars first, then the other bars, and
    // the extra command when the menu stands on its own.
    void BuildBarsMenu(HMENU menu, BOOL toolbarsOnly, BOOL withExtraCommand = TRUE);
    void ShowBarsMenu(int x, int y);
    void OnBarsMenuClosed() { barsMenuOpen = FALSE; }
    BOOL ProcessBarsMenuCommand(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);
    // Until enabled the bars menu shows nothing; an extra command, when
    // given, ends the menu.
    void EnableBarsMenu(BOOL enable, BOOL toolbarsOnly = FALSE, UINT extraCommand = 0, const char* extraText = "");
    // A menu of the frame (View, say) may hold an item of this command: when
    // that menu opens, the item gives way to the bars menu's items (without
    // its extra command), ticked for the bars shown. 0: none.
    void SetBarsMenuPlaceholder(UINT command) { barsMenuPlaceholder = command; }
    // Called by the frame before a popup menu shows.
    void FillBarsMenuPlaceholder(CVaroPopupMenu* popup);
    // The panes once shown as documents whose windows were closed: hidden,
    // kept here, saved with the layout and offered by the bars menu.
    void RememberBarWindow(CVaroDockingControlBar* pane);
    void ForgetBarWindow(CVaroDockingControlBar* pane);
    const std::vector<HWND>& GetClosedDocumentBars() const { return closedDocumentBars; }
    // The floating frames of this frame.
    BOOL AddMiniFrame(CVaroMiniFrameWnd* miniFrame);
    BOOL RemoveMiniFrame(CVaroMiniFrameWnd* miniFrame);
    const std::vector<CVaroMiniFrameWnd*>& GetMiniFrames() const { return miniFrames; }
    // The first visible floating frame other than the ignored one whose window holds the point.
    CVaroMiniFrameWnd* FindMiniFrameAtPoint(POINT screen, const CVaroMiniFrameWnd* ignore, BOOL multiOnly) const;
    // Puts the list in the z-order of the frames' windows.
    void SortMiniFramesByZOrder();
    // Each move step of a dragged floating frame: docks it once it has rested
    // long enough over a place to dock; TRUE while it keeps floating.
    BOOL OnMoveMiniFrame(CVaroMiniFrameWnd* miniFrame);
    // The rectangle (screen) a dragged window would take if dropped at the
    // point; empty when it would not dock.
    void CalcExpectedDockedRect(CWnd* dragged, POINT screen, RECT& rect, BOOL& drawTab,
                                CVaroDockingControlBar*& target) const;
    // Whether the point is near the outer dock-bar edge or the view area's edge.
    BOOL HitTestDockEdges(POINT screen, DWORD& alignment, BOOL& outerEdge) const;
    // While smart docking runs, the side the marker under the cursor stands for:
    // the side markers for the frame's outer edges, the central group's for a
    // pane's inner edges; 0 for any other marker. FALSE when smart docking is not running.
    BOOL SmartDockingSide(BOOL outerEdges, DWORD& side) const;
    // The visible docked pane (in a slider group) under a screen point, other than the one ignored.
    CVaroDockingControlBar* DockedPaneAtPoint(POINT screen, const CVaroBaseControlBar* ignore) const;
    // The dock bar within the sensitivity of a screen point.
    CVaroDockBar* DockBarAtPoint(POINT screen, int sensitivity) const;
    // Holds every window of the layout still while an outline is drawn over it.
    void LockUpdate(BOOL lock);
    BOOL IsLocked() const { return locked; }
    // The smart-docking guides of this frame, made on first use.
    CVaroSmartDockingManager* GetSmartDockingManager();
    CVaroSmartDockingManager* GetSmartDockingManagerIfCreated() const { return smartDocking.get(); }
    void StartSmartDocking(CWnd* dragged);
    void StopSmartDocking();
    CFrameWnd* GetFrame() const { return frame; }
    // The frame whose saved layout is being read: floating frames read from it belong there.
    static CWnd* GetLoadingFrame() { return loadingFrame; }
    static inline CWnd* loadingFrame = nullptr;
    // How long a dragged frame rests over a dock bar, or over a pane or frame edge, before it docks (ms).
    static constexpr UINT dockBarDwell = 200;
    static constexpr UINT paneDwell = 220;

    static void SetDockMode(DWORD mode) { dockMode = mode == VARO_DOCK_MODE_SMART ? 0x81 : mode; }
    static DWORD GetDockMode() { return dockMode; }
    // The smart-docking markers are rebuilt in the current colours before
    // they are next shown.
    static void MarkSmartDockingMarkersOutdated() { smartDockingMarkersOutdated = TRUE; }

    static inline DWORD dockMode = VARO_DOCK_MODE_OUTLINE;
    static inline BOOL smartDockingMarkersOutdated = FALSE;
    static inline int dockSensitivity = 15;
    // Set while saved state is loaded or applied: no layout passes.
    static inline BOOL layoutSuspended = FALSE;

    BOOL layoutEnabled = TRUE;
    // Set by MDI frames around their own size handling.
    BOOL recalcSuppressed = FALSE;
    // When not empty, the area the layout fills instead of the client area.
    RECT explicitDockSiteRect = {};
    BOOL printPreview = FALSE;
    // While set the layout stays as it is: no saved layout is applied and
    // dragged floating frames never dock.
    BOOL layoutFrozen = FALSE;

private:
    CVaroSlider* ReadDefaultSlider(const SavedSlider& record);
    // The docked bars whose placement was read go back to their sides, rows
    // and places (the caller holds a RestoringLayout).
    void DockBarsBack(std::vector<CVaroControlBar*> restored);
    // The bars that save and load their own values beside the layout: the
    // listed panes and non-toolbar bars, and the first pane of every
    // auto-hide strip.
    std::vector<CVaroBaseControlBar*> BarsWithOwnState() const;
    // Destroys what a failed load made and keeps SetDockState from applying anything.
    BOOL AbandonLoad();
    // Puts each pane saved in auto-hide mode back on its side's strip.
    void RestoreAutoHidePanes();
    // A pane saved as a closed document leaves wherever it is and waits, hidden.
    void CloseDocumentBar(CVaroDockingControlBar* pane);
    // A closed document pane chosen in the bars menu docks again.
    void ReopenDocumentBar(CVaroDockingControlBar* pane);
    // The panes that MDI child windows of the frame show as documents.
    std::vector<CVaroDockingControlBar*> DocumentPanes() const;

    std::vector<CVaroBaseControlBar*> bars;
    // What LoadState read, until SetDockState applies it.
    std::vector<CVaroBaseControlBar*> loadedBars;
    std::vector<CVaroMiniFrameWnd*> loadedMiniFrames;
    // Tabbed bars that cannot float, whose tab windows' saved forms wait for SetDockState.
    std::vector<CVaroBaseTabbedBar*> loadedTabbedBars;
    std::vector<SavedAutoHidePane> loadedAutoHidePanes;
    // The default slider each loaded pane was read with.
    std::vector<std::pair<CVaroDockingControlBar*, HWND>> loadedSliderOf;
    BOOL loadFailed = FALSE;
    BOOL barsMenuEnabled = FALSE;
    BOOL barsMenuToolbarsOnly = FALSE;
    BOOL barsMenuOpen = FALSE;
    UINT barsMenuExtraCommand = 0;
    UINT barsMenuPlaceholder = 0;
    std::string barsMenuExtraText;
    std::unordered_map<UINT, CVaroBaseControlBar*> barsMenuItems;
    CFrameWnd* frame = nullptr;
    RECT viewArea = {};
    RECT innerDockBarEdge = {};
    DWORD enabledSides = 0;
    DWORD autoHideAlignment = 0;
    std::vector<CVaroSlider*> autoHideSliders;
    std::vector<HWND> closedDocumentBars;
    BOOL inLayout = FALSE;
    BOOL inRecalc = FALSE;
    std::vector<CVaroMiniFrameWnd*> miniFrames;
    std::vector<HWND> hiddenForPreview;
    std::vector<HWND> hiddenFloatingFrames;
    std::vector<HWND> hiddenBars;
    BOOL allBarsHidden = FALSE;
    std::unique_ptr<CVaroSmartDockingManager> smartDocking;
    BOOL locked = FALSE;
    // What a dragged frame hovers over, and since when.
    CVaroBaseControlBar* dwellTarget = nullptr;
    int dwellHit = 0;
    DWORD dwellStart = 0;
};

// Library-wide options that the looks set.
inline BOOL showCaptionMenuButton = FALSE;
inline BOOL limitAutoHideText = TRUE;
inline DWORD dockingTabStyle = 0;
