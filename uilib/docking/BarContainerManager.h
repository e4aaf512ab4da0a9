#pragma once
// The owner of one layout tree of docked panes: its root node, the panes in
// the tree (in docking order, which is also the order they are saved in) and
// the inner sliders, the dock site window that parents all of them, and for
// a group docked to a frame edge the group's default slider. Every change of
// the group goes through here: docking a pane next to another, hanging a
// floating group next to a pane, putting a pane back, removing, replacing,
// hiding and showing, and a slider drag; and the group's saved form.
#include <windows.h>

#include <vector>

#include "classlib/core/Object.h"
#include "docking/DockLayoutArchive.h"

class CWnd;
class CVaroBarContainer;
class CVaroDockingControlBar;
class CVaroSlider;

class CVaroBarContainerManager : public CObject
{
    DECLARE_DYNCREATE(CVaroBarContainerManager)
public:
    CVaroBarContainerManager() = default;
    ~CVaroBarContainerManager() override;
    CVaroBarContainerManager(const CVaroBarContainerManager&) = delete;
    CVaroBarContainerManager& operator=(const CVaroBarContainerManager&) = delete;

    // The thickness of a slider placed between a pane and a new neighbour.
    static constexpr int innerSliderThickness = 4;
    // How far a default slider's drag stops inside the view area.
    static constexpr int defaultSliderMargin = 4;

    // The group's saved form, written after empty nodes are collapsed; and
    // back: the tree is rebuilt and its panes are found by id in the frame's
    // dock manager (ids that name no pane are skipped).
    SavedGroup ToRecord();
    BOOL FromRecord(const SavedGroup& record);

    virtual BOOL Create(CWnd* dockSite, CVaroSlider* defaultSlider);
    virtual BOOL AddContainerManagerNextTo(CVaroDockingControlBar* pane, DWORD side, CVaroBarContainerManager* other,
                                           BOOL copy);
    virtual BOOL AddContainerManager(CVaroBarContainerManager* other, BOOL beforeDraggable);
    virtual BOOL AddManagerBarsAsTabs(CVaroDockingControlBar* pane, CVaroBarContainerManager* other);
    // The first pane of a new group.
    virtual void AddControlBar(CVaroDockingControlBar* pane);
    virtual CVaroDockingControlBar* AddRecentControlBar(CVaroDockingControlBar* pane, CVaroBarContainer* recentNode);
    virtual BOOL InsertControlBar(CVaroDockingControlBar* pane, CVaroDockingControlBar* neighbour, DWORD side);
    virtual void OnSliderMove(CVaroSlider* slider, UINT ignored, int delta, HDWP& deferred);
    // The tree's rectangle, screen coordinates.
    virtual void GetWindowRect(RECT& rect) const;
    virtual void GetUncoveredRect(RECT& rect) const;
    virtual BOOL RemoveControlBar(CVaroDockingControlBar* pane);
    // Lays the tree out in the rectangle (dock-site client coordinates).
    virtual void ResizeContainers(const RECT& rect, HDWP& deferred);
    virtual void StretchContainers(DWORD sideCode, BOOL grow, int delta, HDWP& deferred);
    virtual BOOL ReplaceControlBar(CVaroDockingControlBar* oldPane, CVaroDockingControlBar* newPane);
    // Offsets from the slider's current screen position.
    virtual void GetSliderLimits(CVaroSlider* slider, int& lower, int& upper, int& hint) const;
    virtual BOOL OnShowControlBar(CVaroDockingControlBar* pane, BOOL show);
    virtual BOOL IsRootContainerVisible() const;
    virtual void GetMinSize(SIZE& size) const;
    virtual int GetVisibleBarCount() const;
    virtual void ShowCaptions(BOOL show);
    virtual void HideAll();
    virtual BOOL CanFloat() const;
    virtual BOOL CanBeDragged() const;
    virtual CVaroDockingControlBar* ControlBarFromPoint(POINT point, int sensitivity, BOOL exactOnly, BOOL& inTabArea,
                                                       BOOL& onCaption) const;
    // Over the caption of the multi-pane floating frame that is the dock site
    // and shows one pane at most: that pane (the frame's caption is its caption).
    virtual BOOL CheckForMiniFrameCaption(POINT screen, CVaroDockingControlBar*& pane) const;
    // The pane a window dropped at the point would join as a tab (over its
    // caption or tab strip) or dock next to on the side near the point; null when none.
    CVaroDockingControlBar* DockTargetAtPoint(POINT point, DWORD& side, BOOL& asTab) const;
    // The screen rectangle a window dropped on the pane would take: all of it
    // as a tab, else the half on that side.
    static RECT ExpectedDockedRect(const CVaroDockingControlBar* pane, DWORD side, BOOL asTab);
    virtual CVaroDockingControlBar* GetFirstBar() const;
    virtual CWnd* GetDockSite() const { return dockSite; }
    virtual CVaroDockingControlBar* GetFirstVisibleBar() const;
    virtual BOOL CanBeAttached() const;
    virtual void SetBarsResizing(BOOL resizing);
    virtual void RemoveSlider(CVaroSlider* slider);
    virtual void StoreRecentDockInfo(CVaroDockingControlBar* pane);
    virtual CVaroBarContainer* FindContainer(CVaroDockingControlBar* pane, BOOL& left) const;

    // An inner slider over the rectangle (dock-site client coordinates);
    // id -1 takes the next slider id.
    CVaroSlider* CreateSlider(const RECT& rect, DWORD style, int id = -1);
    BOOL IsEmpty() const { return panes.empty(); }
    int GetNodeCount() const;
    int GetTotalRefCount() const;
    void AddBarToList(CVaroDockingControlBar* pane) { panes.push_back(pane); }
    void AddSliderToList(CVaroSlider* slider);
    void NotifyDefaultSlider();
    void RemoveNonValidBars();
    // FALSE (and the pane leaves the list) when the pane has no window or id.
    BOOL CheckBarValid(CVaroDockingControlBar* pane);
    void GetVisibleBarsAndSliders(std::vector<CVaroDockingControlBar*>* visiblePanes,
                                  std::vector<CVaroSlider*>* visibleSliders) const;
    void RemoveVisibleBarsAndSliders();
    CVaroDockingControlBar* FindTabbedBarByTabId(UINT id) const;
    // The control ids of a tabbed pane's tabs, in tab order; none for another pane.
    static std::vector<UINT> TabIdsOf(const CVaroDockingControlBar* pane);

    CVaroBarContainer* GetRoot() const { return root; }
    CVaroSlider* GetDefaultSlider() const { return defaultSlider; }
    const std::vector<CVaroDockingControlBar*>& GetBars() const { return panes; }
    const std::vector<CVaroSlider*>& GetSliders() const { return sliders; }
    BOOL IsRightToLeft() const;

    // Shared by every manager of the program.
    static inline int nextSliderId = 1;

private:
    BOOL InsertBar(CVaroDockingControlBar* neighbour, CVaroDockingControlBar* pane, DWORD side);
    BOOL AddContainer(CVaroDockingControlBar* pane, CVaroBarContainer* subtree, DWORD side);
    // Places a new part (pane or subtree of the given size and minimum) and a
    // slider next to a neighbour's rectangle (dock-site client coordinates);
    // FALSE for a side that is none of the four.
    BOOL CalcInsertRects(const RECT& neighbour, SIZE newSize, SIZE newMinimum, DWORD side, BOOL mirror,
                         RECT& newRect, RECT& sliderRect, RECT& neighbourRect, DWORD& sliderStyle,
                         BOOL& newIsLeft) const;
    RECT ToDockSite(const RECT& screen) const;
    void ReparentToDockSite(const std::vector<CVaroDockingControlBar*>& movingPanes,
                            const std::vector<CVaroSlider*>& movingSliders, CWnd* site) const;

    std::vector<CVaroDockingControlBar*> panes;
    std::vector<CVaroSlider*> sliders;
    CVaroBarContainer* root = nullptr;
    CVaroSlider* defaultSlider = nullptr;
    BOOL ownsTree = TRUE;
    CWnd* dockSite = nullptr;
};
