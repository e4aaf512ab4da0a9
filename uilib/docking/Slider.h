#pragma once
// The splitter window of the docking layout. A default slider lies along the
// inner edge of a group of panes docked to a frame edge and owns the group's
// layout tree; it is the way in for panes that join, leave, return to or are
// replaced in the group, and it is saved with the whole group. An inner
// slider lies between the two sides of a node of the tree. Dragged with the
// mouse, a slider shows an inverted rectangle on the desktop, kept within the
// panes' minimum sizes, and moves the panes when the button is released.
#include <windows.h>

#include <vector>

#include "docking/BaseControlBar.h"
#include "docking/DockLayoutArchive.h"

class CVaroBarContainer;
class CVaroBarContainerManager;
class CVaroDockingControlBar;

// Slider style bits (besides WS_VISIBLE).
enum : DWORD
{
    // A horizontal line between a top and a bottom side, dragged up and down.
    VARO_SLIDER_HORIZONTAL = 0x1,
    // Dragged left and right.
    VARO_SLIDER_VERTICAL = 0x2,
};

class CVaroSlider : public CVaroBaseControlBar
{
    DECLARE_DYNCREATE(CVaroSlider)
public:
    CVaroSlider() { Init(FALSE, nullptr); }
    ~CVaroSlider() override = default;

    // A default slider owns its group's manager; the frame is where a slider
    // read from an archive creates its window.
    void Init(BOOL defaultSlider, CWnd* frame);

    BOOL IsHorizontal() const override { return (style & VARO_SLIDER_HORIZONTAL) != 0; }
    BOOL CanBeDragged() const override;
    BOOL IsAutoHideMode() const override { return autoHide; }
    BOOL CanFloat() const override;
    // The slider and the group it lies along.
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The slider's record (with the group of a default slider), and back:
    // reading creates the window in the frame given at initialisation.
    SavedSlider ToRecord() const;
    BOOL FromRecord(const SavedSlider& record);

    // Moves the slider by the offset (screen pixels) and the panes with it.
    virtual void MoveSlider(POINT offset);
    virtual void AddControlBar(CVaroDockingControlBar* pane);
    // Puts a pane back where its recent dock info says it was; answers the
    // pane, the tabbed pane it joined, or null.
    virtual CVaroDockingControlBar* AddRecentControlBar(CVaroDockingControlBar* pane);
    virtual BOOL InsertControlBar(CVaroDockingControlBar* pane, CVaroDockingControlBar* neighbour, DWORD side);
    virtual BOOL ReplaceControlBar(CVaroDockingControlBar* oldPane, CVaroDockingControlBar* newPane);
    virtual void RemoveControlBar(CVaroDockingControlBar* pane);
    // Places a default slider and its group in the rectangle (screen
    // coordinates on entry, the parent's client coordinates on return).
    virtual HDWP RepositionBars(RECT& rect, HDWP deferred);
    virtual BOOL AddContainerNextTo(CVaroDockingControlBar* pane, CVaroBarContainerManager* other, DWORD side);
    virtual BOOL AddContainerManager(CVaroBarContainerManager* other, BOOL beforeDraggable);
    // A default slider shows itself while its group shows a pane.
    virtual BOOL CheckVisibility();
    virtual void ShowControlBar(CVaroDockingControlBar* pane, BOOL show);
    // Removes an empty, unreferenced group's default slider.
    virtual void CheckGroup();
    virtual BOOL Create(DWORD sliderStyle, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL CreateEx(DWORD exStyle, DWORD sliderStyle, const RECT& rect, CWnd* parent, UINT id);
    // Ends a drag, moving the panes when asked.
    virtual void StopTracking(BOOL apply);

    CVaroDockingControlBar* GetFirstBar() const;
    CVaroDockingControlBar* FindTabbedBarByTabId(UINT id) const;
    CVaroBarContainer* FindContainer(CVaroDockingControlBar* pane, BOOL& left) const;
    void StoreRecentDockInfo(CVaroDockingControlBar* pane);
    void StoreRecentTabInfo(CVaroDockingControlBar* pane, CVaroDockingControlBar* tabbedPane);
    void GetVisibleBars(std::vector<CVaroDockingControlBar*>& panes) const;
    // Screen coordinates; empty without a group.
    RECT GetGroupRect() const;

    CVaroBarContainerManager* GetManager() const { return manager; }
    void SetManager(CVaroBarContainerManager* owner) { manager = owner; }
    BOOL IsDefault() const { return defaultSlider; }
    void SetAutoHideMode(BOOL on) { autoHide = on; }
    int GetSliderID() const { return sliderId; }
    DWORD GetSliderStyle() const { return style; }
    int GetThickness() const { return thickness; }
    BOOL IsDragging() const { return dragging; }
    // The drag rectangle and its bounds (screen), empty while idle.
    RECT GetDragRect() const { return dragRect; }
    RECT GetDragBounds() const { return dragBounds; }
    int GetLowerLimit() const { return lowerLimit; }
    int GetUpperLimit() const { return upperLimit; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;

private:
    // Leaves the dock manager and destroys the window.
    void RemoveSelf();
    void StartTracking();
    void Track(POINT cursor);
    // Draws the drag rectangle at rect on the desktop, erasing the last one
    // (an empty rect only erases).
    void DrawTracker(const RECT& rect);
    // The window rectangle in the parent's client coordinates.
    RECT GetRectInParent() const;
    LRESULT OnPaint();

    int sliderId = -1;
    DWORD style = 0;
    int thickness = 0;
    BOOL dragging = FALSE;
    BOOL defaultSlider = FALSE;
    BOOL autoHide = FALSE;
    int lowerLimit = 0;
    int upperLimit = 0;
    int hint = -1;
    RECT dragRect = {};
    RECT dragBounds = {};
    CVaroBarContainerManager* manager = nullptr;
    CWnd* frame = nullptr;
    // A created window deletes its object when it goes.
    BOOL autoDelete = FALSE;
};
