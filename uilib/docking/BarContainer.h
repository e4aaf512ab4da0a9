#pragma once
// A node of the layout tree of docked panes. It splits its rectangle in two
// along one axis: each side holds a pane or a child node, with an inner
// slider between them. The node answers for its subtree: its rectangle and
// minimum size, how a change of size is shared between the sides (by
// remembered percentages), collapsing into its parent when it holds at most
// one occupant, putting a pane back where it was, and its part of the saved
// docking layout.
//
// "Left" always means the first side (left when split side by side, top
// when split top and bottom), "right" the second.
#include <windows.h>

#include <vector>

#include "classlib/core/Object.h"
#include "docking/DockLayoutArchive.h"

class CVaroBarContainerManager;
class CVaroDockingControlBar;
class CVaroSlider;

class CVaroBarContainer : public CObject
{
    DECLARE_DYNAMIC(CVaroBarContainer)
public:
    CVaroBarContainer(CVaroBarContainerManager* manager = nullptr, CVaroDockingControlBar* leftPane = nullptr,
                      CVaroDockingControlBar* rightPane = nullptr, CVaroSlider* slider = nullptr);
    ~CVaroBarContainer() override;

    // What FindSubContainer looks for.
    enum SearchKind
    {
        ByLeftPane = 0,
        ByRightPane = 1,
        BySlider = 2,
        ByNode = 3,
    };

    // The node's part of the saved layout, and back: a node read back makes
    // its sliders and children; its panes are bound later by id (SetUpByID).
    SavedNode ToRecord() const;
    void FromRecord(const SavedNode& record);

    // The union of the (visible) panes and child nodes, screen coordinates.
    virtual void GetContainerRect(RECT& rect, BOOL ignoreVisibility = FALSE) const;
    virtual void GetMinSize(SIZE& size) const;
    virtual void GetMinSizeLeft(SIZE& size) const;
    virtual void GetMinSizeRight(SIZE& size) const;
    virtual int GetSliderHint() const;
    // When a pane hides, the other occupant takes the whole node.
    virtual void OnShowControlBar(CVaroDockingControlBar* pane, BOOL show);
    virtual void FindAndRemoveBar(CVaroDockingControlBar* pane);
    virtual BOOL RemoveControlBar(CVaroDockingControlBar* pane, int side);
    virtual void StoreRecentDockInfo(CVaroDockingControlBar* pane);
    virtual void MoveContainer(int x, int y);
    virtual int StretchContainer(int delta, BOOL alongX, BOOL atEnd, BOOL moveSlider, HDWP& deferred);
    virtual int OnMoveSlider(int delta, HDWP& deferred);
    virtual void StretchPart(int delta, CVaroDockingControlBar* pane, CVaroBarContainer* child, BOOL alongX,
                             BOOL atEnd, HDWP& deferred);
    virtual int CalcAvailablePartSpace(int delta, CVaroDockingControlBar* pane, CVaroBarContainer* child,
                                       BOOL atEnd) const;
    virtual void CalcAvailableSpace(SIZE& available, int dx, int dy, BOOL atEnd) const;
    // Lays the subtree out in the rectangle (dock-site client coordinates).
    virtual void ResizeContainer(const RECT& rect, HDWP& deferred, BOOL redraw);
    virtual void ResizePartOfContainer(int delta, BOOL leftSide, HDWP& deferred);
    // Splits the visible part off into a copy under the new parent.
    virtual CVaroBarContainer* DetachVisibleParts(CVaroBarContainer* newParent);
    // Undoes DetachVisibleParts: the copy's panes and sliders come back to
    // this subtree, and the copy is deleted.
    void ReattachVisibleParts(CVaroBarContainer* copy);

    void SetBar(CVaroDockingControlBar* pane, BOOL left);
    void SetChild(CVaroBarContainer* child, BOOL left);
    void SetSlider(CVaroSlider* newSlider) { slider = newSlider; }
    void SetParent(CVaroBarContainer* node) { parent = node; }
    void AddSubContainer(CVaroBarContainer* child);
    BOOL ReplaceBarWithContainer(CVaroBarContainer* node, BOOL useLeftPane);
    CVaroBarContainer* FindSubContainer(const void* target, SearchKind kind);
    BOOL IsLeftBar(const CVaroDockingControlBar* pane) const { return pane == leftPane; }
    BOOL IsContainerEmpty() const;
    BOOL IsContainerVisible() const;
    BOOL IsLeftPartEmpty(BOOL checkVisibility = FALSE) const;
    BOOL IsRightPartEmpty(BOOL checkVisibility = FALSE) const;
    BOOL IsContainerHorizontal() const;
    void CheckSliderVisibility();
    BOOL SetUpByID(int id, CVaroDockingControlBar* pane);
    CVaroDockingControlBar* FindTabbedBarByTabId(UINT id);
    std::vector<UINT>* GetTabIdList(const CVaroDockingControlBar* pane);
    void SetContainerManager(CVaroBarContainerManager* owner, BOOL recursive = FALSE);
    int GetNodeCount() const;
    int GetTotalRefCount() const;
    void AddRef() { ++refCount; }
    void Release();
    void RemoveNonValidBars();
    void ReleaseEmptyContainers();
    // TRUE when the node collapsed into its parent and waits to be deleted.
    BOOL CheckForEmpty();
    void CalcPercents();
    CVaroDockingControlBar* AddRecentControlBar(CVaroDockingControlBar* pane);

    CVaroDockingControlBar* GetLeftBar() const { return leftPane; }
    CVaroDockingControlBar* GetRightBar() const { return rightPane; }
    CVaroBarContainer* GetLeftChild() const { return leftChild; }
    CVaroBarContainer* GetRightChild() const { return rightChild; }
    CVaroBarContainer* GetParentContainer() const { return parent; }
    CVaroSlider* GetSlider() const { return slider; }
    CVaroBarContainerManager* GetManager() const { return manager; }
    int GetPercent() const { return percent; }
    void SetPercent(int value) { percent = value; }
    int GetRefCount() const { return refCount; }
    BOOL IsDestroyed() const { return destroyed; }
    // The slider a node had before DetachVisibleParts took it, so that one
    // can be made again when a hidden pane returns.
    DWORD GetRememberedSliderStyle() const { return rememberedSliderStyle; }
    RECT GetRememberedSliderRect() const { return rememberedSliderRect; }
    int GetLeftPaneId() const { return leftPaneId; }
    int GetRightPaneId() const { return rightPaneId; }
    int GetSliderId() const { return sliderId; }

    // Collapsed nodes wait here while recent-dock records still point at
    // them (they test IsDestroyed first); the last record to let go deletes
    // the node.
    static std::vector<CVaroBarContainer*>& ReleasedNodes();
    // Deletes a node taken out of a tree (and its subtree), or parks it
    // there while a pane may still come back to it; clears the pointer.
    static void Dispose(CVaroBarContainer*& node);
    // Deletes the parked nodes no record points at (nodes a tidy-up
    // collapsed); called where no node is at work.
    static void PurgeReleasedNodes();

private:
    static void DeleteReleased(CVaroBarContainer* node);
    // Whether the tree lays out hidden panes too (its default slider is in
    // auto-hide mode).
    BOOL IgnoresVisibility() const;
    void TakeBackVisibleParts(CVaroBarContainer* copy);
    BOOL Counts(const CVaroDockingControlBar* pane) const;
    BOOL Counts(const CVaroBarContainer* child) const;
    // A side's current rectangle (screen) and minimum size.
    BOOL SideGeometry(BOOL left, RECT& rect, SIZE& minimum) const;
    // The rectangle in the dock site's client coordinates.
    RECT ToDockSite(const RECT& screen) const;
    int SliderThickness() const;
    int Occupants() const;
    CVaroBarContainer* NearestNonEmptyAncestor() const;
    // The left side's length now, the node's length and the override
    // percent (-1 for none), for a layout pass or a percentage pass.
    int SplitLength(BOOL laying, int& oldLength, int& overridePercent) const;

    CVaroDockingControlBar* leftPane = nullptr;
    CVaroDockingControlBar* rightPane = nullptr;
    CVaroSlider* slider = nullptr;
    CVaroBarContainer* leftChild = nullptr;
    CVaroBarContainer* rightChild = nullptr;
    CVaroBarContainer* parent = nullptr;
    CVaroBarContainerManager* manager = nullptr;
    int percent = 50;
    BOOL rememberedHorizontal = FALSE;
    int refCount = 0;
    DWORD rememberedSliderStyle = 0;
    RECT rememberedSliderRect = {};
    int leftPaneId = -1;
    int rightPaneId = -1;
    int sliderId = -1;
    std::vector<UINT> leftTabIds;
    std::vector<UINT> rightTabIds;
    BOOL destroyed = FALSE;
};
