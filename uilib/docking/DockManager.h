#pragma once
// The docking layout of one frame: its frame-level bars, the dock bars of
// its sides, and the layout pass that places every docked bar and leaves the
// rest of the client area to the view. Every library frame embeds one.
#include <windows.h>

#include <vector>

#include "classlib/core/Object.h"
#include "docking/BaseControlBar.h"

class CFrameWnd;
class CVaroAutoHideToolBar;
class CVaroDockBar;
class CVaroDockingControlBar;
class CVaroSlider;

class CVaroDockManager : public CObject
{
public:
    CVaroDockManager() = default;
    ~CVaroDockManager() override = default;

    // Binds the manager to its frame once the frame's window exists.
    BOOL Create(CFrameWnd* frame);
    // Creates the dock bars of the asked sides (top, bottom, left, right).
    BOOL EnableDocking(DWORD alignment);
    // FALSE when the bar is listed already.
    BOOL AddControlBar(CVaroBaseControlBar* bar, BOOL atTail = TRUE);
    void RemoveControlBar(CVaroBaseControlBar* bar, BOOL destroy, BOOL adjustLayout);
    // Lists the bar right after (or before) the target; appended when the target is not listed.
    BOOL InsertControlBar(CVaroBaseControlBar* bar, const CVaroBaseControlBar* target, BOOL after = TRUE);
    // The replacement takes the bar's place in the list.
    void ReplaceControlBar(CVaroBaseControlBar* bar, CVaroBaseControlBar* replacement);
    // Docks a bar to a dock bar (by id, or the first that takes it).
    BOOL DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
    CVaroBaseControlBar* FindBarByID(UINT id) const;
    // The first (or last) dock bar of a side.
    CVaroDockBar* FindDockBar(DWORD alignment, BOOL fromHead) const;
    CVaroDockBar* FindDockBarOfBar(const CVaroBaseControlBar* bar) const;
    // The frame-level bar under a screen point (within the sensitivity unless exact).
    CVaroBaseControlBar* ControlBarFromPoint(POINT point, int sensitivity, BOOL exact) const;
    // One deferred pass over every frame-level bar; the rest is the view area.
    void AdjustDockingLayout(HDWP deferred = nullptr);
    void RecalcLayout();
    // Cuts a docked rectangle to the largest share of the view area a pane may take.
    BOOL AdjustRectToClientArea(RECT& rect, DWORD alignment) const;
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
    // Whether a screen point lies within the docking sensitivity of an edge
    // of the area inside the dock bars (the outer edge) or of the view area.
    BOOL IsPointNearDockBar(POINT screen, DWORD& side, BOOL& outerEdge) const;
    // Frame client coordinates: what is left inside the dock bars.
    RECT GetInnerDockBarEdge() const { return innerDockBarEdge; }
    // TRUE while print preview shows in the frame.
    BOOL IsPrintPreviewValid() const { return printPreview; }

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

private:
    std::vector<CVaroBaseControlBar*> bars;
    CFrameWnd* frame = nullptr;
    RECT viewArea = {};
    RECT innerDockBarEdge = {};
    DWORD enabledSides = 0;
    DWORD autoHideAlignment = 0;
    std::vector<CVaroSlider*> autoHideSliders;
    BOOL inLayout = FALSE;
    BOOL inRecalc = FALSE;
};

// Library-wide options that the looks set.
inline BOOL showCaptionMenuButton = FALSE;
inline BOOL limitAutoHideText = TRUE;
inline DWORD dockingTabStyle = 0;
